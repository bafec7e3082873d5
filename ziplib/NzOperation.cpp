/*
 * Runs one extraction from a zip archive, talking to the component through two function pointers:
 * a callback entry for questions and reports, and a stream entry for output. Run gathers the
 * target and the specs and finds the central directory; Extract then tries the header positions
 * the component suggests before walking the directory for specs still pending. Both routes end in
 * ExtractNamed and ExtractOne, where NzMemberReader feeds an NzOutput. Negative results are
 * negated codes that end the run, and cancellation is polled between steps.
 */
#include "ziplib/NzOperation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "ziplib/format/ZipNameMatch.h"
#include "ziplib/format/ZipText.h"

namespace norlo::nz {

namespace {

// Shared by every operation in the process and atomic, so a request made on another thread reaches
// a run in progress. It holds one key at a time.
std::atomic<uint32_t> gAbortKey{0};

// The reply comes back in the request's own record, so the width flag is read after the call
// instead of being taken as the one Record set.
std::u16string ReplyText(const TZCallBackStruct& record) {
  return zip::RecordText(record.MsgP, record.HaveWide != 0);
}

// Maps each byte to one UTF-16 unit, which is right for ASCII only; UTF-8 sequences would not be
// decoded.
std::u16string Widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Refills the request fields but leaves StrmP, ArgD and ArgA as they were, so the stream object
// set by open travels along with later requests. Answers arrive in the same record.
int32_t CallStream(const TDLLCommands& command, TZStreamRec& record, int32_t op, int32_t number,
                   void* buffer, int64_t argLL, int32_t argI) {
  record.Caller = command.fCaller;
  record.Version = NZ_VERSION;
  record.Number = number;
  record.OpCode = op;
  record.BufP = buffer;
  record.ArgLL = argLL;
  record.ArgI = argI;
  record.Check = NZ_STREAM_CHECK;
  return command.ZStreamFunc(&record);
}

// A member's bytes on their way to one of the component's streams. The
// stream's own memory is used when it lends it; a stream that does not
// (an older component) gets every run written.
class ComponentStream final : public NzOutput {
 public:
  // Keeps references only: the command and the opened record must outlive this object.
  ComponentStream(const TDLLCommands& command, const TZStreamRec& opened, int32_t number)
      : command_(command), opened_(opened), number_(number) {}

  bool Write(std::span<const uint8_t> bytes) override {
    // Works on a copy, so the request and its answer never alter the opened record and its StrmP.
    TZStreamRec record = opened_;
    const auto count = static_cast<int32_t>(bytes.size());
    // BufP is a plain void pointer for both directions, hence the const_cast. A short write fails:
    // 4096 bytes sent and 4000 in ArgI gives false.
    return CallStream(command_, record, zsoWrite, number_, const_cast<uint8_t*>(bytes.data()), 0,
                      count) == 1 &&
           record.ArgI == count;
  }

  std::span<uint8_t> Lend(size_t count) override {
    if (!lends_) return {};
    TZStreamRec record = opened_;
    // ArgI has 32 bits, so larger requests are capped; the caller must go by the length of the
    // returned span, which may be less than it asked for.
    const auto wanted = static_cast<int32_t>(std::min<size_t>(count, INT32_MAX));
    if (CallStream(command_, record, zsoLend, number_, nullptr, 0, wanted) != 1 ||
        record.BufP == nullptr || record.ArgI < 1 || record.ArgI > wanted) {
      lends_ = false;  // asking again would only cost a call per run
      return {};
    }
    return {static_cast<uint8_t*>(record.BufP), static_cast<size_t>(record.ArgI)};
  }

  bool Commit(size_t count) override {
    TZStreamRec record = opened_;
    // No pointer goes along: the count refers to the bytes last lent, so no other request may come
    // between Lend and Commit.
    return CallStream(command_, record, zsoCommit, number_, nullptr, 0,
                      static_cast<int32_t>(count)) == 1;
  }

