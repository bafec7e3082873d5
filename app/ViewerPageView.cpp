#include "app/ViewerPageView.h"

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"

namespace norlo {

ViewerPageView::ViewerPageView(QWidget* parent)
    : platform::qt::QtViewerWidget(parent)
{
    FViewer = std::make_unique<TPageViewer>(*this, std::make_unique<SectionListDocument>());
    FViewer->SetBorderStyle(htFocused);
    FViewer->SetCharSet(1);
    FViewer->SetDefFontName(u"Times New Roman");
    FViewer->SetDefFontSize(10);
    FViewer->SetDefPreFontName(u"Courier New");
    FViewer->SetHistoryMaxCount(0);
    FViewer->SetNoSelect(false);
    FViewer->OnHotSpotClick = [this](const std::u16string& src, bool& handled) {
        handled = FireHotSpotClick(src);
    };
}

// The viewer lets go of this widget before the widget itself goes.
ViewerPageView::~ViewerPageView()
{
    FViewer.reset();
}

void ViewerPageView::LoadFromStream(std::span<const std::uint8_t> stream,
                                    const std::u16string& reference)
{
    FViewer->LoadFromStream(stream, reference);
}

void ViewerPageView::Clear()
{
    FViewer->Clear();
}

bool ViewerPageView::PositionTo(const std::u16string& dest)
{
    return FViewer->PositionTo(dest);
}


int ViewerPageView::ScrollPosition() const
{
    return FViewer->VScrollBarPosition();
}

void ViewerPageView::SetScrollPosition(int y)
{
    FViewer->SetVScrollBarPosition(y);
}

std::u16string ViewerPageView::DocumentTitle() const
{
    return FViewer->DocumentTitle();
}

} // namespace norlo
