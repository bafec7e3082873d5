/*
 * Extracts one archive member into a memory stream by driving the compression library.
 * ExtractFileToStream stores the file specification and target stream, then ExecLibrary makes sure
 * that directory and library are loaded and runs the command. During that call the library comes
 * back through two static entries: CallbackEntry for arguments, messages, passwords and progress,
 * and StreamEntry for the output bytes. Both find the object through the record's Caller. Errors
 * noted in callbacks are combined with the library's result once the call returns.
 */
#include "archive/TZADLLOpr.h"

#include <algorithm>
#include <new>

#include "archive/EZMException.h"
#include "archive/TCustomZipArchive19.h"
#include "archive/TZipDialogBox.h"
#include "archive/ZipLibraryLoader.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/TrimBlanks.h"
#include "ziplib/format/ZipText.h"

namespace norlo::archive {

namespace {

std::u16string Number(int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// The largest size an extraction prepares its stream for in advance. The
// size comes from the archive, so it is only a hint: the library bounds it
// already, and this bound holds whatever library answers. A member that
// turns out larger still arrives; the stream grows as it is written.
constexpr int64_t kLargestExpectedSize = 256ll * 1024 * 1024;
// Room the stream keeps between extractions. More than this, left by a far
// larger member than the one now coming, is given back first.
constexpr int64_t kKeptRoom = 1024 * 1024;

// Sizes the (empty) output stream once for the member about to arrive, so
// that it is written without growing.
void PrepareFor(MemoryStream& stream, int64_t expected) {
  // Contents already in the stream must survive, so only an empty one is resized.
  if (stream.Size() != 0) return;
  expected = std::clamp<int64_t>(expected, 0, kLargestExpectedSize);
  // For an expected 100 KB the limit is 1 MB, so 50 MB of old room is released. For an expected 10
  // MB the limit is 20 MB, and 15 MB of room is kept.
  if (stream.Capacity() > std::max(2 * expected, kKeptRoom)) stream.Release();
  // The result can be ignored: without the reservation the stream still grows as it is written.
  stream.Reserve(expected);
}

// Releases the operation's library use on every path.
class LibraryUse {
 public:
  explicit LibraryUse(const void* key) : key_(key) {}
  ~LibraryUse() {
    if (held_) ZipLibraryLoader::Instance().Release(key_);
  }
  // Called only after a successful Load, so a failed one is not followed by a release.
  void Hold() { held_ = true; }

 private:
  const void* key_;
  bool held_ = false;
};

}  // namespace

TZADLLOpr::TZADLLOpr(TCustomZipArchive19& owner) : TZAWAux(owner) {}

TZADLLOpr::~TZADLLOpr() {
  // The address of fHoldsLibrary is the key of this hold, which keeps it apart from the uses
  // registered under the object itself and under the component.
  if (fHoldsLibrary) ZipLibraryLoader::Instance().Release(&fHoldsLibrary);
}

void TZADLLOpr::ReleaseLibraryHold() {
  if (!fHoldsLibrary) return;
  fHoldsLibrary = false;
  ZipLibraryLoader::Instance().Release(&fHoldsLibrary, this, fVerbosity);
}

void TZADLLOpr::Kill() {
  TZACore::Kill();
  // The key arrives in the zacKey callback and is zeroed when Exec returns, so nonzero means there
  // is a library call to abort.
  if (fOperKey != 0) ZipLibraryLoader::Instance().Abort(fOperKey);
}

// Returns 1 when the member was extracted; after any other count the stream is empty. Wildcards
// are refused because the stream can take just one member.
int TZADLLOpr::ExtractFileToStream(const std::u16string& argument, MemoryStream& stream) {
  const std::u16string name(platform::TrimBlanks(argument));
  if (name.empty()) {
    ShowZipMessage(ZM_NoFilesToZip, ZipLoadStr(ZM_NoFilesToZip));
    return 0;
  }
  if (name.find_first_of(u"*?") != std::u16string::npos) {
    ShowZipMessage(ZM_Wildcards, ZipLoadStr(ZM_Wildcards));
    return 0;
  }
  // The prefix is the stream number: "docs/a.txt" is passed as "0:docs/a.txt", and
  // AnswerHeaderPosition splits it at the colon again.
  fFSpecArgs.assign(1, u"0:" + name);
  fFSpecArgsExcl.clear();
  fSuccessCnt = 0;
  fAutoStream = &stream;
  fAutoDate = 0;
  fAutoAttr = 0;
  // PrepareFor sizes the stream only when it is empty, so the old contents must go before the
  // library opens it.
  stream.Clear();
  const int count = ExecLibrary();
  // zsoClose normally clears this already; doing it here covers runs that end before the stream is
  // closed.
  fAutoStream = nullptr;
  if (count != 1) stream.Clear();
  return count;
}

TDLLCommands TZADLLOpr::BuildCommand() {
  TDLLCommands command{};
  command.fHandle = 0;  // no owner window on this platform; boxes are our own
  // Comes back as Caller in the records, where the static entries cast it to TZADLLOpr.
  command.fCaller = this;
  command.fVersion = NZ_VERSION;
  command.ZCallbackFunc = &TZADLLOpr::CallbackEntry;
  command.ZStreamFunc = &TZADLLOpr::StreamEntry;
  // Tracing (2) is passed to the library as -1; 0 and 1 go through unchanged.
  command.fVerbosity = fVerbosity >= 2 ? -1 : fVerbosity;
  command.fEncodedAs = fEncoding;
  command.fSS = nullptr;
  command.fFromPage = fCodePage;
  uint32_t options = NZ_OPT_ALWAYS;
  options |= (fExtrOptions & ExtrTest) ? NZ_OPT_TEST : NZ_OPT_EXTRACT;
  if (fExtrOptions & ExtrDirNames) options |= NZ_OPT_DIRNAMES;
  if (fExtrOptions & ExtrOverWrite) options |= NZ_OPT_OVERWRITE;
  if (fExtrOptions & ExtrUpdate) options |= NZ_OPT_UPDATE;
  // Update takes precedence: with both options set, only the update bit is passed.
  if ((fExtrOptions & ExtrFreshen) && !(fExtrOptions & ExtrUpdate)) options |= NZ_OPT_FRESHEN;
  if (fExtrOptions & ExtrNTFS) options |= NZ_OPT_NTFS;
  command.fOptions = options;
  command.fPwdReqCount = fPasswordReqCount;
  command.fCheck = NZ_COMMAND_CHECK;
  return command;
}

// Returns the number of members processed, or 0 on failure. An EZipArchive is shown here; other
// exceptions pass on to the component's bracket.
int TZADLLOpr::ExecLibrary() {
  fSuccessCnt = 0;
  ClearError();
  fPasswordsAsked = 0;
  fCancel = 0;
  fCallbackErrText.clear();
  fLibraryReasonCode = 0;
  fLibraryReason.clear();
  ZipLibraryLoader& loader = ZipLibraryLoader::Instance();
  LibraryUse use(this);
  try {
    if (fOwner.ZipFileName().empty()) Raise(ZM_NoZipSpecified);
    // An empty view means nothing usable is loaded, so the archive is read now. If it is still
    // empty, an error already recorded by the load is kept, and ZM_CannotOpen is raised only when
    // there is none.
    if (fCenDir.Count() == 0) {
      LoadZip(fOwner.ZipFileName());
      if (fCenDir.Count() == 0) {
        if (ErrCode() == 0) Raise(ZM_CannotOpen);
        return 0;
      }
    }
    // A library held from another folder would outlive the changed setting, so it is let go before
    // loading.
    if (fHoldsLibrary && fHeldDirectory != fDLLDirectory) ReleaseLibraryHold();
    if (!loader.Load(this, *this, fDLLDirectory, fVerbosity)) return 0;
    use.Hold();
    // Loaded for an open archive: kept until the archive closes.
    if (!fHoldsLibrary) {
      // This hold has its own key, so it survives when `use` is released at the end of the
      // operation.
      fHoldsLibrary = loader.Load(&fHoldsLibrary, *this, fDLLDirectory, 0);
      fHeldDirectory = fDLLDirectory;
    }

    TDLLCommands command = BuildCommand();
    int32_t result;
    {
      // A second use around the call alone; it ends with this block, before the result is turned
      // into an error.
      LibraryUse call(this);
      if (!loader.Load(this, *this, fDLLDirectory, 0)) return 0;
      call.Hold();
      result = loader.Exec(command);
      fOperKey = 0;
    }
    // Zero or more is a count, and -1 and -2 mean canceled. From -3 to -35 the code maps to a
    // library message: -11 gives ZM_LibraryBase + 11. Anything lower is critical, and -40 is
    // reported with the number 40. Widening before the negation keeps the lowest 32-bit value from
    // overflowing.
    if (result >= 0) {
      fSuccessCnt = result;
    } else if (result >= -2) {
      Raise(ZM_UserCanceled);
    } else if (result >= -35) {
      RaiseLibraryFailure(-result);
    } else {
      RaiseFmt(ZM_CriticalDllError, {Number(-static_cast<int64_t>(result))});
    }
  } catch (const EZipArchive& error) {
    fFSpecArgs.clear();
    // fCallbackErrText is empty unless a handler threw during the call; then it names the action
    // and the exception.
    ShowZipMessage(error.fResIdent, error.fMessage + fCallbackErrText, error.fDisplay);
    fSuccessCnt = 0;
  }
  fFSpecArgs.clear();
  return fSuccessCnt;
}

// The stored reason comes from the first message that carried one, so it is used only if its code
// matches the result.
void TZADLLOpr::RaiseLibraryFailure(int code) const {
  // The library's own reason says more than the code's text ("Error ",
  // "No memory"): it is the message when the library gave one for this code.
  if (code == fLibraryReasonCode && !fLibraryReason.empty())
    throw EZipArchive(ZM_LibraryBase + code, fLibraryReason);
  Raise(ZM_LibraryBase + code);
}

// ---- callbacks ----

int32_t TZADLLOpr::CallbackEntry(TZCallBackStruct* record) {
  // Checked before the cast, so a record of another layout or without a caller gets -5 and is not
  // used further.
  if (record == nullptr || record->Check != NZ_CALLBACK_CHECK || record->Caller == nullptr)
    return -5;
  return static_cast<TZADLLOpr*>(record->Caller)->HandleCallback(*record);
}

int32_t TZADLLOpr::StreamEntry(TZStreamRec* record) {
  if (record == nullptr || record->Check != NZ_STREAM_CHECK || record->Caller == nullptr) return -5;
  return static_cast<TZADLLOpr*>(record->Caller)->HandleStream(*record);
}

std::u16string TZADLLOpr::TextOf(const TZCallBackStruct& record, const void* text) const {
  // HaveWide tells whether the record's text is wide or narrow.
  return zip::RecordText(text, record.HaveWide != 0);
}

int32_t TZADLLOpr::Reply(TZCallBackStruct& record, const std::u16string& text) {
  // The buffer is reused between replies and grown in steps of 512 bytes.
  const size_t units = text.size() + 1;
  // For 300 units, terminator included, 600 bytes round up to 1024, which reserves 512 units.
  if (fReplyBuffer.capacity() < units) fReplyBuffer.reserve((units * 2 + 511) / 512 * 256);
  fReplyBuffer = text;
  // The pointer leads into fReplyBuffer, so it holds only until the next reply overwrites that
  // buffer.
  record.MsgP = fReplyBuffer.c_str();
  record.HaveWide = 1;
  return 1;
}

void TZADLLOpr::TraceText(const std::u16string& text) {
  if (fVerbosity > 0) ReportMessage(0, ZipLoadStr(ZM_TracePrefix) + text);
}

int32_t TZADLLOpr::HandleCallback(TZCallBackStruct& record) {
  // The action is in the low six bits; higher bits are ignored.
  const int action = record.ActionCode & 0x3F;
  int32_t reply = 0;
  // During destruction no handler runs: the reply stays 0, and the cancel code set by Kill turns
  // it into -2 below.
  if (!fDestroying) {
    try {
      reply = HandleAction(record, action);
      if (action >= zacNewName && action <= zacNone2) KeepAlive();
    } catch (const std::exception& error) {
      // An exception must not travel through the library's frames. It becomes -4 here, and its
      // text is kept for ExecLibrary to append to the error.
      fCancel = ZM_ExceptionInHandler;
      fCallbackErrText =
          u" #" + Number(action) + u" \"" + platform::DecodeUtf8Lenient(error.what()) + u"\"";
      return -4;
    }
  }
  // A pending cancel turns any answer into "stop"; a handler's own refusal
  // (a negative reply) stands.
  if (fCancel != 0 && reply >= 0) reply = -2;
  return reply;
}

int32_t TZADLLOpr::HandleAction(TZCallBackStruct& record, int action) {
  switch (action) {
    case zacItem:
    case zacProgress:
    case zacEndOfBatch:
    case zacCount:
    case zacSize:
    case zacXItem:
    case zacXProgress: {
      TProgDetails& details = fProgress;
      switch (action) {
        case zacItem:
          details.ItemName = TextOf(record, record.MsgP);
          details.ItemSize = record.File_Size;
          details.ItemPosition = 0;
          // Counts the items announced since StartUp reset the details.
          ++details.ItemNumber;
          details.Written = record.Written;
          break;
        case zacProgress:
        case zacEndOfBatch:
          details.ItemPosition = record.Written;
          details.Written = record.Written;
          break;
        case zacCount: details.TotalCount = record.Arg1; break;
        case zacSize: details.TotalSize = record.File_Size; break;
        case zacXItem:
          details.ItemName =
              ZipLoadStr(record.Arg1 < 20 ? ZM_ProgressBase + static_cast<int>(record.Arg1)
                                          : static_cast<int>(record.Arg1));
          details.ItemSize = record.File_Size;
          break;
        case zacXProgress: details.ItemPosition = record.Written; break;
      }
      Progress();
      // An item of size -1 is the one case where the progress handler's Stop flag is returned to
      // the library.
      if (action == zacItem && record.File_Size == -1) return details.Stop ? 1 : 0;
      return 0;
    }
    case zacMessage: return HandleMessage(record);
    case zacPassword: return HandlePassword(record);
    case zacSkipped: return HandleSkipped(record);
    // Kept so that Kill can abort the running call.
    case zacKey: fOperKey = record.Arg1; return 0;
    case zacArg: return HandleArgument(record);
    case zacNewName:
    case zacCRCError:
    case zacOverwrite:
    case zacComment:
    case zacData:
    // These actions are acknowledged without any effect; unknown ones get -1.
    case zacExtName: return 0;
    default: return -1;
  }
}

int32_t TZADLLOpr::HandleArgument(TZCallBackStruct& record) {
  // Arg3 carries the index in and the list's length out. With one entry, index 0 returns its text
  // and sets Arg3 to 1; index 1 also sets Arg3 to 1 but returns 0, which ends the list.
  const auto listItem = [&](const std::vector<std::u16string>& list) -> int32_t {
    const int32_t index = record.Arg3;
    if (index < 0) return -5;
    record.Arg3 = static_cast<int32_t>(list.size());
    if (static_cast<size_t>(index) >= list.size()) return 0;
    return Reply(record, list[static_cast<size_t>(index)]);
  };
  switch (record.Arg1) {
    case zaaTarget: return Reply(record, fOwner.ZipFileName());
    case zaaPassword: return Reply(record, fPassword);
    case zaaRootDir: return Reply(record, fOwner.RootDir);
    case zaaExtractBase: return Reply(record, fOwner.ExtrBaseDir);
    case zaaComment:
      // The comment goes out as narrow bytes with its length in Arg1, not through Reply. The copy
      // is a member, so the pointer stays valid after the return.
      fRawReply = fZipComment;
      record.MsgP = fRawReply.c_str();
      record.HaveWide = 0;
      record.Arg1 = static_cast<uint32_t>(fRawReply.size());
      return 1;
    case zaaFileSpec: return listItem(fFSpecArgs);
    case zaaExcludeSpec: return listItem(fFSpecArgsExcl);
    case zaaStoreSuffixes: return Reply(record, std::u16string());
    case zaaTempDir: return Reply(record, fOwner.TempDir);
    case zaaCentralOffset: return AnswerHeaderPosition(record);
    default: return -5;
  }
}

// Looks up where the header of a requested member lies and returns it in File_Size. A reply of 0
// means no position is known, whatever the cause.
int32_t TZADLLOpr::AnswerHeaderPosition(TZCallBackStruct& record) {
  const int32_t index = record.Arg3;
  if (index < 0 || static_cast<size_t>(index) >= fFSpecArgs.size() || !fZipFile) return 0;
  // A file specification is the stream number, a colon and the name.
  const std::u16string_view spec = fFSpecArgs[static_cast<size_t>(index)];
  const size_t colon = spec.find(u':');
  if (colon == std::u16string_view::npos) return 0;
  // In "0:docs/a.txt" the colon is at 1 and the name starts at 2. Only the first colon splits, so
  // a name may contain others.
  const int found = fZipFile->Find(spec.substr(colon + 1));
  if (found < 0) return 0;
  const int64_t position = fZipFile->Entry(found).HeaderPosition();
  if (position < 0) return 0;
  record.File_Size = position;
  return 1;
}

int32_t TZADLLOpr::HandleMessage(TZCallBackStruct& record) {
  const uint32_t code = record.Arg1;
  // The full code is stored before ReportMessage, which would otherwise put the mapped message
  // number here.
  if (code != 0 && fDllErrCode == 0) fDllErrCode = static_cast<int>(code);
  const uint32_t low = code & 0xFF;
  const int number =
      low == 0 ? 0 : (low <= 35 ? ZM_LibraryBase + static_cast<int>(low) : ZM_FatalError);
  std::u16string text = TextOf(record, record.MsgP);
  // Code 0xA0B passes both tests (bits 8 to 10 give 2, and 0x800 is set), so the text of
  // ZM_LibraryBase + 11 is put in front.
  if (number != 0 && ((code >> 8) & 7) >= 2 && (code & 0x800)) text = ZipLoadStr(number) + text;
  // Only the first reason is kept; later messages do not replace it.
  if (low != 0 && fLibraryReasonCode == 0 && record.Msg2P != nullptr) {
    fLibraryReasonCode = static_cast<int>(low);
    fLibraryReason = TextOf(record, record.Msg2P);
  }
  ReportMessage(number, text);
  return 0;
}

int32_t TZADLLOpr::HandleSkipped(TZCallBackStruct& record) {
  const int code = std::abs(static_cast<int32_t>(record.Arg1));
  // The library counts skip types from 1. An Arg2 of 0 gives -1, which the range test below
  // excludes from the shift and so from refusal.
  const int type = static_cast<int>(record.Arg2) - 1;
  const std::u16string item = TextOf(record, record.MsgP);
  const bool refused = type >= 0 && type < 32 && ((fNotAllowedSkips >> type) & 1u);
  if (refused) {
    if (code == 0) {
      ReportMessage(ZM_SkippingNotAllowed, ZipLoadStr(ZM_SkippingNotAllowed) + u" " + item);
    } else {
      const int low = code & 0xFF;
      ReportMessage(low <= 35 ? ZM_LibraryBase + low : ZM_FatalError,
                    ZipLoadStr(ZM_SkippingNotAllowed) + u" " + item);
    }
  }
  // The event comes after the decision, which is already fixed; refused skips are announced as
  // well.
  if (fOwner.Events.OnSkipped) fOwner.Events.OnSkipped(fOwner, item, type, code);
  return refused ? 1 : 0;
}

int32_t TZADLLOpr::HandlePassword(TZCallBackStruct& record) {
  // Caps the count in the record at 15, whatever the library proposed.
  record.Arg1 = std::min<uint32_t>(record.Arg1, 15);
  // Nobody can answer a prompt, so the error is recorded and the reply is the same as for an empty
  // password.
  if (fUnattended) {
    ShowZipMessage(ZM_NoExtractPassword, ZipLoadStr(ZM_NoExtractPassword));
    record.Arg1 = 0;
    return 2;
  }
  std::u16string password;
  const int answer = ZipMessageDlg(
      ZipLoadStr(ZM_PasswordTitle), ZipLoadStr(ZM_PasswordPrompt), kZipContextPassword,
      platform::kButtonOk | platform::kButtonCancel | platform::kButtonCancelAll, &password);
  switch (answer) {
    case zmrOk:
      if (password.empty()) {
        record.Arg1 = 0;
        return 2;
      }
      // At most 80 UTF-16 units of the password are handed over.
      return Reply(record, password.substr(0, 80));
    case zmrCancel: return 2;
    case zmrCancelAll: return 3;
    default:
      // Any other answer aborts the whole operation: the cancel code stops later callbacks too,
      // and the error is recorded without a box.
      fCancel = ZM_UserAbort;
      ShowZipMessage(ZM_UserAbort, ZipLoadStr(ZM_UserAbort), false);
      return -3;
  }
}

// ---- stream entry ----

int32_t TZADLLOpr::HandleStream(TZStreamRec& record) {
  // Nothing may be thrown into the library, so any exception is answered with -5.
  try {
    MemoryStream* stream = fAutoStream;
    // After zsoClose, or outside an extraction, there is no stream and any operation gets 0.
    if (stream == nullptr) return 0;
    int32_t reply = 0;
    switch (record.OpCode) {
      case zsoIdentify:
        record.ArgLL = stream->Size();
        record.ArgD = fAutoDate;
        record.ArgA = fAutoAttr;
        reply = 1;
        break;
      case zsoOpen:
        record.StrmP = stream;
        stream->SetPosition(0);
        // ArgLL holds the size the library expects; PrepareFor treats it as a hint and bounds it.
        PrepareFor(*stream, record.ArgLL);
        reply = 1;
        break;
      case zsoClose:
        record.StrmP = nullptr;
        fAutoStream = nullptr;  // the stream itself stays with the component
        reply = 1;
        break;
      case zsoSeek: {
        const int origin = record.ArgI;
        // The range is tested before the cast, because the origin comes from the library as a
        // plain integer.
        const bool moved = origin >= 0 && origin <= 2 &&
                           stream->Seek(record.ArgLL, static_cast<MemoryStream::Origin>(origin));
        // Reports the position even after a refused seek, which leaves it unmoved.
        record.ArgLL = stream->Position();
        return moved ? 1 : 0;
      }
      case zsoRead: {
        const int32_t wanted = record.ArgI;
        if (wanted < 0 || record.BufP == nullptr) {
          record.ArgI = 0;
          return 0;
        }
        record.ArgI = static_cast<int32_t>(stream->Read(record.BufP, wanted));
        // A short read is not an error code: ArgI holds the bytes delivered, and the reply is 1
        // only when all were.
        return record.ArgI == wanted ? 1 : 0;
      }
      case zsoWrite: {
        const int32_t wanted = record.ArgI;
        if (wanted < 0 || record.BufP == nullptr) {
          record.ArgI = 0;
          return 0;
        }
        record.ArgI = static_cast<int32_t>(stream->Write(record.BufP, wanted));
        // A stream that cannot grow shows up here as a count below the one wanted, and so as 0.
        return record.ArgI == wanted ? 1 : 0;
      }
      case zsoLend: {
        // The library may write straight into this room, then has to send zsoCommit before any
        // other stream operation, since those end the loan. An empty span, as when memory is
        // short, is answered with 0.
        const std::span<uint8_t> lent =
            record.ArgI > 0 ? stream->Lend(record.ArgI) : std::span<uint8_t>();
        record.BufP = lent.data();
        record.ArgI = static_cast<int32_t>(lent.size());
        return lent.empty() ? 0 : 1;
      }
      case zsoCommit: return stream->Commit(record.ArgI) ? 1 : 0;
      default: return 0;
    }
    // Only identify, open and close get here; the operations that move data or the position return
    // above and are not traced.
    TraceText(u"Stream operation " + Number(record.OpCode) + u" on " + Number(record.Number) +
              u" returns " + Number(reply));
    return reply;
  } catch (...) {
    return -5;
  }
}

}  // namespace norlo::archive
