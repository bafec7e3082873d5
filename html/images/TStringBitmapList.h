#pragma once
// The picture cache of a viewer: decoded pictures by name, shared by every
// document the viewer shows while they are in use or recently used.
//
// Keys are the names upper-cased and stripped of surrounding blanks, so a
// name written twice in different case is decoded once. Each entry counts its
// holders (UsageCount) and the documents begun since it was last fetched
// (AccessCount); BumpAndCheck, run as each document begins, frees pictures
// nobody holds that have not been fetched for more than MaxCache documents.

#include <map>
#include <string>

#include "html/images/TPictureRef.h"

namespace norlo {

struct TBitmapItem {
  TPictureRef MImage;
  int AccessCount = 0;
  int UsageCount = 0;
  Transparency Transp = NotTransp;
};

class TStringBitmapList {
 public:
  static constexpr int kDefaultMaxCache = 4;

  static std::u16string KeyOf(std::u16string_view Name);

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Contains(std::u16string_view Name) const { return Find(Name) != nullptr; }
  const TBitmapItem* Find(std::u16string_view Name) const;

  // Adds (or replaces) the picture under the name's key with one holder.
  void AddObject(std::u16string_view Name, TPictureRef Picture);
  // Puts another picture in an existing entry, keeping its counts.
  void SetPicture(std::u16string_view Name, TPictureRef Picture);
  // The picture of the name, counting a new holder; empty when absent.
  TPictureRef GetImage(std::u16string_view Name);
  // A holder more or less; names not in the cache are ignored.
  void IncUsage(std::u16string_view Name);
  void DecUsage(std::u16string_view Name);
  // Forgets the holders of an entry (a picture delivered before anyone shows it).
  void ResetUsage(std::u16string_view Name);

  // A document begins: every entry ages by one; unheld entries older than
  // MaxCache documents go.
  void BumpAndCheck();
  // Frees every entry nobody holds.
  void PurgeCache();
  // Frees the name's entry when nobody holds it.
  void ForgetUnheld(std::u16string_view Name);
  // Frees unheld entries older than N documents, then keeps N as MaxCache.
  void SetCacheCount(int N);
  int MaxCache() const { return FMaxCache; }
  void Clear() { FItems.clear(); }

 private:
  TBitmapItem* FindMutable(std::u16string_view Name);

  std::map<std::u16string, TBitmapItem> FItems;
  int FMaxCache = kDefaultMaxCache;
};

}  // namespace norlo