 private:
  const TDLLCommands& command_;
  const TZStreamRec& opened_;
  int32_t number_;
  // One refusal lasts for this object only; ExtractOne builds a new one per member, so the next
  // member's stream is asked afresh.
  bool lends_ = true;
};

// Test runs check the data and keep nothing.
class Discard final : public NzOutput {
 public:
  bool Write(std::span<const uint8_t>) override { return true; }
};

}  // namespace

void NzOperation::RequestAbort(uint32_t key) {
  gAbortKey.store(key);
}

bool NzOperation::Cancelled() const {
  // Key 0 is left out because gAbortKey starts at 0; without that test a run with key 0 would be
  // cancelled from the start.
  return cancel_ || (key_ != 0 && gAbortKey.load() == key_);
}

TZCallBackStruct NzOperation::Record(int action) const {
  // Zeroed first, so unset arguments are 0 and IsOperationZip says extracting.
  TZCallBackStruct record{};
  record.Caller = command_.fCaller;
  record.Version = NZ_VERSION;
  record.ActionCode = action;
  record.HaveWide = 1;
  record.Check = NZ_CALLBACK_CHECK;
  return record;
}

int32_t NzOperation::Call(TZCallBackStruct& record) {
  const int32_t reply = command_.ZCallbackFunc(&record);
  // The flag stays set for the rest of the run. Other negative replies pass through, so a
  // component can answer -5 to a request it does not know without ending the run.
  if (reply == -2 || reply == -4) cancel_ = true;
  return reply;
}

int32_t NzOperation::Callback(int action, const std::u16string& text, uint32_t arg1, uint32_t arg2,
                              int32_t arg3, int64_t size, int64_t written) {
  TZCallBackStruct record = Record(action);
  record.MsgP = text.c_str();
  record.File_Size = size;
  record.Written = written;
  record.Arg1 = arg1;
  record.Arg2 = arg2;
  record.Arg3 = arg3;
  return Call(record);
}

std::optional<std::u16string> NzOperation::AskArgument(uint32_t which, int32_t index,
                                                       int32_t* count) {
  TZCallBackStruct record = Record(zacArg);
  record.Arg1 = which;
  record.Arg3 = index;
  const int32_t reply = Call(record);
  // Arg3 carries the index out and the total back.
  if (count) *count = record.Arg3;
  if (reply != 1) return std::nullopt;
  return ReplyText(record);
}

std::optional<int64_t> NzOperation::AskHeaderPosition(int32_t index) {
  TZCallBackStruct record = Record(zacArg);
  record.Arg1 = zaaCentralOffset;
  record.Arg3 = index;
  if (Call(record) != 1) return std::nullopt;
  return record.File_Size;
}

void NzOperation::Report(NzCode code, const std::u16string& reason, const std::u16string& item) {
  const std::u16string text = item.empty() ? reason : reason + u": " + item;
  TZCallBackStruct record = Record(zacMessage);
  record.MsgP = text.c_str();
  record.Msg2P = reason.c_str();
  record.Arg1 = static_cast<uint32_t>(code);
  Call(record);
}

// Only a reply of 0 continues. The type goes out plus 1: stNotFound is 11 and is sent as 12.
bool NzOperation::Skip(TZASkipTypes type, NzCode code, const std::u16string& name) {
  return Callback(zacSkipped, name, static_cast<uint32_t>(code), static_cast<uint32_t>(type) + 1) ==
         0;
}

int32_t NzOperation::Stream(int32_t op, int32_t number, void* buffer, int64_t argLL, int32_t argI,
                            TZStreamRec& record) {
  return CallStream(command_, record, op, number, buffer, argLL, argI);
}

// Asks for index 0, 1, 2 and so on. False means either a cancel or a skip the component refused;
// Run tells them apart with Cancelled.
bool NzOperation::ReadSpecs(std::vector<Spec>& specs) {
  int32_t total = 0;
  for (int32_t i = 0;; ++i) {
    int32_t count = 0;
    const auto text = AskArgument(zaaFileSpec, i, &count);
    if (Cancelled()) return false;
    if (!text) break;
    total = count;
    // "N:name" sends the member to stream N; anything else would be a file.
    size_t colon = 0;
    // At most nine digits are taken, which keeps the stream number within int32_t.
    while (colon < text->size() && (*text)[colon] >= u'0' && (*text)[colon] <= u'9' && colon < 9)
      ++colon;
    if (colon == 0 || colon >= text->size() || (*text)[colon] != u':') {
      Report(nzBadOptions, u"only stream targets are supported", *text);
      if (!Skip(stCannotDo, nzBadOptions, *text)) return false;
      continue;
    }
    // "12:docs/a.txt" stops at colon = 2, gives stream 1 * 10 + 2 = 12 and the name "docs/a.txt".
    Spec spec;
    for (size_t k = 0; k < colon; ++k) spec.stream = spec.stream * 10 + ((*text)[k] - u'0');
    spec.name = text->substr(colon + 1);
    specs.push_back(std::move(spec));
    if (total > 0 && i + 1 >= total) break;
  }
  return true;
}

int32_t NzOperation::Run(uint32_t key) {
  // Set before the key is announced, so an abort made during that very callback is seen by the
  // check after it.
  key_ = key;
  Callback(zacKey, {}, key);
  if (Cancelled()) return -nzCancelled;
  const auto target = AskArgument(zaaTarget, 0, nullptr);
  if (Cancelled()) return -nzCancelled;
  if (!target || target->empty()) {
    Report(nzErrorOpening, u"no archive named");
    return -nzErrorOpening;
  }
  std::vector<Spec> specs;
  if (!ReadSpecs(specs)) return Cancelled() ? -nzCancelled : -nzBadOptions;
  if (specs.empty()) {
    Report(nzNothingToDo, u"no members named");
    return 0;
  }

  zip::TZAEOC archive;
  const int opened = archive.ReadEOC(zip::Utf16ToUtf8(*target));
  if (opened < 0) {
    Report(nzErrorOpening, u"cannot open the archive", *target);
    return -nzErrorOpening;
  }
  bool mismatch = false;
  const int64_t centralStart = archive.LocateCentral(mismatch);
  if (centralStart < 0) {
    Report(nzNoCentral, u"central directory not found", *target);
    return -nzNoCentral;
  }
  return Extract(archive, centralStart, specs);
}

int32_t NzOperation::Extract(zip::TZAEOC& archive, int64_t centralStart, std::vector<Spec>& specs) {
  zip::TZANameOptions options;
  // An encoding outside the known range falls back to automatic.
  options.encoding = static_cast<zip::TZAEncodingOpts>(command_.fEncodedAs >= zip::zeoAuto &&
                                                               command_.fEncodedAs <= zip::zeoUPath
                                                           ? command_.fEncodedAs
                                                           : zip::zeoAuto);
  options.codePage = command_.fFromPage;
  Callback(zacCount, {}, static_cast<uint32_t>(specs.size()));

  // Counted down by ExtractNamed on both routes; at 0 the walk stops early.
  size_t pending = specs.size();
  int32_t extracted = ExtractAtKnownHeaders(archive, centralStart, options, specs, pending);
  if (extracted < 0) return extracted;
  int64_t position = centralStart;
  for (uint32_t i = 0; i < archive.fTotalEntries && pending > 0; ++i) {
    if (Cancelled()) return -nzCancelled;
    zip::TZAIRec entry(&options);
    // Extraction uses the same archive object, so the next header's place is kept in position and
    // sought again each turn.
    archive.Seek(position);
    // Fatal here, since the next header is found only by reading this one; a bad hinted header is
    // merely passed over.
    if (entry.Read(archive) < 0) {
      Report(nzInvalidZip, u"central directory damaged");
      return -nzInvalidZip;
    }
    position = archive.Position();
    if (entry.IsDirOnly()) continue;
    const int32_t result = ExtractNamed(archive, entry, specs, pending);
    if (result < 0) return result;
    extracted += result;
  }
  for (const Spec& spec : specs) {
    if (spec.done) continue;
    Report(nzFileNotFound, u"File not found", spec.name);
    if (!Skip(stNotFound, nzFileNotFound, spec.name)) return -nzFileNotFound;
  }
  Callback(zacEndOfBatch);
  if (Cancelled()) return -nzCancelled;
  return extracted;
}

int32_t NzOperation::ExtractAtKnownHeaders(zip::TZAEOC& archive, int64_t centralStart,
                                           const zip::TZANameOptions& options,
                                           std::vector<Spec>& specs, size_t& pending) {
  // Walking the directory up to a member costs time in proportion to its
  // place in the archive; the component's directory already knows where its
  // header is. The position is only a hint: a header is used when it lies
  // inside the directory and carries the name asked for, so a stale or wrong
  // hint only costs the walk.
  int32_t extracted = 0;
  for (size_t i = 0; i < specs.size(); ++i) {
    if (Cancelled()) return -nzCancelled;
    // An earlier hint may have served this spec too, as ExtractNamed checks the entry against all
    // specs.
    if (specs[i].done) continue;
    const std::optional<int64_t> at = AskHeaderPosition(static_cast<int32_t>(i));
    if (!at || *at < centralStart || *at >= archive.fEOCOffset) continue;
    zip::TZAIRec entry(&options);
    if (!archive.Seek(*at) || entry.Read(archive) < 0 || entry.IsDirOnly()) continue;
    const int32_t result = ExtractNamed(archive, entry, specs, pending);
    if (result < 0) return result;
    extracted += result;
  }
  return extracted;
}

int32_t NzOperation::ExtractNamed(zip::TZAEOC& archive, const zip::TZAIRec& entry,
                                  std::vector<Spec>& specs, size_t& pending) {
  int32_t extracted = 0;
  for (Spec& spec : specs) {
    if (spec.done || !zip::NamesEqual(entry.GetFileName(), spec.name)) continue;
    // Marked before extracting, so a member that fails and is skipped is neither tried again nor
    // reported as not found. Specs "1:a.txt" and "2:a.txt" are both served by one entry.
    spec.done = true;
    --pending;
    const int32_t result = ExtractOne(archive, entry, spec);
    if (result < 0) return result;
    extracted += result;
  }
  return extracted;
}

int32_t NzOperation::ExtractOne(zip::TZAEOC& archive, const zip::TZAIRec& entry, const Spec& spec) {
  const std::u16string& name = entry.GetFileName();
  const int64_t size = static_cast<int64_t>(std::min<uint64_t>(entry.fUnComprSize, INT64_MAX));
  Callback(zacItem, name, 0, 0, 0, size);
  if (Cancelled()) return -nzCancelled;

  const bool testOnly = (command_.fOptions & NZ_OPT_TEST) != 0;
  TZStreamRec record{};
  bool opened = false;
  if (!testOnly) {
    const auto expected = static_cast<int64_t>(NzMemberReader::ExpectedSize(entry));
    // Identify must succeed before open is tried, and open must leave a stream object in the
    // record that later requests copy.
    if (Stream(zsoIdentify, spec.stream, nullptr, 0, 0, record) != 1 ||
        Stream(zsoOpen, spec.stream, nullptr, expected, 0, record) != 1 ||
        record.StrmP == nullptr) {
      Report(nzErrorWriting, u"no stream to write the member to", name);
      return Skip(stCannotDo, nzErrorWriting, name) ? 0 : -nzErrorWriting;
    }
    opened = true;
  }
  ComponentStream toStream(command_, record, spec.stream);
  Discard discard;
  NzOutput& output = testOnly ? static_cast<NzOutput&>(discard) : toStream;
  auto progress = [&](uint64_t done) {
    Callback(zacProgress, {}, 0, 0, 0, size, static_cast<int64_t>(done));
    return !Cancelled();
  };
  NzMemberReader reader(archive, archive.CentralShift());
  const NzMemberReader::Result result = reader.Read(entry, output, progress);
  // Closed before the result is examined, so success, failure and cancel all release the stream.
  if (opened) Stream(zsoClose, spec.stream, nullptr, 0, 0, record);
  if (result.code == nzGood) return 1;
  // Checked before reporting, so a read broken off by a cancel is not shown as a damaged member.
  if (result.code == nzCancelled || Cancelled()) return -nzCancelled;
  Report(result.code, Widen(result.detail), name);
  return Skip(stReadError, result.code, name) ? 0 : -result.code;
}

}  // namespace norlo::nz
