/*
 * Keeps a text run's font and metrics in step with the state of its link. A change of hover or
 * visited selects one of four font descriptions, ConvertFont makes a measured font from it, and
 * FontChanged copies the metrics and drops the cached platform font. Font fetches that again when
 * it is next needed.
 */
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
  const int height = FontHeightForPoints(FI.iSize);
  int charExtra = 0;
  if (FI.iCharExtra.IsInt()) {
    charExtra = FI.iCharExtra.Int();
  } else if (FI.iCharExtra.IsString() && !FI.iCharExtra.Is(u"normal")) {
    const int em = std::max(0, TheFont->tmHeight);
    charExtra = ConvertLength(FI.iCharExtra.Str(), false, em, em, em / 2, 0);
  }
  // A link's normal state is mostly the font its run has already: that one
  // is kept, with the platform font and the advances learnt for it.
  const TMyFont& now = *TheFont;
  if (now.Name == FI.iName && now.Height == height && now.Style == FI.iStyle &&
      now.Color == FI.iColor && now.bgColor == FI.ibgColor && now.Charset == FI.iCharSet &&
      now.CharExtra == charExtra) {
    FontChanged();
    return;
  }
  // The font may be shared with a style or other runs, so a copy is changed and measured before it
  // replaces the old one.
  auto F = std::make_shared<TMyFont>(now);
  F->Name = FI.iName;
  F->Height = height;
  F->Style = FI.iStyle;
  F->Color = FI.iColor;
  F->bgColor = FI.ibgColor;
  F->Charset = FI.iCharSet;
  F->CharExtra = charExtra;
  F->Measure();
  TheFont = std::move(F);
  FontChanged();
}

void TFontObj::FontChanged() {
  FFont.reset();
  if (Section) ++Section->FontGeneration;
  tmHeight = TheFont->tmHeight;
  // Negative spacing does not reduce the widest character.
  tmMaxCharWidth = TheFont->tmMaxCharWidth + std::max(0, TheFont->CharExtra);
  FontHeight = TheFont->tmHeight + TheFont->tmExternalLeading;
  Descent = TheFont->tmDescent;
  Overhang = TheFont->Style.Italic ? TheFont->tmHeight / 10 : 0;
}

const CachedFont& TFontObj::Font() const {
  if (!FFont) {
    TSectionList* root = Section ? Section->FParentSectionList : nullptr;
    // Runs under a document root get their font from its list; a run without one makes its own.
    if (root)
      FFont = root->Fonts.Get(TheFont->Handle());
    else
      FFont = std::make_shared<const CachedFont>(TheFont->Handle());
  }
  return *FFont;
}

void TFontObj::ApplyLinkState() {
  if (!FIArray) return;
  // Visited adds 1 and hover adds 2, so a visited link under the pointer uses entry 3.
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
  // Walks outwards in both directions and stops at the first run with another ID, so the runs of a
  // link must be neighbours in List.
  for (auto back = it; back != List.begin();) {
    --back;
    if ((*back)->UrlTarget.ID != UrlTarget.ID) break;
    (*back)->SetHover(Value);
  }
  for (auto fwd = it + 1; fwd != List.end() && (*fwd)->UrlTarget.ID == UrlTarget.ID; ++fwd)
    (*fwd)->SetHover(Value);
}

}  // namespace norlo
