#pragma once

namespace norlo {

// What an anchor at a source position asks of the document root to find its
// place on screen. The document root implements it.
class TDocumentPositions {
 public:
  virtual ~TDocumentPositions() = default;
  // The display (cursor) position for a source position, or -1 when none.
  virtual int FindDocPos(int SourcePos, bool Prev) const = 0;
  // The coordinates of a display position; false when it has none.
  virtual bool CursorToXY(int Cursor, int& X, int& Y) const = 0;
};

}  // namespace norlo
