/*
 * Keeps pictures in a map under normalised names, with a holder count and an age for each entry.
 * Adding or fetching a picture counts a holder, which the caller gives back through DecUsage.
 * Dropping the last holder frees nothing by itself: an entry stays until one of the sweeps or
 * ForgetUnheld finds it unheld.
 */
#include "html/images/TStringBitmapList.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace norlo {

namespace {

bool IsBlank(char16_t c) {
  return c <= u' ';
}

}  // namespace

std::u16string TStringBitmapList::KeyOf(std::u16string_view Name) {
  std::u16string key = platform::AsciiUpperCase(Name);
  const auto first = std::find_if_not(key.begin(), key.end(), IsBlank);
  // base() turns the reverse position into one past the last non-blank. In an all-blank name first
  // is the end and last the beginning, so the key is empty.
  const auto last = std::find_if_not(key.rbegin(), key.rend(), IsBlank).base();
  return first < last ? std::u16string(first, last) : std::u16string();
}

const TBitmapItem* TStringBitmapList::Find(std::u16string_view Name) const {
  const auto it = FItems.find(KeyOf(Name));
  return it == FItems.end() ? nullptr : &it->second;
}

TBitmapItem* TStringBitmapList::FindMutable(std::u16string_view Name) {
  const auto it = FItems.find(KeyOf(Name));
  return it == FItems.end() ? nullptr : &it->second;
}

void TStringBitmapList::AddObject(std::u16string_view Name, TPictureRef Picture) {
  TBitmapItem item;
  item.Transp = Picture.Transp;
  item.MImage = std::move(Picture);
  item.UsageCount = 1;
  // Replacing an entry discards its earlier holders and age, unlike SetPicture.
  FItems[KeyOf(Name)] = std::move(item);
}

void TStringBitmapList::SetPicture(std::u16string_view Name, TPictureRef Picture) {
  if (TBitmapItem* item = FindMutable(Name)) {
    item->Transp = Picture.Transp;
    item->MImage = std::move(Picture);
  }
}

TPictureRef TStringBitmapList::GetImage(std::u16string_view Name) {
  TBitmapItem* item = FindMutable(Name);
  if (!item) return {};
  // A fetch makes the entry young again; IncUsage leaves its age alone.
  item->AccessCount = 0;
  ++item->UsageCount;
  return item->MImage;
}

void TStringBitmapList::IncUsage(std::u16string_view Name) {
  if (TBitmapItem* item = FindMutable(Name)) ++item->UsageCount;
}

void TStringBitmapList::DecUsage(std::u16string_view Name) {
  if (TBitmapItem* item = FindMutable(Name)) --item->UsageCount;
}

void TStringBitmapList::ResetUsage(std::u16string_view Name) {
  if (TBitmapItem* item = FindMutable(Name)) item->UsageCount = 0;
}

void TStringBitmapList::BumpAndCheck() {
  // Ageing comes before the check: with FMaxCache 4, an unheld entry survives four calls after its
  // last fetch and goes on the fifth.
  for (auto& [key, item] : FItems) ++item.AccessCount;
  std::erase_if(FItems, [this](const auto& entry) {
    return entry.second.AccessCount > FMaxCache && entry.second.UsageCount < 1;
  });
}

void TStringBitmapList::PurgeCache() {
  std::erase_if(FItems, [](const auto& entry) { return entry.second.UsageCount < 1; });
}

void TStringBitmapList::ForgetUnheld(std::u16string_view Name) {
  const auto it = FItems.find(KeyOf(Name));
  if (it != FItems.end() && it->second.UsageCount < 1) FItems.erase(it);
}

void TStringBitmapList::SetCacheCount(int N) {
  // Nothing ages here, so even with N = 0 an unheld entry fetched since the last BumpAndCheck
  // stays.
  std::erase_if(FItems, [N](const auto& entry) {
    return entry.second.AccessCount > N && entry.second.UsageCount <= 0;
  });
  FMaxCache = N;
}

}  // namespace norlo
