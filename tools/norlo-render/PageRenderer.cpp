/*
 * Renders one page off screen by driving an ordinary viewer on a headless surface. The constructor
 * sets the viewer up, loads the page and grows the surface to the height the layout came to; Dump
 * and Paint then work on that finished layout. The viewer owns the document, and FDocument is only
 * a borrowed pointer for reaching its root.
 */
#include "tools/norlo-render/PageRenderer.h"

#include <algorithm>

#include "html/layout/SectionList.h"
#include "html/viewer/SectionListDocument.h"
#include "platform/Platform.h"
#include "platform/SystemSettings.h"

namespace norlo::render {

PageRenderer::PageRenderer(int Width, std::span<const std::uint8_t> Page,
                           TResourcePolicy* Resources)
    : FWidth(Width), FSurface(Width, 600) {
  auto Document = std::make_unique<SectionListDocument>();
  // The pointer is taken before the move below, which leaves the local one empty.
  FDocument = Document.get();
  FViewer = std::make_unique<TPageViewer>(FSurface, std::move(Document));
  FViewer->SetScrollBars(ssNone);
  FViewer->SetBorderStyle(htNone);
  // Fonts, colours and the resource policy must be in place before the load, which lays the page
  // out with them.
  ApplyWindowSettings(*FViewer, Resources);
  FViewer->LoadFromStream(Page, u"");
  // Grown to the page's height the viewer lays it out once more at the same width.
  FSurface.Resize(FWidth, std::max(FViewer->MaxVertical(), 1));
}

void PageRenderer::ApplyWindowSettings(TPageViewer& Viewer, TResourcePolicy* Resources) {
  Viewer.SetDefFontName(u"Times New Roman");
  Viewer.SetDefFontSize(10);
  Viewer.SetDefPreFontName(u"Courier New");
  const platform::SystemSettings& Settings = platform::Current().Settings();
  Viewer.SetDefBackground(Settings.DesktopColor(platform::SystemColor::Window));
  Viewer.SetDefFontColor(Settings.DesktopColor(platform::SystemColor::WindowText));
  Viewer.SetResourcePolicy(Resources);
}

PageRenderer::~PageRenderer() = default;

int PageRenderer::Height() const {
  return std::max(FViewer->MaxVertical(), 1);
}

void PageRenderer::Dump(std::ostream& Out) {
  FDocument->Root().Dump(Out);
}

std::optional<platform::Picture> PageRenderer::Paint(bool& Truncated) {
  int H = Height();
  // Height is bound both by the longest side a picture may have and by the total pixels left for
  // this width, so a wider page gets fewer rows.
  const std::int64_t MaxRows = std::min<std::int64_t>(platform::Picture::kMaxDimension,
                                                      platform::Picture::kMaxPixels / FWidth);
  Truncated = H > MaxRows;
  H = static_cast<int>(std::min<std::int64_t>(H, MaxRows));
  std::optional<platform::Picture> Picture = platform::Picture::Create(FWidth, H, 0xFFFFFFFF);
  if (!Picture) return std::nullopt;
  {
    // The canvas lives in a block of its own, so it is gone before the picture it draws on is
    // handed back.
    std::unique_ptr<platform::Canvas> Canvas = platform::Current().CreatePictureCanvas(*Picture);
    const platform::Rect All{0, 0, FWidth, H};
    Canvas->IntersectClip(All);
    if (FSurface.Client()) FSurface.Client()->SurfacePaint(*Canvas, All);
  }
  return Picture;
}

}  // namespace norlo::render
