// The picture cache's keys, counts and clean-up, the picture source's order
// (cache, host events, file) and picture files that must be refused safely.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "html/images/ImageKind.h"
#include "html/images/ImageLoader.h"
#include "html/images/TPictureSource.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/images/GifTestSupport.h"
#include "tests/support/gif/GifWriter.h"

namespace norlo::test {
namespace {

// Checks how a picture gets from a name or raw bytes to a shared, counted cache entry. The cache
// tests run TStringBitmapList alone with 2 x 2 pictures, change its holder counts and the number
// of documents begun, and look at which entries survive. The loader tests build tiny GIFs in
// memory and read them as bytes or through files in a temporary folder. The last test joins the
// parts: TPictureSource asks the cache, then the host's events, then the file, and a picture read
// from a file is found in the cache the next time.
TPictureRef StillPicture() {
  TPictureRef p;
  p.Bitmap = std::make_shared<const platform::Picture>(*platform::Picture::Create(2, 2));
  return p;
}

// AddObject leaves the entry with one holder and GetImage adds another, which gives the count of
// 2; Contains only looks and adds none.
TEST(PictureCache, KeysIgnoreCaseAndSurroundingBlanks) {
  EXPECT_EQ(TStringBitmapList::KeyOf(u"  pics/Logo.gif \t"), u"PICS/LOGO.GIF");
  TStringBitmapList cache;
  cache.AddObject(u"logo.gif", StillPicture());
  EXPECT_TRUE(cache.Contains(u" LOGO.GIF "));
  EXPECT_TRUE(cache.GetImage(u"Logo.Gif"));
  EXPECT_EQ(cache.Find(u"logo.gif")->UsageCount, 2);
  EXPECT_EQ(cache.Count(), 1);
}

// One row of the ageing table. An unheld entry stays while the documents begun since its last
// fetch number at most maxCache: with 4 it survives the fourth BumpAndCheck and goes at the fifth,
// and with 0 the first one takes it.
struct Ageing {
  const char* name;
  int maxCache;
  int usage;      // holders left
  int documents;  // documents begun since the last fetch
  bool kept;
};

class PictureCacheAgeing : public ::testing::TestWithParam<Ageing> {};

TEST_P(PictureCacheAgeing, UnheldPicturesGoAfterMaxCacheDocuments) {
  const Ageing& c = GetParam();
  TStringBitmapList cache;
  cache.SetCacheCount(c.maxCache);
  cache.AddObject(u"a.gif", StillPicture());  // one holder
  // Starts at 1 because AddObject already counts one holder: usage 2 needs one IncUsage, usage 1
  // none. For usage 0 the loop does nothing and the next line gives the first holder back.
  for (int i = 1; i < c.usage; ++i) cache.IncUsage(u"a.gif");
  if (c.usage == 0) cache.DecUsage(u"a.gif");
  for (int i = 0; i < c.documents; ++i) cache.BumpAndCheck();
  EXPECT_EQ(cache.Contains(u"a.gif"), c.kept);
}

// The row names become part of the test names, so GoogleTest wants them unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Table, PictureCacheAgeing,
                         ::testing::Values(Ageing{"unheldWithinMax", 4, 0, 4, true},
                                           Ageing{"unheldPastMax", 4, 0, 5, false},
                                           Ageing{"heldPastMax", 4, 1, 9, true},
                                           Ageing{"cacheCountZero", 0, 0, 1, false},
                                           Ageing{"cacheCountZeroFreshHeld", 0, 2, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureCache, PurgeAndSetCacheCountFreeOnlyUnheldEntries) {
  TStringBitmapList cache;
  cache.AddObject(u"held", StillPicture());
  cache.AddObject(u"free", StillPicture());
  cache.DecUsage(u"free");
  cache.DecUsage(u"nowhere");  // ignored
  cache.BumpAndCheck();
  cache.BumpAndCheck();
  // Both entries have two documents behind them, more than the new limit of 1, but "held" still
  // has its holder.
  cache.SetCacheCount(1);
  EXPECT_TRUE(cache.Contains(u"held"));
  EXPECT_FALSE(cache.Contains(u"free"));
  EXPECT_EQ(cache.MaxCache(), 1);
  cache.AddObject(u"other", StillPicture());
  // No document begins after "other" is added, so age would not remove it. Without holders it
  // falls to PurgeCache, whatever its age.
  cache.ResetUsage(u"other");
  cache.PurgeCache();
  EXPECT_FALSE(cache.Contains(u"other"));
  EXPECT_TRUE(cache.Contains(u"held"));
}

TEST(PictureCache, APictureOutlivesItsEntry) {
  TStringBitmapList cache;
  cache.AddObject(u"a", StillPicture());
  // The returned reference shares ownership of the bitmap, so the pixels live on when Clear drops
  // the entry.
  TPictureRef held = cache.GetImage(u"a");
  cache.Clear();
  ASSERT_TRUE(held.Bitmap);
  EXPECT_EQ(held.Bitmap->Width(), 2);
}

// Detection needs only a prefix: "GIF8" without its version digits counts as Gif87. SVG has no
// fixed signature, so its opening tag is looked for past a byte order mark, blanks and an XML
// declaration.
TEST(ImageKind, FromTheFirstBytes) {
  const struct {
    std::string bytes;
    TImageKind kind;
  } cases[] = {
      {"GIF89a...", TImageKind::Gif89},
      {"GIF87a", TImageKind::Gif87},
      {"GIF8", TImageKind::Gif87},
      {"BM\x10\x00", TImageKind::Bmp},
      {"\x89PNG\r\n", TImageKind::Png},
      {"\xFF\xD8\xFF\xE0", TImageKind::Jpeg},
      {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<svg xmlns=\"x\">", TImageKind::Svg},
      {"<svg width=\"3\">", TImageKind::Svg},
      {"<html>", TImageKind::None},
      {"", TImageKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectImageKind(Bytes(c.bytes)), c.kind) << c.bytes;
}

// A red and green GIF of one row: Frames copies of the indexes.
std::string RowGif(std::vector<std::uint8_t> Indexes, int Frames, int TransparentIndex) {
  GifSpec spec;
  // Must be read before Indexes is moved from below.
  spec.width = static_cast<int>(Indexes.size());
  spec.height = 1;
  spec.globalPalette = {0xFF0000, 0x00FF00};
  GifFrameSpec f;
  f.width = spec.width;
  f.height = 1;
  f.indexes = std::move(Indexes);
  f.transparentIndex = TransparentIndex;
  spec.frames.assign(std::size_t(Frames), f);
  return WriteGif(spec);
}

std::string OneFrameTransparentGif() {
  // Index 0 is the transparent one, so pixel 0 ends up masked and pixel 1 shows green.
  return RowGif({0, 1}, 1, 0);
}
std::string TwoFrameGif() {
  return RowGif({1}, 2, -1);
}

TEST(ImageLoader, OneFrameGifBecomesAStillPictureWithItsMaskTwoFramesStayAnimated) {
  platform::headless::HeadlessPlatform platform;
  Transparency t = NotTransp;
  // t is an output: it goes in as NotTransp and must come back as TrGif for the frame's
  // transparent index.
  TPictureRef still = ReadImageStream(Bytes(OneFrameTransparentGif()), t);
  ASSERT_TRUE(still);
  EXPECT_FALSE(still.IsAnimated());
  EXPECT_EQ(t, TrGif);
  EXPECT_TRUE(still.Bitmap->IsMasked(0, 0));
  EXPECT_FALSE(still.Bitmap->IsMasked(1, 0));

  t = NotTransp;
  TPictureRef animated = ReadImageStream(Bytes(TwoFrameGif()), t);
  ASSERT_TRUE(animated);
  EXPECT_TRUE(animated.IsAnimated());
  EXPECT_EQ(animated.Gif->NumFrames(), 2);
}

TEST(ImageLoader, CornerMaskOfAOnePixelPictureCoversIt) {
  auto masked = MakeCornerMask(*platform::Picture::Create(1, 1));
  ASSERT_TRUE(masked);
  EXPECT_TRUE(masked->IsMasked(0, 0));
}

// Gives each test a folder of its own: the process id keeps parallel runs apart, the test name
// keeps the tests of one process apart.
class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("norlo-pictures-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Write(const char* Name, const std::string& Content) {
    const auto path = folder / Name;
    // The unnamed stream dies at the end of this statement, so the file is flushed and closed
    // before a reader gets its path.
    std::ofstream(path, std::ios::binary) << Content;
    return path.string();
  }

  platform::headless::HeadlessPlatform platform;
  std::filesystem::path folder;
};

TEST_F(PictureFiles, HostileFilesGiveNoPictureWithoutBlocking) {
  const std::string fifo = (folder / "fifo.gif").string();
  // Opening a pipe for reading normally waits for a writer. None comes here, so a reader that
  // simply opened it would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = (folder / "big.gif").string();
  {
    std::ofstream out(big, std::ios::binary);
    out << OneFrameTransparentGif();
  }
  // Extends a valid GIF to one byte past the cap, so its size is the reason to refuse it, not its
  // opening bytes.
  std::filesystem::resize_file(big, kPictureFileCap + 1);
  // 65535 x 65535 declared in a few bytes.
  const std::string absurd =
      Write("absurd.gif", std::string("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00", 13) +
                              std::string(6, '\0') + ",\0\0\0\0\xFF\xFF\xFF\xFF\0\x02\x01\x00\0;");
  for (const std::string& path :
       {(folder / "missing.gif").string(), folder.string(), fifo, big, absurd,
        Write("empty.gif", ""), Write("text.gif", "hello, world; no picture")}) {
    Transparency t = NotTransp;
    EXPECT_FALSE(ReadImageFile(path, t)) << path;
  }
  Transparency t = NotTransp;
  // The control: a good file in the same folder is read, so the refusals above are not caused by
  // the folder.
  EXPECT_TRUE(ReadImageFile(Write("good.gif", TwoFrameGif()), t));
}

TEST_F(PictureFiles, SourceAsksTheCacheThenTheHostThenTheFile) {
  TStringBitmapList cache;
  TPictureSource source(cache);
  source.FilePathOf = [this](const std::u16string& Name) {
    return (folder / std::string(Name.begin(), Name.end())).string();
  };
  Write("file.gif", TwoFrameGif());

  // No events: the file.
  Transparency t = NotTransp;
  bool delay = false, fromCache = false;
  EXPECT_TRUE(source.GetTheBitmap(u"file.gif", t, delay, fromCache));
  EXPECT_FALSE(fromCache);
  // No FILE.GIF was written, so on a case-sensitive file system only the cache can answer. This
  // fetch adds the second holder.
  EXPECT_TRUE(source.GetTheBitmap(u"FILE.GIF", t, delay, fromCache));
  EXPECT_TRUE(fromCache);
  EXPECT_EQ(cache.Find(u"file.gif")->UsageCount, 2);

  // The host hands over bytes, defers, or leaves the file to be read.
  TPictureEvents events;
  std::vector<std::u16string> asked, used;
  // For a name not listed here, such as fallback.gif, the stream stays untouched and the source
  // goes on to the file.
  events.OnImageRequest = [&](const std::u16string& Src, TImageStream& Stream) {
    asked.push_back(Src);
    if (Src == u"bytes.gif") Stream.Assign(OneFrameTransparentGif());
    if (Src == u"later.gif") Stream.Defer();
    if (Src == u"broken.gif") Stream.Assign("not a picture at all, but long enough");
  };
  events.OnImageRequested = [&](const std::u16string& Src, TImageStream&) { used.push_back(Src); };
  source.Events = &events;
  Write("fallback.gif", TwoFrameGif());

  TPictureRef bytes = source.GetTheBitmap(u"bytes.gif", t, delay, fromCache);
  EXPECT_TRUE(bytes);
  EXPECT_FALSE(delay);
  EXPECT_FALSE(source.GetTheBitmap(u"later.gif", t, delay, fromCache));
  EXPECT_TRUE(delay);
  // A deferred picture leaves no entry, so its name is not answered from the cache afterwards.
  EXPECT_FALSE(cache.Contains(u"later.gif"));
  EXPECT_FALSE(source.GetTheBitmap(u"broken.gif", t, delay, fromCache));
  // delay was still true from the deferred request and has to be written afresh: bytes that do not
  // decode are a failure, not a wait.
  EXPECT_FALSE(delay);
  EXPECT_TRUE(source.GetTheBitmap(u"fallback.gif", t, delay, fromCache));
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"bytes.gif", u"later.gif", u"broken.gif",
                                                u"fallback.gif"}));
  // The second event follows only where the host filled the stream, even if the bytes did not
  // decode; the deferred name and the one read from the file do not appear.
  EXPECT_EQ(used, (std::vector<std::u16string>{u"bytes.gif", u"broken.gif"}));
}

}  // namespace
}  // namespace norlo::test
