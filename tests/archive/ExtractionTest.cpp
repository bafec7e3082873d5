// Extraction through the real compression library and the library loader's
// checks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "archive/ZipLibraryLoader.h"
#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

using norlo::testing::ZipMember;
using norlo::testing::ZipWriter;

// A member named `name` holding `data`, spoiled by `spoil`.
template <typename Spoil>
ZipMember Spoiled(std::string name, std::string data, Spoil spoil) {
  // `spoil` runs last because it may read the data already set, as the one for cut.html does to
  // deflate it.
  ZipMember m;
  m.name = std::move(name);
  m.data = std::move(data);
  spoil(m);
  return m;
}

// Two sound members and six that each fail for a reason of their own. The damage is per member, so
// the archive still opens and the sound ones still extract.
ZipWriter Site() {
  ZipWriter w;
  w.Add("Overview.html", "<h1>Overview</h1>", 0);
  w.Add("docs/Functions.html", std::string(50000, 'f'));
  w.Add(Spoiled("badcrc.html", "some page", [](ZipMember& m) { m.crcOverride = 7; }));
  // 10000 bytes under a declared size of 100: inflating has to stop at the declared size, not at
  // the end of the data.
  w.Add(Spoiled("overflow.html", std::string(10000, 'o'),
                [](ZipMember& m) { m.declaredSizeOverride = 100; }));
  w.Add(Spoiled("cut.html", std::string(20000, 'c') + "end", [](ZipMember& m) {
    // Keeps the first 10 bytes of the deflated data, so the stream ends before its final block is
    // complete.
    m.compressedOverride = ZipWriter::Deflate(m.data).substr(0, 10);
  }));
  w.Add(Spoiled("secret.html", "hidden", [](ZipMember& m) { m.flags = 1; }));
  w.Add(Spoiled("bzip2.html", "packed otherwise", [](ZipMember& m) { m.method = 12; }));
  // One byte over the limit: 256 << 20 is 268435456, and the claim is 268435457. The claim alone
  // must be enough for the refusal, since the data is tiny.
  w.Add(Spoiled("huge.html", "small data, huge claim",
                [](ZipMember& m) { m.declaredSizeOverride = (256u << 20) + 1; }));
  return w;
}

class ExtractionTest : public ZipArchiveFixture {};

TEST_F(ExtractionTest, MembersArriveInTheComponentsStream) {
  Open(Site());
  MemoryStream* first = zip_.ExtractFileToStream(u"Overview.html");
  // The result points at the component's own stream, so the caller must not free it.
  ASSERT_EQ(first, &zip_.ZipStream());
  EXPECT_EQ(std::string(first->Bytes().begin(), first->Bytes().end()), "<h1>Overview</h1>");
  // Either separator, any case, blanks around the name.
  EXPECT_EQ(Extract(u"  DOCS\\functions.HTML  "), std::string(50000, 'f'));
  EXPECT_TRUE(Boxes().empty());
}

// Loaded by the first extraction and kept while the archive is open; closing
// the archive or opening another gives it back.
TEST_F(ExtractionTest, TheLibraryStaysLoadedWhileTheArchiveIsOpen) {
  // The loader is shared by the whole process, so its state shows what any component has loaded,
  // not just `zip_`.
  ZipLibraryLoader& loader = ZipLibraryLoader::Instance();
  Open(Site());
  EXPECT_FALSE(loader.IsLoaded());  // opening alone does not load it
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
  EXPECT_TRUE(loader.IsLoaded());
  // A failed extraction keeps it too.
  EXPECT_EQ(zip_.ExtractFileToStream(u"missing.html"), nullptr);
  EXPECT_TRUE(loader.IsLoaded());
  zip_.SetActive(false);
  EXPECT_FALSE(loader.IsLoaded());

  // The archive name survives closing, so activating again is enough to reopen it, and the next
  // extraction loads the library afresh.
  zip_.SetActive(true);
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
  EXPECT_TRUE(loader.IsLoaded());
  testing::ZipWriter other;
  other.Add("Other.html", "other");
  // Here the previous archive is still open with the library loaded, so this covers the switch
  // from one archive to another without a SetActive(false) between them.
  Open(other);
  EXPECT_FALSE(loader.IsLoaded());
  EXPECT_EQ(Extract(u"Other.html"), "other");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExtractionTest, TheComponentGivesBackTheLibraryWhenItGoes) {
  {
    // Lives in an inner block so that its destructor has run before the last check. It is never
    // deactivated by hand, which leaves the release to the destructor.
    TZipArchive19 second;
    second.DLLDirectory = LibraryFolder("real");
    testing::ZipWriter w;
    w.Add("a.html", "a");
    norlo::testing::TempZipFile file(w.Build());
    second.SetZipFileName(file.Path16());
    second.SetActive(true);
    ASSERT_NE(second.ExtractFileToStream(u"a.html"), nullptr);
    EXPECT_TRUE(ZipLibraryLoader::Instance().IsLoaded());
  }
  EXPECT_FALSE(ZipLibraryLoader::Instance().IsLoaded());
}

