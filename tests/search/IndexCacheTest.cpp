// The index cache: a sound file gives the same index back, a stale or
// damaged one gives nothing, and the archive is indexed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "search/IndexCache.h"
#include "tests/search/SearchArchiveFixture.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::search::test {
namespace {

const Members& Pages() {
  static const Members Site{
      {"Open.html", "<title>Opening</title><h1 id=top>Opening a store</h1><p>Stores open fast."
                    "<a name=more></a><h2>More</h2>Caf&eacute; details."},
      {"Close.html", "<title>Closing</title><h2 id=c>Closing</h2>Stores close slowly."},
  };
  return Site;
}

const ArchiveStamp Stamp{"/docs/Norlo_API.zip", 1234, 5678};

// Where the payload starts in an encoded file (after magic, version, path,
// size, time, payload length and checksum).
std::size_t PayloadOffset() { return 8 + 4 + 4 + Stamp.Path.size() + 8 + 8 + 8 + 8; }

// Replaces the payload and seals it with a matching checksum, so that the
// decoder's own checks, not the checksum, must catch the damage.
std::string Resealed(std::string Bytes, const std::string& Payload) {
  const std::size_t At = PayloadOffset();
  Bytes.resize(At);
  const std::uint64_t Size = Payload.size();
  const std::uint64_t Sum = IndexCacheFile::Checksum(Payload);
  std::memcpy(&Bytes[At - 16], &Size, 8);
  std::memcpy(&Bytes[At - 8], &Sum, 8);
  return Bytes + Payload;
}

TEST(IndexCacheTest, ASoundFileGivesTheSameIndexBack) {
  const IndexedArchive Archive(Pages());
  const std::string Bytes = IndexCacheFile::Encode(Archive.Index(), Stamp);
  const std::unique_ptr<SearchIndex> Back = IndexCacheFile::Decode(Bytes, Stamp);
  ASSERT_TRUE(Back);
  EXPECT_EQ(IndexCacheFile::Encode(*Back, Stamp), Bytes);
  const Searcher Search(*Back);
  for (const char* Query : {"stores", "cafe", "more", "\"close slowly\"", "op"})
    EXPECT_EQ(Describe(Search.Search(Query)), Describe(Archive.Search(Query))) << Query;
}

TEST(IndexCacheTest, AStaleOrDamagedFileGivesNothing) {
  const IndexedArchive Archive(Pages());
  const std::string Good = IndexCacheFile::Encode(Archive.Index(), Stamp);
  const std::string Payload = Good.substr(PayloadOffset());
  ASSERT_TRUE(IndexCacheFile::Decode(Resealed(Good, Payload), Stamp));

  for (const ArchiveStamp& Other : {ArchiveStamp{Stamp.Path, 1235, 5678}, ArchiveStamp{Stamp.Path, 1234, 5679},
                                    ArchiveStamp{"/docs/Other.zip", 1234, 5678}})
    EXPECT_FALSE(IndexCacheFile::Decode(Good, Other)) << Other.Path;

  // Every cut of the file, and every single byte flipped.
  for (std::size_t Size = 0; Size < Good.size(); ++Size)
    EXPECT_FALSE(IndexCacheFile::Decode(Good.substr(0, Size), Stamp)) << Size;
  for (std::size_t At = 0; At < Good.size(); ++At) {
    std::string Flipped = Good;
    Flipped[At] = static_cast<char>(Flipped[At] ^ 0x40);
    EXPECT_FALSE(IndexCacheFile::Decode(Flipped, Stamp)) << At;
  }

  // Sealed damage: counts and lengths that lie, numbers that do not fit.
  const auto Patched = [&](std::size_t At, std::uint64_t Value, std::size_t Width) {
    std::string P = Payload;
    std::memcpy(&P[At], &Value, Width);
    return Resealed(Good, P);
  };
  const std::size_t FirstName = 8;  // after the page count
  // The arrays at the end: words, posting starts, postings, each after its count.
  const SearchIndex& Index = Archive.Index();
  const std::size_t PostingsAt = Payload.size() - Index.AllPostings().size() * 8;
  const std::size_t LastWordAt = PostingsAt - 8 - Index.PostingStarts().size() * 4 - 8 - 4;
  // A word on two pages: its second posting made to repeat the first page.
  std::size_t Second = 0;
  for (std::size_t T = 0; T + 1 < Index.PostingStarts().size() && Second == 0; ++T)
    if (Index.PostingStarts()[T + 1] - Index.PostingStarts()[T] >= 2) Second = Index.PostingStarts()[T] + 1;
  ASSERT_NE(Second, 0u);
  const struct {
    const char* What;
    std::string Bytes;
  } Damaged[] = {
      {"page count past the file", Patched(0, 1ull << 40, 8)},
      {"name longer than the file", Patched(FirstName, 0xFFFFFFF0u, 4)},
      {"word list of another length", Resealed(Good, Payload + "abcd")},
      {"a word past the dictionary", Patched(LastWordAt, Index.TermCount(), 4)},
      {"a posting naming no page", Patched(Payload.size() - 8, Index.PageCount(), 4)},
      {"a posting counting nothing", Patched(Payload.size() - 4, 0, 4)},
      {"postings out of order", Patched(PostingsAt + Second * 8, Index.AllPostings()[Second - 1].Page, 4)},
      {"no payload", Resealed(Good, "")},
  };
  for (const auto& Case : Damaged) EXPECT_FALSE(IndexCacheFile::Decode(Case.Bytes, Stamp)) << Case.What;
}

class CacheFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* Name : {"XDG_CACHE_HOME", "HOME"})
      if (const char* Value = std::getenv(Name)) FSaved.emplace_back(Name, Value);
  }
  void TearDown() override {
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
  unsetenv("HOME");
  EXPECT_EQ(SearchCacheFolder(), "");
}

