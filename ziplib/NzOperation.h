// One run of NZ_Exec: asks the component for the archive and the file
// specifications, finds each member, and writes its bytes through the
// component's stream entry. Only stream targets ("N:name") are served; the
// library never writes files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ziplib/NzMemberReader.h"
#include "ziplib/NzRecords.h"
#include "ziplib/format/TZAEOC.h"

namespace norlo::nz {

class NzOperation {
 public:
  explicit NzOperation(const TDLLCommands& command) : command_(command) {}

  // Number of members extracted, or a negated NzCode.
  int32_t Run(uint32_t key);

  // Called from NZ_Abort: the operation with `key` stops at its next step.
  static void RequestAbort(uint32_t key);

 private:
  struct Spec {
    int32_t stream = 0;
    std::u16string name;
    bool done = false;
  };

  TZCallBackStruct Record(int action) const;
  int32_t Call(TZCallBackStruct& record);
  // Callback helpers. Each returns the component's reply; a reply of -2
  // (cancel) or any failure of the component turns into a cancel of the run.
  int32_t Callback(int action, const std::u16string& text = {}, uint32_t arg1 = 0,
                   uint32_t arg2 = 0, int32_t arg3 = 0, int64_t size = 0, int64_t written = 0);
  std::optional<std::u16string> AskArgument(uint32_t which, int32_t index, int32_t* count);
  // Where the component's directory has the central header of spec `index`.
  std::optional<int64_t> AskHeaderPosition(int32_t index);
  // A message with a code: the text is the reason, then ": " and the item
  // when there is one; the reason alone goes along as the second text.
  void Report(NzCode code, const std::u16string& reason, const std::u16string& item = {});
  // True when the component lets the run go on after the skip.
  bool Skip(TZASkipTypes type, NzCode code, const std::u16string& name);
  int32_t Stream(int32_t op, int32_t number, void* buffer, int64_t argLL, int32_t argI,
                 TZStreamRec& record);

  bool ReadSpecs(std::vector<Spec>& specs);
  int32_t Extract(zip::TZAEOC& archive, int64_t centralStart, std::vector<Spec>& specs);
  // Extracts the specs whose header lies where the component says; the
  // others are left for the walk through the directory.
  int32_t ExtractAtKnownHeaders(zip::TZAEOC& archive, int64_t centralStart,
                                const zip::TZANameOptions& options, std::vector<Spec>& specs,
                                size_t& pending);
  // Extracts `entry` for every spec still pending that names it; the number
  // extracted, or a negated code that stops the run.
  int32_t ExtractNamed(zip::TZAEOC& archive, const zip::TZAIRec& entry, std::vector<Spec>& specs,
                       size_t& pending);
  // Extracts one entry to its stream; a negated code stops the run, 0 skips, 1 counts.
  int32_t ExtractOne(zip::TZAEOC& archive, const zip::TZAIRec& entry, const Spec& spec);
  bool Cancelled() const;

  const TDLLCommands& command_;
  uint32_t key_ = 0;
  bool cancel_ = false;
};

}  // namespace norlo::nz
