#include "html/images/GifLzw.h"

#include <array>

namespace norlo {

namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxCodeBits = 12;

// Reads codes least significant bit first. Only whole codes are returned: when
// fewer bits remain than the code size, the data is at its end.
class CodeReader {
 public:
  explicit CodeReader(std::span<const std::uint8_t> Data) : data_(Data) {}

  bool Read(int Size, int& Code) {
    while (bits_ < Size && pos_ < data_.size()) {
      buffer_ |= std::uint32_t(data_[pos_++]) << bits_;
      bits_ += 8;
    }
    if (bits_ < Size) return false;
    Code = static_cast<int>(buffer_ & ((1u << Size) - 1));
    buffer_ >>= Size;
    bits_ -= Size;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
};

// Places pixels in file order, following the four interlace passes when the
// image is interlaced. Passes that start below the last row are skipped.
class PixelWriter {
 public:
  PixelWriter(int Width, int Height, bool Interlaced, std::vector<std::uint8_t>& Pixels)
      : width_(Width), height_(Height), interlaced_(Interlaced), pixels_(Pixels) {
    done_ = Width <= 0 || Height <= 0;
  }

  bool Done() const { return done_; }

  void Put(std::uint8_t Index) {
    if (done_) return;
    const std::size_t at = std::size_t(row_) * std::size_t(width_) + std::size_t(column_);
    if (at < pixels_.size()) pixels_[at] = Index;
    if (++column_ < width_) return;
    column_ = 0;
    if (!interlaced_) {
      done_ = ++row_ >= height_;
      return;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    row_ += kStep[pass_];
    while (row_ >= height_) {
      if (++pass_ >= 4) {
        done_ = true;
        return;
      }
      row_ = kStart[pass_];
    }
  }

 private:
  int width_, height_;
  bool interlaced_;
  std::vector<std::uint8_t>& pixels_;
  int row_ = 0, column_ = 0, pass_ = 0;
  bool done_ = false;
};

}  // namespace

TGifError DecodeGifLzw(std::span<const std::uint8_t> Data, int MinCodeSize, int Width, int Height,
                       bool Interlaced, std::vector<std::uint8_t>& Pixels) {
  if (MinCodeSize < 0 || MinCodeSize > kMaxCodeBits - 1) return TGifError::InvalidLzwCodeSize;
  const int clearCode = 1 << MinCodeSize;
  const int endCode = clearCode + 1;

  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint8_t, kTableSize> suffix{};
  std::array<std::uint8_t, kTableSize> first{};  // first character of each code's string
  std::array<std::uint8_t, kTableSize> stack{};
  for (int c = 0; c < clearCode && c < kTableSize; ++c) {
    suffix[std::size_t(c)] = first[std::size_t(c)] = static_cast<std::uint8_t>(c);
  }

  CodeReader reader(Data);
  PixelWriter out(Width, Height, Interlaced, Pixels);

  // Data that does not begin with a clear code is read as if it did, so the
  // table always has its literals and free slots.
  int codeSize = MinCodeSize + 1;
  int nextFree = endCode + 1;
  int topSlot = 1 << codeSize;
  int previous = -1;  // none since the last clear code
  bool afterClear = false;

  const auto grow = [&] {
    if (nextFree == topSlot && codeSize < kMaxCodeBits) {
      topSlot <<= 1;
      ++codeSize;
    }
  };
  // Writes the string of a code: its suffixes collected down the prefix chain
  // (each prefix is below its code, so the chain ends within the table).
  const auto emit = [&](int code) {
    int depth = 0;
    while (code > endCode && depth < kTableSize) {
      stack[std::size_t(depth++)] = suffix[std::size_t(code)];
      code = prefix[std::size_t(code)];
    }
    out.Put(static_cast<std::uint8_t>(code < clearCode ? code : 0));
    while (depth > 0) out.Put(stack[std::size_t(--depth)]);
  };

  int code = 0;
  while (!out.Done() && reader.Read(codeSize, code)) {
    if (code == clearCode) {
      codeSize = MinCodeSize + 1;
      nextFree = endCode + 1;
      topSlot = 1 << codeSize;
      previous = -1;
      afterClear = true;
      continue;
    }
    if (code == endCode) {
      if (afterClear && previous < 0) return TGifError::InvalidLzwData;
      break;
    }
    afterClear = false;
    if (previous < 0) {
      // The first code after a clear code is a literal; anything else reads as 0.
      if (code >= clearCode) code = 0;
      out.Put(static_cast<std::uint8_t>(code));
      previous = code;
      continue;
    }
    if (code < nextFree) {
      emit(code);
      if (nextFree < kTableSize) {
        prefix[std::size_t(nextFree)] = static_cast<std::uint16_t>(previous);
        suffix[std::size_t(nextFree)] = first[std::size_t(code)];
        first[std::size_t(nextFree)] = first[std::size_t(previous)];
        ++nextFree;
        grow();
      }
    } else if (code == nextFree && nextFree < kTableSize) {
      // The string that is being defined by this very code (KwKwK).
      prefix[std::size_t(nextFree)] = static_cast<std::uint16_t>(previous);
      suffix[std::size_t(nextFree)] = first[std::size_t(previous)];
      first[std::size_t(nextFree)] = first[std::size_t(previous)];
      ++nextFree;
      grow();
      emit(code);
    } else {
      return TGifError::InvalidLzwData;
    }
    previous = code;
  }
  return TGifError::None;
}

}  // namespace norlo
