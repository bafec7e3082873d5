/*
 * Builds the right-click menu of a pane from top to bottom: link items when a link was hit, then
 * history, then selection and search. Every entry goes through one helper that ties its text,
 * shortcut label, enabled state and callback together. The enabled states are read once, while the
 * menu is built.
 */
#include "app/PageContextMenu.h"

#include "app/Navigator.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Platform.h"

#include <QMenu>

namespace norlo {

namespace {

// The key is shown beside the text only: the window's own action carries it.
QAction* AddItem(QMenu* menu, const QString& text, const QString& key, bool enabled,
                 std::function<void()> run) {
  QAction* action = menu->addAction(key.isEmpty() ? text : text + QLatin1Char('\t') + key);
  action->setObjectName(QString(text).remove(QLatin1Char('&')));
  // An empty callback greys the item out even when enabled is true; this is tested before the
  // callback is moved away below.
  action->setEnabled(enabled && run != nullptr);
  if (run) QObject::connect(action, &QAction::triggered, menu, [run = std::move(run)] { run(); });
  return action;
}

}  // namespace

// The link and the callbacks are copied into the actions, but the viewer is held by reference, so
// the pane must outlive the menu.
QMenu* CreatePageContextMenu(ViewerPageView& pane, const std::u16string& link,
                             const PageContextMenuCommands& commands, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  TPageViewer& viewer = pane.Viewer();
  if (!link.empty()) {
    // A link that starts with # gets no new-tab item, since it points within a page.
    const bool external = Navigator::IsExternalLink(link);
    // An archive link opens in a tab of this window, a web link outside it.
    if (!external && link.front() != u'#')
      AddItem(menu, QStringLiteral("Open Link in New &Tab"), {}, true,
              commands.openInNewTab
                  ? std::function<void()>([open = commands.openInNewTab, link] { open(link); })
                  : nullptr);
    if (external)
      AddItem(menu, QStringLiteral("Open Link in &Browser"), {}, true,
              commands.openOutside
                  ? std::function<void()>([open = commands.openOutside, link] { open(link); })
                  : nullptr);
    AddItem(menu, QStringLiteral("Copy &Link Address"), {}, true,
            [link] { platform::Current().SystemClipboard().SetText(link); });
    menu->addSeparator();
  }
  AddItem(menu, QStringLiteral("&Back"), QStringLiteral("Alt+Left"), commands.canGoBack,
          commands.back);
  AddItem(menu, QStringLiteral("&Forward"), QStringLiteral("Alt+Right"), commands.canGoForward,
          commands.forward);
  AddItem(menu, QStringLiteral("&Reload"), QStringLiteral("F5"), true, commands.reload);
  menu->addSeparator();
  AddItem(menu, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"), viewer.SelLength() != 0,
          [&viewer] { viewer.CopyToClipboard(); });
  AddItem(menu, QStringLiteral("Select &All"), QStringLiteral("Ctrl+A"), true,
          [&viewer] { viewer.SelectAll(); });
  AddItem(menu, QStringLiteral("&Find..."), QStringLiteral("Ctrl+F"), true, commands.find);
  // Without a bookmark command the item is left out, whereas a missing find or reload shows
  // greyed.
  if (commands.bookmark)
    AddItem(menu, QStringLiteral("Bookmark &Page"), QStringLiteral("Ctrl+D"), true,
            commands.bookmark);
  return menu;
}

}  // namespace norlo
