// The GIF reader and LZW decoder: exact round trips through the test writer,
// and damaged or hostile files that must end in a defined result.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "html/images/GifLzw.h"
#include "html/images/TGIFImage.h"
#include "html/images/TGif.h"
#include "tests/images/GifTestSupport.h"
#include "tests/support/gif/GifWriter.h"

namespace norlo::test {
namespace {

// Checks the GIF reader from both ends: pictures written by the test writer must come back pixel
// for pixel, and files damaged or put together byte by byte must end in the expected error or
// frame count. The round trips take their indexes from MakeIndexes and their colours from
// MakePalette, which gives each index a colour of its own, so a wrongly decoded index shows as a
// wrong pixel. Header, ImageBlock and LocalTableFrame build the raw files. The last test compares
// CheckGifLzw with DecodeGifLzw on whole, cut and spoilt data.
std::vector<std::uint32_t> MakePalette(int Bits) {
  std::vector<std::uint32_t> p;
  for (int i = 0; i < (1 << Bits); ++i)
    p.push_back(std::uint32_t(i * 0x010305 + 0x204060) & 0xFFFFFF);
  return p;
}

enum class Pattern { Random, Runs, Stripes };

// Fills the picture row by row, and the remainder by Colors keeps each index inside the palette.
// The generator is seeded by the caller, so a failing picture comes out the same on the next run.
std::vector<std::uint8_t> MakeIndexes(int W, int H, int Colors, Pattern P, unsigned Seed) {
  std::mt19937 rng(Seed);
  std::vector<std::uint8_t> v(std::size_t(W) * std::size_t(H));
  for (std::size_t i = 0; i < v.size(); ++i) {
    switch (P) {
      case Pattern::Random: v[i] = std::uint8_t(rng() % unsigned(Colors)); break;
      // Long runs of one colour make the decoder meet codes it has not yet
      // defined (the KwKwK case) again and again.
      case Pattern::Runs: v[i] = std::uint8_t((i / 37) % std::size_t(Colors)); break;
      // The inner remainder is the column, so all rows are alike: with a width of 17 and 8
      // colours, column 9 has index 1.
      case Pattern::Stripes: v[i] = std::uint8_t((i % std::size_t(W)) % std::size_t(Colors)); break;
    }
  }
  return v;
}

// Counts the wrong pixels and reports them once, where a check per pixel could flood the log. The
// size is asserted first because the loop reads by W and H; that assert leaves only this helper,
// and the calling test goes on.
void ExpectFrameEquals(const platform::Picture& Pic, const std::vector<std::uint8_t>& Indexes,
                       const std::vector<std::uint32_t>& Palette, int W, int H) {
  ASSERT_EQ(Pic.Width(), W);
  ASSERT_EQ(Pic.Height(), H);
  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (Pic.Pixel(x, y) !=
          PixelOf(Palette[Indexes[std::size_t(y) * std::size_t(W) + std::size_t(x)]]))
        ++wrong;
  EXPECT_EQ(wrong, 0);
}

struct RoundTrip {
  const char* name;
  int bits;  // palette bits; the code size is at least 2
  int width, height;
  Pattern pattern;
  ClearPolicy clears;
  int clearEvery;
  bool interlaced;
};

class GifRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GifRoundTrip, DecodesExactlyWhatWasWritten) {
  const RoundTrip& c = GetParam();
  GifSpec spec;
  spec.width = c.width;
  spec.height = c.height;
  spec.globalPalette = MakePalette(c.bits);
  spec.clears = c.clears;
  spec.clearEvery = c.clearEvery;
  GifFrameSpec f;
  f.width = c.width;
  f.height = c.height;
  f.interlaced = c.interlaced;
  // The number of colours follows the same bits as the palette, so each index has an entry. Seed 7
  // is fixed and keeps the random rows repeatable.
  f.indexes = MakeIndexes(c.width, c.height, 1 << c.bits, c.pattern, 7);
  spec.frames.push_back(f);

