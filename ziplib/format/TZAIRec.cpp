/*
 * Loads one central directory header and answers questions about its entry. Read takes the fixed
 * part, then name, extra field and comment, and finally lets ApplyZip64 fill in values too large
 * for their header fields. Text stays as raw bytes until asked for, when Decode picks a conversion
 * from the owner's options or from what the header reveals. Encoding, file name and hash are
 * cached in mutable members until the next Read.
 */
#include "ziplib/format/TZAIRec.h"

#include <span>

#include "ziplib/format/Crc32.h"
#include "ziplib/format/ZipBytes.h"
#include "ziplib/format/ZipNameMatch.h"
#include "ziplib/format/ZipText.h"

namespace norlo::zip {

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

bool NeedsConversion(const std::string& raw) {
  for (const char c : raw) {
    const auto b = static_cast<uint8_t>(c);
    if (b > 126 || b < 31) return true;
  }
  return false;
}

// The UTF-8 text of a Unicode path or comment block that belongs to `raw`:
// version 1, the CRC-32 of the raw bytes, then at least one byte of valid UTF-8.
std::optional<std::u16string> UnicodeBlockText(const std::string& extra, uint16_t tag,
                                               const std::string& raw) {
  const auto block = FindExtraBlock(Bytes(extra), tag);
  if (!block || block->size() < 6 || (*block)[0] != 1) return std::nullopt;
  // The CRC ties the block to the stored text; a block left behind after a tool changed the name
  // no longer matches and is ignored.
  if (GetU32(block->data() + 1) != Crc32(Bytes(raw))) return std::nullopt;
  const auto text = block->subspan(5);
  return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

}  // namespace

int TZAIRec::Read(TZAWorkFile& file) {
  // Assigning rather than setting the bit also drops the cached encoding and hash, so a record can
  // be read again. When the header, name, extra field or comment falls short, the bit stays set.
  fStatusBits = kStatusReading;
  fNameDecoded = false;
  fHeaderPosition = file.Position();
  uint8_t h[kCentralSize];
  if (file.Read(h, kCentralSize) != kCentralSize) return -11013;
  if (GetU32(h) != kCentralSig) return -11015;
  FVersionMadeBy = GetU16(h + 4);
  fVersionNeeded = GetU16(h + 6);
  fFlag = GetU16(h + 8);
  fComprMethod = GetU16(h + 10);
  fModifDateTime = GetU32(h + 12);
  fCRC32 = GetU32(h + 16);
  fComprSize = GetU32(h + 20);
  fUnComprSize = GetU32(h + 24);
  fFileNameLen = GetU16(h + 28);
  const uint16_t extraLen = GetU16(h + 30);
  fFileComLen = GetU16(h + 32);
  fDiskStart = GetU16(h + 34);
  fIntFileAtt = GetU16(h + 36);
  fExtFileAtt = GetU32(h + 38);
  fRelOffLocal = GetU32(h + 42);

  // Name, extra field and comment follow one another; each is read into
  // its own field, and how far the bytes reach tells the error.
  fHeaderName.resize(fFileNameLen);
  FExtraField.resize(extraLen);
  fHeaderComment.resize(fFileComLen);
  // Zero lengths pass these checks, as reading zero bytes returns zero.
  if (file.Read(fHeaderName.data(), fFileNameLen) != fFileNameLen) return -11017;
  if (file.Read(FExtraField.data(), extraLen) != extraLen) return -10201;
  if (file.Read(fHeaderComment.data(), fFileComLen) != fFileComLen) return -11022;
  fStatusBits &= ~kStatusReading;
  if (!fHeaderName.empty() && fHeaderName.back() == '/') fStatusBits |= kStatusDirOnly;
  return ApplyZip64();
}

int TZAIRec::ApplyZip64() {
  if ((fVersionNeeded & 0xFF) < 45) return 0;
  const auto block = FindExtraBlock(Bytes(FExtraField), kZip64ExtraTag);
  if (!block) return 0;
  size_t pos = 0;
  auto take = [&](size_t width, auto& field) {
    if (block->size() - pos < width) return false;
    field = width == 8 ? GetU64(block->data() + pos) : GetU32(block->data() + pos);
    pos += width;
    return true;
  };
  // The block holds values only for all-ones fields, packed in this fixed order. If just the
  // compressed size and the offset are all ones, bytes 0-7 are the size and 8-15 the offset; a
  // block that ends too soon gives -11052.
  if (fUnComprSize == 0xFFFFFFFFu && !take(8, fUnComprSize)) return -11052;
  if (fComprSize == 0xFFFFFFFFu && !take(8, fComprSize)) return -11052;
  if (fRelOffLocal == 0xFFFFFFFFu && !take(8, fRelOffLocal)) return -11052;
  if (fDiskStart == 0xFFFF && !take(4, fDiskStart)) return -11052;
  return 1;
}

TZAEncodingOpts TZAIRec::OwnEncoding() const {
  // The value is stored plus one so that zero means not yet determined: zeoUTF8, 3, is kept as 4.
  const uint32_t cached = (fStatusBits & kStatusEncodingMask) >> kStatusEncodingShift;
  if (cached != 0) return static_cast<TZAEncodingOpts>(cached - 1);
  TZAEncodingOpts found;
  const uint8_t host = static_cast<uint8_t>(FVersionMadeBy >> 8);
  // The flag bit wins over Unicode blocks, and these over the host byte. A version-made-by of
  // 0x0314 has host 3 and gives zeoNone, while 0x0B32 is singled out and gives zeoOEM.
  if (fFlag & 0x800) {
    found = zeoUTF8;
  } else if (UnicodeBlockText(FExtraField, kUnicodePathTag, fHeaderName) ||
             UnicodeBlockText(FExtraField, kUnicodeCommentTag, fHeaderComment)) {
    found = zeoUPath;
  } else if (host != 0 && host != 6 && FVersionMadeBy != 0x0B32) {
    found = zeoNone;
  } else {
    found = zeoOEM;
  }
  fStatusBits = (fStatusBits & ~kStatusEncodingMask) |
                (static_cast<uint32_t>(found + 1) << kStatusEncodingShift);
  return found;
}

TZAEncodingOpts TZAIRec::GetEncoded() const {
  if (options_ && options_->encoding != zeoAuto) return options_->encoding;
  return OwnEncoding();
}

std::u16string TZAIRec::Decode(const std::string& raw, uint16_t unicodeTag) const {
  const TZAEncodingOpts encoding = GetEncoded();
  std::optional<std::u16string> text;
  const bool plain = !NeedsConversion(raw);
  // The block is looked up even for plain bytes, since its text may differ from them. An entry can
  // be zeoUPath because of its other text alone; then the lookup yields nothing and the fallbacks
  // below apply.
  if (encoding == zeoUPath || !plain) {
    switch (encoding) {
      case zeoNone: text = FromCodePage(raw, options_ ? options_->codePage : 0); break;
      case zeoOEM: text = FromCodePage(raw, kOemCodePage); break;
      case zeoUTF8: text = Utf8ToUtf16(raw); break;
      case zeoUPath: text = UnicodeBlockText(FExtraField, unicodeTag, raw); break;
      case zeoAuto: break;
    }
  }
  if (text) return *text;
  // Plain printable ASCII reads the same in the ANSI page: widened as it is,
  // which is most names and spares the page table.
  if (plain) return std::u16string(raw.begin(), raw.end());
  return FromCodePage(raw, kAnsiCodePage).value_or(std::u16string());
}

const std::u16string& TZAIRec::GetFileName() const {
  // Once decoded, the name no longer follows changes to the options until Read runs again; the
  // comment is decoded on each call.
  if (!fNameDecoded) {
    fFileName = Decode(fHeaderName, kUnicodePathTag);
    for (char16_t& c : fFileName)
      if (c == u'/') c = u'\\';
    fNameDecoded = true;
  }
  return fFileName;
}

std::u16string TZAIRec::GetFileComment() const {
  return Decode(fHeaderComment, kUnicodeCommentTag);
}

std::string TZAIRec::GetExtraData(uint16_t tag) const {
  const auto block = FindExtraBlock(Bytes(FExtraField), tag);
  // A block that exists but has no data also comes back as an empty string.
  if (!block) return {};
  return std::string(reinterpret_cast<const char*>(block->data()), block->size());
}

uint32_t TZAIRec::GetHash() const {
  if (!(fStatusBits & kStatusHashValid)) {
    FHash = NameHash(GetFileName());
    fStatusBits |= kStatusHashValid;
  }
  return FHash;
}

}  // namespace norlo::zip
