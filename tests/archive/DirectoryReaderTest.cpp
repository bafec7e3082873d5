// Opening the archive: which directory the component ends up with, and which
// failures are shown in a box and which are only recorded.
#include <gtest/gtest.h>

#include <functional>

#include "archive/TZACenDir.h"
#include "archive/TZAZipFile.h"
#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

using norlo::testing::PutU16;
using norlo::testing::ZipMember;
using norlo::testing::ZipWriter;

// Three entries, one of them a folder: the default listing has two names and the listing with
// folders has three.
ZipWriter Pages() {
  ZipWriter w;
  w.Add("NorloAPI_Index.html", "<title>Index</title>");
  w.Add("docs/", "", 0);
  w.Add("docs/Overview.html", "overview", 0);
  return w;
}

class DirectoryReaderTest : public ZipArchiveFixture {};

TEST_F(DirectoryReaderTest, ListsEntriesInArchiveOrderWithoutFolders) {
  Open(Pages());
  EXPECT_TRUE(zip_.DirectoryLoaded());
  // The archive stores forward slashes, while the component lists names with backslashes.
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"NorloAPI_Index.html", u"docs\\Overview.html"}));
  EXPECT_EQ(zip_.Directory().DirOnlyCount(), 1);
  EXPECT_EQ(zip_.ErrCode(), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DirectoryReaderTest, FolderEntriesListedWhenAskedFor) {
  // Set before opening, so that it is in force when the directory is loaded.
  zip_.UseDirOnlyEntries = true;
  Open(Pages());
  EXPECT_EQ(zip_.Count(), 3);
}

TEST_F(DirectoryReaderTest, NameSetBeforeActivationLoadsOnceOnActivation) {
  int loads = 0;
  // Counts how often a directory is loaded. Setting the name alone must not load one, and
  // activation must load it exactly once.
  zip_.Events.OnDirUpdate = [&](TCustomZipArchive19&) { ++loads; };
  file_ = std::make_unique<norlo::testing::TempZipFile>(Pages().Build());
  zip_.SetZipFileName(file_->Path16());
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(zip_.Count(), 0);
  zip_.SetActive(true);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(zip_.Count(), 2);
  zip_.SetZipFileName(file_->Path16());  // the same name: nothing happens
  EXPECT_EQ(loads, 1);
}

// The archive is given as a function, so it is built only when its case runs. A case without a box
// still lists its entries: the problem is recorded and the directory is used all the same.
struct FailureCase {
  const char* label;
  std::function<std::string()> bytes;
  int code;
  bool boxed;
  int count;  // entries still listed
};

