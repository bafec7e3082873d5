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
  void DrawImages(platform::Canvas& Canvas) { DrawFrom(Canvas, 0); }
  // Paints the objects queued since the list held First of them and forgets
  // them: a box with a flow of its own paints its floats while it paints.
  // An object may queue more while it paints; they are painted too.
  void DrawFrom(platform::Canvas& Canvas, size_t First) {
    for (size_t i = First; i < items_.size(); ++i) {
      const TImageRec r = items_[i];
      r.Obj->Draw(Canvas, r.X, r.TopY, r.BaselineY, r.FO);
    }
    if (First < items_.size()) items_.resize(First);
  }
  void Clear() { items_.clear(); }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<TImageRec> items_;
};

}  // namespace norlo
