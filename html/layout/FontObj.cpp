#include "html/layout/FontObj.h"

#include <algorithm>

#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/styles/FontChoice.h"
#include "html/styles/Lengths.h"

namespace norlo {

TFontObj::TFontObj(TSection* ASection, const TMyFont& F, int Position)
    : Section(ASection), Pos(Position), TheFont(std::make_unique<TMyFont>(F)) {
  FontChanged();
}

TFontObj::~TFontObj() = default;

void TFontObj::ReplaceFont(const TMyFont& F) {
  TheFont->Assign(F);
  FontChanged();
}

void TFontObj::ConvertFont(const ThtFontInfo& FI) {
  TheFont->Name = FI.iName;
  TheFont->Height = FontHeightForPoints(FI.iSize);
  TheFont->Style = FI.iStyle;
  TheFont->Color = FI.iColor;
  TheFont->bgColor = FI.ibgColor;
  TheFont->Charset = FI.iCharSet;
  if (FI.iCharExtra.IsInt()) {
    TheFont->CharExtra = FI.iCharExtra.Int();
  } else if (FI.iCharExtra.IsString() && !FI.iCharExtra.Is(u"normal")) {
    const int em = std::max(0, TheFont->tmHeight);
    TheFont->CharExtra = ConvertLength(FI.iCharExtra.Str(), false, em, em, em / 2, 0);
  } else {
    TheFont->CharExtra = 0;
  }
  TheFont->Changed();
  FontChanged();
}

void TFontObj::FontChanged() {
  FFont.reset();
  if (Section) ++Section->FontGeneration;
  const platform::FontPtr& handle = TheFont->Handle();
  if (handle) {
    const platform::FontMetrics& m = handle->Metrics();
    TheFont->tmHeight = m.height;
    TheFont->tmDescent = m.descent;
    TheFont->tmExternalLeading = m.externalLeading;
    TheFont->tmMaxCharWidth = m.maxCharWidth;
    TheFont->tmAveCharWidth = m.aveCharWidth;
    TheFont->tmCharset = m.charset;
  }
  tmHeight = TheFont->tmHeight;
  tmMaxCharWidth = TheFont->tmMaxCharWidth + std::max(0, TheFont->CharExtra);
  FontHeight = TheFont->tmHeight + TheFont->tmExternalLeading;
  Descent = TheFont->tmDescent;
  Overhang = TheFont->Style.Italic ? TheFont->tmHeight / 10 : 0;
}

const CachedFont& TFontObj::Font() const {
  if (!FFont) {
    TSectionList* root = Section ? Section->FParentSectionList : nullptr;
    if (root)
      FFont = root->Fonts.Get(TheFont->Handle());
    else
      FFont = std::make_shared<const CachedFont>(TheFont->Handle());
  }
  return *FFont;
}

void TFontObj::ApplyLinkState() {
  if (!FIArray) return;
  const int state = (FHover ? 2 : 0) + (FVisited ? 1 : 0);
  ConvertFont(FIArray->Ar[static_cast<size_t>(state)]);
}

void TFontObj::SetVisited(bool Value) {
  if (Value == FVisited) return;
  FVisited = Value;
  ApplyLinkState();
}

void TFontObj::SetHover(bool Value) {
  if (Value == FHover) return;
  FHover = Value;
  ApplyLinkState();
}

void TFontObj::SetLinkHover(const std::vector<TFontObj*>& List, bool Value) {
  SetHover(Value);
  auto it = std::find(List.begin(), List.end(), this);
  if (it == List.end()) return;
  for (auto back = it; back != List.begin();) {
    --back;
    if ((*back)->UrlTarget.ID != UrlTarget.ID) break;
    (*back)->SetHover(Value);
  }
  for (auto fwd = it + 1; fwd != List.end() && (*fwd)->UrlTarget.ID == UrlTarget.ID; ++fwd)
    (*fwd)->SetHover(Value);
}

}  // namespace norlo