  bool single = false;
  TGifError error = TGifError::None;
  auto image = DecodeGifImage(Bytes(WriteGif(spec)), single, {}, &error);
  ASSERT_TRUE(image) << GifErrorMessage(error);
  EXPECT_TRUE(single);
  ExpectFrameEquals(*image->CurrentPicture(), f.indexes, spec.globalPalette, c.width, c.height);
}

// GIF codes end at 12 bits, so the table holds at most 4096 entries. The two fullTable rows have
// far more random pixels than that, 60000 and 120000, and clear only at the start: the decoder
// must go on with the full table and add nothing to it. The other rows vary code size, clearing
// and long runs.
INSTANTIATE_TEST_SUITE_P(
    CodeSizesClearsAndInterlacing, GifRoundTrip,
    ::testing::Values(
        RoundTrip{"bits1", 1, 31, 9, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits2", 2, 40, 30, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits3", 3, 17, 5, Pattern::Stripes, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits4", 4, 64, 64, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits5", 5, 33, 21, Pattern::Runs, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits6", 6, 50, 50, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits7", 7, 70, 13, Pattern::Stripes, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"bits8", 8, 256, 200, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"fullTableKeptWithoutClear", 8, 300, 200, Pattern::Random, ClearPolicy::StartOnly,
                  0, false},
        RoundTrip{"fullTableSmallCodes", 2, 400, 300, Pattern::Random, ClearPolicy::StartOnly, 0,
                  false},
        RoundTrip{"noClearCodeAtAll", 4, 60, 40, Pattern::Random, ClearPolicy::Never, 0, false},
        RoundTrip{"frequentClears", 3, 80, 20, Pattern::Random, ClearPolicy::StartAndWhenFull, 5,
                  false},
        RoundTrip{"clearEveryCode", 2, 16, 4, Pattern::Random, ClearPolicy::StartAndWhenFull, 1,
                  false},
        RoundTrip{"kwkwkRuns", 8, 200, 100, Pattern::Runs, ClearPolicy::StartAndWhenFull, 0, false},
        RoundTrip{"kwkwkOneColour", 2, 1000, 3, Pattern::Runs, ClearPolicy::StartOnly, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every height from 1 to 17 crosses the four interlace passes differently.
std::vector<RoundTrip> InterlacedHeights() {
  std::vector<RoundTrip> cases;
  // The passes begin at rows 0, 4, 2 and 1. At height 1 only the first has a row; the second stays
  // empty until height 5, and at 17 the first takes rows 0, 8 and 16.
  for (int h = 1; h <= 17; ++h)
    cases.push_back(
        RoundTrip{"h", 3, 5, h, Pattern::Random, ClearPolicy::StartAndWhenFull, 0, true});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(InterlacedHeights, GifRoundTrip, ::testing::ValuesIn(InterlacedHeights()),
                         [](const auto& info) {
                           // The cases all carry the name "h", so the height makes the test names
                           // unique, as the framework requires.
                           return "height" + std::to_string(info.param.height);
                         });

TEST(GifReader, ReadsScreenLoopCountAndFrameControls) {
  GifSpec spec;
  spec.width = 4;
  spec.height = 3;
  spec.globalPalette = MakePalette(2);
  spec.loopCount = 2;
  GifFrameSpec a;
  a.width = 4;
  a.height = 3;
  a.indexes.assign(12, 1);
  a.graphicControl = true;
  a.delay = 0;
  a.disposal = 2;
  // The second frame starts as a copy and so keeps the size, the indexes and disposal 2; its delay
  // and transparent index are then set apart.
  GifFrameSpec b = a;
  b.delay = 7;
  b.transparentIndex = 3;
  spec.frames = {a, b};
  TGif gif;
  ASSERT_EQ(gif.LoadFromBytes(Bytes(WriteGif(spec))), TGifError::None);
  EXPECT_EQ(gif.Width(), 4);
  EXPECT_EQ(gif.Height(), 3);
  EXPECT_EQ(gif.ImageCount(), 2);
  EXPECT_EQ(gif.LoopCount(), 2);
  EXPECT_EQ(gif.GetImageDelay(0), 1);  // a delay of 0 counts as 1
  // The reader keeps the file's hundredths of a second. The 30 ms minimum is not applied at this
  // level.
  EXPECT_EQ(gif.GetImageDelay(1), 7);
  EXPECT_EQ(gif.GetImageDisposal(0), 2);
  // No transparent index is told by -1, since 0 is a valid palette index.
  EXPECT_EQ(gif.GetTransparentIndex(0), -1);
  EXPECT_EQ(gif.GetTransparentIndex(1), 3);
  EXPECT_TRUE(gif.IsTransparent());
}

// A valid two-frame GIF to damage.
std::string TwoFrameGif() {
  GifSpec spec;
  spec.width = 8;
  spec.height = 6;
  // FirstImageBlock counts on this layout: 8 palette entries of 3 bytes and a graphic control
  // block before each image, with no loop extension. Change one and the offset must follow.
  spec.globalPalette = MakePalette(3);
  for (int i = 0; i < 2; ++i) {
    GifFrameSpec f;
    f.width = 8;
    f.height = 6;
    // Seeds 1 and 2 make the two frames differ.
    f.indexes = MakeIndexes(8, 6, 8, Pattern::Random, unsigned(i + 1));
    f.graphicControl = true;
    f.delay = 10;
    spec.frames.push_back(f);
  }
  return WriteGif(spec);
}

// Offset of the first byte of the first image block.
std::size_t FirstImageBlock() {
  // header 13 + 8-entry palette + graphic control 8
  return 13 + 24 + 8;
}

struct Hostile {
  const char* name;
  std::string bytes;
  TGifError error;  // None: decodes to Frames frames
  int frames;
};

// Writes the 13 bytes of signature and screen descriptor, then a black and white table if asked
// for. Sizes go low byte first: 300 becomes 0x2C, 0x01.
std::string Header(int W, int H, bool Palette = true) {
  std::string s = "GIF89a";
  s += char(W & 0xFF);
  s += char(W >> 8);
  s += char(H & 0xFF);
  s += char(H >> 8);
  s += char(Palette ? 0x80 : 0);  // 2-entry global table
  s += '\0';
  s += '\0';
  // The length is given because the bytes begin with zeros; read as a plain C string, the table
  // would come out empty.
  if (Palette) s += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  return s;
}

// Writes one image at the screen's top left corner. The data goes into a single sub-block whose
// length is one byte, so it may have at most 255 bytes. Empty data writes no sub-block, just the
// closing zero.
std::string ImageBlock(int W, int H, const std::string& Data, char LzwSize = 2) {
  std::string s = ",";
  s += std::string(4, '\0');
  s += char(W & 0xFF);
  s += char(W >> 8);
  s += char(H & 0xFF);
  s += char(H >> 8);
  s += '\0';
  s += LzwSize;
  if (!Data.empty()) {
    s += char(Data.size());
    s += Data;
  }
  s += '\0';
  return s;
}

// A 2 x 2 frame with a two-entry table of its own.
std::string LocalTableFrame() {
  std::string s = ImageBlock(2, 2, "\x84\x00");
  // Byte 9 holds the flags, after the separator and four 2-byte numbers. 0x80 announces a local
  // table of two entries, which has to stand directly behind the flags and before the code size;
  // hence the cut at 10.
  s[9] = char(0x80);
  return s.substr(0, 10) + std::string("\x00\x00\x00\xFF\xFF\xFF", 6) + s.substr(10);
}

std::vector<Hostile> HostileCases() {
  const std::string good = TwoFrameGif();
  const std::string frame = ImageBlock(2, 2, "\x84\x00");  // clear ... whatever follows
  // With code size 2, clear is 4, end is 5 and the first free entry is 6, read in 3-bit codes from
  // the low bits up. 0x2C holds 4 and 5, so it ends without a pixel. 0xCC 0x01 holds 4, 1 and 7,
  // and 7 is past entry 6, the highest code allowed there. The truncated row keeps 14 bytes of the
  // image block: descriptor 10, code size, length and two data bytes. Damage inside the image data
  // still yields the frame; damage to the structure around it gives an error.
  std::vector<Hostile> cases = {
      {"empty", "", TGifError::InvalidSignature, 0},
      {"badSignature", "GIF88a" + good.substr(6), TGifError::InvalidSignature, 0},
      {"lowerCaseSignature", "gif89a" + good.substr(6), TGifError::None, 2},
      {"cutScreenDescriptor", good.substr(0, 9), TGifError::UnexpectedEnd, 0},
      {"noImage", Header(4, 4) + ";", TGifError::NoImage, 0},
      {"unknownOperation", Header(4, 4) + "X", TGifError::UnknownOperationCode, 0},
      {"unknownExtension", Header(4, 4) + "!\x77\x00" + frame, TGifError::UnknownExtension, 0},
      {"graphicControlSize", Header(4, 4) + "!\xF9\x05\x00\x00\x00\x00\x00\x00" + frame,
       TGifError::InvalidExtensionSize, 0},
      {"graphicControlTerminator",
       Header(4, 4) + std::string("!\xF9\x04\x00\x00\x00\x00\x07", 8) + frame,
       TGifError::InvalidExtensionTerminator, 0},
      {"plainTextSize", Header(4, 4) + std::string("!\x01\x05", 3), TGifError::InvalidExtensionSize,
       0},
      {"noColorTable", Header(4, 4, false) + frame + ";", TGifError::NoColorTable, 0},
      // A frame with its own table, then one without any table: the whole GIF
      // gives nothing.
      {"noColorTableAfterGoodFrame", Header(4, 4, false) + LocalTableFrame() + frame + ";",
       TGifError::NoColorTable, 0},
      {"codeSizeTooLarge", Header(4, 4) + ImageBlock(2, 2, "\xFF\xFF", 12) + ";", TGifError::None,
       1},
      {"zeroScreen", Header(0, 0) + frame + ";", TGifError::ZeroSize, 0},
      {"zeroFrameOnly", Header(4, 4) + ImageBlock(0, 3, "\x84") + ";", TGifError::None, 1},
      // 65535 x 65535 declared in a few bytes: refused before any pixel memory.
      {"absurdScreen", Header(65535, 65535) + ImageBlock(65535, 65535, "\x84") + ";",
       TGifError::TooLarge, 0},
      {"absurdFrameOnSmallScreen",
       Header(2, 2) + ImageBlock(65535, 2, "\x84") + ImageBlock(65535, 2, "") + ";",
       TGifError::None, 2},
      {"endRightAfterClear", Header(4, 4) + ImageBlock(2, 2, "\x2C") + ";", TGifError::None, 1},
      {"codeBeyondTable", Header(4, 4) + ImageBlock(2, 2, "\xCC\x01") + ";", TGifError::None, 1},
      {"truncatedInImageData", good.substr(0, FirstImageBlock() + 14), TGifError::None, 1},
  };
  // Frames that are cheap to write but whose count goes past the limit.
  std::string many = Header(1, 1);
  // Each block takes 12 bytes, so the file is only about 240 KB with one pixel per frame; it is
  // the count that must be refused.
  for (int i = 0; i < 20001; ++i) many += ImageBlock(1, 1, "");
  cases.push_back({"tooManyFrames", many + ";", TGifError::TooLarge, 0});
  return cases;
}

class GifHostile : public ::testing::TestWithParam<Hostile> {};

TEST_P(GifHostile, EndsInADefinedResult) {
  const Hostile& c = GetParam();
  bool single = false;
  TGifError error = TGifError::None;
  auto image = DecodeGifImage(Bytes(c.bytes), single, {}, &error);
  EXPECT_EQ(error, c.error) << GifErrorMessage(error);
  // A row without an error must give an image with its number of frames. With an error there must
  // be no image at all, not even the frames read before it.
  if (c.error == TGifError::None) {
    ASSERT_TRUE(image);
    EXPECT_EQ(image->NumFrames(), c.frames);
  } else {
    EXPECT_FALSE(image);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GifHostile, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GifReader, EveryPrefixOfAFileEndsWithoutHarm) {
  const std::string good = TwoFrameGif();
  int decoded = 0;
  // Runs from the empty file to the whole one. Short prefixes may give no image, but once there is
  // one it must have the full screen width, which was read from the descriptor before any frame.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    bool single = false;
    auto image = DecodeGifImage(Bytes(good.substr(0, n)), single);
    if (image) {
      ++decoded;
      EXPECT_EQ(image->Width(), 8);
    }
  }
  // From the first image's data on, the frames begun so far show.
  EXPECT_GT(decoded, 0);
  bool single = false;
  EXPECT_EQ(DecodeGifImage(Bytes(good), single)->NumFrames(), 2);
}

TEST(GifReader, LastCodesOfAStreamWithoutEndCodeAreDecoded) {
  // Three pixels 1, 1, 2 in 3-bit codes: clear(4) 1 1 2, no end code, so the
  // last code ends in the final byte's high bits.
  GifSpec spec;
  spec.width = 3;
  spec.height = 1;
  spec.globalPalette = MakePalette(2);
  GifFrameSpec f;
  f.width = 3;
  f.height = 1;
  f.indexes = {1, 1, 2};
  spec.frames.push_back(f);
  std::string gif = WriteGif(spec);
  // Replace the data with codes 4,1,1,2 (3 bits each) in two bytes and no end code.
  const std::uint16_t bits = 4 | (1 << 3) | (1 << 6) | (2 << 9);
  // Offset of the first sub-block's length byte: 13 for header and screen, 12 for four palette
  // entries, 10 for the image descriptor and 1 for the code size. It holds only while the spec has
  // no extension blocks.
  const std::size_t data = 13 + 12 + 10 + 1;
  // The codes add up to 4 + 8 + 64 + 1024 = 1100, or 0x044C, written as 0x4C and 0x04 behind a
  // length of 2. They fill 12 of the 16 bits.
  gif = gif.substr(0, data) + '\x02' + char(bits & 0xFF) + char(bits >> 8) + '\0' + ';';
  bool single = false;
  auto image = DecodeGifImage(Bytes(gif), single);
  ASSERT_TRUE(image);
  const auto& pic = *image->CurrentPicture();
  EXPECT_EQ(pic.Pixel(0, 0), PixelOf(spec.globalPalette[1]));
  EXPECT_EQ(pic.Pixel(1, 0), PixelOf(spec.globalPalette[1]));
  EXPECT_EQ(pic.Pixel(2, 0), PixelOf(spec.globalPalette[2]));
}

TEST(GifReader, IndexesPastTheColorTableShowBlack) {
  GifSpec spec;
  spec.width = 2;
  spec.height = 1;
  spec.globalPalette = {0xFF0000, 0x00FF00};  // two entries
  spec.minCodeSize = 2;                       // codes can name four colours
  GifFrameSpec f;
  f.width = 2;
  f.height = 1;
  // Index 1 is the last real entry. Index 3 can be written as a 2-bit colour but has no entry, so
  // it must show black and not read past the table.
  f.indexes = {1, 3};
  spec.frames.push_back(f);
  bool single = false;
  auto image = DecodeGifImage(Bytes(WriteGif(spec)), single);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->CurrentPicture()->Pixel(0, 0), PixelOf(0x00FF00));
  EXPECT_EQ(image->CurrentPicture()->Pixel(1, 0), PixelOf(0x000000));
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

// A file that cannot be opened gives an empty string. Decoding that yields no image, so the
// caller's assert reports it.
std::string ReadSample(const char* Name) {
  std::ifstream in(std::string(NORLO_SAMPLES_DIR) + "/pictures/" + Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GifReader, ReadsTheBundledPictures) {
  bool single = false;
  auto bullet = DecodeGifImage(Bytes(ReadSample("norlo_bullet.gif")), single);
  ASSERT_TRUE(bullet);
  EXPECT_TRUE(single);
  auto busy = DecodeGifImage(Bytes(ReadSample("norlo_busy.gif")), single);
  ASSERT_TRUE(busy);
  EXPECT_FALSE(single);
  EXPECT_GT(busy->NumFrames(), 1);
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

// Reading a GIF checks each image's data without decoding it; the check must
// find what decoding finds, for whole data and for data damaged or cut at
// every byte, in every way of clearing the table, plain and interlaced.
TEST(GifLzwCheck, FindsWhatDecodingFinds) {
  constexpr int kWidth = 13, kHeight = 11;
  std::vector<std::uint8_t> indexes;
  // Indexes stay in 0 to 15 to fit the code size of 4 used for encoding; the i / 5 term shifts the
  // pattern so that it does not simply repeat every 16 pixels.
  for (int i = 0; i < kWidth * kHeight; ++i) indexes.push_back(std::uint8_t((i * 7 + i / 5) % 16));
  int errors = 0;
  for (ClearPolicy clears :
       {ClearPolicy::StartAndWhenFull, ClearPolicy::StartOnly, ClearPolicy::Never})
    for (int clearEvery : {0, 9}) {
      const std::vector<std::uint8_t> data = EncodeGifLzw(indexes, 4, clears, clearEvery);
      std::vector<std::vector<std::uint8_t>> variants{data};
      for (std::size_t at = 0; at < data.size(); ++at) {
        // Keeps the bytes before this one, so the first cut leaves no data at all. The whole data
        // is already the first variant.
        variants.emplace_back(data.begin(), data.begin() + std::ptrdiff_t(at));
        for (std::uint8_t spoil :
             {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t(data[at] ^ 0x5A)}) {
          variants.push_back(data);
          // The exclusive or is sure to change the byte. 0x00 or 0xFF may equal what was there,
          // which only repeats the undamaged case.
          variants.back()[at] = spoil;
        }
      }
      // Size 4 is the one the data was written with, 3 reads the same bits as other codes, and 12
      // is the size the codeSizeTooLarge row uses.
      for (const auto& v : variants)
        for (int minCodeSize : {4, 3, 12})
          for (bool interlaced : {false, true}) {
            std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight, 0);
            const TGifError decoded =
                DecodeGifLzw(v, minCodeSize, kWidth, kHeight, interlaced, pixels);
            // The check is not told about interlacing, because the row order does not alter which
            // codes the data holds. Its answer must therefore match the decoder's in both modes.
            ASSERT_EQ(CheckGifLzw(v, minCodeSize, kWidth, kHeight), decoded)
                << "variant " << (&v - variants.data()) << ", code size " << minCodeSize;
            // Adds 1 for each decode that ended in an error.
            errors += decoded != TGifError::None;
          }
    }
  // The spoilt data must reach the errors, or the comparison shows little.
  EXPECT_GT(errors, 100);
}

}  // namespace
}  // namespace norlo::test
