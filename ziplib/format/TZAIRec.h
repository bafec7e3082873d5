// One central directory header, read from the archive and kept in memory.
// The decoded name and its hash are worked out on first use and cached.
#pragma once

#include <cstdint>
#include <string>

#include "ziplib/format/TZADirEntry.h"
#include "ziplib/format/TZAWorkFile.h"

namespace norlo::zip {

// Decoding settings of the component that owns the entries.
struct TZANameOptions {
  TZAEncodingOpts encoding = zeoAuto;
  int codePage = 0;  // for zeoNone: 0 the ANSI page, 437 OEM, 65001 UTF-8
};

class TZAIRec final : public TZADirEntry {
 public:
  explicit TZAIRec(const TZANameOptions* options) : options_(options) {}

  // Reads one header at the file's position: 0, 1 (ZIP64 values used) or a
  // negated message number (11013 short, 11015 signature, 11017 name,
  // 10201 extra field, 11022 comment, 11052 ZIP64 field).
  int Read(TZAWorkFile& file);

  // ELF hash over the UTF-16 code units of the decoded name.
  uint32_t GetHash() const;

  uint64_t GetCompressedSize() const override { return fComprSize; }
  uint16_t GetCompressionMethod() const override { return fComprMethod; }
  uint32_t GetCRC32() const override { return fCRC32; }
  uint32_t GetDateTime() const override { return fModifDateTime; }
  TZAEncodingOpts GetEncoded() const override;
  bool GetEncrypted() const override { return (fFlag & 1) != 0; }
  uint32_t GetExtFileAttrib() const override { return fExtFileAtt; }
  std::string GetExtraData(uint16_t tag) const override;
  const std::string& GetExtraField() const override { return FExtraField; }
  uint16_t GetExtraFieldLength() const override {
    return static_cast<uint16_t>(FExtraField.size());
  }
  std::u16string GetFileComment() const override;
  uint16_t GetFileCommentLen() const override { return fFileComLen; }
  const std::u16string& GetFileName() const override;
  uint16_t GetFileNameLength() const override { return fFileNameLen; }
  uint16_t GetFlag() const override { return fFlag; }
  const std::string& GetHeaderName() const override { return fHeaderName; }
  uint16_t GetIntFileAttrib() const override { return fIntFileAtt; }
  uint64_t GetRelOffLocalHdr() const override { return fRelOffLocal; }
  uint32_t GetStartOnDisk() const override { return fDiskStart; }
  uint32_t GetStatusBits() const override { return fStatusBits; }
  uint64_t GetUncompressedSize() const override { return fUnComprSize; }
  uint16_t GetVersionMadeBy() const override { return FVersionMadeBy; }
  uint16_t GetVersionNeeded() const override { return fVersionNeeded; }

  bool IsDirOnly() const { return (fStatusBits & kStatusDirOnly) != 0; }
  // Where in the file this header was read, or -1.
  int64_t HeaderPosition() const { return fHeaderPosition; }

  uint16_t FVersionMadeBy = 0;
  uint16_t fVersionNeeded = 0;
  uint16_t fFlag = 0;
  uint16_t fComprMethod = 0;
  uint32_t fModifDateTime = 0;
  uint32_t fCRC32 = 0;
  uint64_t fComprSize = 0;
  uint64_t fUnComprSize = 0;
  uint16_t fFileNameLen = 0;
  std::string FExtraField;
  uint16_t fFileComLen = 0;
  std::string fHeaderComment;
  uint32_t fDiskStart = 0;
  uint16_t fIntFileAtt = 0;
  uint32_t fExtFileAtt = 0;
  uint64_t fRelOffLocal = 0;
  std::string fHeaderName;
  // The name as read. Entries are never renamed here, so it is the current
  // name, kept once.
  const std::string& OrigHeaderName() const { return fHeaderName; }

 private:
  int ApplyZip64();
  TZAEncodingOpts OwnEncoding() const;
  std::u16string Decode(const std::string& raw, uint16_t unicodeTag) const;

  const TZANameOptions* options_;
  int64_t fHeaderPosition = -1;
  mutable uint32_t fStatusBits = 0;
  mutable std::u16string fFileName;
  mutable bool fNameDecoded = false;
  mutable uint32_t FHash = 0;
};

}  // namespace norlo::zip
