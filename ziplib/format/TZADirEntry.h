// Read access to one archive entry. The directory view's items and the
// records read from the central directory answer the same questions.
#pragma once

#include <cstdint>
#include <string>

namespace norlo::zip {

// How entry names (and comments) are decoded.
enum TZAEncodingOpts { zeoAuto = 0, zeoNone, zeoOEM, zeoUTF8, zeoUPath };

// Status bits of an entry.
inline constexpr uint32_t kStatusDirOnly = 16;     // name ends with "/"
inline constexpr uint32_t kStatusReading = 32;     // header being read
inline constexpr uint32_t kStatusHashValid = 256;  // hash cached
inline constexpr int kStatusEncodingShift = 16;    // bits 16-18: cached encoding + 1
inline constexpr uint32_t kStatusEncodingMask = 7u << kStatusEncodingShift;

class TZADirEntry {
 public:
  virtual ~TZADirEntry() = default;

  virtual uint64_t GetCompressedSize() const = 0;
  virtual uint16_t GetCompressionMethod() const = 0;
  virtual uint32_t GetCRC32() const = 0;
  virtual uint32_t GetDateTime() const = 0;
  virtual TZAEncodingOpts GetEncoded() const = 0;
  virtual bool GetEncrypted() const = 0;
  virtual uint32_t GetExtFileAttrib() const = 0;
  // The data of the extra block with `tag`; empty when there is none.
  virtual std::string GetExtraData(uint16_t tag) const = 0;
  virtual const std::string& GetExtraField() const = 0;
  virtual uint16_t GetExtraFieldLength() const = 0;
  virtual std::u16string GetFileComment() const = 0;
  virtual uint16_t GetFileCommentLen() const = 0;
  virtual const std::u16string& GetFileName() const = 0;
  virtual uint16_t GetFileNameLength() const = 0;
  virtual uint16_t GetFlag() const = 0;
  virtual const std::string& GetHeaderName() const = 0;
  virtual uint16_t GetIntFileAttrib() const = 0;
  virtual uint64_t GetRelOffLocalHdr() const = 0;
  virtual uint32_t GetStartOnDisk() const = 0;
  virtual uint32_t GetStatusBits() const = 0;
  virtual uint64_t GetUncompressedSize() const = 0;
  virtual uint16_t GetVersionMadeBy() const = 0;
  virtual uint16_t GetVersionNeeded() const = 0;
};

}  // namespace norlo::zip
