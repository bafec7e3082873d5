// Reads one member's data out of the archive: checks its local header,
// copies stored data or inflates deflated data in chunks, and checks the
// CRC. Output never runs past the size the central header declares nor past
// a fixed cap, and the reader allocates nothing from a declared size; the
// size it tells the output to expect is bounded by both caps.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "ziplib/NzOutput.h"
#include "ziplib/format/TZAIRec.h"
#include "ziplib/format/TZAWorkFile.h"

namespace norlo::nz {

// Largest member the library will produce.
inline constexpr uint64_t kMemberCap = 256ull * 1024 * 1024;

// Library result and message codes (the component maps them to texts).
enum NzCode : int {
  nzGood = 0,
  nzCancelled = 1,
  nzAborted = 2,
  nzCallbackException = 3,
  nzNoMemory = 4,
  nzInvalidStructure = 5,
  nzFatal = 6,
  nzInvalidZip = 9,
  nzNoCentral = 10,
  nzUnexpectedEnd = 11,
  nzPrematureEnd = 12,
  nzErrorOpening = 13,
  nzFileNotFound = 15,
  nzNothingToDo = 17,
  nzBadOptions = 18,
  nzErrorReading = 21,
  nzErrorWriting = 23,
  nzError = 27,
};

class NzMemberReader {
 public:
  // Receives each run of output bytes; false stops the read (a write error).
  using Sink = std::function<bool(std::span<const uint8_t>)>;
  // Called after each chunk with the bytes produced so far; false cancels.
  using Progress = std::function<bool(uint64_t)>;

  struct Result {
    NzCode code = nzGood;
    std::string detail;  // what went wrong, for the message to the component
  };

  NzMemberReader(zip::TZAWorkFile& file, int64_t shift) : file_(file), shift_(shift) {}

  Result Read(const zip::TZAIRec& entry, NzOutput& output, const Progress& progress);
  Result Read(const zip::TZAIRec& entry, const Sink& sink, const Progress& progress);

  // The size an output may prepare for: the declared size, but never more
  // than the cap nor more than the compressed data could expand to, so a
  // header that lies costs no memory the data does not fill.
  static uint64_t ExpectedSize(const zip::TZAIRec& entry);

 private:
  Result ReadStored(const zip::TZAIRec& entry, int64_t start, NzOutput& output,
                    const Progress& progress);
  Result ReadDeflated(const zip::TZAIRec& entry, int64_t start, NzOutput& output,
                      const Progress& progress);

  zip::TZAWorkFile& file_;
  int64_t shift_;
};

}  // namespace norlo::nz
