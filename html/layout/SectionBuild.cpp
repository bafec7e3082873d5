// Building and freezing a text section.
#include <algorithm>
#include <cstring>

#include "html/core/TAttributeList.h"
#include "html/core/TIDNameList.h"
#include "html/core/TokenObj.h"
#include "html/layout/CellBasic.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextBuildState.h"
#include "html/layout/TextCase.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"
#include "platform/FindCodeUnit.h"

namespace norlo {
namespace {

AlignmentType ScriptOf(const TProperties& Prop) {
  AlignmentType a = ANone;
  if (Prop.GetVertAlign(a) && (a == ASub || a == ASuper)) return a;
  return ANone;
}

// The four state fonts of a link, when the element's properties carry them
// (an element outside a link keeps the run's own font).
void TakeLinkFonts(TFontObj& Run, const TProperties& Prop) {
  if (!Prop.InLink || !Prop.FIArray) {
    Run.FIArray.reset();
    return;
  }
  Run.FIArray = Prop.FIArray;
  Run.ConvertFont(Run.FIArray->Ar[lfsNormal]);
}

}  // namespace

TSection::TSection(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop,
                   const TUrlTarget* AnURL, TCellBasic* ACell, bool FirstItem)
    : TSectionSubsBase(AMasterList, Prop.GetDisplay()), FOwnerCell(ACell) {
  const SharedFont& font = Prop.GetFont();
  TFontObj* run = Fonts.Add(std::make_unique<TFontObj>(this, font, 0));
  run->Title = Prop.PropTitle;
  run->SScript = ScriptOf(Prop);
  if (AnURL && !AnURL->URL.empty()) {
    run->UrlTarget.Copy(*AnURL);
    TakeLinkFonts(*run, Prop);
    if (AMasterList) AMasterList->AddLinkRun(run);
  }
  LineHeight = Prop.GetLineHeight();
  if (FirstItem) {
    bool percent = false;
    const int indent = Prop.GetTextIndent(percent);
    if (percent) {
      FLPercent = std::clamp(indent, 0, 90);
    } else {
      FirstLineIndent = std::clamp(indent, -kMaxCoord / 4, kMaxCoord / 4);
    }
  }
  if (L) {
    if (const TAttribute* clear = L->Find(ClearSy)) {
      std::u16string v = clear->Name;
      for (char16_t& c : v) c = TextToLower(c);
      ClearAttr = v == u"left" ? clLeft : v == u"right" ? clRight : clAll;
    }
    if (const TAttribute* id = L->Find(IDSy); id && !id->Name.empty() && AMasterList) {
      AMasterList->IDNameList.AddObject(id->Name, this);
      // The id list keeps a pointer to the section, so the section must stay
      // in the tree even when it ends up without characters.
      AnchorName = true;
    }
  }
  ClearAttrType clr = clrNone;
  if (Prop.GetClear(clr)) ClearAttr = clr;
  Justify = JustifyFromProperties(Prop, true);
  BreakWord = Prop[PropIndices::WordWrap].Is(u"break-word");
}

TSection::~TSection() {
  if (FParentSectionList) FParentSectionList->ForgetRuns(*this);
}

void TSection::AppendChars(std::u16string_view Text, const std::vector<int>& Index, char Code) {
  const size_t n = Text.size();
  BuffS.append(Text);
  Brk.append(n, Code);
  // Each character's source position; past the ones given, each follows the one before.
  const size_t given = std::min(n, Index.size());
  XP.insert(XP.end(), Index.begin(), Index.begin() + static_cast<std::ptrdiff_t>(given));
  for (size_t i = given; i < n; ++i) XP.push_back(XP.empty() ? 0 : XP.back() + 1);
  StoredMin = StoredMax = 0;
}

void TSection::AddTokenObj(const TokenObj& T) {
  if (T.Leng() == 0 || !FBuilding) return;
  TTextBuildState* state = FParentSectionList ? FParentSectionList->BuildState : nullptr;
  TProperties* prop = state ? &state->CurrentProperties() : nullptr;
  if (prop && prop->GetDisplay() == pdNone) return;
  // nowrap, and pre outside a preformatted section, keep the text on its line.
  const WhiteSpaceType space = prop ? prop->GetWhiteSpace() : wsNormal;
  const bool keepTogether = space == wsNoWrap || space == wsPre;
  const char code = (KeepsLinesWhole() || (state && state->NoBreak()) || keepTogether) ? 'n' : 'y';
  // The token's text as it stands, or a transformed copy of it.
  std::u16string_view text = T.C();
  std::u16string transformed;
  const TextTransformType tt = prop ? prop->GetTextTransform() : txNone;
  if (tt == txUpper || tt == txLower) {
    transformed = T.C();
    for (char16_t& c : transformed) c = tt == txUpper ? TextToUpper(c) : TextToLower(c);
    text = transformed;
  }
  if (!prop || prop->GetFontVariant() != u"small-caps") {
    AppendChars(text, T.I(), code);
    return;
  }
  // Small capitals: letters that change when upper-cased are set in a
  // smaller font; spaces and digits do not end such a stretch.
  const std::vector<int>& index = T.I();
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end <= start) return;
    std::vector<int> part(
        index.begin() + static_cast<std::ptrdiff_t>(std::min(start, index.size())),
        index.begin() + static_cast<std::ptrdiff_t>(std::min(end, index.size())));
    std::u16string upper(text.substr(start, end - start));
    for (char16_t& c : upper) c = TextToUpper(c);
    AppendChars(upper, part, code);
    start = end;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool changes = TextToUpper(c) != c;
    const bool neutral = c == u' ' || (c >= u'0' && c <= u'9');
    if (changes && !FSmallCapsOn) {
      flush(i);
      state->PushSmall();
      FSmallCapsOn = true;
      ChangeFont(state->CurrentProperties());
    } else if (!changes && !neutral && FSmallCapsOn) {
      flush(i);
      state->PopSmall();
      FSmallCapsOn = false;
      ChangeFont(state->CurrentProperties());
    }
  }
  flush(text.size());
}

