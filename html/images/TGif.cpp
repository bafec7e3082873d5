/*
 * Parses a GIF in memory into image descriptors and colour tables, leaving the pixels compressed
 * until Pixels is called. LoadFromBytes reads the header, then passes each block to ReadImage or
 * ReadExtension, all taking their bytes from one Reader that only moves forward. A graphic control
 * waits in FPendingControl for the image after it, while FPixelBytes and FAnyTransparent carry
 * running totals for the limits. An error ends the loop, and LoadFromBytes then decides whether
 * the images so far are kept.
 */
#include "html/images/TGif.h"

#include <algorithm>
#include <cstring>

#include "html/images/GifLzw.h"
#include "platform/AsciiCase.h"

namespace norlo {

// Bounded reads from the GIF in memory: nothing is read past its end.
class TGif::Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> Data) : data_(Data) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  bool Byte(int& Value) {
    if (AtEnd()) return false;
    Value = data_[pos_++];
    return true;
  }
  bool Word(int& Value) {
    // pos_ never passes the size, so this unsigned subtraction cannot wrap. Comparing with what is
    // left also avoids the overflow that pos_ + Count could have in Bytes.
    if (data_.size() - pos_ < 2) return false;
    // Low byte first: 2C 01 gives 44 + 256 = 300.
    Value = data_[pos_] | (data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool Bytes(std::size_t Count, std::span<const std::uint8_t>& Out) {
    if (data_.size() - pos_ < Count) return false;
    Out = data_.subspan(pos_, Count);
    pos_ += Count;
    return true;
  }
  bool Skip(std::size_t Count) {
    std::span<const std::uint8_t> ignored;
    return Bytes(Count, ignored);
  }
  // Data sub-blocks up to the zero length, appended to Out when given.
  bool SubBlocks(std::vector<std::uint8_t>* Out) {
    int length = 0;
    while (Byte(length) && length != 0) {
      std::span<const std::uint8_t> block;
      if (!Bytes(std::size_t(length), block)) {
        // What there is of a cut block still counts.
        if (Out) Out->insert(Out->end(), data_.begin() + std::ptrdiff_t(pos_), data_.end());
        pos_ = data_.size();
        return false;
      }
      if (Out) Out->insert(Out->end(), block.begin(), block.end());
    }
    // When the data stops after a block with no zero length behind it, length still holds that
    // block's size and the result is false.
    return length == 0;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

namespace {

// Callers pass 6 to 768 bytes, so rSize is 2 to 256 and fits rColors. Whoever looks up a colour
// has to compare the index with rSize, as pixel data may hold larger ones.
bool ReadColorTable(std::span<const std::uint8_t> Bytes, TGifColorTable& Table) {
  Table.rSize = static_cast<int>(Bytes.size() / 3);
  for (int i = 0; i < Table.rSize; ++i) {
    const auto* rgb = &Bytes[std::size_t(i) * 3];
    // Red goes into the lowest byte: FF 80 00 becomes 0x0080FF.
    Table.rColors[std::size_t(i)] = platform::Color(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
  }
  return true;
}

}  // namespace

void TGif::Reset() {
  Images.clear();
  ColorTables.clear();
  FScreenWidth = FScreenHeight = 0;
  FGlobalColorTable = -1;
  FBackgroundIndex = 0;
  FLoopCount = -1;
  FExtensionLabel = 0;
  FPendingControl.reset();
  FPixelBytes = 0;
  FAnyTransparent = false;
}

TGifError TGif::LoadFromBytes(std::span<const std::uint8_t> Data, const TGifLimits& Limits) {
  Reset();
  Reader in(Data);
  std::span<const std::uint8_t> signature;
  if (!in.Bytes(6, signature)) return TGifError::InvalidSignature;
  const std::string_view sig(reinterpret_cast<const char*>(signature.data()), 6);
  if (!platform::AsciiEqualsIgnoreCase(sig, "GIF87A") &&
      !platform::AsciiEqualsIgnoreCase(sig, "GIF89A")) {
    return TGifError::InvalidSignature;
  }

  int packed = 0, aspect = 0;
  if (!in.Word(FScreenWidth) || !in.Word(FScreenHeight) || !in.Byte(packed) ||
      !in.Byte(FBackgroundIndex) || !in.Byte(aspect)) {
    Reset();
    return TGifError::UnexpectedEnd;
  }
  if (packed & 0x80) {
    std::span<const std::uint8_t> table;
    // The low three bits give the table size: 2 means 3 << 3 = 24 bytes for 8 colours, 7 means 768
    // bytes for 256.
    if (!in.Bytes(std::size_t(3) << ((packed & 7) + 1), table)) {
      Reset();
      return TGifError::UnexpectedEnd;
    }
    ReadColorTable(table, ColorTables.emplace_back());
    // The global table is read before any local one, so its index is 0.
    FGlobalColorTable = 0;
  }

  TGifError error = TGifError::None;
  int op = 0;
  // The trailer 0x3B, a zero byte and the end of the data all finish without an error, so a GIF
  // that lacks its trailer still loads.
  while (error == TGifError::None && in.Byte(op) && op != 0x3B && op != 0) {
    if (op == 0x2C) {
      error = ReadImage(in, Limits);
    } else if (op == 0x21) {
      error = ReadExtension(in);
    } else {
      error = TGifError::UnknownOperationCode;
    }
  }
  // TooLarge drops even the images already read. Other errors count only while Images is empty;
  // after that they fall through and the result is None.
  if (error == TGifError::TooLarge || (error != TGifError::None && Images.empty())) {
    Reset();
    return error;
  }
  if (Images.empty()) {
    Reset();
    return TGifError::NoImage;
  }
  return TGifError::None;
}

TGifError TGif::ReadImage(Reader& In, const TGifLimits& Limits) {
  int left = 0, top = 0, width = 0, height = 0, packed = 0;
  if (!In.Word(left) || !In.Word(top) || !In.Word(width) || !In.Word(height) || !In.Byte(packed)) {
    return TGifError::UnexpectedEnd;
  }
  TGifImageDescriptor d;
  d.rLeft = left;
  d.rTop = top;
  d.rWidth = width;
  // The limits, the LZW check and Pixels all work with the cut height: 500 rows on a screen of 200
  // count as 200. The width stays as written because it is the row length of the decoded indices.
  d.rHeight = std::min(height, FScreenHeight);
  d.rLocalColorValid = (packed & 0x80) != 0;
  d.rInterlaced = (packed & 0x40) != 0;
  d.rSorted = (packed & 0x20) != 0;
  d.rLocalColorSize = 1 << ((packed & 7) + 1);
  // A control belongs to one image only. Without the reset the next image would inherit its delay
  // and transparent index.
  d.Control = FPendingControl;
  FPendingControl.reset();

  // The limits hold before anything is allocated for this frame.
  const bool transparent = FAnyTransparent || (d.Control && d.Control->TransparentFlag);
  // Both totals include the image being read. They are 64-bit because 65535 x 65535 pixels would
  // overflow an int.
  const std::int64_t frames = std::int64_t(Images.size()) + 1;
  const std::int64_t pixels = std::int64_t(d.rWidth) * d.rHeight;
  if (frames > Limits.MaxFrames ||
      !Limits.StripFits(FScreenWidth, FScreenHeight, frames, transparent) ||
      FPixelBytes + pixels > Limits.MaxIndexBytes) {
    return TGifError::TooLarge;
  }
  FAnyTransparent = transparent;
  FPixelBytes += pixels;

  if (d.rLocalColorValid) {
    std::span<const std::uint8_t> table;
    // Cut inside its colour table, the frame has nothing to show.
    if (!In.Bytes(std::size_t(3) * std::size_t(d.rLocalColorSize), table)) {
      return TGifError::UnexpectedEnd;
    }
    ReadColorTable(table, ColorTables.emplace_back());
    d.rColorTable = static_cast<int>(ColorTables.size()) - 1;
  } else {
    d.rColorTable = FGlobalColorTable;
  }
  // From here the image counts as begun: the errors below leave it in Images, so LoadFromBytes
  // keeps it. The returns above add no image.
  Images.push_back(std::move(d));
  TGifImageDescriptor& image = Images.back();
  if (image.rColorTable < 0) return TGifError::NoColorTable;
  if (pixels == 0) return TGifError::ZeroSize;
  // Set before the LZW bytes are read, so Pixels returns a full-sized buffer even if they are cut
  // off. It stays false for an image without a colour table or without area.
  image.rHasPixels = true;

  int lzwSize = 0;
  if (!In.Byte(lzwSize)) return TGifError::UnexpectedEnd;
  image.rLZWSize = lzwSize;
  const bool whole = In.SubBlocks(&image.rData);
  // A cut image still shows the pixels its data reaches.
  const TGifError lzw = CheckGifLzw(image.rData, lzwSize, image.rWidth, image.rHeight);
  if (lzw != TGifError::None) return lzw;
  return whole ? TGifError::None : TGifError::UnexpectedEnd;
}

// Reads one extension after its 0x21 byte and must stop exactly behind its terminator, since
// LoadFromBytes takes the next byte as a new operation code.
TGifError TGif::ReadExtension(Reader& In) {
  int label = 0, size = 0;
  if (!In.Byte(label)) return TGifError::UnexpectedEnd;
  switch (label) {
    case 0xF9: {
      int packed = 0, delay = 0, index = 0, terminator = 0;
      if (!In.Byte(size)) return TGifError::UnexpectedEnd;
      if (size != 4) return TGifError::InvalidExtensionSize;
      if (!In.Byte(packed) || !In.Word(delay) || !In.Byte(index) || !In.Byte(terminator)) {
        return TGifError::UnexpectedEnd;
      }
      if (terminator != 0) return TGifError::InvalidExtensionTerminator;
      TGifGraphicControl control;
      // A packed value of 9 (binary 1001) gives disposal 2, no user input, and the transparent
      // flag set.
      control.Disposal = (packed >> 2) & 7;
      control.UserInput = (packed & 2) != 0;
      control.TransparentFlag = (packed & 1) != 0;
      control.Delay = delay;
      control.TransparentIndex = index;
      // A second control before the next image replaces the first.
      FPendingControl = control;
      return TGifError::None;
    }
    case 0xFE: return In.SubBlocks(nullptr) ? TGifError::None : TGifError::UnexpectedEnd;
    case 0x01:
      if (!In.Byte(size)) return TGifError::UnexpectedEnd;
      if (size != 12) return TGifError::InvalidExtensionSize;
      if (!In.Skip(12) || !In.SubBlocks(nullptr)) return TGifError::UnexpectedEnd;
      return TGifError::None;
    case 0xFF: {
      if (!In.Byte(size)) return TGifError::UnexpectedEnd;
      std::span<const std::uint8_t> header;
      if (!In.Bytes(std::size_t(size), header)) return TGifError::UnexpectedEnd;
      int length = 0;
      // The size is tested first, so the eight compared bytes are there. The last three of the
      // eleven are not looked at.
      if (size == 11 && std::memcmp(header.data(), "NETSCAPE", 8) == 0) {
        // The loop count sits in the first sub-block when it is 3 bytes long.
        if (!In.Byte(length)) return TGifError::UnexpectedEnd;
        // This zero is already the terminator. Going on to SubBlocks would take the following
        // block's first byte for a length.
        if (length == 0) return TGifError::None;
        std::span<const std::uint8_t> first;
        if (!In.Bytes(std::size_t(length), first)) return TGifError::UnexpectedEnd;
        // The first of the three bytes is not used: 01 05 00 sets the count to 5.
        if (length == 3) FLoopCount = first[1] | (first[2] << 8);
      }
      return In.SubBlocks(nullptr) ? TGifError::None : TGifError::UnexpectedEnd;
    }
    // The contents are not skipped, so an unknown label ends the reading here.
    default: FExtensionLabel = label; return TGifError::UnknownExtension;
  }
}

bool TGif::IsTransparent() const {
  return std::any_of(Images.begin(), Images.end(), [](const TGifImageDescriptor& d) {
    return d.Control && d.Control->TransparentFlag;
  });
}

int TGif::GetImageDelay(int Image) const {
  // at() throws std::out_of_range for an index outside Images, here and in the other accessors
  // below.
  const auto& c = Images.at(std::size_t(Image)).Control;
  return c && c->Delay > 0 ? c->Delay : 1;
}

int TGif::GetImageDisposal(int Image) const {
  const auto& c = Images.at(std::size_t(Image)).Control;
  // The mask keeps the value within the four of TDisposalType, to which MakeGifFrames casts it: 4
  // becomes 0 and 7 becomes 3.
  return c ? (c->Disposal & 3) : 0;
}

int TGif::GetTransparentIndex(int Image) const {
  const auto& c = Images.at(std::size_t(Image)).Control;
  return c && c->TransparentFlag ? c->TransparentIndex : -1;
}

std::vector<std::uint8_t> TGif::Pixels(int Image) const {
  const TGifImageDescriptor& d = Images.at(std::size_t(Image));
  if (!d.rHasPixels) return {};
  std::vector<std::uint8_t> pixels(std::size_t(d.rWidth) * std::size_t(d.rHeight), 0);
  // An error was met when the GIF was read: the pixels before it stand.
  (void)DecodeGifLzw(d.rData, d.rLZWSize, d.rWidth, d.rHeight, d.rInterlaced, pixels);
  return pixels;
}

const TGifColorTable* TGif::GetColorTable(int Image) const {
  const int t = Images.at(std::size_t(Image)).rColorTable;
  // The pointer leads into ColorTables and holds only until that vector changes, as in the next
  // LoadFromBytes.
  return t >= 0 ? &ColorTables[std::size_t(t)] : nullptr;
}

}  // namespace norlo
