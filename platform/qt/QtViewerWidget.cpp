/*
 * Connects a page viewer to Qt: paint, mouse, wheel, key and focus events become calls on the
 * surface client, and the viewer's requests for panel, cursor, bars and zoom become Qt calls. The
 * client works in page pixels, so pointer positions are divided by the zoom on the way in, and
 * places are multiplied by it on the way out. The inner panel handles painting and the pointer,
 * the outer widget keys, focus and resizing. Both reach the client through Deliver, which does
 * nothing while there is no client. The bars refer to the widget's own zoom and pick up a change
 * at their next Apply.
 */
#include "platform/qt/QtViewerWidget.h"

#include "platform/qt/QtEmbeddedPanel.h"
#include "platform/qt/QtFormControl.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWheelEvent>
#include <cmath>

namespace norlo::platform::qt {

namespace {

// A button outside these three gives nothing, and the press and release handlers then drop the
// event.
std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// Return and the keypad's Enter reach the client as one key. A key not listed becomes Other, which
// keyPressEvent also hands on to Qt.
ViewerKey KeyOf(int key) {
  switch (key) {
    case Qt::Key_Space: return ViewerKey::Space;
    case Qt::Key_PageUp: return ViewerKey::PageUp;
    case Qt::Key_PageDown: return ViewerKey::PageDown;
    case Qt::Key_End: return ViewerKey::End;
    case Qt::Key_Home: return ViewerKey::Home;
    case Qt::Key_Left: return ViewerKey::Left;
    case Qt::Key_Up: return ViewerKey::Up;
    case Qt::Key_Right: return ViewerKey::Right;
    case Qt::Key_Down: return ViewerKey::Down;
    case Qt::Key_A: return ViewerKey::A;
    case Qt::Key_C: return ViewerKey::C;
    case Qt::Key_Insert: return ViewerKey::Insert;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ViewerKey::Enter;
    default: return ViewerKey::Other;
  }
}

// The one-way scrolling cursors are drawn here: a filled arrow up or down.
QCursor ArrowCursor(bool down) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::white);
  painter.setBrush(Qt::black);
  const QPolygon up({QPoint(8, 1), QPoint(14, 8), QPoint(10, 8), QPoint(10, 14), QPoint(6, 14),
                     QPoint(6, 8), QPoint(2, 8)});
  QPolygon shape = up;
  // Mirrors the rows within the 16-pixel square: the tip at y 1 moves to 14, and the end of the
  // shaft at 14 moves to 1.
  if (down)
    for (QPoint& p : shape) p.setY(15 - p.y());
  painter.drawPolygon(shape);
  painter.end();
  return QCursor(pixmap, 8, 8);
}

}  // namespace

ShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  ShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= kShiftKey;
  if (modifiers & Qt::AltModifier) s |= kAltKey;
  if (modifiers & Qt::ControlModifier) s |= kCtrlKey;
  if (buttons & Qt::LeftButton) s |= kLeftButton;
  if (buttons & Qt::RightButton) s |= kRightButton;
  if (buttons & Qt::MiddleButton) s |= kMiddleButton;
  return s;
}

// --- scroll bars ---------------------------------------------------------------------------

QtScrollBar::QtScrollBar(Qt::Orientation orientation, QWidget* parent, const double& zoom)
    : bar_(new QScrollBar(orientation, parent)), zoom_(zoom) {
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->hide();
  // Qt also signals changes that Apply makes, for example when a new range clamps the old value.
  // Without the applying_ test those could be taken for scrolling by the user.
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int value) {
    if (!applying_ && value != Position()) UserScrolled(value);
  });
}

void QtScrollBar::Apply() {
  applying_ = true;
  bar_->setVisible(IsVisible());
  bar_->setEnabled(IsEnabled());
  const Rect& b = Bounds();
  // Each edge is rounded by itself and the size is the difference, so neighbours that share an
  // edge still meet. At zoom 1.5, edges 1 and 4 become 2 and 6, a width of 4; the width 3 rounded
  // alone would give 5.
  const auto scaled = [this](int v) { return static_cast<int>(v * zoom_ + 0.5); };
  bar_->setGeometry(scaled(b.left), scaled(b.top), scaled(b.right) - scaled(b.left),
                    scaled(b.bottom) - scaled(b.top));
  bar_->setSingleStep(SmallChange());
  bar_->setPageStep(LargeChange());
  // The range goes before the value, because QScrollBar clamps a value to the range it has at that
  // moment.
  bar_->setRange(0, PositionLimit());
  bar_->setValue(Position());
  applying_ = false;
}

// --- the paint panel ---------------------------------------------------------------------

QtPaintPanel::QtPaintPanel(QtViewerWidget& owner) : QWidget(&owner), owner_(owner) {
  // Without tracking, Qt sends moves only while a button is held, and the client would hear
  // nothing of plain hovering.
  setMouseTracking(true);
  // Qt no longer clears the panel before a paint, so SurfacePaint has to cover the whole clip it
  // is given.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusProxy(&owner);
}

