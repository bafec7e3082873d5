// Reading member data: what the library hands on must be the member's bytes,
// complete and checked, or a failure.
#include <gtest/gtest.h>

#include <algorithm>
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

// The fixed start value gives the same bytes on each run. Only 14 characters occur, so the data
// deflates, and the index comes from the upper bits because the low bits of such a generator
// repeat quickly.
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

// An output that lends its memory in small runs, as the component's stream
// does in large ones; what it has not committed never shows.
class LendingOutput final : public NzOutput {
 public:
  bool Write(std::span<const uint8_t> bytes) override {
    committed_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }
  // Lends 1000 bytes at most, whatever was asked for, so the reader has to work with less than it
  // wanted: 300000 bytes take at least 300 loans. A new loan replaces the memory of the last one.
  std::span<uint8_t> Lend(size_t count) override {
    loan_.assign(std::min<size_t>(count, 1000), '\0');
    return {reinterpret_cast<uint8_t*>(loan_.data()), loan_.size()};
  }
  // A count above the loan is refused, and a smaller one keeps only the front of it. Clearing the
  // loan means the same bytes cannot be committed twice.
  bool Commit(size_t count) override {
    if (count > loan_.size()) return false;
    committed_.append(loan_, 0, count);
    loan_.clear();
    return true;
  }
  const std::string& Committed() const { return committed_; }

 private:
  std::string loan_;
  std::string committed_;
};

enum class Output { Sink, Lending };

