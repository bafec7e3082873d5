// The index cache: a sound file gives the same index back, a stale or
// damaged one gives nothing, and the archive is indexed again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "search/IndexCache.h"
#include "tests/search/SearchArchiveFixture.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::search::test {
namespace {

// Several tests lean on the shape of these pages: the first has two headings and an anchor, and
// "stores" occurs on both, so at least one word has postings on two pages.
const Members& Pages() {
  static const Members Site{
      {"Open.html",
       "<title>Opening</title><h1 id=top>Opening a store</h1><p>Stores open fast."
       "<a name=more></a><h2>More</h2>Caf&eacute; details."},
      {"Close.html", "<title>Closing</title><h2 id=c>Closing</h2>Stores close slowly."},
  };
  return Site;
}

// No archive stands behind these numbers. Decode only needs the stamp it is given to equal the one
// the bytes were encoded with.
const ArchiveStamp Stamp{1234, 5678};

std::size_t PayloadOffset() {
  return IndexCacheFile::PayloadOffset;
}

// Replaces the payload and seals it with a matching length and checksum, so
// that the reader's own checks, not the checksum, must catch the damage.
std::string Resealed(std::string Bytes, const std::string& Payload) {
  // Cutting at the payload's offset keeps the header and drops the old payload. The two fields
  // written below take bytes 32 to 47, so the header must be at least 48 bytes long.
  const std::size_t At = PayloadOffset();
  Bytes.resize(At);
  const std::uint64_t Size = Payload.size();
  const std::uint64_t Sum = IndexCacheFile::Checksum(Payload);
  std::memcpy(&Bytes[32], &Size, 8);  // the header's payload length and checksum
  std::memcpy(&Bytes[40], &Sum, 8);
  return Bytes + Payload;
}

TEST(IndexCacheTest, ASoundFileGivesTheSameIndexBack) {
  const IndexedArchive Archive(Pages());
  const std::string Bytes = IndexCacheFile::Encode(Archive.Index(), Stamp);
  // Made only for its folder, where the cache file goes; the empty file itself is not used.
  const testing::TempZipFile Folder("", "unused.zip");
  const std::string File = Folder.Folder() + "/saved.index";
  ASSERT_TRUE(IndexCacheFile::Save(File, Archive.Index(), Stamp));
  const std::unique_ptr<SearchIndex> Decoded = IndexCacheFile::Decode(Bytes, Stamp);
  const std::unique_ptr<SearchIndex> Loaded = IndexCacheFile::Load(File, Stamp);
  for (const SearchIndex* Back : {Decoded.get(), Loaded.get()}) {
    ASSERT_TRUE(Back);
    // Encoding the index again and comparing the bytes covers all that the format stores in one
    // check. The searches after it show that the index that came back also answers queries.
    EXPECT_EQ(IndexCacheFile::Encode(*Back, Stamp), Bytes);
    const Searcher Search(*Back);
    for (const char* Query : {"stores", "cafe", "more", "\"close slowly\"", "op"})
      EXPECT_EQ(Describe(Search.Search(Query)), Describe(Archive.Search(Query))) << Query;
  }
  EXPECT_TRUE(Loaded->FromStorage());
}

// What was loaded is the index's own: the file cut short and then
// overwritten in place under it changes no answer.
TEST(IndexCacheTest, ALoadedIndexDoesNotReadItsFileAgain) {
  const IndexedArchive Archive(Pages());
  const testing::TempZipFile Folder("", "unused.zip");
  const std::string File = Folder.Folder() + "/saved.index";
  ASSERT_TRUE(IndexCacheFile::Save(File, Archive.Index(), Stamp));
  const std::unique_ptr<SearchIndex> Loaded = IndexCacheFile::Load(File, Stamp);
  ASSERT_TRUE(Loaded);
  // Taken before the file is cut, because the junk written later has to cover the whole original
  // length.
  const auto Size = std::filesystem::file_size(File);
  const Searcher Search(*Loaded);
  const auto SameAnswers = [&] {
    for (const char* Query : {"stores", "cafe", "\"close slowly\"", "op"})
      EXPECT_EQ(Describe(Search.Search(Query)), Describe(Archive.Search(Query))) << Query;
  };
  // An index still reading through a mapping of the file would fault or find zeros beyond the new
  // end.
  std::filesystem::resize_file(File, 64);
  SameAnswers();
  {
    // Opening for both reading and writing does not truncate or replace the file, so the bytes
    // change in the very file that was loaded. The block closes the stream, which flushes the junk
    // before the next searches.
    std::fstream Junk(File, std::ios::in | std::ios::out | std::ios::binary);
    Junk.write(std::string(Size, '\xFF').data(), static_cast<std::streamsize>(Size));
  }
  SameAnswers();
  // Shows that the file really is unusable by now, so the answers above cannot have come from it.
  EXPECT_FALSE(IndexCacheFile::Load(File, Stamp));
}

TEST(IndexCacheTest, AStaleOrDamagedFileGivesNothing) {
  const IndexedArchive Archive(Pages());
  const std::string Good = IndexCacheFile::Encode(Archive.Index(), Stamp);
  const std::string Payload = Good.substr(PayloadOffset());
  // Tests the helper first: an unchanged payload, sealed again, must still decode. Otherwise the
  // sealed cases below could be refused for a bad header and prove nothing about their damage.
  ASSERT_TRUE(IndexCacheFile::Decode(Resealed(Good, Payload), Stamp));

  // Each stamp is off by one in a single field, so a reader that compared only one of the two
  // fields would fail here.
  for (const ArchiveStamp& Other : {ArchiveStamp{1235, 5678}, ArchiveStamp{1234, 5679}})
    EXPECT_FALSE(IndexCacheFile::Decode(Good, Other)) << Other.Size;

  // Every cut of the file, and every single byte flipped.
  for (std::size_t Size = 0; Size < Good.size(); ++Size)
    EXPECT_FALSE(IndexCacheFile::Decode(Good.substr(0, Size), Stamp)) << Size;
  for (std::size_t At = 0; At < Good.size(); ++At) {
    std::string Flipped = Good;
    // An exclusive or with a value other than zero changes whatever byte is there, so no round
    // tests an undamaged file by chance.
    Flipped[At] = static_cast<char>(Flipped[At] ^ 0x40);
    EXPECT_FALSE(IndexCacheFile::Decode(Flipped, Stamp)) << At;
  }

  // Sealed damage to the layout: counts that lie about the sections. The
  // payload opens with eight 64-bit counts: pages, headings, anchors, string
  // bytes, words of the dictionary, their bytes, words of the pages, postings.
  const auto Counted = [&](std::size_t Which, std::uint64_t Value) {
    // Works on a copy, so the cases do not add up. Counted(3, V), for example, overwrites bytes 24
    // to 31 of the payload and leaves the other counts and all sections as they were.
    std::string P = Payload;
    std::memcpy(&P[Which * 8], &Value, 8);
    return Resealed(Good, P);
  };
  std::uint64_t Words = 0;
  std::memcpy(&Words, &Payload[6 * 8], 8);
  // The large counts aim at the size arithmetic. Page words take four bytes each, so 2^62 of them
  // make 2^64 bytes, which is 0 in 64 bits. A dictionary has one start more than it has words, so
  // UINT64_MAX words would need a number of starts that wraps to 0 as well.
  const struct {
    const char* What;
    std::string Bytes;
  } Damaged[] = {
      {"page count past the file", Counted(0, 1ull << 40)},
      {"string area past the file", Counted(3, 0xFFFFFFF0u)},
      {"a dictionary as large as can be counted", Counted(4, UINT64_MAX)},
      {"word count whose bytes overflow", Counted(6, 1ull << 62)},
      {"one word more than the file holds", Counted(6, Words + 2)},
      {"bytes to spare after the sections", Resealed(Good, Payload + std::string(8, '\0'))},
      {"no payload", Resealed(Good, "")},
  };
  for (const auto& Case : Damaged)
    EXPECT_FALSE(IndexCacheFile::Decode(Case.Bytes, Stamp)) << Case.What;
}

// The records of an index as vectors of their own, to be damaged one at a time.
struct EditableSections {
  // Copies every record, so damage reaches neither the index the sections came from nor another
  // copy.
  explicit EditableSections(const IndexSections& S)
      : Pages(S.Pages.begin(), S.Pages.end()),
        Headings(S.Headings.begin(), S.Headings.end()),
        Anchors(S.Anchors.begin(), S.Anchors.end()),
        Strings(S.Strings),
        TermStarts(S.TermStarts.begin(), S.TermStarts.end()),
        TermText(S.TermText),
        Words(S.Words.begin(), S.Words.end()),
        PostingStarts(S.PostingStarts.begin(), S.PostingStarts.end()),
        Postings(S.Postings.begin(), S.Postings.end()) {}

