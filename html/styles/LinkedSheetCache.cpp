/*
 * Keeps recorded sheets in a list ordered by last use, with FBytes as the running sum of the
 * entries' costs. Find moves a hit to the front, and Keep drops entries from the back until the
 * new one fits. Keep does not look for an equal entry, so it belongs after a Find that returned
 * nullptr.
 */
#include "html/styles/LinkedSheetCache.h"

#include <utility>

namespace norlo {

std::int64_t LinkedSheetCache::Entry::Cost() const {
  return Sheet->Bytes() + static_cast<std::int64_t>(
                              Bytes.size() + (Name.size() + BasePath.size()) * 2 + sizeof(Entry));
}

std::shared_ptr<const RecordedSheet> LinkedSheetCache::Find(const std::u16string& Name,
                                                            const std::u16string& BasePath,
                                                            std::string_view Bytes,
                                                            const ReadingSettings& Settings) {
  for (auto It = FEntries.begin(); It != FEntries.end(); ++It) {
    // The sizes are compared early and the bytes last, so the long comparison runs only when all
    // else agrees.
    if (It->Name != Name || It->Bytes.size() != Bytes.size() || It->BasePath != BasePath ||
        !(It->Sheet->Settings() == Settings) || It->Bytes != Bytes)
      continue;
    FEntries.splice(FEntries.begin(), FEntries, It);
    return FEntries.front().Sheet;
  }
  return nullptr;
}

void LinkedSheetCache::Keep(const std::u16string& Name, const std::u16string& BasePath,
                            std::string_view Bytes, std::shared_ptr<const RecordedSheet> Sheet) {
  if (!Sheet) return;
  Entry E{Name, BasePath, std::string(Bytes), std::move(Sheet)};
  const std::int64_t Cost = E.Cost();
  // Without this, a sheet too large for the cache would empty the whole list below.
  if (Cost > MaxBytes) return;
  while (!FEntries.empty() && (FEntries.size() >= MaxSheets || FBytes + Cost > MaxBytes)) {
    FBytes -= FEntries.back().Cost();
    FEntries.pop_back();
  }
  FEntries.push_front(std::move(E));
  FBytes += Cost;
}

void LinkedSheetCache::Clear() {
  FEntries.clear();
  FBytes = 0;
}

}  // namespace norlo