void TSection::AddChar(char16_t C, int Index) {
  TokenObj t;
  t.AddUnicodeChar(C, Index);
  AddTokenObj(t);
}

void TSection::AddOpBrk() {
  if (!Brk.empty()) Brk.back() = 'a';
}

void TSection::ChangeFont(TProperties& Prop) {
  const SharedFont& font = Prop.GetFont();
  TFontObj* last = Fonts.Last();
  const int end = static_cast<int>(BuffS.size());
  TFontObj* run = last;
  if (last->Pos == end) {
    last->ReplaceFont(font);
  } else {
    run = Fonts.Add(std::make_unique<TFontObj>(this, font, end));
    run->UrlTarget.Copy(last->UrlTarget);
  }
  run->Title = Prop.PropTitle;
  run->SScript = ScriptOf(Prop);
  if (run->IsLink()) {
    TakeLinkFonts(*run, Prop);
    if (FParentSectionList) FParentSectionList->AddLinkRun(run);
  }
}

void TSection::HRef(Symb Sy, const TUrlTarget* AnURL, TProperties& Prop) {
  const SharedFont& font = Prop.GetFont();
  TFontObj* last = Fonts.Last();
  const int end = static_cast<int>(BuffS.size());
  TFontObj* run = last;
  if (last->Pos == end)
    last->ReplaceFont(font);
  else
    run = Fonts.Add(std::make_unique<TFontObj>(this, font, end));
  run->Title = Prop.PropTitle;
  if (AnURL)
    run->UrlTarget.Copy(*AnURL);
  else
    run->UrlTarget.Clear();
  if (Sy == HrefSy && run->IsLink()) {
    TakeLinkFonts(*run, Prop);
    if (FParentSectionList) FParentSectionList->AddLinkRun(run);
  } else {
    run->FIArray.reset();
  }
  run->SScript = ScriptOf(Prop);
}

