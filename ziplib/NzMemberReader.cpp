#include "ziplib/NzMemberReader.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "ziplib/format/ZipBytes.h"

namespace norlo::nz {

namespace {

constexpr int64_t kChunk = 64 * 1024;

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

}  // namespace

NzMemberReader::Result NzMemberReader::Read(const zip::TZAIRec& entry, const Sink& sink,
                                            const Progress& progress) {
  if (entry.GetEncrypted()) return Fail(nzError, "encrypted members are not supported");
  if (entry.fUnComprSize > kMemberCap) return Fail(nzNoMemory, "member larger than 256 MiB");
  if (entry.fRelOffLocal > static_cast<uint64_t>(file_.Size()))
    return Fail(nzUnexpectedEnd, "local header past the end of the archive");
  const int64_t local = static_cast<int64_t>(entry.fRelOffLocal) + shift_;
  uint8_t header[zip::kLocalSize];
  if (!file_.Seek(local) || !file_.ReadExact(header, zip::kLocalSize))
    return Fail(nzUnexpectedEnd, "local header cut short");
  if (zip::GetU32(header) != zip::kLocalSig) return Fail(nzInvalidZip, "local header signature wrong");
  const int64_t start = local + zip::kLocalSize + zip::GetU16(header + 26) + zip::GetU16(header + 28);
  if (entry.fComprSize > static_cast<uint64_t>(file_.Size()) ||
      start > file_.Size() - static_cast<int64_t>(entry.fComprSize))
    return Fail(nzUnexpectedEnd, "member data cut short");

  switch (entry.fComprMethod) {
    case 0:
      return ReadStored(entry, start, sink, progress);
    case 8:
      return ReadDeflated(entry, start, sink, progress);
    default:
      return Fail(nzError, "compression method " + std::to_string(entry.fComprMethod) +
                               " is not supported");
  }
}

NzMemberReader::Result NzMemberReader::ReadStored(const zip::TZAIRec& entry, int64_t start,
                                                  const Sink& sink, const Progress& progress) {
  if (entry.fComprSize != entry.fUnComprSize)
    return Fail(nzInvalidZip, "stored member with differing sizes");
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min<uint64_t>(kChunk, entry.fComprSize)));
  uint32_t crc = crc32(0, nullptr, 0);
  uint64_t done = 0;
  file_.Seek(start);
  while (done < entry.fComprSize) {
    const int64_t want = static_cast<int64_t>(std::min<uint64_t>(kChunk, entry.fComprSize - done));
    if (!file_.ReadExact(buffer.data(), want)) return Fail(nzUnexpectedEnd, "member data cut short");
    crc = crc32(crc, buffer.data(), static_cast<uInt>(want));
    if (!sink({buffer.data(), static_cast<size_t>(want)}))
      return Fail(nzErrorWriting, "stream write failed");
    done += static_cast<uint64_t>(want);
    if (!progress(done)) return Fail(nzCancelled, {});
  }
  if (crc != entry.fCRC32) return Fail(nzInvalidZip, "CRC error");
  return {};
}

NzMemberReader::Result NzMemberReader::ReadDeflated(const zip::TZAIRec& entry, int64_t start,
                                                    const Sink& sink, const Progress& progress) {
  InflateState state;
  if (!state.ready) return Fail(nzNoMemory, "inflate could not start");
  z_stream& z = state.z;
  std::vector<uint8_t> in(static_cast<size_t>(kChunk));
  std::vector<uint8_t> out(static_cast<size_t>(kChunk));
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
      const int64_t want = static_cast<int64_t>(std::min<uint64_t>(kChunk, entry.fComprSize - consumed));
      if (!file_.ReadExact(in.data(), want)) return Fail(nzUnexpectedEnd, "member data cut short");
      consumed += static_cast<uint64_t>(want);
      z.next_in = in.data();
      z.avail_in = static_cast<uInt>(want);
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
      return Fail(nzInvalidZip, "deflate data damaged");
    const size_t got = out.size() - z.avail_out;
    if (got > limit - produced) return Fail(nzInvalidZip, "member inflates past its declared size");
    if (got > 0) {
      crc = crc32(crc, out.data(), static_cast<uInt>(got));
      if (!sink({out.data(), got})) return Fail(nzErrorWriting, "stream write failed");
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
