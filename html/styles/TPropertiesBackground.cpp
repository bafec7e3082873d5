/*
 * Turns raw slot values for borders, background and list image into the forms that layout can use
 * directly. All the readers here are const, so the slots keep their declared text and can be read
 * again. The caller of GetBackgroundPos supplies the em and ex sizes, so that method needs no font
 * to have been made, and image values go through ExtractUrl.
 */
#include <array>

#include "html/styles/BoxValueConversion.h"
#include "html/styles/Lengths.h"
#include "html/styles/StyleUrl.h"
#include "html/styles/TProperties.h"

namespace norlo {

namespace {

using P = PropIndices;

// Strips only U+0020 and returns a view into S, so the underlying string must outlive the result.
std::u16string_view Trim(std::u16string_view S) {
  while (!S.empty() && S.front() == u' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == u' ') S.remove_suffix(1);
  return S;
}

}  // namespace

void TProperties::GetVMarginArray(TVMarginArray& VM) const {
  for (int I = Idx(FirstBoxValue); I <= Idx(LastBoxValue); ++I) {
    const P Slot = PropAt(I);
    const PropValue& V = (*this)[Slot];
    const bool SideStyle = Slot == P::BorderTopStyle || Slot == P::BorderRightStyle ||
                           Slot == P::BorderBottomStyle || Slot == P::BorderLeftStyle;
    // Side styles can still be keyword strings and become enum numbers here; other box slots are
    // copied with units unresolved.
    if (!SideStyle)
      VM[Slot] = V;
    else if (V.IsString())
      VM[Slot] = PropValue(static_cast<int32_t>(BorderStyleFromName(V.Str())));
    else if (V.IsSetInt())
      VM[Slot] = V;
    else
      VM[Slot] = PropValue();
  }
}

void TProperties::GetBackgroundPos(int AEmSize, int AExSize, PtPositionRec& Rec) const {
  Rec = PtPositionRec{};
  const PropValue& V = (*this)[P::BackgroundPosition];
  if (!V.IsString()) {
    Rec[0].PosType = Rec[1].PosType = pDim;
  } else {
    const std::u16string_view S = Trim(V.Str());
    std::array<std::u16string_view, 2> Words{S, {}};
    int Count = S.empty() ? 0 : 1;
    if (const auto Space = S.find(u' '); Space != std::u16string_view::npos) {
      Words[0] = S.substr(0, Space);
      Words[1] = Trim(S.substr(Space + 1));
      Count = Words[1].empty() ? 1 : 2;
    }
    // "top left" writes Rec[1] first and stays on axis 0, so "left" still lands in Rec[0].
    int Axis = 0;  // 0 horizontal, 1 vertical
    bool VerticalWord = false;
    for (int W = 0; W < Count; ++W) {
      const std::u16string_view Word = Words[static_cast<size_t>(W)];
      PositionRec& Cur = Rec[static_cast<size_t>(Axis)];
      Cur.PosType = pDim;
      VerticalWord = false;
      int Next = Axis + 1;
      if (Word == u"center") {
        Cur.PosType = pCenter;
      } else if (Word.find(u'%') != std::u16string_view::npos) {
        Cur.PosType = PPercent;
      } else if (Word == u"left" || Word == u"right") {
        // In "center left" the first word was taken as horizontal; it moves to the vertical record
        // before "left" replaces it.
        if (Axis == 1) Rec[1] = Rec[0];
        Rec[0].PosType = Word == u"left" ? pLeft : pRight;
      } else if (Word == u"top" || Word == u"bottom") {
        Rec[1].PosType = Word == u"top" ? pTop : pBottom;
        VerticalWord = true;
        if (Axis == 0) Next = 0;  // the next word describes the horizontal axis again
      }
      double N = 0;
      std::u16string Unit;
      // Base 100 keeps a percentage as its own number: 25% gives 25.
      if ((Cur.PosType == PPercent || Cur.PosType == pDim) && SplitLength(Word, N, Unit))
        Cur.Value = ConvertLength(Word, false, 100, AEmSize, AExSize, 0);
      Axis = Next;
    }
    // A lone "top" centres horizontally; a lone "left" or "30%" centres vertically.
    if (Count == 1) Rec[VerticalWord ? 0 : 1].PosType = pCenter;
  }

  const PropValue& Repeat = (*this)[P::BackgroundRepeat];
  Rec[0].RepeatD = Rec[1].RepeatD = true;
  if (Repeat.Is(u"no-repeat"))
    Rec[0].RepeatD = Rec[1].RepeatD = false;
  else if (Repeat.Is(u"repeat-x"))
    Rec[1].RepeatD = false;
  else if (Repeat.Is(u"repeat-y"))
    Rec[0].RepeatD = false;
  Rec[0].Fixed = Rec[1].Fixed = (*this)[P::BackgroundAttachment].Is(u"fixed");
}

bool TProperties::GetBackgroundImage(std::u16string& Image) const {
  const PropValue& V = (*this)[P::BackgroundImage];
  Image.clear();
  if (!V.IsString()) return false;
  // An explicit "none" returns true with Image empty, which tells it apart from no usable value.
  if (V.Str() == u"none") return true;
  Image = ExtractUrl(V);
  return !Image.empty();
}

std::u16string TProperties::GetListStyleImage() const {
  return ExtractUrl((*this)[P::ListStyleImage]);
}

}  // namespace norlo
