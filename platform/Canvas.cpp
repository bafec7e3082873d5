/*
 * Measures text and draws whole pictures by way of the virtual operations that a concrete canvas
 * supplies; without a current font the width is 0 and the fit is a default TextFit.
 */
#include "platform/Canvas.h"

namespace norlo::platform {

int Canvas::TextWidth(std::u16string_view text) const {
  const FontPtr font = CurrentFont();
  return font ? TextExtent(*font, text, CurrentSpacing()) : 0;
}

TextFit Canvas::FitText(std::u16string_view text, int maxWidth) const {
  const FontPtr font = CurrentFont();
  // The qualifier is needed because the member FitText hides the namespace function.
  return font ? platform::FitText(*font, text, maxWidth, CurrentSpacing()) : TextFit{};
}

void Canvas::DrawPicture(const Picture& picture, Point at, PictureDrawMode mode) {
  const Rect whole{0, 0, picture.Width(), picture.Height()};
  DrawPicture(picture, whole, whole.Offset(at.x, at.y), mode);
}

void Canvas::StretchPicture(const Picture& picture, const Rect& dest, PictureDrawMode mode) {
  DrawPicture(picture, Rect{0, 0, picture.Width(), picture.Height()}, dest, mode);
}

}  // namespace norlo::platform
