#pragma once
// One font run of a text section: the characters from Pos up to the next
// run's Pos share a font and, for a link, the link's target and its four
// state fonts (normal, visited, hover, visited and hover).

#include <memory>
#include <string>
#include <vector>

#include "html/core/TUrlTarget.h"
#include "html/layout/CachedFont.h"
#include "html/styles/StyleEnums.h"
#include "html/styles/TFontInfoArray.h"
#include "html/styles/TMyFont.h"
#include "platform/TextMeasure.h"

namespace norlo {

class TSection;
class TSectionList;

class TFontObj {
 public:
  // F is a measured font, as TProperties::GetFont makes them.
  TFontObj(TSection* ASection, SharedFont F, int Position);
  ~TFontObj();

  TUrlTarget UrlTarget;  // empty URL when the run is not a link
  TSection* Section = nullptr;
  int Listed = 0;  // how many times the document's link list holds the run
  bool FVisited = false;
  bool FHover = false;
  std::u16string Title;
  int FYValue = 0;
  bool Active = false;  // the link has the keyboard focus
  int Pos = 0;
  SharedFont TheFont;  // shared with the style it came from until a link state changes it
  std::shared_ptr<const TFontInfoArray> FIArray;  // nullptr for runs that are not links
  int FontHeight = 0;                             // character cell height plus external leading
  int tmHeight = 0;
  int tmMaxCharWidth = 0;
  int Overhang = 0;
  int Descent = 0;
  AlignmentType SScript = ANone;  // ASub, ASuper or ANone

  bool IsLink() const { return !UrlTarget.URL.empty(); }

  void ReplaceFont(SharedFont F);
  // Applies a font description (a link state) to the run's font.
  void ConvertFont(const ThtFontInfo& FI);
  // Takes the run's values from its (measured) font after it changed.
  void FontChanged();
  int GetOverhang() const { return Overhang; }
  int GetHeight(int& Desc) const {
    Desc = Descent;
    return FontHeight;
  }
  void SetVisited(bool Value);
  void SetHover(bool Value);
  // Lights up (or down) every run of the same link around this one in List.
  void SetLinkHover(const std::vector<TFontObj*>& List, bool Value);

  // The font to measure and paint with (advances kept in a table).
  const CachedFont& Font() const;
  // The platform font itself, for the canvas: a backend paints the fonts it made
  // through its own glyph path, which it cannot see through the table's wrapper.
  const platform::FontPtr& FontHandle() const { return Font().Inner(); }
  platform::TextSpacing Spacing() const {
    platform::TextSpacing s;
    s.charExtra = TheFont ? TheFont->CharExtra : 0;
    return s;
  }

 private:
  void ApplyLinkState();
  mutable std::shared_ptr<const CachedFont> FFont;
};

}  // namespace norlo
