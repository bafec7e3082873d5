/*
 * Turns drawing calls into a list of operations that can be examined afterwards. Nearly all the
 * work goes through Record, which stores the kind and rectangle together with the pen, brush and
 * clip of that moment; the caller then fills in what is special to its kind. The clip methods also
 * let BasicCanvas do the real clipping, so later operations carry the right region.
 */
#include "platform/headless/RecordingCanvas.h"

namespace norlo::platform::headless {

// The returned reference points into ops_ and may dangle after the next Record, since the vector
// can reallocate. Callers fill in their fields at once and do not keep it.
CanvasOp& RecordingCanvas::Record(CanvasOpKind kind, const Rect& rect) {
  CanvasOp op;
  op.kind = kind;
  op.rect = rect;
  op.pen = CurrentPen();
  op.brush = CurrentBrush();
  op.clip = ClipRegion();
  ops_.push_back(std::move(op));
  return ops_.back();
}

void RecordingCanvas::FillRect(const Rect& rect, Color color) {
  Record(CanvasOpKind::FillRect, rect).color = color;
}

void RecordingCanvas::FrameRect(const Rect& rect, Color color) {
  Record(CanvasOpKind::FrameRect, rect).color = color;
}

void RecordingCanvas::Rectangle(const Rect& rect) {
  Record(CanvasOpKind::Rectangle, rect);
}

void RecordingCanvas::Ellipse(const Rect& bounds) {
  Record(CanvasOpKind::Ellipse, bounds);
}

void RecordingCanvas::Polygon(const std::vector<Point>& points) {
  Record(CanvasOpKind::Polygon).points = points;
}

void RecordingCanvas::Polyline(const std::vector<Point>& points) {
  Record(CanvasOpKind::Polyline).points = points;
}

void RecordingCanvas::DrawFocusRect(const Rect& rect) {
  Record(CanvasOpKind::FocusRect, rect);
}

void RecordingCanvas::DrawPicture(const Picture& picture, const Rect& source, const Rect& dest,
                                  PictureDrawMode mode) {
  CanvasOp& op = Record(CanvasOpKind::Picture, dest);
  op.source = source;
  // Only the size and the presence of a mask are kept, not the pixels, so the picture need not
  // outlive the call.
  op.pictureSize = Size{picture.Width(), picture.Height()};
  op.pictureHasMask = picture.HasMask();
  op.pictureMode = mode;
}

void RecordingCanvas::DrawTextRun(const TextRun& run) {
  Record(CanvasOpKind::Text).text = run;
}

void RecordingCanvas::IntersectClip(const Rect& rect) {
  // The base class goes first, so the recorded clip is the one in force after the call.
  // Intersecting a 100 by 100 clip with a 40 by 40 rectangle inside it records the smaller region.
  BasicCanvas::IntersectClip(rect);
  Record(CanvasOpKind::IntersectClip, rect);
}

void RecordingCanvas::ExcludeClip(const Rect& rect) {
  BasicCanvas::ExcludeClip(rect);
  Record(CanvasOpKind::ExcludeClip, rect);
}

int RecordingCanvas::SaveClip() {
  // The depth comes from the base class; the recorded operation does not contain it.
  const int depth = BasicCanvas::SaveClip();
  Record(CanvasOpKind::SaveClip);
  return depth;
}

void RecordingCanvas::RestoreClip() {
  // Restored before recording, so the operation shows the region that applies again.
  BasicCanvas::RestoreClip();
  Record(CanvasOpKind::RestoreClip);
}

std::vector<CanvasOp> RecordingCanvas::OpsOfKind(CanvasOpKind kind) const {
  // Returns copies in drawing order, which stay valid when more is drawn.
  std::vector<CanvasOp> found;
  for (const CanvasOp& op : ops_) {
    if (op.kind == kind) found.push_back(op);
  }
  return found;
}

std::vector<TextRun> RecordingCanvas::TextRuns() const {
  std::vector<TextRun> runs;
  for (const CanvasOp& op : ops_) {
    // Operations of other kinds have no text set and are passed over.
    if (op.text) runs.push_back(*op.text);
  }
  return runs;
}

}  // namespace norlo::platform::headless
