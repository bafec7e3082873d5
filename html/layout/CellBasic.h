#pragma once
// One flow: an ordered, owning list of items laid out top to bottom.

#include <memory>
#include <string>

#include "html/layout/SectionBaseList.h"
#include "platform/Color.h"

namespace norlo {

class TBlock;
class TIndentManager;

class TCellBasic : public TSectionBaseList {
 public:
  TCellBasic(TSectionList* AMasterList, std::u16string AOwnersTag, TBlock* AOwner);

  TSectionList* MasterList = nullptr;
  int YValue = 0;                  // Y of the flow's top at the last layout
  TIndentManager* IMgr = nullptr;  // float bands used while laying out and painting
  int StartCurs = 0;
  int Len = 0;
  bool BkGnd = false;  // a table cell's background
  platform::Color BkColor = platform::kColorNone;
  int tcContentBot = 0;
  int tcDrawTop = 0;
  int tcDrawBot = 0;
  std::u16string OwnersTag;  // "li", "body", "default", ...
  TBlock* Owner = nullptr;   // block owning the flow; nullptr for the root and cells

  // Appends an item built by the document builder. A text section is frozen
  // here (ProcessText); one left empty without anchor or clear is dropped.
  // TagIndex is the source position of the tag that closes the section.
  void Add(std::unique_ptr<TSectionBase> Item, int TagIndex);

  virtual void MinMaxWidth(int& Min, int& Max);
  virtual int Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X,
                   int Y, int XRef, int YRef);
  // Places every item once the page is laid out, with the X, Y, XRef and YRef
  // Draw gets on an unscrolled page.
  virtual void Place(int X, int Y, int XRef, int YRef);
  virtual guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                              const TIDObject*& FormControl, std::u16string& ATitle);
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const;
  int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const;
  int FindString(int From, std::u16string_view ToFind, bool MatchCase) const;
  void FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
               std::vector<int>& Out) const;
  int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const;
  int FindSourcePos(int DocPos) const;
  bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const;
  void CopyToClipboard() const;
  void AddSectionsToList();
  void RequestPictures();
  // The flow ends in a block whose bottom margin is the automatic paragraph
  // spacing: that margin is dropped and the answer is true.
  bool CheckLastBottomMargin();

  void DumpTo(LayoutDump& Dump) const;
};

}  // namespace norlo
