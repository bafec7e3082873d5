#pragma once
// The look of a form control painted by the page itself, where the platform
// control does not show itself (a backend without a display, such as the page
// renderer): classic sunken fields, raised buttons, boxes and dots.

#include <string_view>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"

namespace norlo::platform {
class Canvas;
}

namespace norlo::forms {

// A field (edit, list, memo): white or Background, a sunken frame.
void DrawField(platform::Canvas& Canvas, const platform::Rect& Box, platform::Color Background);
// A push button: button face with a raised frame.
void DrawButtonFace(platform::Canvas& Canvas, const platform::Rect& Box);
// One line of text inside Box, left or centred, vertically centred, clipped to Box.
void DrawControlText(
    platform::Canvas& Canvas, const platform::FontPtr& Font, const platform::Rect& Box,
    std::u16string_view Text, bool Centred,
    platform::Color Color = platform::SystemColorValue(platform::SystemColor::WindowText));
void DrawCheckBox(platform::Canvas& Canvas, const platform::Rect& Box, bool Checked);
void DrawRadioButton(platform::Canvas& Canvas, const platform::Rect& Box, bool Checked);
// The arrow button at the right end of a drop-down list.
void DrawDropDownButton(platform::Canvas& Canvas, const platform::Rect& Box, int Width);
// A vertical scroll bar's track along the right edge.
void DrawScrollTrack(platform::Canvas& Canvas, const platform::Rect& Box, int Width);

}  // namespace norlo::forms
