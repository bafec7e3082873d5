/*
 * Ties a host-made window to one character of text. The constructor reads the attributes, parks
 * the window off screen and enters the object in the root's PanelList. DrawLogic settles the size,
 * then Draw moves the window into place and sets ShowIt. Unplace clears that flag, and
 * HideIfUnplaced hides a panel that no Draw has flagged since.
 */
#include "html/layout/PanelObj.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "platform/Color.h"

namespace norlo {

namespace {

// Where a panel waits until a paint places it.
constexpr int kOffScreen = -4000;
constexpr int kDefaultWidth = 30, kDefaultHeight = 20;
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);

}  // namespace

TPanelObj::TPanelObj(TSectionList& Root, const TAttributeList& L, bool ObjectTag) : FRoot(Root) {
  // A root without a host gets its panel from a temporary default host, because the code below
  // uses FPanel unchecked.
  FPanel = FRoot.Host ? FRoot.Host->CreatePanel() : TDocumentHost().CreatePanel();
  int width = kDefaultWidth, height = kDefaultHeight;
  for (int i = 0; i < L.Count(); ++i) {
    const TAttribute& a = L[i];
    if (ReadPlacementAttribute(a)) continue;
    switch (a.Which) {
      case NameSy: PanelName = a.Name; break;
      case SrcSy: Source = a.Name; break;
      case AltSy: FAltW = a.Name; break;
      case TypeSy: PanelType = a.Name; break;
      default: break;
    }
  }
  // A size in pixels is also the panel's own; a percentage is worked out at layout.
  if (SpecWidth > 0 && !PercentWidth) width = SpecWidth;
  if (SpecHeight > 0 && !PercentHeight) height = SpecHeight;
  // Percentages run from 1 to 100.
  if (PercentWidth && SpecWidth == 0) {
    // A width of 0% counts as not given: the pixel test above has already skipped it, so the panel
    // keeps 30.
    SpecWidth = -1;
    PercentWidth = false;
  }
  if (PercentHeight && SpecHeight == 0) {
    SpecHeight = -1;
    PercentHeight = false;
  }
  DefaultFloatSpace();
  FPanel->SetColor(kWhite);
  FPanel->SetBounds(platform::Rect::FromSize(kOffScreen, kOffScreen, width, height));
  // The host hears of the panel after its colour and bounds are set, so its own changes stand and
  // TakePanelSize picks up the size it chose.
  if (!ObjectTag && FRoot.Host) FRoot.Host->PanelCreated(PanelName, *FPanel, Source, PanelType);
  TakePanelSize();
  FRoot.PanelList.push_back(this);
}

void TPanelObj::TakePanelSize() {
  SetWidth = std::max(0, FPanel->Bounds().Width());
  SetHeight = std::max(0, FPanel->Bounds().Height());
}

TPanelObj::~TPanelObj() {
  std::erase(FRoot.PanelList, this);
  FPanel->SetVisible(false);
  // FPanel is freed only after this body ends, so the host still gets a live panel.
  if (FRoot.Host) FRoot.Host->PanelDestroyed(*FPanel);
}

void TPanelObj::ProcessProperties(TProperties& Prop) {
  ProcessBoxStyle(Prop);
}

void TPanelObj::DrawLogic(TSectionList&, const TFontObj*, int AvailableWidth, int AvailableHeight) {
  int w = 0, h = 0;
  // Scaling starts from the natural size, not the current bounds, so repeated layouts do not
  // compound.
  ScaleSize(SetWidth, SetHeight, AvailableWidth, AvailableHeight, 0, w, h);
  ImageWidth = w;
  ImageHeight = h;
  ImageKnown = true;
  const platform::Rect at = FPanel->Bounds();
  FPanel->SetBounds(platform::Rect::FromSize(at.left, at.top, w, h));
}

void TPanelObj::Draw(platform::Canvas&, int X, int, int, const TFontObj*) {
  // DrawYY 500 with YOff 300 puts the top at 200.
  FPanel->SetBounds(platform::Rect::FromSize(X, DrawYY - FRoot.YOff, ImageWidth, ImageHeight));
  FPanel->SetVisible(true);
  ShowIt = true;
}

void TPanelObj::HideIfUnplaced() {
  if (!ShowIt) FPanel->SetVisible(false);
}

}  // namespace norlo