void QtPaintPanel::paintEvent(QPaintEvent* event) {
  const QRect r = event->rect();
  QPainter painter(this);
  const double zoom = owner_.Zoom();
  painter.scale(zoom, zoom);
  const Rect page = owner_.PanelBounds();
  QtCanvas canvas(painter, Rect{0, 0, page.Width(), page.Height()});
  // The damaged screen rectangle in page pixels, rounded outward.
  const Rect clip{static_cast<int>(std::floor(r.left() / zoom)),
                  static_cast<int>(std::floor(r.top() / zoom)),
                  static_cast<int>(std::ceil((r.right() + 1) / zoom)),
                  static_cast<int>(std::ceil((r.bottom() + 1) / zoom))};
  // QRect::right() is the last pixel inside, hence the added 1. At zoom 1.5, screen columns 4 to 7
  // give page columns from 2 up to but not including 6.
  canvas.IntersectClip(clip);
  owner_.Deliver([&](ViewerSurfaceClient& c) { c.SurfacePaint(canvas, clip); });
}

void QtPaintPanel::mousePressEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  const Point p = owner_.ToPage(event->position());
  const ShiftState s = ShiftStateOf(event->modifiers(), event->buttons());
  owner_.Deliver([&](ViewerSurfaceClient& c) { c.SurfaceMouseDown(*button, s, p.x, p.y); });
}

void QtPaintPanel::mouseMoveEvent(QMouseEvent* event) {
  const Point p = owner_.ToPage(event->position());
  const ShiftState s = ShiftStateOf(event->modifiers(), event->buttons());
  owner_.Deliver([&](ViewerSurfaceClient& c) { c.SurfaceMouseMove(s, p.x, p.y); });
}

void QtPaintPanel::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = ButtonOf(event->button());
  if (!button) return;
  const Point p = owner_.ToPage(event->position());
  // Qt's buttons() no longer holds the button just released, so only the first argument below
  // names it.
  const ShiftState s = ShiftStateOf(event->modifiers(), event->buttons());
  owner_.Deliver([&](ViewerSurfaceClient& c) { c.SurfaceMouseUp(*button, s, p.x, p.y); });
}

// Qt sends this in place of the second press, so a left double click reaches the client as down,
// up, double click, up.
void QtPaintPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Point p = owner_.ToPage(event->position());
  const ShiftState s = ShiftStateOf(event->modifiers(), event->buttons());
  owner_.Deliver([&](ViewerSurfaceClient& c) { c.SurfaceDoubleClick(s, p.x, p.y); });
}

void QtPaintPanel::wheelEvent(QWheelEvent* event) {
  bool taken = false;
  const int delta = event->angleDelta().y();
  const ShiftState s = ShiftStateOf(event->modifiers(), event->buttons());
  const Point at = owner_.ToPage(event->position());
  owner_.Deliver([&](ViewerSurfaceClient& c) { taken = c.SurfaceWheel(delta, s, at); });
  // A wheel step the client does not take stays unaccepted, and Qt then offers it to the parent
  // widget.
  event->setAccepted(taken);
}

// --- the control -------------------------------------------------------------------------

QtViewerWidget::QtViewerWidget(QWidget* parent)
    : QWidget(parent),
      panel_(new QtPaintPanel(*this)),
      vbar_(Qt::Vertical, this, zoom_),
      hbar_(Qt::Horizontal, this, zoom_),
      measurePicture_(*Picture::Create(1, 1)) {
  setFocusPolicy(Qt::StrongFocus);
  // The canvas draws on measurePicture_, which is declared before it and is therefore destroyed
  // after it.
  measure_ = std::make_unique<QtCanvas>(measurePicture_);
  resize(150, 150);
}

QtViewerWidget::~QtViewerWidget() = default;

void QtViewerWidget::SetPanelBounds(const Rect& b) {
  // Kept in page pixels, so PanelBounds returns exactly what was set, without the rounding of the
  // screen geometry.
  panelBounds_ = b;
  panel_->setGeometry(ToScreen(b.left), ToScreen(b.top), ToScreen(b.right) - ToScreen(b.left),
                      ToScreen(b.bottom) - ToScreen(b.top));
}

Rect QtViewerWidget::PanelBounds() const {
  return panelBounds_;
}

Size QtViewerWidget::ControlSize() const {
  // Rounded down so that the page area never exceeds the widget: 150 screen pixels at zoom 1.1
  // give 136.
  return Size{static_cast<int>(width() / zoom_), static_cast<int>(height() / zoom_)};
}

std::unique_ptr<FormControl> QtViewerWidget::CreateFormControl(FormControlKind kind) {
  return std::make_unique<QtFormControl>(kind, *this, panel_);
}

std::unique_ptr<EmbeddedPanel> QtViewerWidget::CreateEmbeddedPanel() {
  return std::make_unique<QtEmbeddedPanel>(*this, panel_);
}

