#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/Region.h"
#include "platform/TextMeasure.h"

namespace norlo::platform {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, None };

struct Pen {
  Color color = 0;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// A brush with `clear` set fills nothing (shapes are then only outlined).
struct Brush {
  Color color = Rgb(255, 255, 255);
  bool clear = false;
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BackgroundMode { Transparent, Opaque };

// Where the y of a text output lies: the top of the cell or the baseline.
enum class TextVerticalAlign { Top, Baseline };

enum class PictureDrawMode {
  Opaque,  // every pixel copied, mask and alpha ignored
  Masked,  // pixels marked in the mask leave the destination untouched
  Alpha,   // blended by each pixel's alpha
};

// A surface to paint on. Colours are resolved (system colours looked up) when painted.
// Coordinates are device pixels of the surface. Everything drawn is clipped to the clip
// region, which starts as the whole surface.
//
// Text state: font, text colour, background colour and mode, letter spacing (extra
// pixels after every character) and justification. While justification is set, text
// outputs number the break characters they draw one after another, as pieces of one
// line do; SetTextJustification starts a new count (and 0, 0 switches it off).
// Measuring on a canvas uses the same spacing but never moves that count; it measures
// as if the text were the next piece.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual Rect Bounds() const = 0;

  // --- state -------------------------------------------------------------------------
  virtual void SetFont(FontPtr font) = 0;
  virtual FontPtr CurrentFont() const = 0;
  virtual void SetTextColor(Color color) = 0;
  virtual void SetBackgroundColor(Color color) = 0;
  virtual void SetBackgroundMode(BackgroundMode mode) = 0;
  virtual void SetTextVerticalAlign(TextVerticalAlign align) = 0;
  virtual void SetTextCharacterExtra(int extra) = 0;
  virtual void SetTextJustification(int extra, int spaces) = 0;
  virtual void SetPen(const Pen& pen) = 0;
  virtual void SetBrush(const Brush& brush) = 0;
  // The spacing that the next text output would use (letter spacing, justification and
  // the running break count).
  virtual TextSpacing CurrentSpacing() const = 0;

  // --- shapes --------------------------------------------------------------------------
  // Fill a rectangle with a colour (no outline).
  virtual void FillRect(const Rect& rect, Color color) = 0;
  // A one-pixel outline just inside the rectangle, in a colour.
  virtual void FrameRect(const Rect& rect, Color color) = 0;
  // Outline with the pen, fill with the brush.
  virtual void Rectangle(const Rect& rect) = 0;
  virtual void Ellipse(const Rect& bounds) = 0;
  virtual void Polygon(const std::vector<Point>& points) = 0;
  // Lines with the pen: an open path through the points, dashed or dotted by the pen.
  virtual void Polyline(const std::vector<Point>& points) = 0;
  void Line(Point from, Point to) { Polyline({from, to}); }
  // The dotted focus outline, one pixel wide, just inside the rectangle. It is drawn,
  // not inverted: the caller repaints the area to remove it.
  virtual void DrawFocusRect(const Rect& rect) = 0;

  // --- text ----------------------------------------------------------------------------
  // Draws text with its left edge at x; y is the top or the baseline (see
  // SetTextVerticalAlign). With BackgroundMode::Opaque the cell behind every character
  // is filled with the background colour first. Characters are placed at the offsets of
  // CharacterOffsets with the current spacing. Returns the width drawn.
  virtual int TextOut(int x, int y, std::u16string_view text) = 0;
  // As TextOut, but first fills `opaqueRect` with the background colour (whatever the
  // mode) and clips the text to it when `clipToRect` is set.
  virtual int TextOutInRect(int x, int y, const Rect& opaqueRect, bool clipToRect,
                            std::u16string_view text) = 0;

  // Measurement with the current font and spacing (see TextMeasure.h).
  int TextWidth(std::u16string_view text) const;
  TextFit FitText(std::u16string_view text, int maxWidth) const;

  // --- pictures ------------------------------------------------------------------------
  // Draws the `source` part of the picture into `dest`, stretched when the sizes differ.
  virtual void DrawPicture(const Picture& picture, const Rect& source, const Rect& dest,
                           PictureDrawMode mode) = 0;
  // The whole picture at its own size with its top-left corner at `at`.
  void DrawPicture(const Picture& picture, Point at, PictureDrawMode mode);
  // The whole picture stretched into `dest`.
  void StretchPicture(const Picture& picture, const Rect& dest, PictureDrawMode mode);

  // --- clipping ------------------------------------------------------------------------
  virtual void IntersectClip(const Rect& rect) = 0;
  virtual void ExcludeClip(const Rect& rect) = 0;
  // Pushes the clip region and returns the depth it was saved at; RestoreClip pops the
  // most recent one. Nesting is unlimited; a restore with nothing saved is ignored.
  virtual int SaveClip() = 0;
  virtual void RestoreClip() = 0;
  virtual const Region& ClipRegion() const = 0;
  Rect ClipBounds() const { return ClipRegion().Bounds(); }
};

}  // namespace norlo::platform
