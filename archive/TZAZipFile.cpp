#include "archive/TZAZipFile.h"

#include <algorithm>

#include "archive/MemberDataOverlap.h"
#include "archive/TZACenDir.h"
#include "archive/TZACore.h"
#include "archive/ZipMessageCatalogue.h"
#include "ziplib/format/ZipBytes.h"

namespace norlo::archive {

namespace {
// Letting the user interface breathe for every header would cost more than
// reading it; every this many headers is often enough to stay responsive.
constexpr uint32_t kKeepAliveEvery = 256;
}  // namespace

void TZAZipFile::ClearEntries() {
  fHashList.Clear();
  fEntries.clear();
}

int TZAZipFile::Open(TZACore& core, TZACenDir& view, bool useDirOnlyEntries) {
  fInfo = (fInfo & 0x80) | 0x40;
  fOpenRet = ReadEOC(FileName);
  if (fOpenRet < 0) return fOpenRet;
  fLastWriteTime = ModifiedTime();
  fInfo |= kInfoLoading;
  if (fOpenRet & zip::kEOCCommentFlag)
    core.ShowZipMessage(ZM_CommentError, core.ZipLoadStr(ZM_CommentError), false);
  if (fOpenRet & zip::kEOCOffsetFlag)
    core.ShowZipMessage(ZM_ZipStructureWarning, core.ZipLoadStr(ZM_ZipStructureWarning), false);
  const int read = ReadCentral(core, view, useDirOnlyEntries);
  fInfo &= ~kInfoLoading;
  if (read < 0) {
    ClearEntries();
    view.Begin();
    Close();
    fOpenRet = read;
    return read;
  }
  fInfo |= kInfoLoaded;
  return 0;
}

int TZAZipFile::ReadCentral(TZACore& core, TZACenDir& view, bool useDirOnlyEntries) {
  if (!(fInfo & kInfoLoading)) return -ZM_UnknownListError;
  ClearEntries();
  view.Begin();
  bool mismatch = false;
  const int64_t start = LocateCentral(mismatch);
  if (mismatch)
    core.ShowZipMessage(ZM_ZipStructureWarning, core.ZipLoadStr(ZM_ZipStructureWarning), false);
  if (start < 0) return static_cast<int>(start);

  TProgDetails& progress = core.ProgressDetails();
  progress.ItemName = core.ZipLoadStr(ZM_LoadingDirectory);
  progress.TotalCount = fTotalEntries;
  progress.ItemNumber = 0;
  core.Progress();

  // The declared count sizes nothing beyond what the rest of the file could
  // hold: every header takes at least 46 bytes.
  const int64_t room = std::max<int64_t>(0, Size() - start) / zip::kCentralSize;
  const int64_t plausible = std::min<int64_t>(fTotalEntries, room);
  fEntries.reserve(static_cast<size_t>(plausible));
  view.Reserve(static_cast<size_t>(plausible));
  fHashList.SetSize(fTotalEntries);  // the chain count is capped

  for (uint32_t i = 0; i < fTotalEntries; ++i) {
    auto rec = std::make_unique<zip::TZAIRec>(&fOptions);
    const int result = rec->Read(*this);
    if (result < 0) return result;
    if (result > 0) fZ64 = true;
    fEntries.push_back(std::move(rec));
    if ((i + 1) % kKeepAliveEvery == 0 || i + 1 == fTotalEntries) {
      progress.ItemNumber = i + 1;
      core.Progress();
      if (core.Cancel() != 0) return -ZM_UserCanceled;
    }
  }
  // Indexed and listed once all are read: a duplicate name stays listed but
  // is not indexed.
  std::vector<bool> duplicates;
  fHashList.AddAll(fEntries, &duplicates);
  const std::vector<bool> sharing = FindMembersSharingData(fEntries);
  for (size_t i = 0; i < fEntries.size(); ++i)
    view.Add(*fEntries[i], useDirOnlyEntries,
             {.sharesData = sharing[i], .duplicateName = duplicates[i]});
  view.End();
  return 0;
}

}  // namespace norlo::archive