// There is one stream for all extractions, so a result is good only until the next call: 50000
// bytes become the 17 of the overview page, and a failed call leaves 0. A caller that needs the
// bytes longer must copy them first.
TEST_F(ExtractionTest, SecondExtractionEmptiesTheFirstStream) {
  Open(Site());
  MemoryStream* first = zip_.ExtractFileToStream(u"docs/Functions.html");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Size(), 50000);
  MemoryStream* second = zip_.ExtractFileToStream(u"Overview.html");
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->Size(), 17);
  EXPECT_EQ(zip_.ExtractFileToStream(u"missing.html"), nullptr);
  EXPECT_EQ(first->Size(), 0);
}

// Links that lead out of the archive are looked up like any other name. They record an error code
// but must not put a box in front of the user.
TEST_F(ExtractionTest, NamesThatMatchNothingFailQuietly) {
  Open(Site());
  for (const std::u16string name : {u"missing.html", u"#anchor", u"mailto:someone@example.com",
                                    u"http://example.com/page.html"}) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_EQ(zip_.ExtractFileToStream(name), nullptr);
    EXPECT_EQ(zip_.ErrCode(), 11663);  // the library's "File not found!"
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ExtractionTest, BadNamesAreRefusedWithABox) {
  Open(Site());
  struct Case {
    std::u16string name;
    // Blanks around a name are dropped, so three blanks count as an empty name and give the same
    // code. Wildcards are refused because an extraction to the stream is for one member.
    int code;
  } cases[] = {{u"", 10301}, {u"   ", 10301}, {u"*.html", 10307}, {u"page?.html", 10307}};
  for (const Case& c : cases) {
    platform_.DialogBoxes().ClearShown();
    EXPECT_EQ(zip_.ExtractFileToStream(c.name), nullptr);
    EXPECT_EQ(zip_.ErrCode(), c.code);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, zip_.ZipLoadStr(c.code));
  }
}

// The message is the library's reason, not the bare text of its code.
TEST_F(ExtractionTest, MembersThatCannotBeReadFailWithTheReasonInABox) {
  // Different reasons share a code: 11657 stands for both a CRC error and an overflow, 11675 for
  // both encryption and an unsupported method. That is why the text is compared as well as the
  // code.
  Open(Site());
  struct Case {
    std::u16string name;
    int code;
    std::u16string message;
  } cases[] = {
      {u"badcrc.html", 11657, u"CRC error"},
      {u"overflow.html", 11657, u"member inflates past its declared size"},
      {u"cut.html", 11659, u"deflate data cut short"},
      {u"secret.html", 11675, u"member is encrypted"},
      {u"bzip2.html", 11675, u"compression method 12 (bzip2) is not supported"},
      {u"huge.html", 11652, u"member is larger than 256 MiB"},
  };
  std::u16string reported;
  // Keeps the first message of a case, so a later one cannot overwrite the text that is checked.
  zip_.Events.OnMessage = [&](TCustomZipArchive19&, int, const std::u16string& text) {
    if (reported.empty()) reported = text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    // Fills the stream with a good page first. Without it, the size of 0 after the failure would
    // prove nothing, as the stream could have been empty all along.
    ASSERT_NE(zip_.ExtractFileToStream(u"Overview.html"), nullptr);
    platform_.DialogBoxes().ClearShown();
    reported.clear();
    EXPECT_EQ(zip_.ExtractFileToStream(c.name), nullptr);
    EXPECT_EQ(zip_.ZipStream().Size(), 0);
    EXPECT_EQ(zip_.ErrCode(), c.code);
    EXPECT_EQ(zip_.ErrMessage(), c.message);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.message);
    // The message event had the member's name with the reason.
    EXPECT_EQ(reported, c.message + u": " + c.name);
  }
}

TEST_F(ExtractionTest, MissingLibraryShowsFailedToLoadEveryTime) {
  Open(Site());
  const std::string empty = file_->Folder();  // a folder without the library
  zip_.DLLDirectory = std::u16string(empty.begin(), empty.end());
  // Two attempts must give two boxes: the first failure is not remembered, and the load is tried
  // again each time.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(zip_.ExtractFileToStream(u"Overview.html"), nullptr);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_FALSE(ZipLibraryLoader::Instance().IsLoaded());
  const std::string path = empty + "/libNorloZip190.so";
  EXPECT_EQ(Boxes()[1].text, u"Failed to load " + std::u16string(path.begin(), path.end()));
  EXPECT_EQ(zip_.ErrCode(), 10650);
}

