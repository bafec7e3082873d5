#pragma once

#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "platform/Picture.h"
#include "platform/ViewerSurface.h"
#include "platform/qt/QtCanvas.h"

namespace norlo::platform::qt {

// A platform scroll bar mirrored on a QScrollBar child of the viewer widget.
class QtScrollBar : public ScrollBar {
 public:
  // zoom: the owner's page scale, applied to the bar's place.
  QtScrollBar(Qt::Orientation orientation, QWidget* parent, const double& zoom);
  QScrollBar* Widget() const { return bar_; }

 protected:
  void Apply() override;

 private:
  QScrollBar* bar_;
  const double& zoom_;
  bool applying_ = false;
};

class QtViewerWidget;

// The paint surface inside the viewer widget: it paints through the client and turns
// Qt's mouse and wheel events into the client's.
class QtPaintPanel : public QWidget {
 public:
  explicit QtPaintPanel(QtViewerWidget& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QtViewerWidget& owner_;
};

// The viewer hosted as a real widget: a focusable control with an optional one-pixel
// frame, the paint surface and two scroll bars placed by the viewer.
class QtViewerWidget : public QWidget, public ViewerSurface {
 public:
  explicit QtViewerWidget(QWidget* parent = nullptr);
  ~QtViewerWidget() override;

  Size ControlSize() const override;
  void SetPanelBounds(const Rect& bounds) override;
  Rect PanelBounds() const override;
  void SetBorderVisible(bool visible) override;
  bool BorderVisible() const override { return border_; }
  void Invalidate() override;
  void ScrollContents(int dy) override;
  void Update() override;
  void SetCursor(ViewerCursor cursor) override;
  ViewerCursor CurrentCursor() const override { return cursor_; }
  Point PointerPosition() const override;
  bool PointerOverSurface() const override;
  bool HasFocus() const override { return hasFocus(); }
  void TakeFocus() override { setFocus(Qt::MouseFocusReason); }
  ScrollBar& VerticalBar() override { return vbar_; }
  ScrollBar& HorizontalBar() override { return hbar_; }
  Canvas& MeasureCanvas() override { return *measure_; }
  std::unique_ptr<FormControl> CreateFormControl(FormControlKind kind) override;
  std::unique_ptr<EmbeddedPanel> CreateEmbeddedPanel() override;
  void SetTabOrder(const std::vector<FormControl*>& order) override;

  QWidget* PaintPanel() const { return panel_; }

  // The page's scale on screen (1 is 100 %). The viewer keeps working in page
  // pixels: this widget reports its size divided by the zoom, scales painting
  // and the bars' places up and pointer positions down, then has the viewer lay
  // the page out again at its new width, keeping its place.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  // Screen pixels to page pixels and back.
  Point ToPage(const QPointF& p) const;
  int ToScreen(int v) const;

  // Runs a client handler with errors kept from the event loop.
  template <class F>
  void Deliver(F&& handler) {
    if (Client()) Dispatch([&] { handler(*Client()); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab go to the client first, which steps through its links;
  // past the last one the focus moves on to the next widget as usual.
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  double zoom_ = 1.0;
  Rect panelBounds_{};
  QtPaintPanel* panel_;
  QtScrollBar vbar_;
  QtScrollBar hbar_;
  bool border_ = false;
  ViewerCursor cursor_ = ViewerCursor::Arrow;
  Picture measurePicture_;
  std::unique_ptr<QtCanvas> measure_;
};

// Modifier keys and buttons of a Qt event as a shift state.
ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

}  // namespace norlo::platform::qt
