/*
 * Loads an archive's directory into a fresh archive object and the directory view, keeps the
 * archive comment, and raises the directory-update event after a failure as well as after a
 * success.
 */
#include "archive/TZAWAux.h"

#include "archive/TCustomZipArchive19.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"

namespace norlo::archive {

TZAWAux::TZAWAux(TCustomZipArchive19& owner) : TZACore(owner) {}

TZAWAux::~TZAWAux() = default;

void TZAWAux::LoadZip(const std::u16string& fileName) {
  ClearError();
  fCenDir.Begin();
  fNameOptions.encoding = fEncoding;
  fNameOptions.codePage = fCodePage;
  fZipFile = std::make_unique<TZAZipFile>(fNameOptions);
  fZipFile->FileName = platform::EncodeUtf8(fileName);
  const int result = fZipFile->Open(*this, fCenDir, fOwner.UseDirOnlyEntries);
  if (result >= 0) {
    fZipFile->Close();
    fZipComment = fZipFile->FZipComment;
  } else if (result == -ZM_InputMissing) {
    ShowZipMessage(ZM_InputMissing, ZipLoadStr(ZM_InputMissing), false);
  } else {
    // Open returns negated message numbers, so -result gives back the catalogue number of the text
    // to show.
    ShowZipMessage(-result, ZipLoadStr(-result), true);
  }
  if (fOwner.Events.OnDirUpdate) fOwner.Events.OnDirUpdate(fOwner);
}

}  // namespace norlo::archive
