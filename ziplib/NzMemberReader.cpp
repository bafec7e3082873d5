#include "ziplib/NzMemberReader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "ziplib/format/CompressionMethods.h"
#include "ziplib/format/ZipBytes.h"

namespace norlo::nz {

namespace {

// Input is read in chunks of this size; output made in the reader's own
// buffer is handed on in chunks of the same size.
constexpr int64_t kChunk = 64 * 1024;
// Output produced in memory the destination lends comes in runs of this
// size: large enough that the calls are few, small enough that the CRC
// pass right after finds the bytes still in the cache.
constexpr uint64_t kLendRun = 256 * 1024;
// Deflate cannot expand data by more than this factor (a 258-byte match
// costs at least two bits), plus one block's worth of slack.
constexpr uint64_t kDeflateMaxRatio = 1032;
constexpr uint64_t kDeflateSlack = 258;

NzMemberReader::Result Fail(NzCode code, std::string detail) {
  return {code, std::move(detail)};
}

// Releases the inflate state on every path.
struct InflateState {
  z_stream z{};
  bool ready = false;
  InflateState() { ready = inflateInit2(&z, -MAX_WBITS) == Z_OK; }
  ~InflateState() {
    if (ready) inflateEnd(&z);
  }
};

// An output over a plain function, for callers that only take bytes.
class SinkOutput final : public NzOutput {
 public:
  explicit SinkOutput(const NzMemberReader::Sink& sink) : sink_(sink) {}
  bool Write(std::span<const uint8_t> bytes) override { return sink_(bytes); }