TEST_F(DirectoryReaderTest, FailuresShowABoxOrAreOnlyRecorded) {
  const FailureCase cases[] = {
      {"not a zip file", [] { return std::string(5000, 'x'); }, 11036, true, 0},
      {"shorter than an end record", [] { return std::string("PK"); }, 11036, true, 0},
      {"bytes after the comment",
       [] {
         ZipWriter w = Pages();
         w.comment = "c";
         // Four bytes follow the end record and its comment, so the record no longer closes the
         // file. The reader has to search backwards for it.
         w.trailer = "tail";
         return w.Build();
       },
       11022, false, 2},
      {"data in front, offsets not adjusted",
       [] {
         ZipWriter w = Pages();
         // The recorded offsets keep their old values, so each is 4096 too low for the file as it
         // stands. The reader has to work out this shift.
         w.prefix = std::string(4096, 'p');
         return w.Build();
       },
       10203, false, 2},
      {"central header signature wrong",
       [] {
         std::string b = Pages().Build();
         // Changes the last byte of the first central header's signature from 2 to 9. The length
         // of 4 is passed to the string so that the search covers exactly the signature.
         b[b.find(std::string("PK\x01\x02", 4)) + 3] = 9;
         return b;
       },
       11015, true, 0},
      {"central directory cut",
       [] {
         // The end record claims more entries than the directory holds.
         ZipWriter w = Pages();
         std::string b = w.Build();
         // Searching from the back finds the end record itself. Bytes 8 and 10 are the low bytes
         // of its two entry counts, for this disk and in total. Both go from 3 to 4, so the reader
         // looks for a fourth header where the directory has already ended.
         const size_t end = b.rfind(std::string("PK\x05\x06", 4));
         b[end + 8] = 4;
         b[end + 10] = 4;
         return b;
       },
       11013, true, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    platform_.DialogBoxes().ClearShown();
    // A fresh component for each case, so no error or directory carries over. Its boxes still
    // arrive in the fixture's platform, where Boxes finds them.
    TZipArchive19 zip;
    zip.DLLDirectory = LibraryFolder("real");
    norlo::testing::TempZipFile file(c.bytes());
    zip.SetZipFileName(file.Path16());
    zip.SetActive(true);
    EXPECT_EQ(zip.ErrCode(), c.code);
    EXPECT_EQ(zip.ErrMessage(), zip.ZipLoadStr(c.code));
    EXPECT_EQ(Boxes().size(), c.boxed ? 1u : 0u);
    if (c.boxed) {
      EXPECT_EQ(Boxes()[0].text, zip.ZipLoadStr(c.code));
    }
    EXPECT_EQ(zip.Count(), c.count);
  }
}

TEST_F(DirectoryReaderTest, MissingArchiveIsRecordedQuietly) {
  zip_.SetZipFileName(u"/nonexistent/Norlo_API.zip");
  zip_.SetActive(true);
  EXPECT_EQ(zip_.ErrCode(), 11001);
  EXPECT_EQ(zip_.ErrMessage(), u"Input file does not exist");
  EXPECT_EQ(Extract(u"Overview.html"), "<none>");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DirectoryReaderTest, DataInFrontStillExtracts) {
  ZipWriter w = Pages();
  w.prefix = std::string(4096, 'p');
  Open(w);
  // The shift found while opening must also be applied to the local header, or extraction would
  // read 4096 bytes too early.
  EXPECT_EQ(Extract(u"docs/Overview.html"), "overview");
}

TEST_F(DirectoryReaderTest, Zip64RecordsAndBlocks) {
  ZipWriter w;
  ZipMember big;
  big.name = "big.html";
  big.data = std::string(3000, 'z');
  // Forces the 64-bit fields on a member of only 3000 bytes, so this path is tested without a file
  // of several gigabytes.
  big.zip64 = true;
  w.Add(big);
  w.Add("small.html", "small");
  w.zip64End = true;
  Open(w);
  ASSERT_EQ(zip_.Count(), 2);
  EXPECT_EQ(zip_.Directory()[0].GetUncompressedSize(), 3000u);
  EXPECT_EQ(Extract(u"big.html"), big.data);
  EXPECT_EQ(Extract(u"small.html"), "small");
}

TEST_F(DirectoryReaderTest, EncodedNamesAndDuplicates) {
  ZipWriter w;
  ZipMember utf8;
  utf8.name = "caf\xC3\xA9.html";
  utf8.flags = 0x800;
  utf8.data = "utf8";
  w.Add(utf8);
  ZipMember oem;
  oem.name = "\x82t\x82.html";  // code page 437
  oem.data = "oem";
  w.Add(oem);
  ZipMember upath;
  upath.name = "x.html";
  upath.centralExtra = ZipWriter::UnicodePathExtra("x.html", "\xC3\xBC.html");
  upath.data = "upath";
  w.Add(upath);
  w.Add("Page.html", "first");
  w.Add("PAGE.HTML", "second");
  Open(w);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"caf\u00E9.html", u"\u00E9t\u00E9.html",
                                                  u"\u00FC.html", u"Page.html", u"PAGE.HTML"}));
  // The index keeps the first of two equal names; the view keeps both.
  const TZAZipFile* file = zip_.ArchiveFile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Find(u"Page.html"), 3);
  EXPECT_EQ(file->Find(u"caf\u00E9.html"), 0);
  EXPECT_EQ(file->Find(u"missing.html"), -1);
  // Lookups ignore case, the Latin-1 letters included, like the comparison.
  EXPECT_EQ(file->Find(u"page.HTML"), 3);
  EXPECT_EQ(file->Find(u"CAF\u00C9.HTML"), 0);
  EXPECT_EQ(Extract(u"page.html"), "first");
  EXPECT_EQ(Extract(u"\u00FC.html"), "upath");
  EXPECT_EQ(Extract(u"\u00E9t\u00E9.html"), "oem");
}