TEST(IndexCacheTest, TheArchiveIsIndexedAgainWhenItOrItsCacheChanges) {
  testing::ZipWriter First;
  First.Add("a.html", "<p>first edition");
  testing::TempZipFile File(First.Build(), "Norlo_API.zip");
  const std::string Cache = File.Folder() + "/cache";
  const auto Open = [&] { return LoadOrBuildIndex(File.Path(), TestIndexOptions(), Cache); };

  EXPECT_FALSE(Open().FromCache);
  ArchiveIndexResult Again = Open();
  EXPECT_TRUE(Again.FromCache);
  ASSERT_TRUE(Again.Index);
  EXPECT_EQ(Describe(Searcher(*Again.Index).Search("edition")), std::vector<std::string>{"text a.html"});

  // A new archive in its place: rebuilt, and the new text is found.
  testing::ZipWriter Second;
  Second.Add("b.html", "<p>second edition, longer");
  testing::ZipWriter::WriteFile(File.Path(), Second.Build());
  Again = Open();
  EXPECT_FALSE(Again.FromCache);
  ASSERT_TRUE(Again.Index);
  EXPECT_EQ(Describe(Searcher(*Again.Index).Search("edition")), std::vector<std::string>{"text b.html"});

  // A damaged cache file: discarded and written afresh. Bits of its last
  // byte are flipped, so the file changes whatever the byte held (a fixed
  // character written there would change nothing when the byte held it).
  const std::string CacheFile = CacheFileFor(Cache, *StampArchive(File.Path()));
  const auto CacheSize = static_cast<std::streamoff>(std::filesystem::file_size(CacheFile));
  std::fstream Damaged(CacheFile, std::ios::in | std::ios::out | std::ios::binary);
  Damaged.seekg(CacheSize - 1);
  const char Last = static_cast<char>(Damaged.get());
  Damaged.seekp(CacheSize - 1).put(static_cast<char>(Last ^ 0x5A));
  ASSERT_TRUE(Damaged.flush());
  Damaged.close();
  EXPECT_FALSE(Open().FromCache);
  EXPECT_TRUE(Open().FromCache);
}

}  // namespace
}  // namespace norlo::search::test
