/*
 * Keeps three things in step: the tab list, the tab bar and the widget stack, with FCurrent as the
 * index that links them. A click on the bar arrives as a signal and goes through SwitchTo, which
 * trades histories with the Navigator, raises the pane and then calls OnSwitched. Changes made to
 * the bar from here are wrapped in FSyncing. Switching and closing are refused while the Navigator
 * is busy.
 */
#include "app/PageTabs.h"

#include "app/ViewerPageView.h"

#include <QStackedWidget>
#include <QTabBar>

namespace norlo {

PageTabs::PageTabs(QTabBar& bar, QStackedWidget& stack, ViewerPageView& first, Navigator& navigator)
    : FBar(bar), FStack(stack), FNavigator(navigator) {
  FTabs.push_back({&first, {}});
  FSyncing = true;
  FBar.addTab(QString());
  FSyncing = false;
  QObject::connect(&FBar, &QTabBar::currentChanged, &FBar, [this](int index) {
    if (FSyncing || index < 0) return;
    // A switch refused while a page is read puts the bar back.
    if (!SwitchTo(index)) {
      FSyncing = true;
      FBar.setCurrentIndex(FCurrent);
      FSyncing = false;
    }
  });
  QObject::connect(&FBar, &QTabBar::tabCloseRequested, &FBar, [this](int index) { Close(index); });
}

std::optional<HistoryEntry> PageTabs::ShownEntry(int index) const {
  // The shown tab's stored history was moved to the Navigator, so only the Navigator can answer
  // for it.
  if (index == FCurrent) return FNavigator.CurrentEntry();
  const Navigator::TabHistory& history = FTabs[index].history;
  if (history.index < 0 || history.index >= static_cast<int>(history.entries.size()))
    return std::nullopt;
  return history.entries[history.index];
}

ViewerPageView* PageTabs::Add(const std::function<void(ViewerPageView&)>& configure) {
  if (Count() >= MaxTabs) return nullptr;
  auto* pane = new ViewerPageView(&FStack);
  FStack.addWidget(pane);
  FNavigator.AttachPane(*pane);
  if (configure) configure(*pane);
  // Inserting after the current tab leaves FCurrent valid: with tab 2 shown, the new one becomes
  // 3.
  const int at = FCurrent + 1;
  FTabs.insert(FTabs.begin() + at, Tab{pane, {}});
  FSyncing = true;
  FBar.insertTab(at, QString());
  FBar.setCurrentIndex(FCurrent);
  FSyncing = false;
  return pane;
}

bool PageTabs::SwitchTo(int index) {
  if (index < 0 || index >= Count() || FNavigator.Busy()) return false;
  if (index == FCurrent) return true;
  // The tab shown changes first: the Navigator names its page at once.
  const int left = FCurrent;
  FCurrent = index;
  FTabs[left].history = FNavigator.SwitchTab(*FTabs[index].pane, std::move(FTabs[index].history));
  FStack.setCurrentWidget(FTabs[index].pane);
  FSyncing = true;
  FBar.setCurrentIndex(index);
  FSyncing = false;
  if (OnSwitched) OnSwitched(*FTabs[index].pane);
  return true;
}

bool PageTabs::Close(int index) {
  if (Count() <= 1 || index < 0 || index >= Count() || FNavigator.Busy()) return false;
  // A shown tab hands over to a neighbour first, so the Navigator never keeps a pane about to be
  // deleted.
  if (index == FCurrent && !SwitchTo(index + 1 < Count() ? index + 1 : index - 1)) return false;
  ViewerPageView* pane = FTabs[index].pane;
  FTabs.erase(FTabs.begin() + index);
  // Tabs after the erased one move down: closing tab 1 of three while it is shown switches to 2,
  // which then becomes 1.
  if (FCurrent > index) --FCurrent;
  FSyncing = true;
  FBar.removeTab(index);
  FBar.setCurrentIndex(FCurrent);
  FSyncing = false;
  FStack.removeWidget(pane);
  // The close may come from the pane's own menu or keys: it goes once they
  // have returned.
  pane->hide();
  pane->deleteLater();
  return true;
}

void PageTabs::CloseOthers() {
  // Going downwards, a removal shifts only indexes already visited.
  for (int index = Count() - 1; index >= 0; --index)
    if (index != FCurrent) Close(index);
}

void PageTabs::SetCurrentCaption(const QString& caption) {
  FBar.setTabText(FCurrent, caption);
  FBar.setTabToolTip(FCurrent, caption);
}

}  // namespace norlo
