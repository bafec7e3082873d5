#include "app/ViewerPageView.h"

#include "app/ArchiveResources.h"
#include "app/PageResourcePolicy.h"

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Color.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QShortcut>
#include <QWheelEvent>
#include <utility>

namespace norlo {

ViewerPageView::ViewerPageView(QWidget* parent) : platform::qt::QtViewerWidget(parent) {
  FViewer = std::make_unique<TPageViewer>(*this, std::make_unique<SectionListDocument>());
  FViewer->SetBorderStyle(htFocused);
  ApplyPageSettings(*FViewer);
  // Reference pages name identifiers: a double click takes one whole.
  FViewer->SetIdentifierWords(true);
  // Pages that set no colours read as in every other reader: the desktop
  // theme's base and text colours, so a dark theme gives dark pages.
  FDesignLinkColor = FViewer->DefHotSpotColor();
  FDesignVisitedColor = FViewer->DefVisitedLinkColor();
  ApplyThemeColors();
  PaintPanel()->installEventFilter(this);
  // Home and End move the focused pane, not the history list beside it.
  const auto paneKey = [this](QKeySequence key, auto action) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  paneKey(QKeySequence(Qt::Key_Home), [this] { ScrollToTop(); });
  paneKey(QKeySequence(Qt::Key_End), [this] { ScrollToBottom(); });
  FViewer->OnHotSpotClick = [this](const std::u16string& src, bool& handled) {
    if (std::exchange(FNewTabClick, false) && OnOpenInNewTab) {
      OnOpenInNewTab(src);
      handled = true;
      return;
    }
    handled = FireHotSpotClick(src);
  };
  FViewer->OnHotSpotCovered = [this](const std::u16string& src) {
    if (OnLinkHover) OnLinkHover(src);
  };
  FViewer->OnRightClick = [this](const TRightClickParameters& parameters) {
    if (OnContextMenu) OnContextMenu(parameters.URL, FReleasePosition);
  };
}

void ViewerPageView::ApplyPageSettings(TPageViewer& viewer) {
  viewer.SetCharSet(1);
  viewer.SetDefFontName(u"Times New Roman");
  viewer.SetDefFontSize(10);
  viewer.SetDefPreFontName(u"Courier New");
  viewer.SetHistoryMaxCount(0);
  viewer.SetNoSelect(false);
}

void ViewerPageView::PrepareCopy(TPageViewer& viewer) {
  ApplyPageSettings(viewer);
  viewer.SetDefFontSize(FViewer->DefFontSize());
  // The copy reads the sheets and pictures this pane's page names, from
  // where this pane reads them.
  viewer.SetResourcePolicy(FPolicy.get());
}

// The viewer lets go of this widget before the widget itself goes.
ViewerPageView::~ViewerPageView() {
  FViewer.reset();
}

void ViewerPageView::LoadFromStream(std::span<const std::uint8_t> stream,
                                    const std::u16string& reference) {
  FViewer->LoadFromStream(stream, reference);
}

void ViewerPageView::Clear() {
  FViewer->Clear();
}

void ViewerPageView::ForgetResources() {
  FViewer->ForgetLinkedSheets();
}

bool ViewerPageView::PositionTo(const std::u16string& dest) {
  return FViewer->PositionTo(dest);
}

int ViewerPageView::ScrollPosition() const {
  return FViewer->VScrollBarPosition();
}

void ViewerPageView::SetScrollPosition(int y) {
  FViewer->SetVScrollBarPosition(y);
}

PageView::FormValues ViewerPageView::FormData() const {
  return FViewer->FormData().value_or(FormValues{});
}

void ViewerPageView::SetFormData(const FormValues& values) {
  FViewer->SetFormData(values);
}

std::u16string ViewerPageView::DocumentTitle() const {
  return FViewer->DocumentTitle();
}

void ViewerPageView::SetResources(ArchiveResources* resources) {
  // The viewer lets go of the old policy before it goes.
  FViewer->SetResourcePolicy(nullptr);
  FPolicy = resources ? std::make_unique<PageResourcePolicy>(*resources) : nullptr;
  if (FPolicy) FPolicy->SetPage(FMemberName);
  FViewer->SetResourcePolicy(FPolicy.get());
}

void ViewerPageView::SetMemberName(const std::u16string& member) {
  FMemberName = member;
  if (FPolicy) FPolicy->SetPage(member);
}

void ViewerPageView::ApplyThemeColors() {
  const platform::SystemSettings& settings = platform::Current().Settings();
  FViewer->SetDefBackground(settings.DesktopColor(platform::SystemColor::Window));
  FViewer->SetDefFontColor(settings.DesktopColor(platform::SystemColor::WindowText));
  // The design's blue links cannot be read on a dark page: a dark theme's
  // own link colours go with it.
  const QPalette colours = QApplication::palette();
  const auto value = [](const QColor& c) { return platform::Rgb(c.red(), c.green(), c.blue()); };
  const bool dark = colours.color(QPalette::Base).lightness() < 128;
  FViewer->SetDefHotSpotColor(dark ? value(colours.color(QPalette::Link)) : FDesignLinkColor);
  FViewer->SetDefVisitedLinkColor(dark ? value(colours.color(QPalette::LinkVisited))
                                       : FDesignVisitedColor);
  // Pages with a dark theme of their own show it.
  FViewer->SetDarkColorScheme(dark);
}

void ViewerPageView::ShowInThemeColors() {
  ApplyThemeColors();
  ReloadInPlace();
}

void ViewerPageView::SetTextSize(int points) {
  if (points == FViewer->DefFontSize()) return;
  FViewer->SetDefFontSize(points);
  ReloadInPlace();
}

void ViewerPageView::ReloadInPlace() {
  const std::u16string source = FViewer->DocumentSource();
  if (source.empty()) return;
  const int place = FViewer->VScrollBarPosition();
  FViewer->LoadFromString(source);
  FViewer->SetVScrollBarPosition(place);
}

void ViewerPageView::ScrollToTop() {
  FViewer->SetVScrollBarPosition(0);
}

void ViewerPageView::ScrollToBottom() {
  FViewer->SetVScrollBarPosition(FViewer->MaxVertical());
}

bool ViewerPageView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PaintPanel() && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    FNewTabClick = false;
    if (press->button() == Qt::MiddleButton && OnOpenInNewTab) {
      const platform::Point at = ToPage(press->position());
      const DocumentHit hit = FViewer->GetURL(at.x, at.y);
      if (hit.Url) {
        FSwallowMiddleRelease = true;
        OnOpenInNewTab(hit.Target.URL);
        return true;
      }
    }
  }
  if (watched == PaintPanel() && event->type() == QEvent::MouseButtonRelease) {
    auto* release = static_cast<QMouseEvent*>(event);
    FReleasePosition = release->globalPosition().toPoint();
    if (release->button() == Qt::MiddleButton && std::exchange(FSwallowMiddleRelease, false))
      return true;
    FNewTabClick = false;
    if (release->button() == Qt::LeftButton && (release->modifiers() & Qt::ControlModifier) &&
        OnOpenInNewTab) {
      const platform::Point at = ToPage(release->position());
      FNewTabClick = FViewer->GetURL(at.x, at.y).Url;
    }
  }
  if (watched == PaintPanel() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if ((wheel->modifiers() & Qt::ControlModifier) && OnZoomWheel) {
      // Fine-grained wheels send parts of a notch; they add up to one.
      FWheelRemainder += wheel->angleDelta().y();
      const int notches = FWheelRemainder / 120;
      FWheelRemainder %= 120;
      if (notches != 0) OnZoomWheel(notches);
      return true;
    }
  }
  return platform::qt::QtViewerWidget::eventFilter(watched, event);
}

}  // namespace norlo