 private:
  const NzMemberReader::Sink& sink_;
};

// Where the next run of output goes: memory the output lends when it does,
// else the reader's own buffer.
struct OutputWindow {
  std::span<uint8_t> bytes;
  bool lent = false;
};

OutputWindow NextWindow(NzOutput& output, uint64_t remaining, std::vector<uint8_t>& own) {
  if (remaining > 0) {
    const std::span<uint8_t> lent = output.Lend(static_cast<size_t>(std::min(kLendRun, remaining)));
    if (!lent.empty()) return {lent, true};
  }
  if (own.empty()) own.resize(static_cast<size_t>(kChunk));
  return {own, false};
}

bool Deliver(NzOutput& output, const OutputWindow& window, size_t count) {
  return window.lent ? output.Commit(count) : output.Write(window.bytes.first(count));
}

}  // namespace

uint64_t NzMemberReader::ExpectedSize(const zip::TZAIRec& entry) {
  uint64_t largest = 0;
  switch (entry.fComprMethod) {
    case 0: largest = entry.fComprSize; break;
    case 8:
      largest = entry.fComprSize > (kMemberCap - kDeflateSlack) / kDeflateMaxRatio
                    ? kMemberCap
                    : entry.fComprSize * kDeflateMaxRatio + kDeflateSlack;
      break;
    default: return 0;
  }
  return std::min({entry.fUnComprSize, kMemberCap, largest});
}

NzMemberReader::Result NzMemberReader::Read(const zip::TZAIRec& entry, const Sink& sink,
                                            const Progress& progress) {
  SinkOutput output(sink);
  return Read(entry, output, progress);
}

NzMemberReader::Result NzMemberReader::Read(const zip::TZAIRec& entry, NzOutput& output,
                                            const Progress& progress) {
  if (entry.GetEncrypted()) return Fail(nzError, "member is encrypted");
  if (entry.fUnComprSize > kMemberCap)
    return Fail(nzNoMemory, "member is larger than " + std::to_string(kMemberCap >> 20) + " MiB");
  if (entry.fRelOffLocal > static_cast<uint64_t>(file_.Size()))
    return Fail(nzUnexpectedEnd, "local header past the end of the archive");
  const int64_t local = static_cast<int64_t>(entry.fRelOffLocal) + shift_;
  uint8_t header[zip::kLocalSize];
  if (!file_.Seek(local) || !file_.ReadExact(header, zip::kLocalSize))
    return Fail(nzUnexpectedEnd, "local header cut short");
  if (zip::GetU32(header) != zip::kLocalSig)
    return Fail(nzInvalidZip, "local header signature wrong");
  const int64_t start =
      local + zip::kLocalSize + zip::GetU16(header + 26) + zip::GetU16(header + 28);
  if (entry.fComprSize > static_cast<uint64_t>(file_.Size()) ||
      start > file_.Size() - static_cast<int64_t>(entry.fComprSize))
    return Fail(nzUnexpectedEnd, "member data cut short");

  switch (entry.fComprMethod) {
    case 0: return ReadStored(entry, start, output, progress);
    case 8: return ReadDeflated(entry, start, output, progress);
    default: return Fail(nzError, zip::UnsupportedMethodText(entry.fComprMethod));
  }
}

NzMemberReader::Result NzMemberReader::ReadStored(const zip::TZAIRec& entry, int64_t start,
                                                  NzOutput& output, const Progress& progress) {
  if (entry.fComprSize != entry.fUnComprSize)
    return Fail(nzInvalidZip, "stored member with differing sizes");
  std::vector<uint8_t> own;
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t done = 0;
  file_.Seek(start);
  while (done < entry.fComprSize) {
    const OutputWindow window = NextWindow(output, entry.fComprSize - done, own);
    const auto want =
        static_cast<size_t>(std::min<uint64_t>(window.bytes.size(), entry.fComprSize - done));
    if (!file_.ReadExact(window.bytes.data(), static_cast<int64_t>(want)))
      return Fail(nzUnexpectedEnd, "member data cut short");
    crc = crc32(crc, window.bytes.data(), static_cast<uInt>(want));
    if (!Deliver(output, window, want)) return Fail(nzErrorWriting, "stream write failed");
    done += want;
    if (!progress(done)) return Fail(nzCancelled, {});
  }
  if (crc != entry.fCRC32) return Fail(nzInvalidZip, "CRC error");
  return {};
}

NzMemberReader::Result NzMemberReader::ReadDeflated(const zip::TZAIRec& entry, int64_t start,
                                                    NzOutput& output, const Progress& progress) {
  InflateState state;
  if (!state.ready) return Fail(nzNoMemory, "inflate could not start");
  z_stream& z = state.z;
  std::vector<uint8_t> in(static_cast<size_t>(std::min<uint64_t>(kChunk, entry.fComprSize)));
  std::vector<uint8_t> own;
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t consumed = 0;
  uint64_t produced = 0;
  const uint64_t limit = entry.fUnComprSize;
  file_.Seek(start);
  bool ended = false;
  while (!ended) {
    // With the input used up, inflate still runs once more: output it held
    // back for lack of room may finish the stream.
    if (z.avail_in == 0 && consumed < entry.fComprSize) {
      const int64_t want =
          static_cast<int64_t>(std::min<uint64_t>(kChunk, entry.fComprSize - consumed));
      if (!file_.ReadExact(in.data(), want)) return Fail(nzUnexpectedEnd, "member data cut short");
      consumed += static_cast<uint64_t>(want);
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(want);
    }
    // Lent memory never reaches past the declared size; once that is
    // reached, inflating into the reader's own buffer shows whether the
    // data runs on.
    const OutputWindow window = NextWindow(output, limit - produced, own);
    z.next_out = window.bytes.data();
    z.avail_out = static_cast<uInt>(window.bytes.size());
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
      return Fail(nzInvalidZip, "deflate data damaged");
    const size_t got = window.bytes.size() - z.avail_out;
    if (got > limit - produced) return Fail(nzInvalidZip, "member inflates past its declared size");
    if (got > 0) {
      crc = crc32(crc, window.bytes.data(), static_cast<uInt>(got));
      if (!Deliver(output, window, got)) return Fail(nzErrorWriting, "stream write failed");
      produced += got;
      if (!progress(produced)) return Fail(nzCancelled, {});
    }
    ended = rc == Z_STREAM_END;
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && consumed >= entry.fComprSize) break;
  }
  if (!ended) return Fail(nzUnexpectedEnd, "deflate data cut short");
  if (produced != limit) return Fail(nzInvalidZip, "member shorter than its declared size");
  if (crc != entry.fCRC32) return Fail(nzInvalidZip, "CRC error");
  return {};
}

}  // namespace norlo::nz
