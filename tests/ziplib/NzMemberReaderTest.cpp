// Reading member data: what the library hands on must be the member's bytes,
// complete and checked, or a failure.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"
#include "ziplib/NzMemberReader.h"
#include "ziplib/format/TZAEOC.h"

namespace norlo::nz {
namespace {

using testing::TempZipFile;
using testing::ZipMember;
using testing::ZipWriter;

std::string Pattern(size_t size) {
  std::string data(size, '\0');
  uint32_t x = 12345;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = static_cast<char>("abcdefgh ijkl\n"[(x >> 16) % 14]);
  }
  return data;
}

struct Outcome {
  NzCode code;
  std::string bytes;
  std::string detail;
};

Outcome ReadFirst(const ZipWriter& writer) {
  TempZipFile file(writer.Build());
  zip::TZAEOC archive;
  EXPECT_GE(archive.ReadEOC(file.Path()), 0);
  bool mismatch = false;
  EXPECT_GE(archive.LocateCentral(mismatch), 0);
  zip::TZAIRec entry(nullptr);
  EXPECT_GE(entry.Read(archive), 0);
  Outcome out{};
  NzMemberReader reader(archive, archive.CentralShift());
  const auto result = reader.Read(
      entry,
      [&](std::span<const uint8_t> bytes) {
        out.bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return true;
      },
      [](uint64_t) { return true; });
  out.code = result.code;
  out.detail = result.detail;
  return out;
}

ZipWriter One(ZipMember member) {
  ZipWriter w;
  w.Add(std::move(member));
  return w;
}

ZipMember Member(const std::string& data, uint16_t method) {
  ZipMember m;
  m.name = "m.bin";
  m.data = data;
  m.method = method;
  return m;
}

TEST(NzMemberReaderTest, GoodMembersArriveWhole) {
  const std::string data = Pattern(300000);  // several chunks either way
  for (const uint16_t method : {uint16_t{0}, uint16_t{8}}) {
    SCOPED_TRACE(method);
    const Outcome out = ReadFirst(One(Member(data, method)));
    EXPECT_EQ(out.code, nzGood) << out.detail;
    EXPECT_EQ(out.bytes, data);
  }
  ZipMember empty = Member("", 8);
  EXPECT_EQ(ReadFirst(One(empty)).code, nzGood);
  ZipMember big64 = Member(Pattern(1000), 8);
  big64.zip64 = true;
  const Outcome out64 = ReadFirst(One(big64));
  EXPECT_EQ(out64.code, nzGood) << out64.detail;
  EXPECT_EQ(out64.bytes, big64.data);
}

TEST(NzMemberReaderTest, DataInFrontOfTheArchiveIsSkipped) {
  ZipWriter w = One(Member("payload", 8));
  w.prefix = std::string(4096, 'Z');
  const Outcome out = ReadFirst(w);
  EXPECT_EQ(out.code, nzGood) << out.detail;
  EXPECT_EQ(out.bytes, "payload");
}

TEST(NzMemberReaderTest, DamagedMembersFail) {
  const std::string data = Pattern(200000);
  const std::string deflated = ZipWriter::Deflate(data);
  struct Case {
    const char* label;
    ZipMember member;
    NzCode code;
  };
  auto with = [&](uint16_t method, auto change) {
    ZipMember m = Member(data, method);
    change(m);
    return m;
  };
  const Case cases[] = {
      {"bad CRC, deflated", with(8, [](ZipMember& m) { m.crcOverride = 0xDEADBEEF; }), nzInvalidZip},
      {"bad CRC, stored", with(0, [](ZipMember& m) { m.crcOverride = 1; }), nzInvalidZip},
      {"inflates past its declared size",
       with(8, [](ZipMember& m) { m.declaredSizeOverride = 1000; }), nzInvalidZip},
      {"shorter than declared", with(8, [&](ZipMember& m) { m.declaredSizeOverride = data.size() + 1; }),
       nzInvalidZip},
      {"deflate stream cut",
       with(8, [&](ZipMember& m) { m.compressedOverride = deflated.substr(0, deflated.size() / 2); }),
       nzUnexpectedEnd},
      {"deflate garbage", with(8, [](ZipMember& m) { m.compressedOverride = std::string(500, '\xFF'); }),
       nzInvalidZip},
      {"declared past the cap",
       with(8, [](ZipMember& m) { m.declaredSizeOverride = kMemberCap + 1; }), nzNoMemory},
      {"unknown method", with(8, [](ZipMember& m) { m.method = 12; }), nzError},
      {"encrypted", with(8, [](ZipMember& m) { m.flags = 1; }), nzError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome out = ReadFirst(One(c.member));
    EXPECT_EQ(out.code, c.code) << out.detail;
    EXPECT_FALSE(out.detail.empty());
    EXPECT_LE(out.bytes.size(), c.member.declaredSizeOverride.value_or(data.size()));
  }
}

TEST(NzMemberReaderTest, DataRunningPastTheFileFails) {
  ZipWriter w = One(Member(Pattern(5000), 0));
  std::string bytes = w.Build();
  // Claim a compressed size far larger than the file in the central header.
  const size_t central = bytes.find(std::string("PK\x01\x02", 4));
  bytes[central + 20] = '\x7F';
  bytes[central + 23] = '\x10';
  TempZipFile file(bytes);
  zip::TZAEOC archive;
  ASSERT_GE(archive.ReadEOC(file.Path()), 0);
  bool mismatch = false;
  ASSERT_GE(archive.LocateCentral(mismatch), 0);
  zip::TZAIRec entry(nullptr);
  ASSERT_GE(entry.Read(archive), 0);
  NzMemberReader reader(archive, 0);
  int writes = 0;
  const auto result = reader.Read(
      entry, [&](std::span<const uint8_t>) { return ++writes > 0; }, [](uint64_t) { return true; });
  EXPECT_EQ(result.code, nzUnexpectedEnd);
  EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace norlo::nz