void QtViewerWidget::SetTabOrder(const std::vector<FormControl*>& order) {
  QWidget* previous = nullptr;
  for (FormControl* control : order) {
    auto* qt = dynamic_cast<QtFormControl*>(control);
    QWidget* widget = qt ? qt->Widget() : nullptr;
    // A control without a Qt widget is left out, and the chain links its neighbours directly.
    if (!widget) continue;
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void QtViewerWidget::SetZoom(double zoom) {
  // Written as a negation so that NaN is refused along with zero and negative values; the zoom is
  // a divisor elsewhere.
  if (!(zoom > 0) || zoom == zoom_) return;
  zoom_ = zoom;
  // The new zoom must be stored by now, since ControlSize and ToPage compute with it when the
  // client asks.
  Deliver([](ViewerSurfaceClient& c) { c.SurfaceResized(); });
  panel_->update();
}

// Rounds down rather than toward zero, because a drag can leave the panel. At zoom 1.5, screen x
// -1 becomes -1, while truncation would give 0, a pixel inside the page.
Point QtViewerWidget::ToPage(const QPointF& p) const {
  return Point{static_cast<int>(std::floor(p.x() / zoom_)),
               static_cast<int>(std::floor(p.y() / zoom_))};
}

int QtViewerWidget::ToScreen(int v) const {
  return static_cast<int>(std::lround(v * zoom_));
}

void QtViewerWidget::SetBorderVisible(bool visible) {
  if (visible == border_) return;
  border_ = visible;
  update();
}

void QtViewerWidget::Invalidate() {
  panel_->update();
}

void QtViewerWidget::ScrollContents(int dy) {
  // Scaled, a page-pixel step is not a whole number of screen pixels: repaint.
  if (zoom_ == 1.0)
    panel_->scroll(0, dy);
  else
    panel_->update();
}

void QtViewerWidget::Update() {
  // Paints before returning, whereas Invalidate only queues a paint that Qt may merge with others.
  panel_->repaint();
}

void QtViewerWidget::SetCursor(ViewerCursor cursor) {
  cursor_ = cursor;
  switch (cursor) {
    case ViewerCursor::Arrow: panel_->setCursor(Qt::ArrowCursor); break;
    case ViewerCursor::IBeam: panel_->setCursor(Qt::IBeamCursor); break;
    case ViewerCursor::Hand: panel_->setCursor(Qt::PointingHandCursor); break;
    case ViewerCursor::UpDown: panel_->setCursor(Qt::SizeVerCursor); break;
    case ViewerCursor::UpOnly: panel_->setCursor(ArrowCursor(false)); break;
    case ViewerCursor::DownOnly: panel_->setCursor(ArrowCursor(true)); break;
  }
}

Point QtViewerWidget::PointerPosition() const {
  return ToPage(panel_->mapFromGlobal(QCursor::pos()));
}

bool QtViewerWidget::PointerOverSurface() const {
  // The rectangle alone would also match where another window covers the panel, so Qt must report
  // the pointer over it too.
  return panel_->rect().contains(panel_->mapFromGlobal(QCursor::pos())) && panel_->underMouse();
}

void QtViewerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (border_) {
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so without the shrinking
    // the right and bottom lines would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void QtViewerWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Nothing is moved here: the panel keeps its geometry until SetPanelBounds is called.
  Deliver([](ViewerSurfaceClient& c) { c.SurfaceResized(); });
}

void QtViewerWidget::keyPressEvent(QKeyEvent* event) {
  const ViewerKey key = KeyOf(event->key());
  const ShiftState s = ShiftStateOf(event->modifiers(), Qt::NoButton);
  Deliver([&](ViewerSurfaceClient& c) { c.SurfaceKeyDown(key, s); });
  // Letters and Insert are the viewer's only with Ctrl (its copy and select-all keys);
  // otherwise they go on to the window, as every key the viewer does not use.
  const bool shortcutKey = key == ViewerKey::A || key == ViewerKey::C || key == ViewerKey::Insert;
  if (key == ViewerKey::Other || (shortcutKey && KeyModifiers(s) != kCtrlKey))
    QWidget::keyPressEvent(event);
}

bool QtViewerWidget::focusNextPrevChild(bool next) {
  bool taken = false;
  // Qt passes a child's Tab up to its parent, so this also runs while a child has the focus; the
  // client is asked only when the viewer itself has it. The flag is inverted: true means backward.
  if (hasFocus()) Deliver([&](ViewerSurfaceClient& c) { taken = c.SurfaceTabKey(!next); });
  return taken || QWidget::focusNextPrevChild(next);
}

void QtViewerWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Deliver([](ViewerSurfaceClient& c) { c.SurfaceFocusChanged(true); });
}

void QtViewerWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Deliver([](ViewerSurfaceClient& c) { c.SurfaceFocusChanged(false); });
}

}  // namespace norlo::platform::qt
