#pragma once

#include "app/Navigator.h"

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;
class QString;
class QTabBar;

namespace norlo {

class ViewerPageView;

// The page pane's tabs: one viewer pane per tab on a stack, the tab bar above
// them (shown once there are two), and each tab's own history. The tab shown
// is the Navigator's page pane; switching hands the Navigator that tab's
// history and keeps the one left, at the place it was left.
class PageTabs {
 public:
  static constexpr int MaxTabs = 30;

  // first: the pane of the first tab, already on the stack.
  PageTabs(QTabBar& bar, QStackedWidget& stack, ViewerPageView& first, Navigator& navigator);

  int Count() const { return static_cast<int>(FTabs.size()); }
  int CurrentIndex() const { return FCurrent; }
  ViewerPageView& Current() const { return *FTabs[FCurrent].pane; }
  ViewerPageView& Pane(int index) const { return *FTabs[index].pane; }
  // The entry tab `index` shows (none for a tab that shows no page yet).
  std::optional<HistoryEntry> ShownEntry(int index) const;

  // A new tab after the current one, with an empty history; not shown yet.
  // `configure` readies its pane. Null when MaxTabs are open.
  ViewerPageView* Add(const std::function<void(ViewerPageView&)>& configure);
  // Shows tab `index`; false (nothing changes) while a page is being read.
  bool SwitchTo(int index);
  // Closes tab `index` (never the last one); the one after it, or else
  // before it, is shown when it was the current one.
  bool Close(int index);
  // Closes every tab but the current one.
  void CloseOthers();
  // The caption of the current tab: the page's title.
  void SetCurrentCaption(const QString& caption);

  // Called after another tab is shown, with its pane.
  std::function<void(ViewerPageView& pane)> OnSwitched;

 private:
  struct Tab {
    ViewerPageView* pane;
    Navigator::TabHistory history;
  };

  QTabBar& FBar;
  QStackedWidget& FStack;
  Navigator& FNavigator;
  std::vector<Tab> FTabs;
  int FCurrent = 0;
  // Set while the bar is changed from here, so its signals are not taken
  // for the reader's clicks.
  bool FSyncing = false;
};

}  // namespace norlo
