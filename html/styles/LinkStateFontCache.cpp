/*
 * Keeps a short list of link styles with their state fonts, oldest first. Remember copies the same
 * fields of the link that Matches compares, so a field added to one must be added to the other, or
 * links that differ would share fonts.
 */
#include "html/styles/LinkStateFontCache.h"

#include "html/styles/TProperties.h"

namespace norlo {

bool LinkStateFontCache::LinkStyle::Matches(const TProperties& Link) const {
  return FontBG == Link.FontBG && CharSet == Link.CharSet && CodePage == Link.CodePage &&
         EmSize == Link.EmSize && ExSize == Link.ExSize && Originals == Link.Originals &&
         Props == Link.Props && Tag == Link.PropTag && Class == Link.PropClass &&
         ID == Link.PropID && DefFontname == Link.DefFontname && Customs == Link.Extras.Customs();
}

// The pointer leads into FEntries, so it must not be used after the next Remember or Clear.
const LinkStateFontCache::StateFonts* LinkStateFontCache::Find(const TProperties& Link) const {
  for (auto It = FEntries.rbegin(); It != FEntries.rend(); ++It)
    if (It->Style.Matches(Link)) return &It->Fonts;
  return nullptr;
}

void LinkStateFontCache::Remember(const TProperties& Link, const StateFonts& Fonts) {
  // A hit in Find does not move its entry, so the one dropped here is the earliest remembered,
  // even if it was just used.
  if (FEntries.size() >= kMaxEntries) FEntries.erase(FEntries.begin());
  Entry& E = FEntries.emplace_back();
  E.Style.Props = Link.Props;
  E.Style.Originals = Link.Originals;
  E.Style.Customs = Link.Extras.Customs();
  E.Style.Tag = Link.PropTag;
  E.Style.Class = Link.PropClass;
  E.Style.ID = Link.PropID;
  E.Style.DefFontname = Link.DefFontname;
  E.Style.FontBG = Link.FontBG;
  E.Style.CharSet = Link.CharSet;
  E.Style.CodePage = Link.CodePage;
  E.Style.EmSize = Link.EmSize;
  E.Style.ExSize = Link.ExSize;
  E.Fonts = Fonts;
}

}  // namespace norlo
