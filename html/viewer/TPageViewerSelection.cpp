// The viewer's selection: mouse selection, word selection, the selection properties,
// search, the conversions between points and positions, and copying to the clipboard.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "html/core/SearchFold.h"
#include "html/viewer/HtmlClipFragment.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Clipboard.h"
#include "platform/CodePages.h"
#include "platform/IdentifierJoiners.h"
#include "platform/Platform.h"

namespace norlo {

using platform::ShiftState;

namespace {

// Letters, digits and everything from U+00C0 up make words; an apostrophe or a hyphen
// ends one.
bool IsWordChar(char16_t C) {
  return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') ||
         C >= 0xC0;
}

// A double click never walks further than this in either direction: it bounds the work
// on a page that holds one enormous run of letters.
constexpr int kMaxWordReach = 4096;

}  // namespace

// --- positions under points -------------------------------------------------------------

int TPageViewer::CursorAt(int X, int Y, bool& InText) {
  InText = false;
  const int64_t DocY = int64_t{Y} + FSectionList->YOff();
  const int64_t DocX = int64_t{X} + HScrollBarPosition();
  if (DocY > INT32_MAX || DocX > INT32_MAX) return -1;
  return FSectionList->FindCursor(FSurface.MeasureCanvas(), static_cast<int>(DocX),
                                  static_cast<int>(DocY), InText);
}

int TPageViewer::XYToDisplayPos(int X, int Y) {
  bool InText = false;
  const int P = CursorAt(X, Y, InText);
  return InText ? P : -1;
}

bool TPageViewer::DisplayPosToXy(int DisplayPos, int& X, int& Y) {
  return FSectionList->CursorToXY(DisplayPos, X, Y);
}

int TPageViewer::FindSourcePos(int DisplayPos) {
  return FSectionList->FindSourcePos(DisplayPos);
}

int TPageViewer::FindDisplayPos(int SourcePos, bool Prev) {
  return FSectionList->FindDocPos(SourcePos, Prev);
}

bool TPageViewer::GetCharAtPos(int Pos, char16_t& Ch,
                               std::optional<platform::FontDescription>& Font) {
  Font.reset();
  const TIDObject* Obj = nullptr;
  if (!FSectionList->GetChAtPos(Pos, Ch, Obj)) return false;
  platform::FontDescription F;
  if (FSectionList->FontAtPos(Pos, F)) Font = F;
  return true;
}

// --- mouse selection -----------------------------------------------------------------------

void TPageViewer::StartSelection(ShiftState Shift, int X, int Y) {
  bool InText = false;
  Sel1 = CursorAt(X, Y, InText);
  if (Sel1 < 0) return;
  const bool ShiftHeld = (platform::KeyModifiers(Shift) & platform::kShiftKey) != 0;
  if (HasSelection() || ShiftHeld) FSurface.Invalidate();
  if (FNoSelect) {
    FCaretPos = Sel1;
    return;
  }
  if (ShiftHeld) {
    // The caret stays: it is the other end of the range, and a drag that follows the
    // press goes on from it rather than from the press.
    FSectionList->SetSelection(std::min(FCaretPos, Sel1), std::max(FCaretPos, Sel1));
    Sel1 = FCaretPos;
  } else {
    FSectionList->SetSelection(Sel1, Sel1);
    FCaretPos = Sel1;
  }
}

void TPageViewer::ExtendSelection(int X, int Y) {
  if ((FViewerState & vsHiliting) == 0 || Sel1 < 0) return;
  // Outside the control the selection runs to the visible edge while auto-scrolling.
  Y = std::clamp(Y, 0, FSurface.ControlSize().height);
  bool InText = false;
  const int P = CursorAt(X, Y, InText);
  if (P >= 0 && !FNoSelect) {
    FSectionList->SetSelection(std::min(Sel1, P), std::max(Sel1, P));
    FSurface.Invalidate();
  }
  SetCaretPos(P);
}

void TPageViewer::PanelDoubleClick(ShiftState Shift, int X, int Y) {
  FSectionList->SetLeftButtonDown(true);
  if (FViewerState & (vsProcessing | vsHotSpotAction)) return;
  std::u16string Word;
  int St = 0, En = 0;
  if (!FNoSelect && WordAtPoint(X, Y, Word, St, En)) {
    FSectionList->SetSelection(St + 1, En);
    FCaretPos = St + 1;
    FSurface.Invalidate();
    OfferPrimarySelection();
  }
  if (OnMouseDouble) OnMouseDouble(Shift, X, Y);
}

bool TPageViewer::WordAtPoint(int X, int Y, std::u16string& AWord, int& St, int& En) {
  AWord.clear();
  bool InText = false;
  const int P = CursorAt(X, Y, InText);
  SetCaretPos(P);
  if (!InText || P < 0) return false;
  // The character under the pointer: the caret stands after it when the pointer is in
  // its right half, so when the caret's own character makes no word, the one before it
  // is tried.
  auto WordCharIn = [this](int Pos, const TIDObject* In, char16_t& C) {
    const TIDObject* Obj = nullptr;
    return Pos >= 0 && FSectionList->GetChAtPos(Pos, C, Obj) && (!In || Obj == In) && IsWordChar(C);
  };
  int At = P;
  char16_t C = 0;
  const TIDObject* Owner = nullptr;
  if (!WordCharIn(At, nullptr, C)) {
    if (!WordCharIn(At - 1, nullptr, C)) return false;
    --At;
  }
  FSectionList->GetChAtPos(At, C, Owner);
  AWord.assign(1, C);
  En = At + 1;
  St = At - 1;
  if (FIdentifierWords) return IdentifierAround(Owner, AWord, St, En);
  for (int N = 0; N < kMaxWordReach && WordCharIn(En, Owner, C); ++N, ++En) AWord.push_back(C);
  std::u16string Before;
  for (int N = 0; N < kMaxWordReach && WordCharIn(St, Owner, C); ++N, --St) Before.push_back(C);
  std::reverse(Before.begin(), Before.end());
  AWord.insert(0, Before);
  return true;
}

bool TPageViewer::IdentifierAround(const TIDObject* Owner, std::u16string& AWord, int& St,
                                   int& En) {
  // Characters of the word's own object; another object's count as a space.
  const auto CharIn = [&](int Pos) -> char16_t {
    char16_t C = 0;
    const TIDObject* Obj = nullptr;
    return Pos >= 0 && FSectionList->GetChAtPos(Pos, C, Obj) && Obj == Owner ? C : u' ';
  };
  const auto Inside = [](char16_t C) {
    return IsWordChar(C) || platform::IsIdentifierUnderscore(C);
  };
  // Forward over word characters, and over each joiner that a word character follows.
  for (int N = 0; N < kMaxWordReach; ++N) {
    const char16_t C = CharIn(En);
    if (Inside(C)) {
      ++En;
      continue;
    }
    const int Joiner = platform::JoinerLength(C, CharIn(En + 1));
    if (Joiner == 0 || !IsWordChar(CharIn(En + Joiner))) break;
    En += Joiner;
  }
  // Back likewise, then over the signs that lead an identifier.
  for (int N = 0; N < kMaxWordReach; ++N) {
    const char16_t C = CharIn(St);
    if (Inside(C)) {
      --St;
      continue;
    }
    const int Joiner = platform::JoinerLengthBefore(CharIn(St - 1), C);
    if (Joiner == 0 || !IsWordChar(CharIn(St - Joiner))) break;
    St -= Joiner;
  }
  for (int N = 0;
       N < kMaxWordReach && platform::IsIdentifierLead(CharIn(St)) && !IsWordChar(CharIn(St - 1));
       ++N)
    --St;
  AWord.clear();
  for (int Pos = St + 1; Pos < En; ++Pos) AWord.push_back(CharIn(Pos));
  return true;
}

// --- selection properties ------------------------------------------------------------------

void TPageViewer::SetSelStart(int Value) {
  FCaretPos = Value;
  FSectionList->SetSelection(Value, Value);
  FSurface.Invalidate();
}

int TPageViewer::SelLength() const {
  const int B = FSectionList->SelB(), E = FSectionList->SelE();
  return B == FCaretPos ? E - B : B - E;
}

void TPageViewer::SetSelLength(int Value) {
  const int64_t Other = int64_t{FCaretPos} + Value;
  const int End = static_cast<int>(std::clamp<int64_t>(Other, 0, INT32_MAX));
  if (Value < 0)
    FSectionList->SetSelection(End, FCaretPos);
  else
    FSectionList->SetSelection(FCaretPos, End);
  FSurface.Invalidate();
}

std::u16string TPageViewer::SelText() {
  const int N = FSectionList->GetSelLength();
  if (N <= 0) return {};
  std::u16string Text(static_cast<size_t>(N) + 1, u'\0');
  const int Written = FSectionList->GetSelTextBuf(Text.data(), N + 1);
  Text.resize(static_cast<size_t>(std::max(Written - 1, 0)));
  return Text;
}

int TPageViewer::GetSelTextBuf(char16_t* Buffer, int BufSize) {
  if (!Buffer || BufSize <= 0) return 0;
  return FSectionList->GetSelTextBuf(Buffer, BufSize);
}

void TPageViewer::SelectAll() {
  if (FSectionList->IsEmpty() || FNoSelect) return;
  FSectionList->SetSelection(0, FSectionList->DocumentLength());
  FSurface.Invalidate();
}

// --- search ----------------------------------------------------------------------------------

bool TPageViewer::Find(const std::u16string& S, bool MatchCase) {
  return FindEx(S, MatchCase, false);
}

bool TPageViewer::FindEx(const std::u16string& S, bool MatchCase, bool Reverse) {
  if (S.empty()) return false;
  std::u16string Sought = S;
  if (!MatchCase)
    for (char16_t& C : Sought) C = SearchFold(C);
  const int P = Reverse ? FSectionList->FindStringR(FCaretPos, Sought, MatchCase)
                        : FSectionList->FindString(FCaretPos, Sought, MatchCase);
  if (P < 0) return false;
  const int Length =
      static_cast<int>(std::min<size_t>(Sought.size(), INT32_MAX - static_cast<size_t>(P)));
  FSectionList->SetSelection(P, P + Length);
  FCaretPos = Reverse ? P : P + Length;
  ScrollIntoView(P);
  return true;
}

std::vector<int> TPageViewer::FindAll(const std::u16string& S, bool MatchCase, size_t Limit) {
  if (S.empty()) return {};
  std::u16string Sought = S;
  if (!MatchCase)
    for (char16_t& C : Sought) C = SearchFold(C);
  return FSectionList->FindAll(Sought, MatchCase, Limit);
}

void TPageViewer::SetMarkedRanges(std::vector<std::pair<int, int>> Ranges) {
  FSectionList->SetMarkedRanges(std::move(Ranges));
  FSurface.Invalidate();
}

void TPageViewer::ScrollIntoView(int DisplayPos) {
  int X = 0, Y = 0;
  if (FSectionList->CursorToXY(DisplayPos, X, Y)) {
    const int Height = PanelHeight(), Width = PanelWidth();
    const int V = VScrollBarPosition(), H = HScrollBarPosition();
    if (Y < V || int64_t{Y} > int64_t{V} + Height - 20) SetVScrollBarPosition(Y - Height / 2);
    if (X < H || int64_t{X} > int64_t{H} + Width - 50) SetHScrollBarPosition(X - Width / 2);
  }
  FSurface.Invalidate();
}

// --- the clipboard -----------------------------------------------------------------------------

TPageViewer::ClipContent TPageViewer::SelectionForClipboard() {
  ClipContent Content;
  if (FSectionList->GetSelLength() <= 0) return Content;
  Content.Text = FSectionList->ClipboardText();
  // Only an HTML page has markup to copy: the source of a text file is no HTML.
  if (FCurrentFileType != HTMLType || FDocumentSource.empty()) return Content;
  HtmlClipSelection Range;
  // A position without a source index (a character the builder made up) takes the
  // index of the next one that has one.
  const int SelB = FSectionList->SelB(), SelE = FSectionList->SelE();
  for (int P = SelB; P < SelE && P < SelB + 64 && Range.StartSource < 0; ++P)
    Range.StartSource = FSectionList->FindSourcePos(P);
  Range.EndSource = FSectionList->FindSourcePos(SelE);
  const std::u16string Html = BuildHtmlClipFragment(
      FDocumentSource, Range, [this](std::u16string_view Element, int AfterTag, int NextTag) {
        return ClipStylesAfter(Element, AfterTag, NextTag);
      });
  Content.Html = platform::EncodeUtf8(Html);
  return Content;
}

std::u16string TPageViewer::ClipStylesAfter(std::u16string_view Element, int AfterTag,
                                            int NextTag) {
  const int Pos = FSectionList->FindDocPos(AfterTag, false);
  if (Pos < 0) return {};
  // Only the element's own text speaks for it: text that comes after a further tag
  // belongs to an element inside it, which has its own styles.
  const int Source = FSectionList->FindSourcePos(Pos);
  if (Source < AfterTag || Source >= NextTag) return {};
  platform::FontDescription Font;
  if (!FSectionList->FontAtPos(Pos, Font)) return {};
  platform::Color Text = platform::kColorNone, Background = platform::kColorNone;
  FSectionList->ColorsAtPos(Pos, Text, Background);
  return CssDeclarationsFor(Element, Font, Text, Background);
}

void TPageViewer::CopyToClipboard() {
  const ClipContent Content = SelectionForClipboard();
  if (Content.Text.empty() && Content.Html.empty()) return;
  platform::Clipboard& Board = platform::Current().SystemClipboard();
  if (Content.Html.empty())
    Board.SetText(Content.Text);
  else
    Board.SetTextAndHtml(Content.Text, Content.Html);
}

void TPageViewer::OfferPrimarySelection() {
  if (!HasSelection()) return;
  const ClipContent Content = SelectionForClipboard();
  if (Content.Text.empty()) return;
  platform::Current().SystemClipboard().SetPrimarySelection(Content.Text, Content.Html);
}

}  // namespace norlo
