/*
 * Turns palette indices and frame settings into the bytes of a GIF89a file, built up in a string.
 * WriteGif lays the blocks down in stream order and hands each frame's indices, reordered first
 * when interlaced, to EncodeGifLzw, whose result it cuts into sub-blocks. The encoder packs codes
 * through a BitWriter and keeps their width in step with the table a decoder would be building.
 * SimpleGif fills in a spec and takes the same path.
 */
#include "tests/support/gif/GifWriter.h"

#include <algorithm>
#include <map>

namespace norlo::test {

namespace {

class BitWriter {
 public:
  // Codes are packed low bits first. At most 7 bits wait between calls, so a 12-bit code fits the
  // buffer easily. Codes 4, 1 and 5 at 3 bits each give the byte 0x4C and leave one bit, which
  // Finish pads with zeros to 0x01.
  void Put(int Code, int Size) {
    buffer_ |= std::uint32_t(Code) << bits_;
    bits_ += Size;
    while (bits_ >= 8) {
      out_.push_back(std::uint8_t(buffer_ & 0xFF));
      buffer_ >>= 8;
      bits_ -= 8;
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (bits_ > 0) out_.push_back(std::uint8_t(buffer_ & 0xFF));
    bits_ = 0;
    buffer_ = 0;
    return std::move(out_);
  }

 private:
  std::vector<std::uint8_t> out_;
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
};

void Word(std::string& Out, int Value) {
  Out.push_back(char(Value & 0xFF));
  Out.push_back(char((Value >> 8) & 0xFF));
}

// The smallest width from 1 to 8 whose power of two holds Entries: 5 entries give 3, and Palette
// then fills the three spare slots with black.
int TableBits(std::size_t Entries) {
  int bits = 1;
  while ((std::size_t(1) << bits) < Entries && bits < 8) ++bits;
  return bits;
}

void Palette(std::string& Out, const std::vector<std::uint32_t>& Colors, int Bits) {
  for (int i = 0; i < (1 << Bits); ++i) {
    const std::uint32_t c = std::size_t(i) < Colors.size() ? Colors[std::size_t(i)] : 0;
    Out.push_back(char((c >> 16) & 0xFF));
    Out.push_back(char((c >> 8) & 0xFF));
    Out.push_back(char(c & 0xFF));
  }
}

// Rows in the order an interlaced image stores them.
std::vector<std::uint8_t> Interlace(const std::vector<std::uint8_t>& Indexes, int Width,
                                    int Height) {
  std::vector<std::uint8_t> out;
  // For a height of 8 the passes give rows 0, 4, 2, 6, 1, 3, 5, 7.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < Height; y += kStep[pass])
      out.insert(out.end(), Indexes.begin() + std::ptrdiff_t(y) * Width,
                 Indexes.begin() + std::ptrdiff_t(y + 1) * Width);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeGifLzw(const std::vector<std::uint8_t>& Indexes, int MinCodeSize,
                                       ClearPolicy Clears, int ClearEvery) {
  const int clear = 1 << MinCodeSize;
  const int end = clear + 1;
  BitWriter out;
  // Maps a string's code and the index after it to the code of the longer string. Single indices
  // are their own codes, so they must lie below clear.
  std::map<std::pair<int, int>, int> table;
  int size = MinCodeSize + 1;
  int next = end + 1;
  int emitted = 0;
  const auto reset = [&] {
    table.clear();
    size = MinCodeSize + 1;
    next = end + 1;
  };
  const auto emit = [&](int code) {
    out.Put(code, size);
    ++emitted;
  };
  if (Clears != ClearPolicy::Never) emit(clear);

  // Every data code but the first after a clear code makes the decoder add an
  // entry one code later; it widens its codes when that entry reaches the top
  // of the current size. The writer keeps the same count, also for the codes
  // it writes without a new entry of its own.
  const auto emitData = [&](int code, std::optional<std::pair<int, int>> entry) {
    emit(code);
    if (next < 4096) {
      if (entry) table[*entry] = next;
      // With MinCodeSize 2, next starts at 6 and codes at 3 bits. The third data code finds next
      // at 8, so the fourth is written with 4 bits.
      if (next == (1 << size) && size < 12) ++size;
      ++next;
    }
  };

  int w = -1;
  for (std::uint8_t c : Indexes) {
    if (w < 0) {
      w = c;
      continue;
    }
    auto it = table.find({w, c});
    if (it != table.end()) {
      w = it->second;
      continue;
    }
    emitData(w, std::make_pair(w, c));
    w = c;
    const bool full = next >= 4096 && Clears == ClearPolicy::StartAndWhenFull;
    // The count includes clear codes and runs on across resets. With ClearEvery 4 and a clear at
    // the start, the third data code triggers this, and the new clear is the sixth code.
    const bool periodic =
        ClearEvery > 0 && emitted % ClearEvery == 0 && Clears != ClearPolicy::Never;
    if (full || periodic) {
      // The pending index must be written before the table goes, and the clear code before the
      // reset, because the decoder still reads it at the old width.
      emitData(w, std::nullopt);
      emit(clear);
      reset();
      w = -1;
    }
  }
  if (w >= 0) emitData(w, std::nullopt);
  emit(end);
  return out.Finish();
}

std::string WriteGif(const GifSpec& Spec) {
  std::string out = "GIF89a";
  Word(out, Spec.width);
  Word(out, Spec.height);
  const int globalBits = Spec.globalPalette.empty() ? 0 : TableBits(Spec.globalPalette.size());
  out.push_back(char(Spec.globalPalette.empty() ? 0 : (0x80 | 0x70 | (globalBits - 1))));
  out.push_back(0);  // background
  out.push_back(0);  // aspect
  if (globalBits) Palette(out, Spec.globalPalette, globalBits);
  if (Spec.loopCount) {
    out +=
        "\x21\xFF\x0B"
        "NETSCAPE2.0";
    out += "\x03\x01";
    Word(out, *Spec.loopCount);
    // Pushed separately, since appending a literal stops at its first zero byte.
    out.push_back(0);
  }
  for (const GifFrameSpec& f : Spec.frames) {
    if (f.graphicControl || f.transparentIndex >= 0) {
      out += "\x21\xF9\x04";
      out.push_back(char(((f.disposal & 7) << 2) | (f.transparentIndex >= 0 ? 1 : 0)));
      Word(out, f.delay);
      out.push_back(char(f.transparentIndex >= 0 ? f.transparentIndex : 0));
      out.push_back(0);
    }
    out.push_back(0x2C);
    Word(out, f.left);
    Word(out, f.top);
    Word(out, f.width);
    Word(out, f.height);
    const int localBits = f.localPalette.empty() ? 0 : TableBits(f.localPalette.size());
    out.push_back(char((localBits ? (0x80 | (localBits - 1)) : 0) | (f.interlaced ? 0x40 : 0)));
    if (localBits) Palette(out, f.localPalette, localBits);
    int codeSize = Spec.minCodeSize;
    // A two-colour palette needs 1 bit but still gets code size 2.
    if (codeSize == 0) codeSize = std::max(2, localBits ? localBits : globalBits);
    out.push_back(char(codeSize));
    const auto data =
        EncodeGifLzw(f.interlaced ? Interlace(f.indexes, f.width, f.height) : f.indexes, codeSize,
                     Spec.clears, Spec.clearEvery);
    // 600 bytes become blocks of 255, 255 and 90; the zero length after the loop ends the chain.
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      out.push_back(char(n));
      out.append(reinterpret_cast<const char*>(data.data() + at), n);
    }
    out.push_back(0);
  }
  if (Spec.terminator) out.push_back(0x3B);
  return out;
}

std::string SimpleGif(int Width, int Height, int Bits) {
  GifSpec spec;
  spec.width = Width;
  spec.height = Height;
  for (int i = 0; i < (1 << Bits); ++i)
    spec.globalPalette.push_back(std::uint32_t(i * 0x102030 + 0x10));
  GifFrameSpec f;
  f.width = Width;
  f.height = Height;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) f.indexes.push_back(std::uint8_t((x + y) % (1 << Bits)));
  spec.frames.push_back(f);
  return WriteGif(spec);
}

}  // namespace norlo::test
