// The zip format core shared by the directory reader and the library: end
// records, central headers, name decoding and name matching.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"
#include "ziplib/format/TZAEOC.h"
#include "ziplib/format/TZAIRec.h"
#include "ziplib/format/ZipBytes.h"
#include "ziplib/format/ZipNameMatch.h"

namespace norlo::zip {
namespace {

using testing::PutU16;
using testing::PutU32;
using testing::TempZipFile;
using testing::ZipWriter;

// Returned unbuilt, so that a test can bend the writer's fields before Build() turns it into
// bytes. The two members are why the tests expect an entry count of 2.
ZipWriter TwoMembers() {
  ZipWriter w;
  w.Add("a.txt", "alpha", 0);
  w.Add("b.txt", std::string(1000, 'b'));
  return w;
}

// Holds build as a function so that an archive, one of them over 64 KB, is made only when its row
// runs. Rows with a negative result stop early, so their last two numbers are not checked.
struct EocCase {
  const char* label;
  std::function<std::string()> build;
  int result;
  int64_t missingBytes;  // real size minus logical size
  size_t commentSize;
};

TEST(TZAEOCTest, FindsTheEndRecordInEveryShape) {
  const EocCase cases[] = {
      {"no comment", [] { return TwoMembers().Build(); }, 0, 0, 0},
      {"largest comment",
       [] {
         ZipWriter w = TwoMembers();
         // 65535 is the most the 16-bit comment length can hold. With the 22-byte end record it
         // puts the signature 65557 bytes before the end of the file, the furthest back it can
         // lie.
         w.comment = std::string(65535, 'c');
         return w.Build();
       },
       0, 0, 65535},
      {"bytes after the comment",
       [] {
         ZipWriter w = TwoMembers();
         w.comment = "note";
         // The comment length covers "note" only, so the 8 bytes of "TRAILING" lie past the
         // logical end. The expected result is a flag, not an error, with 8 missing bytes and a
         // 4-byte comment.
         w.trailer = "TRAILING";
         return w.Build();
       },
       kEOCCommentFlag, 8, 4},
      {"comment cut short by the end of the file",
       [] {
         ZipWriter w = TwoMembers();
         w.comment = "0123456789";
         // 100 bytes are promised and 10 are there. The 10 are expected to be kept and the result
         // to stay 0.
         w.commentLengthField = 100;
         return w.Build();
       },
       0, 0, 10},
      {"comment length without a comment",
       [] {
         ZipWriter w = TwoMembers();
         // Here none of the 5 promised bytes exists. Unlike the partly present comment above, this
         // must raise the flag, though no bytes are left over.
         w.commentLengthField = 5;
         return w.Build();
       },
       kEOCCommentFlag, 0, 0},
      {"shorter than an end record", [] { return std::string("PK\x05\x06", 4); }, -11036, 0, 0},
      {"no end record", [] { return std::string(70000, 'x'); }, -11036, 0, 0},
      {"empty file", [] { return std::string(); }, -11036, 0, 0},
  };
  for (const EocCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempZipFile file(c.build());
    TZAEOC eoc;
    EXPECT_EQ(eoc.ReadEOC(file.Path()), c.result);
    // A failed read must leave the file closed, and the record fields are not looked at then. The
    // 70000 bytes of 'x' are more than the 65557 an end record can reach back, so a search runs
    // out of range before it runs out of file.
    if (c.result < 0) {
      EXPECT_FALSE(eoc.IsOpen());
      continue;
    }
    EXPECT_EQ(eoc.fRealFileSize - eoc.fFile_Size, c.missingBytes);
    EXPECT_EQ(eoc.FZipComment.size(), c.commentSize);
    EXPECT_EQ(eoc.fTotalEntries, 2u);
  }
}

TEST(TZAEOCTest, OpenFailuresTellMissingFromUnreadable) {
  TempZipFile file(TwoMembers().Build());
  TZAEOC eoc;
  EXPECT_EQ(eoc.ReadEOC(file.Folder() + "/absent.zip"), -11001);
  EXPECT_EQ(eoc.ReadEOC(file.Folder()), -11002);  // a folder is no archive file
}

TEST(TZAEOCTest, Zip64RecordsReplaceAllOnesFields) {
  ZipWriter w = TwoMembers();
  w.zip64End = true;
  TempZipFile file(w.Build());
  TZAEOC eoc;
  // An ASSERT, because LocateCentral below needs the archive that a successful read leaves open.
  ASSERT_EQ(eoc.ReadEOC(file.Path()), 0);
  EXPECT_TRUE(eoc.fZ64);
  EXPECT_EQ(eoc.fTotalEntries, 2u);
  EXPECT_EQ(eoc.fCentralEntries, 2u);
  EXPECT_EQ(eoc.fTotalDisks, 1u);
  EXPECT_EQ(eoc.fDiskNr, 0u);
  // 56 is the whole fixed zip64 end record: a 4-byte signature, an 8-byte size field and the 44
  // bytes which that size counts.
  EXPECT_EQ(eoc.fZ64VSize, 56);
  EXPECT_EQ(eoc.fOffsetDelta, 0);
  // Starts as true so that the false expected below can only come from LocateCentral writing it.
  bool mismatch = true;
  const int64_t start = eoc.LocateCentral(mismatch);
  EXPECT_FALSE(mismatch);
  EXPECT_EQ(start, eoc.fCentralOffset);
}

TEST(TZAEOCTest, Zip64RecordOfANewerVersionIsRefused) {
  ZipWriter w = TwoMembers();
  w.zip64End = true;
  std::string bytes = w.Build();
  const size_t record = bytes.rfind(std::string("PK\x06\x06", 4));
  ASSERT_NE(record, std::string::npos);
  // The field lies at 14, after the signature (4), the record size (8) and the version made by
  // (2). Versions are stored times ten, so 46 means 4.6, just above the 4.5 that zip64 itself asks
  // for.
  bytes[record + 14] = 46;  // version needed
  TempZipFile file(bytes);
  TZAEOC eoc;
  EXPECT_EQ(eoc.ReadEOC(file.Path()), -11053);
}

TEST(TZAEOCTest, CentralDirectoryFoundBehindDataInFront) {
  // Unadjusted offsets count from the first member, as if the 4096 bytes in front were not there,
  // so the recorded start is 4096 too low and CentralShift must supply the difference. Adjusted
  // offsets count from the start of the file and need no shift.
  for (const bool adjusted : {false, true}) {
    SCOPED_TRACE(adjusted ? "offsets adjusted" : "offsets not adjusted");
    ZipWriter w = TwoMembers();
    w.prefix = std::string(4096, 'M');
    w.adjustOffsets = adjusted;
    TempZipFile file(w.Build());
    TZAEOC eoc;
    ASSERT_EQ(eoc.ReadEOC(file.Path()), 0);
    EXPECT_EQ(eoc.fSig, zfsNone);
    bool mismatch = false;
    const int64_t start = eoc.LocateCentral(mismatch);
    EXPECT_EQ(mismatch, !adjusted);
    EXPECT_EQ(eoc.CentralShift(), adjusted ? 0 : 4096);
    // Reading the signature at the returned position proves that the start is right in the file
    // itself, not merely consistent with the other fields.
    uint8_t sig[4];
    ASSERT_TRUE(eoc.Seek(start));
    ASSERT_TRUE(eoc.ReadExact(sig, 4));
    EXPECT_EQ(GetU32(sig), kCentralSig);
  }
}

// One central header written by hand, for the fields the writer keeps sane.
std::string CentralHeader(uint16_t madeBy, uint16_t needed, uint16_t flag, const std::string& name,
                          const std::string& extra, uint32_t size32 = 5) {
  std::string h;
  PutU32(h, kCentralSig);
  PutU16(h, madeBy);
  PutU16(h, needed);
  PutU16(h, flag);
  // From here: method, time and date as one 32-bit value, and CRC, all zero because these tests do
  // not check them.
  PutU16(h, 0);
  PutU32(h, 0);
  PutU32(h, 0);
  PutU32(h, size32);
  PutU32(h, size32);
  PutU16(h, static_cast<uint16_t>(name.size()));
  PutU16(h, static_cast<uint16_t>(extra.size()));
  PutU16(h, 0);
  PutU16(h, 0);
  PutU16(h, 0);
  PutU32(h, 0);
  // The local header offset takes size32 too, so passing 0xFFFFFFFF sets all three fields that a
  // zip64 block can replace. The fixed part ends here at 46 bytes.
  PutU32(h, size32);
  return h + name + extra;
}

// The temporary file and the work file both end with this call, so a test can inspect only what
// Read stored in rec. EXPECT is used because ASSERT cannot appear in a function that returns a
// value.
int ReadHeader(const std::string& bytes, TZAIRec& rec) {
  TempZipFile file(bytes);
  TZAWorkFile work;
  EXPECT_EQ(work.Open(file.Path()), TZAWorkFile::OpenResult::Ok);
  return rec.Read(work);
}

TEST(TZAIRecTest, HeaderErrorsByHowFarTheBytesGo) {
  // 59 bytes: 46 fixed, 8 of name, 5 of extra. The cuts below leave 40 of the fixed bytes, 3 of
  // the name or 2 of the extra field, and each stage has its own error code.
  const std::string good = CentralHeader(20, 20, 0, "name.txt", "EXTRA");
  struct Case {
    const char* label;
    std::string bytes;
    int result;
  } cases[] = {
      {"complete", good, 0},
      {"fixed part cut", good.substr(0, 40), -11013},
      {"wrong signature", "PK\x01\x03" + good.substr(4), -11015},
      {"name cut", good.substr(0, 46 + 3), -11017},
      {"extra cut", good.substr(0, 46 + 8 + 2), -10201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TZAIRec rec(nullptr);
    EXPECT_EQ(ReadHeader(c.bytes, rec), c.result);
  }
}

TEST(TZAIRecTest, Zip64ExtraBlockSuppliesAllOnesFields) {
  std::string block;
  PutU16(block, kZip64ExtraTag);
  // The length counts the data only, three 8-byte values, and not the 4 bytes of tag and length.
  PutU16(block, 24);
  testing::PutU64(block, 0x123456789ull);
  testing::PutU64(block, 0x23456789Aull);
  testing::PutU64(block, 0x3456789ABull);
  TZAIRec rec(nullptr);
  // The result is 1 when the block supplies values and 0 for a plain header, so success is not
  // zero alone. The values come in a fixed order: uncompressed size, compressed size, local
  // offset.
  EXPECT_EQ(ReadHeader(CentralHeader(45, 45, 0, "big.bin", block, 0xFFFFFFFFu), rec), 1);
  EXPECT_EQ(rec.fUnComprSize, 0x123456789ull);
  EXPECT_EQ(rec.fComprSize, 0x23456789Aull);
  EXPECT_EQ(rec.fRelOffLocal, 0x3456789ABull);

  // A block too short for the values it must hold.
  std::string shortBlock;
  PutU16(shortBlock, kZip64ExtraTag);
  // 8 bytes hold one value, while three fields are all ones and need 24.
  PutU16(shortBlock, 8);
  testing::PutU64(shortBlock, 1);
  TZAIRec shortRec(nullptr);
  EXPECT_EQ(ReadHeader(CentralHeader(45, 45, 0, "big.bin", shortBlock, 0xFFFFFFFFu), shortRec),
            -11052);

  // Below version 4.5 the block is not consulted.
  TZAIRec oldRec(nullptr);
  EXPECT_EQ(ReadHeader(CentralHeader(20, 20, 0, "big.bin", block, 0xFFFFFFFFu), oldRec), 0);
  EXPECT_EQ(oldRec.fUnComprSize, 0xFFFFFFFFull);
}

TEST(TZAIRecTest, NamesDecodeByFlagBlockAndHost) {
  // The block carries a CRC of the header name it was made for. This one matches "x.txt"; the next
  // was made for "other", so it must be ignored when the header says "x.txt".
  const std::string upath = ZipWriter::UnicodePathExtra("x.txt", "\xC3\xBC.txt");
  const std::string staleUpath = ZipWriter::UnicodePathExtra("other", "\xC3\xBC.txt");
  struct Case {
    const char* label;
    // The high byte is the host and the low byte the version: 0x031E is Unix with 3.0, 0x0B32 is
    // NTFS with 5.0, 0x0014 is FAT with 2.0.
    uint16_t madeBy;
    // 0x800 is bit 11, which declares the name to be UTF-8. Where the bytes are not valid UTF-8
    // the name falls back to single-byte decoding, yet the encoding is still reported as zeoUTF8.
    uint16_t flag;
    std::string raw;
    std::string extra;
    std::u16string name;
    TZAEncodingOpts encoding;
  } cases[] = {
      {"UTF-8 flag", 0x031E, 0x800, "caf\xC3\xA9", "", u"caf\u00E9", zeoUTF8},
      {"UTF-8 flag, invalid bytes", 0x031E, 0x800, "\xE9t\xE9", "", u"\u00E9t\u00E9", zeoUTF8},
      {"FAT host: OEM page", 0x0014, 0, "\x82t\x82", "", u"\u00E9t\u00E9", zeoOEM},
      {"NTFS 5.0: OEM page", 0x0B32, 0, "\x81", "", u"\u00FC", zeoOEM},
      {"Unix host: ANSI page", 0x031E, 0, "\xE9", "", u"\u00E9", zeoNone},
      {"Unicode path block", 0x0014, 0, "x.txt", upath, u"\u00FC.txt", zeoUPath},
      {"stale Unicode path block", 0x0014, 0, "x.txt", staleUpath, u"x.txt", zeoOEM},
      {"folders", 0x0014, 0, "dir/sub/file.htm", "", u"dir\\sub\\file.htm", zeoOEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TZAIRec rec(nullptr);
    ASSERT_EQ(ReadHeader(CentralHeader(c.madeBy, 20, c.flag, c.raw, c.extra), rec), 0);
    EXPECT_EQ(rec.GetFileName(), c.name);
    EXPECT_EQ(rec.GetEncoded(), c.encoding);
    // The raw name must survive decoding unchanged: "dir/sub/file.htm" keeps its slashes here
    // although GetFileName gives backslashes.
    EXPECT_EQ(rec.GetHeaderName(), c.raw);
  }
}

TEST(TZAIRecTest, ComponentEncodingOverridesTheEntrysOwn) {
  TZANameOptions options;
  options.encoding = zeoNone;
  options.codePage = 437;
  TZAIRec rec(&options);
  // The Unix host would select the ANSI page by itself. Byte 0x82 is e acute in code page 437, so
  // the expected name shows that the options win.
  ASSERT_EQ(ReadHeader(CentralHeader(0x031E, 20, 0, "\x82", ""), rec), 0);
  EXPECT_EQ(rec.GetFileName(), u"\u00E9");
}

TEST(TZAIRecTest, TrailingSlashMarksDirectoryOnlyEntries) {
  TZAIRec dir(nullptr);
  ASSERT_EQ(ReadHeader(CentralHeader(20, 20, 0, "docs/", ""), dir), 0);
  EXPECT_TRUE(dir.IsDirOnly());
  EXPECT_TRUE(dir.GetStatusBits() & kStatusDirOnly);
  TZAIRec file(nullptr);
  // A slash inside the name is not enough; only one at the end marks a folder.
  ASSERT_EQ(ReadHeader(CentralHeader(20, 20, 0, "docs/a", ""), file), 0);
  EXPECT_FALSE(file.IsDirOnly());
}

TEST(ExtraBlockTest, WalkStaysInsideTheField) {
  std::string extra;
  // Each block is a 16-bit tag, a 16-bit length and the data. The first takes 6 bytes, so the walk
  // must step over them to reach the second.
  PutU16(extra, 0x5455);
  PutU16(extra, 2);
  extra += "ab";
  PutU16(extra, 0x7075);
  PutU16(extra, 3);
  extra += "xyz";
  const auto bytes = [](const std::string& s) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  };
  auto found = FindExtraBlock(bytes(extra), 0x7075);
  ASSERT_TRUE(found);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(found->data()), found->size()), "xyz");
  EXPECT_FALSE(FindExtraBlock(bytes(extra), 0x0001));
  // A block claiming more than is there is no answer, nor is anything after it.
  std::string overrun = extra.substr(0, extra.size() - 1);
  EXPECT_FALSE(FindExtraBlock(bytes(overrun), 0x7075));
  std::string lying;
  PutU16(lying, 0x1234);
  // The false block claims 65535 bytes with 13 behind it. The sound 0x7075 block among those must
  // stay unfound, since its position can no longer be trusted.
  PutU16(lying, 0xFFFF);
  lying += extra;
  EXPECT_FALSE(FindExtraBlock(bytes(lying), 0x7075));
}

TEST(ZipNameMatchTest, CaseAndSeparatorsDoNotMatter) {
  EXPECT_TRUE(NamesEqual(u"Docs/Index.HTML", u"docs\\index.html"));
  EXPECT_TRUE(NamesEqual(u"\u00E9t\u00E9", u"\u00C9T\u00C9"));
  // The capital of U+00FF is U+0178, outside Latin-1, so folding by a fixed distance of 0x20 would
  // miss this pair.
  EXPECT_TRUE(NamesEqual(u"\u00FF", u"\u0178"));
  EXPECT_FALSE(NamesEqual(u"a.htm", u"a.html"));
  // These two signs are 0x20 apart, just like the letter pairs around them, so folding the whole
  // range would wrongly join them.
  EXPECT_FALSE(NamesEqual(u"\u00F7", u"\u00D7"));  // division and multiplication signs stay apart
}

TEST(ZipNameMatchTest, HashIsElfOverUtf16Units) {
  EXPECT_EQ(NameHash(u""), 0u);
  EXPECT_EQ(NameHash(u"a"), 0x61u);
  EXPECT_EQ(NameHash(u"NorloAPI_Index.html"), 0xD4E2EACu);
  // The hash keeps case apart although NamesEqual does not, so names must be brought to one case
  // before their hashes are compared.
  EXPECT_NE(NameHash(u"A"), NameHash(u"a"));
}

}  // namespace
}  // namespace norlo::zip