  // Goes to SearchIndex::Open with no file, header or checksum in between, so a refusal comes from
  // the checks on the records themselves.
  std::unique_ptr<SearchIndex> Open() const {
    return SearchIndex::Open(
        {Pages, Headings, Anchors, Strings, TermStarts, TermText, Words, PostingStarts, Postings},
        nullptr);
  }

  std::vector<PageRecord> Pages;
  std::vector<HeadingRecord> Headings;
  std::vector<AnchorRecord> Anchors;
  // Names are kept here end to end; records point into it with an offset and a length.
  std::string Strings;
  // Word T of the dictionary is the part of TermText from TermStarts[T] up to TermStarts[T + 1],
  // so there is one start more than there are words.
  std::vector<std::uint32_t> TermStarts;
  std::string TermText;
  // The words of all pages in a row, as numbers into the dictionary. A page finds its own run by
  // FirstWord and WordCount.
  std::vector<std::uint32_t> Words;
  // Laid out like TermStarts: the postings of word T run from PostingStarts[T] up to
  // PostingStarts[T + 1], in rising page order.
  std::vector<std::uint32_t> PostingStarts;
  std::vector<Posting> Postings;
};

TEST(IndexCacheTest, RecordsThatDoNotFitTogetherGiveNoIndex) {
  const IndexedArchive Archive(Pages());
  const EditableSections Sound(Archive.Index().Sections());
  // The undamaged copy must open, so that each refusal below is owed to the damage of its case.
  ASSERT_TRUE(Sound.Open());
  ASSERT_GE(Sound.Headings.size(), 3u);  // two on the first page
  const auto TextLength = Sound.Pages[0].Text.Length;
  const auto StringBytes = static_cast<std::uint32_t>(Sound.Strings.size());
  // A word on two pages: its second posting made to repeat the first page.
  std::size_t Second = 0;
  // Looks for the first word with two or more postings. With starts 0, 1, 3 the second word has
  // postings 1 and 2, and Second becomes 2. A second posting is never at index 0, so 0 can stand
  // for not found.
  for (std::size_t T = 0; T + 1 < Sound.PostingStarts.size() && Second == 0; ++T)
    if (Sound.PostingStarts[T + 1] - Sound.PostingStarts[T] >= 2)
      Second = Sound.PostingStarts[T] + 1;
  ASSERT_NE(Second, 0u);

  // Each case breaks one rule and leaves the rest alone. Many values lie just over the edge, such
  // as a page number equal to the page count or a Truncated of 2, so that a check off by one would
  // let them through.
  const struct {
    const char* What;
    std::function<void(EditableSections&)> Damage;
  } Cases[] = {
      {"a name past the string area",
       [&](auto& S) {
         // Starts two bytes before the end and is three long, so it ends one byte too far.
         S.Pages[0].Name = {StringBytes - 2, 3};
       }},
      {"a name whose end wraps round",
       [&](auto& S) {
         // In 32 bits 8 + 0xFFFFFFFC wraps to 4, an end that looks as if it were inside the string
         // area. The check must not add the two in 32 bits.
         S.Pages[0].Name = {8, 0xFFFFFFFCu};
       }},
      {"a page's words not after the last page's", [](auto& S) { S.Pages[1].FirstWord -= 1; }},
      {"a page with more words than there are", [](auto& S) { S.Pages[1].WordCount += 1; }},
      {"a page's headings past the list", [](auto& S) { S.Pages[1].HeadingCount += 1; }},
      {"a page's anchors not its own", [](auto& S) { S.Pages[1].FirstAnchor += 1; }},
      {"a heading past its page text", [&](auto& S) { S.Headings[1].Offset = TextLength + 1; }},
      {"headings out of page order",
       [](auto& S) { std::swap(S.Headings[0].Offset, S.Headings[1].Offset); }},
      {"a heading of level seven", [](auto& S) { S.Headings[0].Level = 7; }},
      {"a heading flag that is no flag", [](auto& S) { S.Headings[0].Flags = 4; }},
      {"an anchor of no kind there is",
       [](auto& S) { S.Anchors[0].Kind = static_cast<std::uint32_t>(SymbolKind::Keyword) + 1; }},
      {"an anchor's name past the string area",
       [&](auto& S) {
         // The offset is the very end of the area, so even a single byte lies outside.
         S.Anchors[0].Name.Offset = StringBytes;
         S.Anchors[0].Name.Length = 1;
       }},
      {"a truncation flag that is no flag", [](auto& S) { S.Pages[0].Truncated = 2; }},
      {"a word past the dictionary",
       [](auto& S) { S.Words.back() = static_cast<std::uint32_t>(S.TermStarts.size() - 1); }},
      {"a dictionary out of order", [](auto& S) { S.TermText[0] = '\x7f'; }},
      {"an empty word in the dictionary", [](auto& S) { S.TermStarts[1] = S.TermStarts[0]; }},
      {"a dictionary past its text", [](auto& S) { S.TermStarts.back() += 1; }},
      {"a posting naming no page",
       [](auto& S) { S.Postings.back().Page = static_cast<std::uint32_t>(S.Pages.size()); }},
      {"a posting counting nothing", [](auto& S) { S.Postings.back().Count = 0; }},
      {"postings out of order",
       [&](auto& S) { S.Postings[Second].Page = S.Postings[Second - 1].Page; }},
      {"postings of a word left out", [](auto& S) { S.PostingStarts[1] = S.PostingStarts[0]; }},
      {"posting starts past the postings", [](auto& S) { S.PostingStarts.back() += 1; }},
      {"posting starts for another dictionary", [](auto& S) { S.PostingStarts.pop_back(); }},
  };
  for (const auto& Case : Cases) {
    // A fresh copy for each case keeps one case's damage from hiding behind another's.
    EditableSections S = Sound;
    Case.Damage(S);
    EXPECT_FALSE(S.Open()) << Case.What;
  }
}

// The environment belongs to the whole process, so the two variables changed here are put back for
// the tests that run later.
class CacheFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Name : {"XDG_CACHE_HOME", "HOME"})
      if (const char* Value = std::getenv(Name)) FSaved.emplace_back(Name, Value);
  }
  void TearDown() override {
    // Removed first because it may not have been set before the test, in which case FSaved has
    // nothing to overwrite the test's value with.
    unsetenv("XDG_CACHE_HOME");
    for (const auto& [Name, Value] : FSaved) setenv(Name.c_str(), Value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> FSaved;
};

TEST_F(CacheFolderTest, TheUsersCacheFolderHoldsTheIndexes) {
  setenv("HOME", "/home/reader", 1);
  setenv("XDG_CACHE_HOME", "/var/cache/reader", 1);
  EXPECT_EQ(SearchCacheFolder(), "/var/cache/reader/norlo-api-loader/search");
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
  EXPECT_EQ(SearchCacheFolder(), "/home/reader/.cache/norlo-api-loader/search");
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(SearchCacheFolder(), "/home/reader/.cache/norlo-api-loader/search");
  // With neither variable set there is no folder to name, and the result is an empty path.
  unsetenv("HOME");
  EXPECT_EQ(SearchCacheFolder(), "");
}

TEST(IndexCacheTest, TheArchiveIsIndexedAgainWhenItOrItsCacheChanges) {
  testing::ZipWriter First;
  First.Add("a.html", "<p>first edition");
  testing::TempZipFile File(First.Build(), "Norlo_API.zip");
  // Not created here, so the first call has to make the folder before it can save.
  const std::string Cache = File.Folder() + "/cache";
  const auto Open = [&] { return LoadOrBuildIndex(File.Path(), TestIndexOptions(), Cache); };

  // The first call finds no cache file, builds the index and saves it; the second must be answered
  // from that file.
  EXPECT_FALSE(Open().FromCache);
  ArchiveIndexResult Again = Open();
  EXPECT_TRUE(Again.FromCache);
  ASSERT_TRUE(Again.Index);
  EXPECT_EQ(Describe(Searcher(*Again.Index).Search("edition")),
            std::vector<std::string>{"text a.html"});

  // A new archive in its place: rebuilt, and the new text is found.
  testing::ZipWriter Second;
  Second.Add("b.html", "<p>second edition, longer");
  testing::ZipWriter::WriteFile(File.Path(), Second.Build());
  Again = Open();
  EXPECT_FALSE(Again.FromCache);
  ASSERT_TRUE(Again.Index);
  EXPECT_EQ(Describe(Searcher(*Again.Index).Search("edition")),
            std::vector<std::string>{"text b.html"});

  // A damaged cache file: discarded and written afresh. Bits of its last
  // byte are flipped, so the file changes whatever the byte held (a fixed
  // character written there would change nothing when the byte held it).
  const std::string CacheFile = CacheFileFor(Cache, *StampArchive(File.Path()));
  // CacheFile comes from the stamp of the second archive, so this is the file the last Open wrote.
  const auto CacheSize = static_cast<std::streamoff>(std::filesystem::file_size(CacheFile));
  std::fstream Damaged(CacheFile, std::ios::in | std::ios::out | std::ios::binary);
  Damaged.seekg(CacheSize - 1);
  const char Last = static_cast<char>(Damaged.get());
  // The stream has one position for reading and writing, and get moved it past the last byte.
  // Seeking back is also what a file stream requires between a read and a write.
  Damaged.seekp(CacheSize - 1).put(static_cast<char>(Last ^ 0x5A));
  // Without this check a failed write would leave the file sound and show up below as a puzzling
  // cache hit.
  ASSERT_TRUE(Damaged.flush());
  Damaged.close();
  // The first call refuses the damaged file and builds; only the second can show that a good file
  // was saved in its place.
  EXPECT_FALSE(Open().FromCache);
  EXPECT_TRUE(Open().FromCache);
}

// The cache is keyed by what the archive holds: a copy elsewhere, made at
// another time, reads the same cache file; an archive whose members differ
// in one byte has its own.
TEST(IndexCacheTest, CopiesOfAnArchiveShareOneCacheFile) {
  testing::ZipWriter Zip;
  Zip.Add("a.html", "<p>shared edition");
  const std::string Bytes = Zip.Build();
  // The names differ as well, so neither path nor file name can be part of the key.
  testing::TempZipFile First(Bytes, "Norlo_API.zip"), Second(Bytes, "Copy of Norlo_API.zip");
  const std::string Cache = First.Folder() + "/cache";
  std::filesystem::last_write_time(
      Second.Path(), std::filesystem::last_write_time(First.Path()) - std::chrono::hours(5));
  EXPECT_FALSE(LoadOrBuildIndex(First.Path(), TestIndexOptions(), Cache).FromCache);
  const ArchiveIndexResult Copy = LoadOrBuildIndex(Second.Path(), TestIndexOptions(), Cache);
  EXPECT_TRUE(Copy.FromCache);
  ASSERT_TRUE(Copy.Index);
  EXPECT_EQ(Describe(Searcher(*Copy.Index).Search("shared")),
            std::vector<std::string>{"text a.html"});
  EXPECT_EQ(StampArchive(First.Path()), StampArchive(Second.Path()));

  testing::ZipWriter Other;
  // Only the last letter differs and the text keeps its length, so the length of the member cannot
  // tell the two archives apart.
  Other.Add("a.html", "<p>shared editioN");
  testing::TempZipFile Third(Other.Build(), "Norlo_API.zip");
  EXPECT_NE(StampArchive(Third.Path()), StampArchive(First.Path()));
  EXPECT_FALSE(LoadOrBuildIndex(Third.Path(), TestIndexOptions(), Cache).FromCache);
  // One file serves both copies and one the third archive. The count takes in everything in the
  // folder, so a leftover temporary file would fail it too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Cache),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(IndexCacheTest, TheCacheFolderDropsTheFilesUsedLongestAgo) {
  const testing::TempZipFile Folder("", "unused.zip");
  const std::string Cache = Folder.Folder() + "/cache";
  std::filesystem::create_directories(Cache);
  // Read once, so that the files' ages are exactly one hour apart.
  const auto Now = std::filesystem::file_time_type::clock::now();
  for (int K = 0; K < 5; ++K) {
    const std::string Name = Cache + "/" + std::to_string(K) + ".index";
    std::ofstream(Name) << std::string(100, 'x');
    std::filesystem::last_write_time(Name, Now - std::chrono::hours(10 - K));  // 0 is the oldest
  }
  std::ofstream(Cache + "/notes.txt") << std::string(1000, 'x');  // not a cache file: left alone
  // The five files hold 500 bytes against a limit of 250. 0.index is the oldest but is named as
  // the one to keep, so 1, 2 and 3 go, which leaves 200. Were the 1000 bytes of notes.txt counted,
  // 4.index would have to go too.
  PruneCacheFolder(Cache, 250, Cache + "/0.index");
  std::vector<std::string> Left;
  for (const auto& Entry : std::filesystem::directory_iterator(Cache))
    Left.push_back(Entry.path().filename());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Left, (std::vector<std::string>{"0.index", "4.index", "notes.txt"}));
}

}  // namespace
}  // namespace norlo::search::test
