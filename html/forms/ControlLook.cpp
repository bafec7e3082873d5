#include "html/forms/ControlLook.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/TextMeasure.h"

namespace norlo::forms {

namespace {

using platform::SystemColor;
using platform::SystemColorValue;

// Light falls from the top left, so swapping the two colours turns a raised edge into a sunken
// one. The bottom and right strips are painted last and therefore own the top-right and
// bottom-left corner pixels.
void Bevel(platform::Canvas& Canvas, const platform::Rect& Box, bool Raised) {
  const platform::Color Light = SystemColorValue(SystemColor::ButtonHighlight);
  const platform::Color Dark = SystemColorValue(SystemColor::ButtonShadow);
  const platform::Color TopLeft = Raised ? Light : Dark;
  const platform::Color BottomRight = Raised ? Dark : Light;
  Canvas.FillRect(platform::Rect{Box.left, Box.top, Box.right, Box.top + 1}, TopLeft);
  Canvas.FillRect(platform::Rect{Box.left, Box.top, Box.left + 1, Box.bottom}, TopLeft);
  Canvas.FillRect(platform::Rect{Box.left, Box.bottom - 1, Box.right, Box.bottom}, BottomRight);
  Canvas.FillRect(platform::Rect{Box.right - 1, Box.top, Box.right, Box.bottom}, BottomRight);
}

}  // namespace

void DrawField(platform::Canvas& Canvas, const platform::Rect& Box, platform::Color Background) {
  Canvas.FillRect(
      Box, Background == platform::kColorNone ? SystemColorValue(SystemColor::Window) : Background);
  Bevel(Canvas, Box, false);
  Bevel(Canvas, Box.Inflate(-1, -1), false);
}

void DrawButtonFace(platform::Canvas& Canvas, const platform::Rect& Box) {
  Canvas.FillRect(Box, SystemColorValue(SystemColor::ButtonFace));
  Canvas.FrameRect(Box, SystemColorValue(SystemColor::DarkShadow3D));
  Bevel(Canvas, Box.Inflate(-1, -1), true);
}

void DrawControlText(platform::Canvas& Canvas, const platform::FontPtr& Font,
                     const platform::Rect& Box, std::u16string_view Text, bool Centred,
                     platform::Color Color) {
  if (!Font || Text.empty() || Box.IsEmpty()) return;
  const int Width = platform::TextExtent(*Font, Text, platform::TextSpacing{});
  const int Height = Font->Metrics().height;
  const int X = Centred ? Box.left + (Box.Width() - Width) / 2 : Box.left + 3;
  const int Y = Box.top + (Box.Height() - Height) / 2;
  Canvas.SaveClip();
  Canvas.IntersectClip(Box.Inflate(-2, -2));
  Canvas.SetFont(Font);
  Canvas.SetTextColor(Color);
  Canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
  Canvas.SetTextCharacterExtra(0);
  Canvas.SetTextJustification(0, 0);
  Canvas.SetTextVerticalAlign(platform::TextVerticalAlign::Top);
  Canvas.TextOut(X, Y, Text);
  Canvas.RestoreClip();
}

void DrawCheckBox(platform::Canvas& Canvas, const platform::Rect& Box, bool Checked) {
  DrawField(Canvas, Box, platform::kColorNone);
  if (!Checked) return;
  // In a 13 by 13 box at the origin the tick runs (3,6), (5,8), (10,3).
  const int X = Box.left + 3, Y = Box.top + Box.Height() / 2;
  Canvas.SetPen(platform::Pen{SystemColorValue(SystemColor::WindowText), 2});
  Canvas.Polyline({{X, Y}, {X + 2, Y + 2}, {Box.right - 3, Box.top + 3}});
}

void DrawRadioButton(platform::Canvas& Canvas, const platform::Rect& Box, bool Checked) {
  const int Side = std::min(Box.Width(), Box.Height());
  // A square from the shorter side, so that a box of uneven sides still gives a circle, held to
  // its top left.
  const platform::Rect Circle = platform::Rect::FromSize(Box.left, Box.top, Side, Side);
  Canvas.SetPen(platform::Pen{SystemColorValue(SystemColor::ButtonShadow), 1});
  Canvas.SetBrush(platform::Brush{SystemColorValue(SystemColor::Window), false});
  Canvas.Ellipse(Circle);
  if (!Checked) return;
  Canvas.SetPen(platform::Pen{SystemColorValue(SystemColor::WindowText), 1});
  Canvas.SetBrush(platform::Brush{SystemColorValue(SystemColor::WindowText), false});
  // The dot shrinks with the circle: a side of 12 is inset by 4 on each edge, which leaves a dot 4
  // across.
  Canvas.Ellipse(Circle.Inflate(-Side / 4 - 1, -Side / 4 - 1));
}

void DrawDropDownButton(platform::Canvas& Canvas, const platform::Rect& Box, int Width) {
  // The 2 pixels left free are the field's two bevels. With Box from 0 to 100 and Width 16 the
  // button spans 82 to 98; in a box narrower than that the left edge stops at Box.left.
  const platform::Rect Button{std::max(Box.left, Box.right - 2 - Width), Box.top + 2, Box.right - 2,
                              Box.bottom - 2};
  DrawButtonFace(Canvas, Button);
  const int CX = (Button.left + Button.right) / 2, CY = (Button.top + Button.bottom) / 2;
  Canvas.SetPen(platform::Pen{SystemColorValue(SystemColor::ButtonText), 1});
  Canvas.SetBrush(platform::Brush{SystemColorValue(SystemColor::ButtonText), false});
  Canvas.Polygon({{CX - 4, CY - 2}, {CX + 4, CY - 2}, {CX, CY + 2}});
}

void DrawScrollTrack(platform::Canvas& Canvas, const platform::Rect& Box, int Width) {
  // Takes the same strip as the drop-down button, but as a flat fill with no arrows or thumb.
  const platform::Rect Track{std::max(Box.left, Box.right - 2 - Width), Box.top + 2, Box.right - 2,
                             Box.bottom - 2};
  Canvas.FillRect(Track, SystemColorValue(SystemColor::ScrollBar));
}

}  // namespace norlo::forms
