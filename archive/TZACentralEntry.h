// An item of the directory view: answers every question from the archive
// entry it stands for.
#pragma once

#include "ziplib/format/TZAIRec.h"

namespace norlo::archive {

// What the directory found an entry to repeat of the entries before it.
struct TZAEntryRepeats {
  // Its local header lies in another member's header or data (see
  // FindMembersSharingData): reading it reads data already read.
  bool sharesData = false;
  // Its name equals an earlier entry's: a lookup by name finds that one.
  bool duplicateName = false;
};

class TZACentralEntry final : public zip::TZADirEntry {
 public:
  explicit TZACentralEntry(const zip::TZAIRec& rec, TZAEntryRepeats repeats = {})
      : fRec(&rec), fRepeats(repeats) {}

  const zip::TZAIRec& Rec() const { return *fRec; }
  // True when reading this entry by its name gives nothing that reading the
  // entries before it did not: its data or its name is another's.
  bool Repeats() const { return SharesData() || DuplicateName(); }
  bool SharesData() const { return fRepeats.sharesData; }
  bool DuplicateName() const { return fRepeats.duplicateName; }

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
  const zip::TZAIRec* fRec;
  TZAEntryRepeats fRepeats;
};

}  // namespace norlo::archive
