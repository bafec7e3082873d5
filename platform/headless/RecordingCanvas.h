#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/BasicCanvas.h"

namespace norlo::platform::headless {

enum class CanvasOpKind {
  FillRect,
  FrameRect,
  Rectangle,
  Ellipse,
  Polygon,
  Polyline,
  FocusRect,
  Text,
  Picture,
  IntersectClip,
  ExcludeClip,
  SaveClip,
  RestoreClip,
};

// One recorded operation with its parameters and the clip region in force (for clip
// operations: the region after the change). Colours are kept as given (unresolved).
struct CanvasOp {
  CanvasOpKind kind = CanvasOpKind::FillRect;
  Rect rect;                    // shape bounds, clip rectangle, or picture destination
  Rect source;                  // picture source rectangle
  std::vector<Point> points;    // polygon and polyline points
  Color color = 0;              // FillRect and FrameRect colour
  Pen pen;                      // pen in force
  Brush brush;                  // brush in force
  std::optional<TextRun> text;  // a text output, fully placed
  Size pictureSize;             // size of the picture drawn
  bool pictureHasMask = false;
  PictureDrawMode pictureMode = PictureDrawMode::Opaque;
  Region clip;
};

// A canvas that paints nothing and records everything, for exact checks of what the
// engine draws.
class RecordingCanvas : public BasicCanvas {
 public:
  explicit RecordingCanvas(const Rect& bounds) : BasicCanvas(bounds) {}
  RecordingCanvas(int width, int height) : BasicCanvas(Rect{0, 0, width, height}) {}

  void FillRect(const Rect& rect, Color color) override;
  void FrameRect(const Rect& rect, Color color) override;
  void Rectangle(const Rect& rect) override;
  void Ellipse(const Rect& bounds) override;
  void Polygon(const std::vector<Point>& points) override;
  void Polyline(const std::vector<Point>& points) override;
  void DrawFocusRect(const Rect& rect) override;
  void DrawPicture(const Picture& picture, const Rect& source, const Rect& dest,
                   PictureDrawMode mode) override;
  void IntersectClip(const Rect& rect) override;
  void ExcludeClip(const Rect& rect) override;
  int SaveClip() override;
  void RestoreClip() override;
  using Canvas::DrawPicture;

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  std::vector<CanvasOp> OpsOfKind(CanvasOpKind kind) const;
  // The texts drawn, in order.
  std::vector<TextRun> TextRuns() const;
  void Clear() { ops_.clear(); }

 protected:
  void DrawTextRun(const TextRun& run) override;

 private:
  CanvasOp& Record(CanvasOpKind kind, const Rect& rect = {});

  std::vector<CanvasOp> ops_;
};

}  // namespace norlo::platform::headless
