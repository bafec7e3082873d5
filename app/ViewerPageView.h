#pragma once

#include <functional>
#include <memory>

#include "app/PageFind.h"
#include "app/PageView.h"
#include "platform/qt/QtViewerWidget.h"

namespace norlo {

class ArchiveResources;
class PageResourcePolicy;
class TPageViewer;

// A pane of the main window: the viewer control hosted as a real widget, with the
// properties the window's design gives both panes. Link clicks go to the window
// through PageView's OnHotSpotClick; those it leaves unhandled the viewer follows.
class ViewerPageView : public platform::qt::QtViewerWidget, public PageView {
 public:
  explicit ViewerPageView(QWidget* parent = nullptr);
  ~ViewerPageView() override;

  void LoadFromStream(std::span<const std::uint8_t> stream,
                      const std::u16string& reference) override;
  void Clear() override;
  void ForgetResources() override;
  bool PositionTo(const std::u16string& dest) override;
  int ScrollPosition() const override;
  FormValues FormData() const override;
  void SetFormData(const FormValues& values) override;
  void SetScrollPosition(int y) override;
  std::u16string DocumentTitle() const override;

  void SetMemberName(const std::u16string& member) override;
  // The archive member shown, as last set.
  const std::u16string& MemberName() const { return FMemberName; }

  TPageViewer& Viewer() { return *FViewer; }
  // This pane's search, kept while another tab is shown.
  PageFindState& FindState() { return FFindState; }

  // The fonts and behaviour the window's design gives both panes.
  static void ApplyPageSettings(TPageViewer& viewer);
  // Makes `viewer` show this pane's page as the pane does (for printing it
  // at another width): the panes' settings, and the sheets and pictures
  // read under this pane's policy. The pane must outlive the viewer.
  void PrepareCopy(TPageViewer& viewer);

  // Where the style sheets and pictures the pages name are read from: the
  // resources' archive and folder, names taken against this pane's page
  // (none: from disk as the engine resolves them).
  void SetResources(ArchiveResources* resources);
  // The link under the pointer as written in the page, empty once it has
  // left every link.
  std::function<void(const std::u16string& link)> OnLinkHover;
  // A link clicked with the middle button or with Ctrl held: the window
  // opens it in a new tab instead of this pane.
  std::function<void(const std::u16string& link)> OnOpenInNewTab;
  // A right-click: the link under the pointer (empty: none) and where on
  // the screen the menu goes.
  std::function<void(const std::u16string& link, QPoint globalPosition)> OnContextMenu;
  // Ctrl+wheel over the page: called with the notches turned (positive: away
  // from the user) instead of scrolling.
  std::function<void(int notches)> OnZoomWheel;
  // The default page and text colours from the desktop theme; pages loaded
  // afterwards that set no colours of their own show in them.
  void ApplyThemeColors();
  // After the window's theme changed: the theme's colours, and the page
  // shown read again in them at the place it shows.
  void ShowInThemeColors();
  // The default text size in points (which sizes in em and percent follow); the page
  // shown is laid out again in it at the place it shows.
  void SetTextSize(int points);
  // Top and bottom of the page (Home and End).
  void ScrollToTop();
  void ScrollToBottom();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page shown read again from its source, at the place it shows.
  void ReloadInPlace();

  std::unique_ptr<TPageViewer> FViewer;
  PageFindState FFindState;
  std::u16string FMemberName;
  std::unique_ptr<PageResourcePolicy> FPolicy;
  int FWheelRemainder = 0;
  // The link colours of the design, for a light theme.
  platform::Color FDesignLinkColor = 0;
  platform::Color FDesignVisitedColor = 0;
  // Where the last button was let go, for the menu a right-click opens.
  QPoint FReleasePosition;
  // The click being let go had Ctrl held; its link goes to a new tab.
  bool FNewTabClick = false;
  // The middle button went down on a link: its release is the tab's too.
  bool FSwallowMiddleRelease = false;
};

}  // namespace norlo
