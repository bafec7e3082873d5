#pragma once

namespace norlo {

// Anything an id or a name can designate: sections and blocks, pictures and
// panels, form controls, anchors. Scrolling to it puts this y at the top.
class TIDObject {
 public:
  virtual ~TIDObject() = default;
  // The document y to scroll to.
  virtual int GetYPosition() const = 0;
};

}  // namespace norlo
