#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace norlo {

// The operations the main window uses of a page viewer: it hands over a page's
// bytes, empties a pane, scrolls to an anchor, and hears about link clicks.
// The main window talks to both panes through this interface only, so the
// navigation runs the same against the viewer control and against test fakes.
class PageView {
 public:
  // Sender, the link target as written in the page, and whether the window
  // took the click; a click left unhandled is followed by the viewer itself.
  using HotSpotClickHandler =
      std::function<void(PageView& Sender, const std::u16string& SRC, bool& Handled)>;

  virtual ~PageView() = default;

  // Reads the whole stream from its start, decodes it and shows the page from
  // its top. The bytes are not kept after the call returns.
  virtual void LoadFromStream(std::span<const std::uint8_t> stream,
                              const std::u16string& reference) = 0;
  virtual void Clear() = 0;
  // The pages come from another archive now: what the view kept of the
  // last one's style sheets goes.
  virtual void ForgetResources() {}
  // The archive member the next load shows; the names the page gives its
  // style sheets and pictures are taken against it.
  virtual void SetMemberName(const std::u16string& member) = 0;
  // Scrolls to the named anchor; a leading "#" is ignored. False when the page
  // has no such anchor (nothing moves then).
  virtual bool PositionTo(const std::u16string& dest) = 0;
  // The vertical scroll position in document pixels, and moving there (kept
  // within the page).
  virtual int ScrollPosition() const = 0;
  virtual void SetScrollPosition(int y) = 0;
  // The text of the shown page's title element (empty when it has none).
  virtual std::u16string DocumentTitle() const = 0;
  // What the reader typed and chose in the page's form controls, one list per
  // form (empty for a page without controls), and putting it back after the
  // same page is shown again.
  using FormValues = std::vector<std::vector<std::u16string>>;
  virtual FormValues FormData() const { return {}; }
  virtual void SetFormData(const FormValues& values) { (void)values; }

  void SetOnHotSpotClick(HotSpotClickHandler handler) { OnHotSpotClick = std::move(handler); }

 protected:
  // Raises OnHotSpotClick; returns Handled (False when no handler is set, so
  // the viewer follows the link itself).
  bool FireHotSpotClick(const std::u16string& SRC) {
    bool handled = false;
    if (OnHotSpotClick) OnHotSpotClick(*this, SRC, handled);
    return handled;
  }

 private:
  HotSpotClickHandler OnHotSpotClick;
};

}  // namespace norlo
