#pragma once

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <memory>

#include "platform/BasicCanvas.h"

namespace norlo::platform::qt {

// A canvas painting through a QPainter: on a Picture's own pixels, on a QImage, or
// through a painter the caller already has (a widget's paint event). Colours are
// resolved when painted; the clip region is applied to every operation; text is placed
// character by character at the shared integer offsets, so painting matches measuring.
class QtCanvas : public BasicCanvas {
 public:
  // Paints into the picture's pixels (which must outlive the canvas).
  explicit QtCanvas(Picture& target);
  // Paints with a painter owned by the caller, inside `bounds`.
  QtCanvas(QPainter& painter, const Rect& bounds);
  ~QtCanvas() override;

  void FillRect(const Rect& rect, Color color) override;
  void FrameRect(const Rect& rect, Color color) override;
  void Rectangle(const Rect& rect) override;
  void Ellipse(const Rect& bounds) override;
  void Polygon(const std::vector<Point>& points) override;
  void Polyline(const std::vector<Point>& points) override;
  void DrawFocusRect(const Rect& rect) override;
  void DrawPicture(const Picture& picture, const Rect& source, const Rect& dest,
                   PictureDrawMode mode) override;
  using Canvas::DrawPicture;

  // For paper cut into sheets between lines: a run of text is drawn only
  // where the middle of its cells lies, so a line whose leading reaches
  // across the cut is written on one sheet, not on both (where a PDF would
  // keep the clipped copy as text that searches find).
  void SetRunsByMiddle(bool value) { runsByMiddle_ = value; }

 protected:
  void DrawTextRun(const TextRun& run) override;
  void ClipChanged() override;

 private:
  bool Visible() const { return !ClipRegion().IsEmpty(); }
  void ApplyPen();
  void ApplyBrush();
  void DrawCharacters(const TextRun& run, const QRawFont* raw);

  std::unique_ptr<QImage> image_;
  std::unique_ptr<QPainter> ownedPainter_;
  QPainter* painter_;
  bool runsByMiddle_ = false;
};

}  // namespace norlo::platform::qt
