/*
 * Turns a list of member descriptions into the bytes of a zip archive held in one string. Build
 * makes a single pass over the members, appending local headers with their data to one buffer and
 * central headers to another, then joins prefix, body, central directory, end records, comment and
 * trailer. Overrides replace single fields while the rest is still computed from the real data, so
 * an archive can be wrong in exactly one place. Build changes no member state, so it can be called
 * again after more Add calls.
 */
#include "tests/support/zip/ZipWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace norlo::testing {

void PutU16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// The low half goes first, so 0x04034B50 comes out as the bytes 50 4B 03 04, which begin with
// "PK".
void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

void PutU64(std::string& out, uint64_t value) {
  PutU32(out, static_cast<uint32_t>(value & 0xFFFFFFFFu));
  PutU32(out, static_cast<uint32_t>(value >> 32));
}

ZipWriter& ZipWriter::Add(ZipMember member) {
  members_.push_back(std::move(member));
  return *this;
}

ZipWriter& ZipWriter::Add(const std::string& name, const std::string& data, uint16_t method) {
  ZipMember member;
  member.name = name;
  member.data = data;
  member.method = method;
  return Add(std::move(member));
}

std::string ZipWriter::Deflate(const std::string& data) {
  z_stream z{};
  // Negative window bits make zlib emit a raw deflate stream without its own header and checksum,
  // the form zip members use.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2 failed");
  // The bound is large enough for the whole result, which lets one deflate call with Z_FINISH
  // complete the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  // Runs before the result is checked, so the zlib state is released on the throwing path too.
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

uint32_t ZipWriter::Crc32(const std::string& data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string ZipWriter::UnicodePathExtra(const std::string& rawName, const std::string& utf8Name) {
  std::string block;
  PutU16(block, 0x7075);
  // The length covers one version byte, four CRC bytes and the name: a 6-byte UTF-8 name gives 11.
  PutU16(block, static_cast<uint16_t>(5 + utf8Name.size()));
  block.push_back('\x01');
  // The CRC is of the raw header name, not the UTF-8 one; it ties the block to that name.
  PutU32(block, Crc32(rawName));
  block += utf8Name;
  return block;
}

void ZipWriter::WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends up here, since writing to a failed stream leaves it failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void ZipWriter::WriteLocalHeader(std::string& body, const ZipMember& m, uint32_t crc,
                                 const std::string& packed, uint64_t size) {
  std::string localExtra;
  if (m.zip64) {
    PutU16(localExtra, 0x0001);
    // Counts the two 64-bit sizes only, not the tag and length in front of them.
    PutU16(localExtra, 16);
    PutU64(localExtra, size);
    PutU64(localExtra, packed.size());
  }
  PutU32(body, 0x04034B50);
  PutU16(body, m.zip64 ? 45 : m.versionNeeded);
  PutU16(body, m.flags);
  PutU16(body, m.method);
  PutU32(body, 0x00210000);  // 1980-01-01 00:00
  PutU32(body, crc);
  PutU32(body, m.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(packed.size()));
  PutU32(body, m.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size));
  PutU16(body, static_cast<uint16_t>(m.name.size()));
  PutU16(body, static_cast<uint16_t>(localExtra.size()));
  body += m.name;
  body += localExtra;
  body += packed;
}

std::string ZipWriter::Build() const {
  std::string body;
  std::string central;
  // With a 10-byte prefix the first member's stored offset is 10 if offsets are adjusted,
  // otherwise 0; the prefix is written either way.
  const uint64_t base = adjustOffsets ? prefix.size() : 0;
  // What each member's local header says, for the members that share it.
  struct Local {
    uint16_t method;
    uint32_t crc;
    uint64_t packedSize;
    uint64_t size;
    uint64_t offset;
  };
  // Gets one entry per member, sharing ones included, so an index here equals the member's
  // position.
  std::vector<Local> locals;
  for (const ZipMember& m : members_) {
    Local local;
    if (m.sharesDataOf) {
      // Only earlier members are in the list yet, so naming itself or a later one throws.
      if (*m.sharesDataOf >= locals.size())
        throw std::logic_error("a member can only share the data of one added before it");
      local = locals[*m.sharesDataOf];
    } else {
      // Any method but 8 stores the data unchanged under that method number. Overridden bytes
      // don't affect the CRC, which still comes from the uncompressed data.
      const std::string packed =
          m.compressedOverride ? *m.compressedOverride : (m.method == 8 ? Deflate(m.data) : m.data);
      // The offset must be taken before WriteLocalHeader makes the body grow.
      local = {m.method, m.crcOverride ? *m.crcOverride : Crc32(m.data), packed.size(),
               m.declaredSizeOverride ? *m.declaredSizeOverride : m.data.size(),
               base + body.size()};
      WriteLocalHeader(body, m, local.crc, packed, local.size);
    }
    locals.push_back(local);
    // A negative shift works through unsigned wraparound: 100 with -30 gives 70. The shift isn't
    // saved in the local entry, so members sharing this data start from the true offset.
    const uint64_t offset = local.offset + static_cast<uint64_t>(m.localOffsetShift);
    const uint64_t size = local.size;
    const uint16_t needed = m.zip64 ? 45 : m.versionNeeded;

    std::string extra = m.centralExtra;
    if (m.zip64) {
      PutU16(extra, 0x0001);
      PutU16(extra, 24);
      PutU64(extra, size);
      PutU64(extra, local.packedSize);
      PutU64(extra, offset);
    }
    PutU32(central, 0x02014B50);
    // Keeps the host in the high byte and replaces only the version: 0x0314 becomes 0x032D.
    PutU16(central,
           m.zip64 ? static_cast<uint16_t>((m.versionMadeBy & 0xFF00) | 45) : m.versionMadeBy);
    PutU16(central, needed);
    PutU16(central, m.flags);
    PutU16(central, local.method);
    PutU32(central, 0x00210000);
    PutU32(central, local.crc);
    PutU32(central, m.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(local.packedSize));
    PutU32(central, m.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size));
    PutU16(central, static_cast<uint16_t>(m.name.size()));
    PutU16(central, static_cast<uint16_t>(extra.size()));
    PutU16(central, static_cast<uint16_t>(m.comment.size()));
    PutU16(central, 0);  // disk start
    PutU16(central, 0);  // internal attributes
    PutU32(central, m.externalAttributes);
    PutU32(central, m.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(offset));
    central += m.name;
    central += extra;
    central += m.comment;
  }

  const uint64_t centralOffset = base + body.size();
  const uint64_t count = members_.size();
  std::string out = prefix + body + central;
  if (zip64End) {
    const uint64_t recordOffset = base + body.size() + central.size();
    PutU32(out, 0x06064B50);
    // The record's size leaves out its signature and this field: 2+2+4+4 bytes plus four 64-bit
    // values make 44.
    PutU64(out, 44);
    PutU16(out, 45);
    PutU16(out, 45);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU64(out, count);
    PutU64(out, count);
    PutU64(out, central.size());
    PutU64(out, centralOffset);
    PutU32(out, 0x07064B50);
    PutU32(out, 0);
    PutU64(out, recordOffset);
    PutU32(out, 1);
  }
  PutU32(out, 0x06054B50);
  PutU16(out, 0);  // disk numbers stay real: all ones there would mean a disk count
  PutU16(out, 0);
  PutU16(out, zip64End ? 0xFFFF : static_cast<uint16_t>(count));
  PutU16(out, zip64End ? 0xFFFF : static_cast<uint16_t>(count));
  PutU32(out, zip64End ? 0xFFFFFFFFu : static_cast<uint32_t>(central.size()));
  PutU32(out, zip64End ? 0xFFFFFFFFu : static_cast<uint32_t>(centralOffset));
  // Only the stated length can differ; the comment itself is written in full.
  PutU16(out, commentLengthField ? *commentLengthField : static_cast<uint16_t>(comment.size()));
  out += comment;
  out += trailer;
  return out;
}

}  // namespace norlo::testing
