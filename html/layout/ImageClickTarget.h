#pragma once
// What a picture that submits its form when clicked (an image input) asks of
// the control behind it. The picture stands in the text; the control, above
// layout, keeps the point hit last and sends it with the form on a click.

namespace norlo {

class TIDObject;

class TImageClickTarget {
 public:
  virtual ~TImageClickTarget() = default;
  // The control as the hit test hands it to the viewer.
  virtual const TIDObject& ClickObject() const = 0;
  // The point of the picture (from its top left) under the mouse now.
  virtual void RecordHit(int IX, int IY) = 0;
  // The picture is freed (its section goes before the form that owns the
  // control): the control forgets it.
  virtual void PictureGone() = 0;
};

}  // namespace norlo
