// An item of the directory view: answers every question from the archive
// entry it stands for.
#pragma once

#include "ziplib/format/TZAIRec.h"

namespace norlo::archive {

// Holds no entry data of its own: each getter forwards to the entry at the moment of the call, so
// an answer cannot go stale against the archive. Copying an item copies one pointer, which keeps
// the vector in TZACenDir cheap to grow, and both copies then answer for the same entry.
class TZACentralEntry final : public zip::TZADirEntry {
 public:
  // Keeps only the address of the entry, so the entry must outlive this item and must not move in
  // memory, for instance through growth of a vector that holds it by value.
  explicit TZACentralEntry(const zip::TZAIRec& rec) : fRec(&rec) {}

  const zip::TZAIRec& Rec() const { return *fRec; }

  uint64_t GetCompressedSize() const override { return fRec->GetCompressedSize(); }
  uint16_t GetCompressionMethod() const override { return fRec->GetCompressionMethod(); }
  uint32_t GetCRC32() const override { return fRec->GetCRC32(); }
  uint32_t GetDateTime() const override { return fRec->GetDateTime(); }
  zip::TZAEncodingOpts GetEncoded() const override { return fRec->GetEncoded(); }
  bool GetEncrypted() const override { return fRec->GetEncrypted(); }
  uint32_t GetExtFileAttrib() const override { return fRec->GetExtFileAttrib(); }
  std::string GetExtraData(uint16_t tag) const override { return fRec->GetExtraData(tag); }
  const std::string& GetExtraField() const override { return fRec->GetExtraField(); }
  uint16_t GetExtraFieldLength() const override { return fRec->GetExtraFieldLength(); }
  std::u16string GetFileComment() const override { return fRec->GetFileComment(); }
  uint16_t GetFileCommentLen() const override { return fRec->GetFileCommentLen(); }
  const std::u16string& GetFileName() const override { return fRec->GetFileName(); }
  uint16_t GetFileNameLength() const override { return fRec->GetFileNameLength(); }
  uint16_t GetFlag() const override { return fRec->GetFlag(); }
  const std::string& GetHeaderName() const override { return fRec->GetHeaderName(); }
  uint16_t GetIntFileAttrib() const override { return fRec->GetIntFileAttrib(); }
  uint64_t GetRelOffLocalHdr() const override { return fRec->GetRelOffLocalHdr(); }
  uint32_t GetStartOnDisk() const override { return fRec->GetStartOnDisk(); }
  uint32_t GetStatusBits() const override { return fRec->GetStatusBits(); }
  uint64_t GetUncompressedSize() const override { return fRec->GetUncompressedSize(); }
  uint16_t GetVersionMadeBy() const override { return fRec->GetVersionMadeBy(); }
  uint16_t GetVersionNeeded() const override { return fRec->GetVersionNeeded(); }

 private:
  // Not owned. A pointer rather than a reference keeps items assignable.
  const zip::TZAIRec* fRec;
};

}  // namespace norlo::archive
