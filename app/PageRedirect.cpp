#include "app/PageRedirect.h"

#include "app/Navigator.h"
#include "app/ViewerPageView.h"

#include <algorithm>

namespace norlo {

PageRedirect::PageRedirect(Navigator& navigator, std::function<ViewerPageView*()> shownPane,
                           std::function<void(const std::u16string&)> say)
    : FNavigator(navigator), FShownPane(std::move(shownPane)), FSay(std::move(say)) {
  FTimer.setSingleShot(true);
  QObject::connect(&FTimer, &QTimer::timeout, [this] { Follow(); });
}

std::u16string PageRedirect::TargetOf(const std::u16string& url) {
  std::size_t start = 0;
  std::size_t end = url.size();
  while (start < end && url[start] == u' ') ++start;
  while (end > start && url[end - 1] == u' ') --end;
  if (end - start >= 2 && (url[start] == u'\'' || url[start] == u'"') &&
      url[end - 1] == url[start]) {
    ++start;
    --end;
  }
  return url.substr(start, end - start);
}

void PageRedirect::Request(ViewerPageView& pane, int delaySeconds, const std::u16string& url) {
  // A page loaded by anything but a redirect starts a new row.
  if (!FFollowing) FInRow = 0;
  FTimer.stop();
  const std::u16string target = TargetOf(url);
  // No target means the page itself again, which would only repeat.
  if (target.empty() || target.size() > MaxTargetLength) return;
  if (Navigator::IsExternalLink(target)) {
    SayOnceShown(u"This page redirects to " + target);
    return;
  }
  if (FInRow >= MaxRedirectsInRow) {
    SayOnceShown(u"Redirects stopped: this page redirects again to " + target);
    return;
  }
  FPane = &pane;
  FPage = pane.MemberName();
  FTarget = target;
  FTimer.start(std::clamp(delaySeconds, 0, MaxDelaySeconds) * 1000);
}

void PageRedirect::SayOnceShown(const std::u16string& text) {
  // The request comes while the page loads; showing it clears the status
  // line, so the word waits for the next turn of the event loop.
  QTimer::singleShot(0, &FTimer, [this, text] { FSay(text); });
}

void PageRedirect::Follow() {
  // The reader has gone elsewhere meanwhile: the redirect belonged to that page.
  if (!FPane || FShownPane() != FPane.data() || FPane->MemberName() != FPage) return;
  FFollowing = true;
  ++FInRow;
  FNavigator.FollowRedirect(FTarget);
  FFollowing = false;
}

}  // namespace norlo
