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

// Writes the strings of codes as pixels: each string's suffixes collected
// down the prefix chain (each prefix is below its code, so the chain ends
// within the table).
class PixelOutput {
 public:
  PixelOutput(int Width, int Height, bool Interlaced, std::vector<std::uint8_t>& Pixels)
      : out_(Width, Height, Interlaced, Pixels) {}

  bool Done() const { return out_.Done(); }
  void Literal(int Code) { out_.Put(static_cast<std::uint8_t>(Code)); }
  void Defined(int, int) {}
  void String(int Code, int ClearCode, const std::array<std::uint16_t, kTableSize>& Prefix,
              const std::array<std::uint8_t, kTableSize>& Suffix) {
    int depth = 0;
    while (Code > ClearCode + 1 && depth < kTableSize) {
      stack_[std::size_t(depth++)] = Suffix[std::size_t(Code)];
      Code = Prefix[std::size_t(Code)];
    }
    out_.Put(static_cast<std::uint8_t>(Code < ClearCode ? Code : 0));
    while (depth > 0) out_.Put(stack_[std::size_t(--depth)]);
  }

 private:
  PixelWriter out_;
  std::array<std::uint8_t, kTableSize> stack_{};
};

// Counts the pixels the strings of codes would write, by the length of each
// table entry, without writing them.
class PixelCount {
 public:
  explicit PixelCount(std::int64_t Total) : left_(Total) { length_.fill(1); }

  bool Done() const { return left_ <= 0; }
  void Literal(int) { --left_; }
  void Defined(int Slot, int Previous) {
    length_[std::size_t(Slot)] = static_cast<std::uint16_t>(length_[std::size_t(Previous)] + 1);
  }
  void String(int Code, int, const std::array<std::uint16_t, kTableSize>&,
              const std::array<std::uint8_t, kTableSize>&) {
    left_ -= length_[std::size_t(Code)];
  }

 private:
  std::int64_t left_;
  std::array<std::uint16_t, kTableSize> length_{};
};

// The decoder: reads codes, keeps the table and hands every string to Out.
template <typename Output>
TGifError RunLzw(std::span<const std::uint8_t> Data, int MinCodeSize, Output& Out) {
  if (MinCodeSize < 0 || MinCodeSize > kMaxCodeBits - 1) return TGifError::InvalidLzwCodeSize;
  const int clearCode = 1 << MinCodeSize;
  const int endCode = clearCode + 1;

  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint8_t, kTableSize> suffix{};
  std::array<std::uint8_t, kTableSize> first{};  // first character of each code's string
  for (int c = 0; c < clearCode && c < kTableSize; ++c) {
    suffix[std::size_t(c)] = first[std::size_t(c)] = static_cast<std::uint8_t>(c);
  }

  CodeReader reader(Data);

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
  const auto define = [&](int character) {
    prefix[std::size_t(nextFree)] = static_cast<std::uint16_t>(previous);
    suffix[std::size_t(nextFree)] = static_cast<std::uint8_t>(character);
    first[std::size_t(nextFree)] = first[std::size_t(previous)];
    Out.Defined(nextFree, previous);
    ++nextFree;
    grow();
  };

  int code = 0;
  while (!Out.Done() && reader.Read(codeSize, code)) {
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
      Out.Literal(code);
      previous = code;
      continue;
    }
    if (code < nextFree) {
      Out.String(code, clearCode, prefix, suffix);
      if (nextFree < kTableSize) define(first[std::size_t(code)]);
    } else if (code == nextFree && nextFree < kTableSize) {
      // The string that is being defined by this very code (KwKwK).
      define(first[std::size_t(previous)]);
      Out.String(code, clearCode, prefix, suffix);
    } else {
      return TGifError::InvalidLzwData;
    }
    previous = code;
  }
  return TGifError::None;
}

}  // namespace

TGifError DecodeGifLzw(std::span<const std::uint8_t> Data, int MinCodeSize, int Width, int Height,
                       bool Interlaced, std::vector<std::uint8_t>& Pixels) {
  PixelOutput out(Width, Height, Interlaced, Pixels);
  return RunLzw(Data, MinCodeSize, out);
}

TGifError CheckGifLzw(std::span<const std::uint8_t> Data, int MinCodeSize, int Width, int Height) {
  PixelCount count(Width <= 0 || Height <= 0 ? 0 : std::int64_t{Width} * Height);
  return RunLzw(Data, MinCodeSize, count);
}

}  // namespace norlo
