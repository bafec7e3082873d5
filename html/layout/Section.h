#pragma once
// A run of inline content between two block boundaries: characters in
// several fonts, links, objects standing as one character, forced breaks. The
// builder fills it; the flow that receives it cleans its white space and
// freezes it; layout breaks it into lines inside the space the floats leave.
//
// Placeholder characters in the text: #2 a form control, #4 an object (picture, panel), #8 a
// forced line break, #160 a no-break space. Break codes, one per character:
// 'y' ordinary, 'n' no break (nobr, nowrap, preformatted), 'a' an explicit
// opportunity follows (wbr), 's' a soft hyphen followed and was removed.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "html/core/Symb.h"
#include "html/layout/FloatingObj.h"
#include "html/layout/FontList.h"
#include "html/layout/FreeList.h"
#include "html/layout/InlineControl.h"
#include "html/layout/JustifyType.h"
#include "html/layout/LineFragment.h"
#include "html/layout/LineRec.h"
#include "html/layout/SectionSubsBase.h"

namespace norlo {

class TAttributeList;
class TCellBasic;
class TokenObj;
class TProperties;

inline constexpr char16_t kControlChar = 2;
inline constexpr char16_t kObjectChar = 4;
inline constexpr char16_t kBreakChar = 8;
inline constexpr char16_t kNoBreakSpace = 0xA0;
inline constexpr char16_t kSoftHyphen = 0xAD;

// A run of source positions: character Pos of the section came from source
// position Index, and so on while the positions go up by one.
struct IndexObj {
  int Pos = 0;
  int Index = 0;
};

class TSection : public TSectionSubsBase {
 public:
  // L: the element's attributes (clear, id) or nullptr; AnURL: the open link
  // or nullptr; FirstItem: first item of its block (text-indent applies).
  TSection(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop,
           const TUrlTarget* AnURL, TCellBasic* ACell, bool FirstItem);
  ~TSection() override;

  // --- building --------------------------------------------------------------
  void AddTokenObj(const TokenObj& T);
  void AddChar(char16_t C, int Index);
  void AddOpBrk();
  void ChangeFont(TProperties& Prop);
  // Start (Sy == HrefSy) or end (any other) of a link.
  void HRef(Symb Sy, const TUrlTarget* AnURL, TProperties& Prop);
  // Appends an object standing as one character (#4) at the current end.
  TFloatingObj* AddFloatingObj(std::unique_ptr<TFloatingObj> Obj, int Index);
  // Appends a form control standing as one character (#2) at the current end;
  // NoBreakAfter keeps the next character on its line.
  void AddFormControl(TInlineControl* Control, int Index, bool NoBreakAfter);
  // White-space clean-up and Finish; run once, when the flow receives it.
  virtual void ProcessText(int TagIndex);
  void Finish();
  // Takes the section's links and id out of the document's lists before it
  // is dropped.
  void CheckFree();
  bool IsBuilding() const { return FBuilding; }

  // --- layout, painting and queries ---------------------------------------------
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  void MinMaxWidth(int& Min, int& Max) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  void Place(TIndentManager& IMgr, int X, int XRef, int YRef) override;
  void RequestPictures() override;
  bool CursorToXY(int Cursor, int& X, int& Y) const override;
  int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const override;
  int FindDocPos(int SourcePos, bool Prev) const override;
  int FindSourcePos(int DocPos) const override;
  int FindString(int From, std::u16string_view ToFind, bool MatchCase) const override;
  void FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
               std::vector<int>& Out) const override;
  int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const override;
  bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const override;
  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const override;
  void CopyToClipboard() const override;
  void DumpTo(LayoutDump& Dump) const override;
  std::string_view ClassName() const override { return "TSection"; }
  TSection* AsSection() override { return this; }
  const TSection* AsSection() const override { return this; }

  // Width of N characters from Start; trailing breaks and spaces are left out
  // when RemoveSpaces.
  int FindTextWidth(int Start, int N, bool RemoveSpaces) const;
  // The same without space removal, overhang subtracted (caret placement).
  int FindTextWidthA(int Start, int N) const;
  // FindTextWidth as the room the text needs: each piece's width rounded up, so that a
  // box that wide holds it (content widths).
  int IntrinsicTextWidth(int Start, int N, bool RemoveSpaces) const;
  // Plain fit for hit tests, with the line's justification; remembers the
  // last question.
  int FindCountThatFits(int Width, int Start, int Max, const LineRec* Line) const;

