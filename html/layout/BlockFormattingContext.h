#pragma once
// The block formatting context: a flow's items stand one below the other,
// each laid out by its own kind (a text section by its inline formatting
// context, a block by block layout, a table by its table formatting context)
// inside the width the flow has and beside the floats its float bands hold.
// A block's content flow lays out in the bands of the flow around it; the
// document root and each table cell start a context of their own, whose
// floats end with it.

namespace norlo {

class TBlockCell;
class TCell;
class TCellBasic;

class BlockFormattingContext {
 public:
  // Lays a block's content flow out from X, Y (its content's left and top)
  // inside Width; XRef and YRef are the reference of the absolutely placed
  // boxes inside. ScrollWidth receives the width the items need (Width when
  // the block clips its overflow), Curs moves past their characters. Also
  // keeps the flow's content bottom, the rows its items paint and its widest
  // line of text. Returns the height of the items in the flow.
  static int LayOutBlockFlow(TBlockCell& Flow, int X, int Y, int XRef, int YRef, int Width,
                             int AHeight, int BlHt, int& ScrollWidth, int& Curs);
  // Lays a flow with floats of its own out at Y inside Width, from the left
  // edge 0. Returns its height, with the floats that hang below its items.
  static int LayOutIndependentFlow(TCell& Flow, int Y, int Width, int AHeight, int BlHt,
                                   int& ScrollWidth, int& Curs);

 private:
  static int StackItems(TCellBasic& Flow, int Y, int Width, int AHeight, int BlHt, int& ScrollWidth,
                        int& Curs);
};

}  // namespace norlo
