#pragma once

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace norlo {

class ViewerPageView;

// What a right-click on a pane offers: moving through the history, copying
// from the page, and what can be done with the link under the pointer.
struct PageContextMenuCommands {
  bool canGoBack = false;
  bool canGoForward = false;
  std::function<void()> back;
  std::function<void()> forward;
  std::function<void()> reload;
  std::function<void()> find;
  // Empty: the window has no such command.
  std::function<void()> bookmark;
  std::function<void(const std::u16string& link)> openInNewTab;
  std::function<void(const std::u16string& link)> openOutside;
};

// The menu for a right-click on `pane`, over `link` (empty: no link). Each
// action's object name is its text without the accelerator mark, so that it
// can be found. The menu deletes itself once it closes.
QMenu* CreatePageContextMenu(ViewerPageView& pane, const std::u16string& link,
                             const PageContextMenuCommands& commands, QWidget* parent);

}  // namespace norlo