TEST_F(ExtractionTest, OldOrIncompleteLibrariesAreRefused) {
  Open(Site());
  for (const std::string variant : {"oldbuild", "version189", "nobanner"}) {
    SCOPED_TRACE(variant);
    platform_.DialogBoxes().ClearShown();
    zip_.DLLDirectory = LibraryFolder(variant);
    EXPECT_EQ(zip_.ExtractFileToStream(u"Overview.html"), nullptr);
    EXPECT_EQ(zip_.ErrCode(), 10651);
    ASSERT_EQ(Boxes().size(), 1u);
    const std::u16string text = Boxes()[0].text;
    // The start and the end of the text are checked apart, since the folder between them depends
    // on where the tests were built.
    EXPECT_EQ(text.rfind(u"Unable to load ", 0), 0u);
    EXPECT_NE(text.find(u"libNorloZip190.so - It is old or corrupt"), std::u16string::npos);
    EXPECT_FALSE(ZipLibraryLoader::Instance().IsLoaded());
  }
  // A sound library in a folder named by its file.
  zip_.DLLDirectory = LibraryFolder("real") + u"/libNorloZip190.so";
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
}

TEST_F(ExtractionTest, KeepLoadedHoldsTheLibraryBetweenOperations) {
  Open(Site());
  zip_.DLL_Load = true;
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
  EXPECT_TRUE(ZipLibraryLoader::Instance().IsLoaded());
  // Clearing the flag does not have to unload at once, because the open archive holds the library
  // too. The check comes after closing, when neither holds it.
  zip_.DLL_Load = false;
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
  zip_.SetActive(false);
  EXPECT_FALSE(ZipLibraryLoader::Instance().IsLoaded());
}

// Offsets read at opening are only a hint. With a, b, c rewritten as c, a, b, the place recorded
// for a.html now holds the header of c.html, so trusting it would return "new c.html" for a.html.
// The name found there must be compared, and the member looked for again if it differs.
TEST_F(ExtractionTest, ADirectoryGoneStaleStillGivesTheMemberAskedFor) {
  ZipWriter before;
  for (const char* name : {"a.html", "b.html", "c.html"})
    before.Add(name, std::string("old ") + name);
  Open(before);
  // Rewritten on disk after the directory was read: the same sizes in
  // another order, so where the directory saw each header another one lies
  // now; and then shifted, so that no header lies where it was.
  ZipWriter reordered;
  for (const char* name : {"c.html", "a.html", "b.html"})
    reordered.Add(name, std::string("new ") + name);
  ZipWriter shifted = reordered;
  shifted.prefix = "#!";
  for (const ZipWriter* now : {&reordered, &shifted}) {
    // Overwrites the open archive under the same path without reopening it, so `zip_` goes on with
    // the directory it read from the first version.
    ZipWriter::WriteFile(file_->Path(), now->Build());
    for (const char* name : {"a.html", "b.html", "c.html"}) {
      SCOPED_TRACE(name);
      const std::string text(name);
      EXPECT_EQ(Extract(std::u16string(text.begin(), text.end())), "new " + text);
    }
  }
}

TEST_F(ExtractionTest, StreamIsSizedOnceByTheBoundedDeclaredSize) {
  std::string big(3 << 20, '\0');
  uint32_t x = 7;
  // A fixed generator, so every run has the same letters; the unsigned product wraps at 32 bits.
  // From 7 the first state is 3429651764, its upper half 52332, and 52332 % 26 is 20, which gives
  // 'u'. Text without repeats makes misplaced bytes show in the comparison.
  for (char& c : big) c = static_cast<char>('a' + ((x = x * 1103515245u + 12345u) >> 16) % 26);
  ZipWriter w = Site();
  w.Add("big.html", big);
  // A prefix of `big`, so one comparison against `big` serves both cases.
  w.Add("stored.html", big.substr(0, 300000), 0);
  ZipMember liar;
  liar.name = "liar.html";
  liar.data = "tiny";
  liar.declaredSizeOverride = 200u << 20;  // under the cap, far past what 6 bytes inflate to
  w.Add(liar);
  Open(w);
  struct Case {
    std::u16string name;
    size_t size;
  } cases[] = {{u"big.html", big.size()}, {u"stored.html", 300000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    MemoryStream* stream = zip_.ExtractFileToStream(c.name);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->Size(), static_cast<int64_t>(c.size));
    // stored.html comes after the 3 MiB member, so a capacity of 300000 there also shows that the
    // larger buffer was not kept.
    EXPECT_EQ(stream->Capacity(), stream->Size());  // no growth past the declared size
    EXPECT_EQ(std::memcmp(stream->Bytes().data(), big.data(), c.size), 0);
  }
  // A small page gives back the room a large one left.
  EXPECT_EQ(Extract(u"Overview.html"), "<h1>Overview</h1>");
  EXPECT_LE(zip_.ZipStream().Capacity(), 1 << 20);
  // A declared size the data cannot fill reserves nothing near it.
  EXPECT_EQ(zip_.ExtractFileToStream(u"liar.html"), nullptr);
  EXPECT_EQ(zip_.ErrCode(), 11657);
  EXPECT_LE(zip_.ZipStream().Capacity(), 1 << 20);
}

}  // namespace
}  // namespace norlo::archive::test
