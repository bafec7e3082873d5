#pragma once

#include <memory>

#include "app/PageView.h"
#include "platform/qt/QtViewerWidget.h"

namespace norlo {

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
    bool PositionTo(const std::u16string& dest) override;
    int ScrollPosition() const override;
    void SetScrollPosition(int y) override;
    std::u16string DocumentTitle() const override;

    TPageViewer& Viewer() { return *FViewer; }

private:
    std::unique_ptr<TPageViewer> FViewer;
};

} // namespace norlo