  // --- state ----------------------------------------------------------------------
  int SectionNumber = 0;
  int ThisCycle = 0;
  std::u16string BuffS;
  std::string Brk;
  std::vector<int> XP;  // source position per character while building
  TFontList Fonts;
  TFreeList<TFloatingObj> Images;             // in position order
  std::vector<TInlineControl*> FormControls;  // in position order; owned by their forms
  std::vector<IndexObj> SIndexList;
  std::vector<LineRec> Lines;
  std::vector<LineFragment> Fragments;  // every line's, in line order
  JustifyType Justify = Left;
  ClearAttrType ClearAttr = clrNone;
  int LineHeight = -1;  // negative: normal
  int DrawWidth = 0;
  // The text holds floats and the blanks between them and nothing else: its lines take no
  // room in the flow.
  bool HoldsOnlyFloats() const;
  bool AnchorName = false;
  // How many of this section's runs the root's link list holds, so that a
  // section without links leaves the document without a scan of that list.
  int ListedLinkRuns = 0;
  int StoredMin = 0, StoredMax = 0;
  int FirstLineIndent = 0;
  int FLPercent = 0;
  bool BreakWord = false;
  int TextWidth = 0;
  bool Preformatted = false;    // characters keep every space and never wrap...
  bool PreWraps = false;        // ...unless white-space lets them wrap at their spaces
  uint64_t FontGeneration = 0;  // bumped whenever a run's font changes
  int MaxLineExtent = 0;        // tallest LineImgHt of the last layout
  int LayoutX = 0;              // the X given to the last layout
  bool KeepsLinesWhole() const { return Preformatted && !PreWraps; }
  // Document X of a line's first character in the coordinates it was laid out in.
  int ContentLeftOf(const LineRec& Line) const { return LayoutX + Line.LineIndent; }
  // Document X of a line's first character where the page shows it.
  int PlacedLeftOf(const LineRec& Line) const { return OriginX + Line.LineIndent; }
  // The X the section is painted at on an unscrolled page, fixed once the page is
  // laid out; the fragments' X count from it.
  int OriginX = 0;
  bool Placed() const { return FPlaced; }
  std::span<const LineFragment> FragmentsOf(const LineRec& Line) const {
    if (Line.FirstFragment < 0) return std::span<const LineFragment>(&Line.OnlyFragment, 1);
    return std::span<const LineFragment>(Fragments).subspan(
        static_cast<size_t>(Line.FirstFragment), static_cast<size_t>(Line.FragmentCount));
  }

 protected:
  int ClearAddon(TIndentManager& IMgr, ClearAttrType Clear, int Y) const;
  void AppendChars(std::u16string_view Text, const std::vector<int>& Index, char Code);
  bool FBuilding = true;

 private:
  // Breaks the section into lines and keeps them here.
  friend class InlineFormattingContext;
  struct Piece;
  TFloatingObj* ObjectAt(int Posn) const;
  TInlineControl* ControlAt(int Posn) const;
  // A control's width with the space beside it (0 for no control).
  static int ControlSpan(const TInlineControl* Control);
  static int ControlTop(const TInlineControl& Control, const LineRec& Line);
  size_t FirstObjectFrom(int Posn) const;
  int NextObjectPos(int Posn) const;
  // Run, when given, receives the index of the font run the piece is in (-1: none).
  int PieceEnd(int Start, int Limit, int* Run = nullptr) const;
  int MeasurePiece(int Start, int N, const platform::TextSpacing& Spacing) const;
  int WidthWithJustify(const LineRec& Line, int N) const;
  int MeasureText(int Start, int N, bool RemoveSpaces, bool RoundUp) const;
  int SumWidths(int Start, int End, int OverhangSign, const LineRec* Line,
                bool RoundUp = false) const;
  bool CanBreakAfter(int K) const;
  bool IsBreakFriendly(int K) const;
  // Remove holds one byte a character, non-zero where the character goes.
  void RemoveMarked(const std::vector<char>& Remove);
  // Appends the fragments of the line from LineStart to End, split further at
  // Cuts (sorted positions) when given, with their widths before justification
  // and X from the line's start. Returns the width the line is aligned by:
  // without trailing spaces and breaks, with each text piece's overhang.
  int64_t EmitFragments(int LineStart, int End, const std::vector<int>* Cuts,
                        std::vector<LineFragment>& Out) const;
  // Once the line's indent, justification and heights are known: moves its
  // fragments to their X from the origin, spreads the justification, and
  // sets the tops of its objects, floats and controls.
  void FinishFragments(const LineRec& Line, std::span<LineFragment> Fragments) const;
  // Keeps a line's finished fragments: in the line when there is one, else
  // at the end of Store.
  static void KeepFragments(LineRec& Line, std::span<const LineFragment> Frags,
                            std::vector<LineFragment>& Store);
  // The line's inline border pieces, with the fragments cut at their ends
  // and kept again (in Store for those that need a list).
  void MeasureBorderPieces(LineRec& Line, std::vector<LineFragment>& Store) const;
  // X from the origin of the character at Pos of a line (Pos within the line).
  int XInLine(const LineRec& Line, int Pos) const;
  void DrawLine(platform::Canvas& Canvas, const LineRec& Line, int X, const platform::Rect& ARect,
                TIndentManager& IMgr) const;
  // How a piece of text is drawn: as the page says, inverted as the selection, or on
  // the mark colour as a marked range.
  enum class PieceLook { Plain, Selected, Marked };
  void PaintText(platform::Canvas& Canvas, const LineRec& Line, const TFontObj& Run, int From,
                 int To, int X, int Width, const platform::TextSpacing& Spacing, PieceLook Look,
                 int SectionX, TIndentManager& IMgr) const;
  int LineIndexAt(int Y) const;
  bool OwnerHidesOverflow() const;

  // First forced break or control (#8, #2) at or after Posn, Len when none.
  int NextHardStop(int Posn) const;
  std::vector<int> FHardStops;  // positions of #8 and #2, found when the section is frozen
  TCellBasic* FOwnerCell = nullptr;
  bool FSmallCapsOn = false;
  bool FPlaced = false;  // placed since the last layout
  // Memo of the last plain fit: every input that changes the answer.
  struct FitMemo {
    bool valid = false;
    int start = 0, max = 0, width = 0, extra = 0, spaces = 0;
    uint64_t generation = 0;
    int result = 0;
  };
  mutable FitMemo FMemo;
};

}  // namespace norlo
