#include "html/layout/FontObj.h"

#include <algorithm>

#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/styles/FontChoice.h"
#include "html/styles/Lengths.h"

namespace norlo {

TFontObj::TFontObj(TSection* ASection, SharedFont F, int Position)
    : Section(ASection), Pos(Position), TheFont(std::move(F)) {
  FontChanged();
}

TFontObj::~TFontObj() = default;

void TFontObj::ReplaceFont(SharedFont F) {
  TheFont = std::move(F);
  FontChanged();
}

void TFontObj::ConvertFont(const ThtFontInfo& FI) {
  auto F = std::make_shared<TMyFont>(*TheFont);
  F->Name = FI.iName;
  F->Height = FontHeightForPoints(FI.iSize);
  F->Style = FI.iStyle;
  F->Color = FI.iColor;
  F->bgColor = FI.ibgColor;
  F->Charset = FI.iCharSet;
  if (FI.iCharExtra.IsInt()) {
    F->CharExtra = FI.iCharExtra.Int();
  } else if (FI.iCharExtra.IsString() && !FI.iCharExtra.Is(u"normal")) {
    const int em = std::max(0, F->tmHeight);
    F->CharExtra = ConvertLength(FI.iCharExtra.Str(), false, em, em, em / 2, 0);
  } else {
    F->CharExtra = 0;
  }
  F->Measure();
  TheFont = std::move(F);
  FontChanged();
}

void TFontObj::FontChanged() {
  FFont.reset();
  if (Section) ++Section->FontGeneration;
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