// Entries that name data another entry already names are marked, so that a
// reader of every member reads that data once; the first of them is not.
TEST_F(DirectoryReaderTest, EntriesRepeatingAnotherAreMarked) {
  ZipWriter w;
  w.Add("big.html", std::string(5000, 'b'), 0);  // stored: its data is its size
  w.Add("empty.html", "", 0);                    // header only, right after
  w.Add("next.html", "next");
  ZipMember sameHeader;
  sameHeader.name = "alias.html";
  sameHeader.sharesDataOf = 0;
  w.Add(sameHeader);
  ZipMember insideData;
  insideData.name = "inside.html";
  insideData.sharesDataOf = 0;
  insideData.localOffsetShift = 2000;  // into big.html's data
  w.Add(insideData);
  ZipMember headerOfAnEmpty;
  headerOfAnEmpty.name = "alias-of-empty.html";
  headerOfAnEmpty.sharesDataOf = 1;
  w.Add(headerOfAnEmpty);
  w.Add("Next.HTML", "a duplicate name with data of its own");
  w.Add("folder/", "", 0);
  Open(w);
  const TZACenDir& dir = zip_.Directory();
  ASSERT_EQ(dir.Count(), 7);
  struct Expected {
    bool sharesData;
    bool duplicateName;
  } expected[] = {{false, false}, {false, false}, {false, false}, {true, false},
                  {true, false},  {true, false},  {false, true}};
  for (int i = 0; i < dir.Count(); ++i) {
    SCOPED_TRACE(std::string(dir[i].GetFileName().begin(), dir[i].GetFileName().end()));
    EXPECT_EQ(dir[i].SharesData(), expected[i].sharesData);
    EXPECT_EQ(dir[i].DuplicateName(), expected[i].duplicateName);
    EXPECT_EQ(dir[i].Repeats(), expected[i].sharesData || expected[i].duplicateName);
  }
  // Marked entries still extract: the window shows what it is asked for.
  EXPECT_EQ(Extract(u"alias.html"), std::string(5000, 'b'));
  EXPECT_TRUE(Boxes().empty());
}

// The mark does not hang on the order of the directory: whatever the order
// of the central headers, the entry with the lowest offset is the one read.
TEST_F(DirectoryReaderTest, RepeatsAreFoundInAnyDirectoryOrder) {
  ZipWriter w;
  w.Add("a.html", std::string(300, 'a'), 0);
  w.Add("b.html", std::string(300, 'b'), 0);
  ZipMember intoB;
  intoB.name = "into-b.html";
  intoB.sharesDataOf = 1;
  intoB.localOffsetShift = 100;
  ZipMember intoA = intoB;
  intoA.name = "into-a.html";
  intoA.sharesDataOf = 0;
  // Local offsets 0, 336, 436 and 100: out of order.
  Open(w.Add(intoB).Add(intoA));
  const TZACenDir& dir = zip_.Directory();
  ASSERT_EQ(dir.Count(), 4);
  EXPECT_FALSE(dir[0].Repeats());
  EXPECT_FALSE(dir[1].Repeats());
  EXPECT_TRUE(dir[2].SharesData());
  EXPECT_TRUE(dir[3].SharesData());
}

}  // namespace
}  // namespace norlo::archive::test