TFloatingObj* TSection::AddFloatingObj(std::unique_ptr<TFloatingObj> Obj, int Index) {
  if (!Obj || !FBuilding) return nullptr;
  Obj->Pos = static_cast<int>(BuffS.size());
  // A floated object leaves the line, so the line may break where it stood even
  // in text kept whole; settled here, line breaking does not wait for a width pass.
  const char code = KeepsLinesWhole() && !Obj->Floats() ? 'n' : 'y';
  AppendChars(std::u16string(1, kObjectChar), {Index}, code);
  return Images.Add(std::move(Obj));
}

void TSection::AddFormControl(TInlineControl* Control, int Index, bool NoBreakAfter) {
  if (!Control || !FBuilding) return;
  Control->Pos = static_cast<int>(BuffS.size());
  const char code = (Preformatted || NoBreakAfter) ? 'n' : 'y';
  AppendChars(std::u16string(1, kControlChar), {Index}, code);
  FormControls.push_back(Control);
}

// Removes every marked character in one pass; runs and objects after a
// removed character move back, and a run left without characters before the
// next one is dropped.
void TSection::RemoveMarked(const std::vector<char>& Remove) {
  // Most clean-up passes mark nothing: they cost no position table then. Marks
  // are bytes rather than bits so that this scan and the clearing run word-wide.
  if (Remove.empty() || !std::memchr(Remove.data(), 1, Remove.size())) return;
  const size_t n = BuffS.size();
  std::vector<int> newPos(n + 1, 0);
  size_t out = 0;
  for (size_t i = 0; i < n; ++i) {
    newPos[i] = static_cast<int>(out);
    if (!Remove[i]) {
      BuffS[out] = BuffS[i];
      Brk[out] = Brk[i];
      XP[out] = XP[i];
      ++out;
    }
  }
  newPos[n] = static_cast<int>(out);
  if (out == n) return;
  BuffS.resize(out);
  Brk.resize(out);
  XP.resize(out);
  for (TFontObj* run : Fonts)
    run->Pos = newPos[static_cast<size_t>(std::clamp<int>(run->Pos, 0, static_cast<int>(n)))];
  for (size_t k = 0; k + 1 < Fonts.Count();) {
    if (Fonts[k]->Pos == Fonts[k + 1]->Pos) {
      if (FParentSectionList) FParentSectionList->RemoveLinkRun(Fonts[k]);
      Fonts.Delete(k);
    } else {
      ++k;
    }
  }
  for (TFloatingObj* obj : Images)
    obj->Pos = newPos[static_cast<size_t>(std::clamp<int>(obj->Pos, 0, static_cast<int>(n)))];
  for (TInlineControl* c : FormControls)
    c->Pos = newPos[static_cast<size_t>(std::clamp<int>(c->Pos, 0, static_cast<int>(n)))];
}

