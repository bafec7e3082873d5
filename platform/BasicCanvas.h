#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace norlo::platform {

// One text output, fully placed: what a backend draws for TextOut and TextOutInRect.
struct TextRun {
  Point origin;      // left edge and top of the character cells
  int baseline = 0;  // y of the baseline
  std::u16string text;
  std::vector<int> offsets;  // x of every unit relative to origin.x (CharacterOffsets)
  int width = 0;             // total advance
  int cellHeight = 0;        // the font's cell height
  FontPtr font;
  Color textColor = 0;  // unresolved; backends resolve when painting
  Color backgroundColor = 0;
  bool opaqueCells = false;        // fill the cells (origin, width x cellHeight) first
  std::optional<Rect> opaqueRect;  // fill this first (TextOutInRect)
  std::optional<Rect> clipRect;    // clip the text to this as well
};

// The state every canvas keeps the same way: text settings, pen and brush, the running
// break count of a justified line, and the clip region with its save stack. Backends
// derive from it and implement the drawing hooks; they read the clip from ClipRegion().
class BasicCanvas : public Canvas {
 public:
  explicit BasicCanvas(const Rect& bounds);

  Rect Bounds() const override { return bounds_; }

  void SetFont(FontPtr font) override { font_ = std::move(font); }
  FontPtr CurrentFont() const override { return font_; }
  void SetTextColor(Color color) override { textColor_ = color; }
  void SetBackgroundColor(Color color) override { backgroundColor_ = color; }
  void SetBackgroundMode(BackgroundMode mode) override { backgroundMode_ = mode; }
  void SetTextVerticalAlign(TextVerticalAlign align) override { verticalAlign_ = align; }
  void SetTextCharacterExtra(int extra) override { spacing_.charExtra = extra; }
  void SetTextJustification(int extra, int spaces) override;
  void SetPen(const Pen& pen) override { pen_ = pen; }
  void SetBrush(const Brush& brush) override { brush_ = brush; }
  TextSpacing CurrentSpacing() const override { return spacing_; }

  int TextOut(int x, int y, std::u16string_view text) override;
  int TextOutInRect(int x, int y, const Rect& opaqueRect, bool clipToRect,
                    std::u16string_view text) override;

  void IntersectClip(const Rect& rect) override;
  void ExcludeClip(const Rect& rect) override;
  int SaveClip() override;
  void RestoreClip() override;
  const Region& ClipRegion() const override { return clip_; }

  Color TextColor() const { return textColor_; }
  Color BackgroundColor() const { return backgroundColor_; }
  BackgroundMode CurrentBackgroundMode() const { return backgroundMode_; }
  const Pen& CurrentPen() const { return pen_; }
  const Brush& CurrentBrush() const { return brush_; }

 protected:
  // Draws a placed text run (clip: ClipRegion(), and run.clipRect when set).
  virtual void DrawTextRun(const TextRun& run) = 0;
  // Told after every change of the clip region.
  virtual void ClipChanged() {}

 private:
  int Output(int x, int y, std::u16string_view text, const std::optional<Rect>& opaqueRect,
             bool clipToRect);

  Rect bounds_;
  FontPtr font_;
  Color textColor_ = 0;
  Color backgroundColor_ = Rgb(255, 255, 255);
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Top;
  TextSpacing spacing_;
  Pen pen_;
  Brush brush_;
  Region clip_;
  std::vector<Region> savedClips_;
};

}  // namespace norlo::platform
