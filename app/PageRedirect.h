#pragma once

#include <QPointer>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>

namespace norlo {

class Navigator;
class ViewerPageView;

// A page's request to be replaced by another after a delay (a refresh meta
// element). It is followed once the delay has passed, if the pane still shows
// that page and is the one shown, and only to a member of the open archive:
// a web address is said in the status line and left to the user. The delay
// and the target's length are bounded, and so are redirects in a row, so that
// pages that redirect to each other come to rest.
class PageRedirect {
 public:
  static constexpr int MaxDelaySeconds = 10;
  static constexpr int MaxRedirectsInRow = 5;
  static constexpr std::size_t MaxTargetLength = 2048;

  PageRedirect(Navigator& navigator, std::function<ViewerPageView*()> shownPane,
               std::function<void(const std::u16string&)> say);

  // The viewer's refresh event for the page `pane` has just loaded.
  void Request(ViewerPageView& pane, int delaySeconds, const std::u16string& url);
  bool Pending() const { return FTimer.isActive(); }

  // The URL as written after "url=": without the spaces and the one pair of
  // quotes around it.
  static std::u16string TargetOf(const std::u16string& url);

 private:
  void Follow();
  void SayOnceShown(const std::u16string& text);

  Navigator& FNavigator;
  std::function<ViewerPageView*()> FShownPane;
  std::function<void(const std::u16string&)> FSay;
  QTimer FTimer;
  QPointer<ViewerPageView> FPane;
  std::u16string FPage;
  std::u16string FTarget;
  int FInRow = 0;
  bool FFollowing = false;
};

}  // namespace norlo
