/*
 * Gives every laid-out item its default behaviour: a box of fixed SectionHeight that needs no
 * width, paints nothing and answers each position query with "not found". DrawLogic records the
 * box, which Draw1 and PaintExtent then read, so layout has to come first. ReleaseTree frees whole
 * trees of items.
 */
#include "html/layout/SectionBase.h"

#include <algorithm>

#include "html/layout/LayoutDump.h"
#include "html/layout/SectionList.h"

namespace norlo {

TSectionBase::TSectionBase(TSectionList* AMasterList, TPropDisplay ADisplay)
    : FDisplay(ADisplay), FParentSectionList(AMasterList) {}

TSectionBase::~TSectionBase() = default;

int TSectionBase::DrawLogic(int X, int Y, int, int, int, int, int, TIndentManager&, int& MaxWidth,
                            int& Curs) {
  (void)X;
  StartCurs = Curs;
  // Both heights are equal here, so Y 100 and SectionHeight 20 give 120 for both bottoms.
  DrawHeight = SectionHeight;
  MaxWidth = 0;
  ContentTop = DrawTop = YDraw = Y;
  ContentBot = AddCoord(Y, SectionHeight);
  DrawBot = AddCoord(Y, DrawHeight);
  return SectionHeight;
}

void TSectionBase::MinMaxWidth(int& Min, int& Max) {
  Min = Max = 0;
}

void TSectionBase::Place(TIndentManager&, int, int, int) {}

int TSectionBase::Draw1(platform::Canvas&, const platform::Rect&, TIndentManager&, int, int, int) {
  return AddCoord(YDraw, SectionHeight);
}

// Text, rules and tables paint inside the rows they were laid out in, floating
// pictures included (their height is in DrawHeight).
PaintSpan TSectionBase::PaintExtent() const {
  // Takes the wider of the two recorded spans: DrawTop 100, YDraw 110, DrawBot 130 and DrawHeight
  // 40 give rows 100 to 150.
  return PaintSpan::Rows(std::min(DrawTop, YDraw),
                         std::max(DrawBot, static_cast<int>(AddCoord(YDraw, DrawHeight))));
}

bool TSectionBase::CursorToXY(int, int&, int&) const {
  return false;
}
int TSectionBase::FindCursor(int, int, int&, int&, int&, bool&) const {
  return -1;
}
int TSectionBase::FindDocPos(int, bool) const {
  // A negative result tells TSectionBaseList::FindDocPos to go on to the next item.
  return -1;
}
int TSectionBase::FindSourcePos(int) const {
  return -1;
}
void TSectionBase::FindAll(std::u16string_view, bool, size_t, std::vector<int>&) const {}

int TSectionBase::FindString(int, std::u16string_view, bool) const {
  return -1;
}
int TSectionBase::FindStringR(int, std::u16string_view, bool) const {
  return -1;
}
bool TSectionBase::GetChAtPos(int, char16_t&, const TIDObject*&) const {
  return false;
}

guResultType TSectionBase::GetURL(int, int, const TUrlTarget*&, const TIDObject*&,
                                  std::u16string&) {
  return 0;
}

bool TSectionBase::PtInObject(int, int, const TIDObject*&, int&, int&) const {
  return false;
}

void TSectionBase::AddSectionsToList() {
  if (FParentSectionList) FParentSectionList->AddToPositionList(this);
}

void TSectionBase::CopyToClipboard() const {}

// An item that owns others must override this, or they are freed by nested destructors.
void TSectionBase::ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>&) {}

void TSectionBase::DumpTo(LayoutDump& Dump) const {
  Dump.Item(*this);
}

void ReleaseTree(std::vector<std::unique_ptr<TSectionBase>> Items) {
  while (!Items.empty()) {
    std::unique_ptr<TSectionBase> item = std::move(Items.back());
    Items.pop_back();
    // The children join Items before their parent dies at the end of the pass, so depth turns into
    // list length instead of stack use.
    item->ReleaseChildren(Items);
  }
}

}  // namespace norlo
