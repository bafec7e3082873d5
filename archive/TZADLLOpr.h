// The operation object's work through the compression library: extracting
// a member into the component's output stream. It builds the command record,
// answers the library's callbacks (arguments, progress, messages, skips,
// passwords) and serves its stream requests from the output stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/MemoryStream.h"
#include "archive/TZAWAux.h"
#include "ziplib/NzRecords.h"

namespace norlo::archive {

class TZADLLOpr : public TZAWAux {
 public:
  explicit TZADLLOpr(TCustomZipArchive19& owner);
  ~TZADLLOpr() override;

  // Extracts `name` into `stream`; returns the number of members extracted
  // (1 on success). Failures are recorded and shown; the stream is left
  // empty unless exactly one member arrived.
  int ExtractFileToStream(const std::u16string& name, MemoryStream& stream);

  void Kill() override;

  // The library stays loaded from the first extraction that loads it until
  // this is called: the archive is closed or another is opened. Page after
  // page then costs no load and unload of the library; a library that fails
  // to load is never held, so each extraction reports it again; a library
  // setting changed since the hold was taken lets it go at the next extraction.
  void ReleaseLibraryHold();
  bool HoldsLibrary() const { return fHoldsLibrary; }

  // The entries the library calls; `Caller` is the operation object.
  static int32_t CallbackEntry(TZCallBackStruct* record);
  static int32_t StreamEntry(TZStreamRec* record);

  uint32_t OperationKey() const { return fOperKey; }

 private:
  int ExecLibrary();
  // Raises the failure of a run that ended with library code `code`.
  [[noreturn]] void RaiseLibraryFailure(int code) const;
  TDLLCommands BuildCommand();
  int32_t HandleCallback(TZCallBackStruct& record);
  int32_t HandleAction(TZCallBackStruct& record, int action);
  int32_t HandleArgument(TZCallBackStruct& record);
  int32_t AnswerHeaderPosition(TZCallBackStruct& record);
  int32_t HandleMessage(TZCallBackStruct& record);
  int32_t HandleSkipped(TZCallBackStruct& record);
  int32_t HandlePassword(TZCallBackStruct& record);
  int32_t HandleStream(TZStreamRec& record);
  int32_t Reply(TZCallBackStruct& record, const std::u16string& text);
  std::u16string TextOf(const TZCallBackStruct& record, const void* text) const;
  void TraceText(const std::u16string& text);

  std::vector<std::u16string> fFSpecArgs;
  std::vector<std::u16string> fFSpecArgsExcl;
  MemoryStream* fAutoStream = nullptr;
  uint32_t fAutoDate = 0;
  uint32_t fAutoAttr = 0;
  uint32_t fOperKey = 0;
  int fSuccessCnt = 0;
  int fPasswordsAsked = 0;
  // The reason the library gave with the first message that carried a code
  // (the second text of the message), and that code's low byte.
  int fLibraryReasonCode = 0;
  std::u16string fLibraryReason;
  std::u16string fReplyBuffer;  // reused; grown in steps of 512 bytes
  std::string fRawReply;
  bool fHoldsLibrary = false;     // its address is the key of the hold
  std::u16string fHeldDirectory;  // the library setting the hold was taken under
};

}  // namespace norlo::archive