void TSection::ProcessText(int TagIndex) {
  if (!FBuilding) return;
  // One set of marks serves every pass: a fresh one per pass was most of the
  // cost of closing the short sections of a long table. Most sections need
  // no pass at all, so each pass first asks whether it has anything to do.
  std::vector<char> marks;
  const auto mark = [this, &marks]() -> std::vector<char>& {
    marks.assign(BuffS.size(), 0);
    return marks;
  };
  const auto holds = [this](char16_t C) {
    return platform::FindCodeUnit(BuffS, C) != std::u16string::npos;
  };
  // 1. Leading spaces.
  if (!BuffS.empty() && BuffS[0] == u' ') {
    std::vector<char>& rm = mark();
    for (size_t i = 0; i < BuffS.size() && BuffS[i] == u' '; ++i) rm[i] = true;
    RemoveMarked(rm);
  }
  // 2. Soft hyphens: invisible unless the line breaks after them.
  if (holds(kSoftHyphen)) {
    std::vector<char>& rm = mark();
    int prevKept = -1;
    for (size_t i = 0; i < BuffS.size(); ++i) {
      if (BuffS[i] == kSoftHyphen) {
        rm[i] = true;
        if (prevKept >= 0 && Brk[static_cast<size_t>(prevKept)] != 'n')
          Brk[static_cast<size_t>(prevKept)] = 's';
      } else {
        prevKept = static_cast<int>(i);
      }
    }
    RemoveMarked(rm);
  }
  // 3. Runs of spaces shrink to one; a breakable space survives.
  if (BuffS.find(u"  ") != std::u16string::npos) {
    std::vector<char>& rm = mark();
    for (size_t i = 0; i < BuffS.size();) {
      if (BuffS[i] != u' ') {
        ++i;
        continue;
      }
      size_t keep = i, j = i + 1;
      for (; j < BuffS.size() && BuffS[j] == u' '; ++j) {
        if (Brk[keep] != 'n') {
          rm[j] = true;
        } else {
          rm[keep] = true;
          keep = j;
        }
      }
      i = j;
    }
    RemoveMarked(rm);
  }
  // 4. A space after a floating object.
  if (holds(kObjectChar)) {
    std::vector<char>& rm = mark();
    for (size_t i = 0; i + 1 < BuffS.size(); ++i)
      if (BuffS[i] == kObjectChar && BuffS[i + 1] == u' ') {
        TFloatingObj* obj = ObjectAt(static_cast<int>(i));
        if (obj && obj->Floats()) rm[i + 1] = true;
      }
    RemoveMarked(rm);
  }
  // 5. Spaces around forced breaks.
  if (holds(kBreakChar)) {
    std::vector<char>& rm = mark();
    for (size_t i = 0; i + 1 < BuffS.size(); ++i)
      if (BuffS[i] == u' ' && BuffS[i + 1] == kBreakChar) rm[i] = true;
    RemoveMarked(rm);
    mark();
    for (size_t i = 1; i < BuffS.size(); ++i)
      if (BuffS[i] == u' ' && BuffS[i - 1] == kBreakChar) rm[i] = true;
    RemoveMarked(rm);
  }
  // 6. A trailing break, then a trailing space.
  if (BuffS.size() > 1 && BuffS.back() == kBreakChar) {
    std::vector<char>& rm = mark();
    rm.back() = true;
    RemoveMarked(rm);
  }
  if (BuffS.size() > 1 && BuffS.back() == u' ') {
    std::vector<char>& rm = mark();
    rm.back() = true;
    RemoveMarked(rm);
  }
  // 7. The final space that ends every non-empty section.
  if (!BuffS.empty() && !(BuffS.size() == 1 && BuffS[0] == kBreakChar) && BuffS.back() != u' ') {
    const int oldEnd = static_cast<int>(BuffS.size());
    BuffS.push_back(u' ');
    Brk.push_back('y');
    XP.push_back(TagIndex);
    TFontObj* last = Fonts.Last();
    if (last && last->Pos == oldEnd && Fonts.Count() > 1) last->Pos = oldEnd + 1;
  }
  Finish();
}

void TSection::Finish() {
  if (!FBuilding) return;
  FBuilding = false;
  Len = static_cast<int>(BuffS.size());
  FHardStops.clear();
  if (Len > 0) {
    Brk.push_back('y');
    SIndexList.clear();
    // Where the source positions jump, and the forced breaks, in one pass.
    for (int i = 0; i < Len; ++i) {
      const int idx = XP[static_cast<size_t>(i)];
      if (i == 0 || idx != XP[static_cast<size_t>(i - 1)] + 1)
        SIndexList.push_back(IndexObj{i, idx});
      const char16_t c = BuffS[static_cast<size_t>(i)];
      if (c <= kBreakChar && (c == kBreakChar || c == 2)) FHardStops.push_back(i);
    }
    if (FParentSectionList) SectionNumber = ++FParentSectionList->SectionCount;
  }
  XP.clear();
  XP.shrink_to_fit();
  // Runs that start past the end cover nothing.
  while (Fonts.Count() > 1 && Fonts.Last()->Pos >= Len) {
    if (FParentSectionList) FParentSectionList->RemoveLinkRun(Fonts.Last());
    Fonts.Delete(Fonts.Count() - 1);
  }
}

void TSection::CheckFree() {
  if (FParentSectionList) FParentSectionList->ForgetRuns(*this);
}

}  // namespace norlo
