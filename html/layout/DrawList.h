#pragma once
// Floating objects met during a paint pass, painted once after the whole
// document so that they lie on top of the text.

#include <vector>

#include "html/layout/FloatingObj.h"

namespace norlo {

struct TImageRec {
  TFloatingObj* Obj = nullptr;
  int X = 0;
  int TopY = 0;
  int BaselineY = 0;
  const TFontObj* FO = nullptr;
};

class TDrawList {
 public:
  void AddImage(TFloatingObj* Obj, int X, int TopY, int BaselineY, const TFontObj* FO) {
    items_.push_back(TImageRec{Obj, X, TopY, BaselineY, FO});
  }
  void DrawImages(platform::Canvas& Canvas) {
    for (const TImageRec& r : items_) r.Obj->Draw(Canvas, r.X, r.TopY, r.BaselineY, r.FO);
  }
  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<TImageRec> items_;
};

}  // namespace norlo