// Opens the archive in the order the steps depend on: end record, central directory, first entry,
// then its data. The checks are EXPECT because ASSERT needs a function returning void, so a failed
// step does not stop the ones after it.
Outcome ReadFirst(const ZipWriter& writer, Output kind = Output::Sink) {
  TempZipFile file(writer.Build());
  zip::TZAEOC archive;
  EXPECT_GE(archive.ReadEOC(file.Path()), 0);
  bool mismatch = false;
  EXPECT_GE(archive.LocateCentral(mismatch), 0);
  zip::TZAIRec entry(nullptr);
  EXPECT_GE(entry.Read(archive), 0);
  Outcome out{};
  NzMemberReader reader(archive, archive.CentralShift());
  const auto progress = [](uint64_t) { return true; };
  NzMemberReader::Result result;
  if (kind == Output::Lending) {
    LendingOutput lending;
    result = reader.Read(entry, lending, progress);
    // Copied whether the read succeeded or not, so bytes committed before a failure show up in the
    // outcome too.
    out.bytes = lending.Committed();
  } else {
    result = reader.Read(
        entry,
        [&](std::span<const uint8_t> bytes) {
          out.bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
          return true;
        },
        progress);
  }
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

class NzMemberReaderOutputTest : public ::testing::TestWithParam<Output> {};

INSTANTIATE_TEST_SUITE_P(BothOutputs, NzMemberReaderOutputTest,
                         ::testing::Values(Output::Sink, Output::Lending));

TEST_P(NzMemberReaderOutputTest, GoodMembersArriveWhole) {
  const std::string data = Pattern(300000);  // several chunks either way
  for (const uint16_t method : {uint16_t{0}, uint16_t{8}}) {
    SCOPED_TRACE(method);
    const Outcome out = ReadFirst(One(Member(data, method)), GetParam());
    EXPECT_EQ(out.code, nzGood) << out.detail;
    EXPECT_EQ(out.bytes, data);
  }
  // This member and the zip64 one are read through the sink for either parameter. The empty one
  // has to end well, and the other asks for zip64 although 1000 bytes do not need it.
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

TEST_P(NzMemberReaderOutputTest, DamagedMembersFail) {
  const std::string data = Pattern(200000);
  const std::string deflated = ZipWriter::Deflate(data);
  struct Case {
    const char* label;
    ZipMember member;
    NzCode code;
  };
  // Each case starts from a good member and changes one thing, so the expected code can be traced
  // to that change.
  auto with = [&](uint16_t method, auto change) {
    ZipMember m = Member(data, method);
    change(m);
    return m;
  };
  const Case cases[] = {
      {"bad CRC, deflated", with(8, [](ZipMember& m) { m.crcOverride = 0xDEADBEEF; }),
       nzInvalidZip},
      {"bad CRC, stored", with(0, [](ZipMember& m) { m.crcOverride = 1; }), nzInvalidZip},
      {"inflates past its declared size",
       with(8, [](ZipMember& m) { m.declaredSizeOverride = 1000; }), nzInvalidZip},
      {"shorter than declared",
       with(8, [&](ZipMember& m) { m.declaredSizeOverride = data.size() + 1; }), nzInvalidZip},
      {"deflate stream cut",
       with(8,
            [&](ZipMember& m) { m.compressedOverride = deflated.substr(0, deflated.size() / 2); }),
       nzUnexpectedEnd},
      {"deflate garbage",
       with(8, [](ZipMember& m) { m.compressedOverride = std::string(500, '\xFF'); }),
       nzInvalidZip},
      {"declared past the cap",
       with(8, [](ZipMember& m) { m.declaredSizeOverride = kMemberCap + 1; }), nzNoMemory},
      {"unknown method", with(8, [](ZipMember& m) { m.method = 12; }), nzError},
      {"encrypted", with(8, [](ZipMember& m) { m.flags = 1; }), nzError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Outcome out = ReadFirst(One(c.member), GetParam());
    EXPECT_EQ(out.code, c.code) << out.detail;
    EXPECT_FALSE(out.detail.empty());
    // Even a failing read may not deliver more than was declared: with 200000 real bytes and 1000
    // declared, at most 1000 may come out.
    EXPECT_LE(out.bytes.size(), c.member.declaredSizeOverride.value_or(data.size()));
  }
}

// For deflate the result is the smallest of the declared size, what the compressed bytes can
// yield, and the cap. 10 bytes can yield 10 * 1032 + 258 = 10578, which bounds the 200 MiB claim.
TEST(NzMemberReaderTest, ExpectedSizeIsTheDeclaredSizeWithinWhatTheDataAllows) {
  const auto entry = [](uint16_t method, uint64_t compressed, uint64_t declared) {
    zip::TZAIRec rec(nullptr);
    rec.fComprMethod = method;
    rec.fComprSize = compressed;
    rec.fUnComprSize = declared;
    return NzMemberReader::ExpectedSize(rec);
  };
  EXPECT_EQ(entry(8, 3000, 10000), 10000u);
  EXPECT_EQ(entry(8, 10, 200u << 20), 10u * 1032 + 258);  // deflate expands 1032-fold at most
  EXPECT_EQ(entry(8, 1u << 30, 1ull << 40), kMemberCap);
  EXPECT_EQ(entry(8, 1ull << 62, 1ull << 62), kMemberCap);  // no overflow on the way
  EXPECT_EQ(entry(0, 500, 500), 500u);
  EXPECT_EQ(entry(0, 500, 90000), 500u);  // stored data is as long as it is
  EXPECT_EQ(entry(12, 500, 9000), 0u);    // a method we cannot read expects nothing
}

TEST(NzMemberReaderTest, DataRunningPastTheFileFails) {
  ZipWriter w = One(Member(Pattern(5000), 0));
  std::string bytes = w.Build();
  // Claim a compressed size far larger than the file in the central header.
  const size_t central = bytes.find(std::string("PK\x01\x02", 4));
  // The compressed size is four little-endian bytes at offset 20 of the header. 5000 is 88 13 00
  // 00 in hex, which becomes 7F 13 00 10, or 268440447.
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
  // The 5000 real bytes are in the file, yet none is passed on: the read has to fail before its
  // first write.
  EXPECT_EQ(writes, 0);
}

}  // namespace
}  // namespace norlo::nz
