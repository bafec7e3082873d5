#include "html/layout/ImageObj.h"

#include <algorithm>
#include <cstdlib>

#include "html/core/TAttributeList.h"
#include "html/core/TIDNameList.h"
#include "html/core/TMapItem.h"
#include "html/core/TUrlTarget.h"
#include "html/images/Placeholders.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/FontObj.h"
#include "html/layout/ImageClickTarget.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/TProperties.h"
#include "platform/Arithmetic.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

// Smallest side of a placeholder box without given sizes, and the least inner size at which Draw
// still paints the icon.
constexpr int kPlaceholderMinimum = 24;
constexpr int kAltTextIndent = 24;

platform::FontPtr AltFont() {
  platform::FontDescription d;
  d.family = u"Arial";
  d.height = -11;  // 8 points at 96 pixels per inch
  return platform::Current().Fonts().CreateFont(d);
}

}  // namespace

TImageObj::TImageObj(TSectionList* Root, int Position, const TAttributeList* L) : FRoot(Root) {
  Pos = Position;
  if (!L) return;
  for (int i = 0; i < L->Count(); ++i) {
    const TAttribute& a = (*L)[i];
    // Attributes the base class accepts as placement are finished here and never reach the switch.
    if (ReadPlacementAttribute(a)) continue;
    switch (a.Which) {
      case NameSy:
      case IDSy:
        if (FRoot && !a.Name.empty()) FRoot->IDNameList.AddObject(a.Name, this);
        break;
      case SrcSy:
        Source = std::u16string(platform::TrimBlanks(a.Name));
        break;
      case AltSy:
        SetAlt(a.Name);
        ImageTitle = FAltW;
        break;
      case BorderSy:
        // A border of 0 also sets NoBorder, which keeps DrawLogic from giving a linked picture its
        // one-pixel border. Other values are held to 0 to 10, so 25 becomes 10.
        NoBorder = a.Value == 0;
        BorderSize = std::clamp(a.Value, 0, 10);
        break;
      case TranspSy: Transparent = LLCorner; break;
      case IsMapSy: IsMap = true; break;
      case UseMapSy: {
        UseMap = true;
        MapName = platform::AsciiUpperCase(platform::TrimBlanks(a.Name));
        // "#nav" ends up as "NAV", while a lone "#" is kept because the size must be above 1.
        if (MapName.size() > 1 && MapName.front() == u'#') MapName.erase(0, 1);
        break;
      }
      case ActiveSy: FHoverImage = true; break;
      default:
        if (a.WhichName == u"TITLE") ImageTitle = a.Name;
        break;
    }
  }
  DefaultFloatSpace();
}

std::unique_ptr<TImageObj> TImageObj::SimpleCreate(TSectionList* Root, const std::u16string& URL) {
  auto image = std::make_unique<TImageObj>(Root, 0, nullptr);
  image->Source = URL;
  image->NoBorder = true;
  return image;
}

TImageObj::~TImageObj() {
  // The control outlives the picture here and is told first, so that it does not keep a pointer to
  // a freed object.
  if (MyFormControl) MyFormControl->PictureGone();
  Release();
  if (FRoot) FRoot->ForgetImage(this);
}

// Ends the animation's registration and gives the held cache name back to the host. In a copy of
// the document the name is only cleared, without telling the host. FGif itself stays, and its
// owner frees or replaces it afterwards.
void TImageObj::Release() {
  if (FGif && FRoot) FRoot->RemoveAnimation(FGif.get());
  if (!FHeldName.empty() && FRoot && FRoot->Host && !FRoot->IsCopy)
    FRoot->Host->ReleasePicture(FHeldName);
  FHeldName.clear();
}

void TImageObj::SetAlt(std::u16string Value) {
  while (!Value.empty() && (Value.back() == u'\n' || Value.back() == u'\r')) Value.pop_back();
  FAltW = std::move(Value);
}

void TImageObj::ProcessProperties(TProperties& Prop) {
  ProcessBoxStyle(Prop);
  if (ImageTitle.empty()) ImageTitle = Prop.PropTitle;
  // A border from the style replaces the attribute's. NoBorder is set as well, or DrawLogic would
  // add the link border on top of it.
  if (Prop.HasBorder()) {
    NoBorder = true;
    BorderSize = 0;
  }
}

bool TImageObj::ShowsPlaceholder() const {
  return FStandIn == PlaceholderBitmap();
}
bool TImageObj::ShowsBroken() const {
  return FStandIn == BrokenImageBitmap();
}

void TImageObj::ShowBrokenPicture() {
  FStandIn = BrokenImageBitmap();
  Transparent = LLCorner;
}

void TImageObj::TakePicture(TPictureRef Picture) {
  // The list holds a plain pointer to the animation, so it is removed there before the reset frees
  // it.
  if (FGif && FRoot) FRoot->RemoveAnimation(FGif.get());
  FGif.reset();
  FStandIn.reset();
  // The raster is keyed by size alone, so one kept from the old picture would be shown for a new
  // SVG of equal size.
  FSvgRaster.reset();
  FImage = std::move(Picture);
  if (FImage.IsAnimated()) {
    // Every element steps its own showing of the shared frames.
    FGif = FImage.Gif->CreateCopy();
    // Hover pictures are left out here and start only through SetHover.
    if (!FHoverImage && FRoot) FRoot->AddAnimation(FGif.get());
  }
}

void TImageObj::Fetch() {
  // Set before the attempt, so a failed fetch is not repeated at the next RequestPictures.
  FFetched = true;
  if (Source.empty() || !FRoot || !FRoot->Host) {
    ShowBrokenPicture();
    return;
  }
  TDocumentHost& host = *FRoot->Host;
  const std::u16string name = host.ExpandName(Source);
  // A name already listed as missing is not asked for again; this image just joins those waiting
  // for it.
  if (FRoot->IsMissing(name)) {
    Missing = true;
  } else {
    bool fromCache = false;
    TPictureRef picture = host.FetchPicture(name, Transparent, Missing, fromCache);
    if (picture) {
      FHeldName = name;
      TakePicture(std::move(picture));
      return;
    }
  }
  if (Missing) {
    FStandIn = PlaceholderBitmap();
    // The image is registered under the expanded name and shows the placeholder until InsertImage
    // is called.
    FRoot->AddMissing(name, this);
  } else {
    ShowBrokenPicture();
  }
}

void TImageObj::RequestPictures(TSectionList& Root) {
  if (!FRoot) FRoot = &Root;
  // With images off FFetched stays false, so the picture is still fetched by a later call once
  // they are on.
  if (Root.ShowImages && !FFetched) Fetch();
}

void TImageObj::DrawLogic(TSectionList& Root, const TFontObj* FO, int AvailableWidth,
                          int AvailableHeight) {
  if (!FRoot) FRoot = &Root;

  const bool imagesOff = !Root.ShowImages;
  // With images off the placeholder is measured even when a picture has already been loaded.
  const platform::Picture* stand = imagesOff ? PlaceholderBitmap().get() : FStandIn.get();
  const int nw = stand ? stand->Width() : FImage.Width();
  const int nh = stand ? stand->Height() : FImage.Height();
  const bool placeholder = stand != nullptr;

  if (!ImageKnown || PercentWidth || PercentHeight) {
    const SizeSource source =
        ScaleSize(nw, nh, AvailableWidth, AvailableHeight, 2 * BorderSize, ObjWidth, ObjHeight);
    if (source == SizeSource::Given)
      ImageKnown = true;
    else if (source == SizeSource::Natural)
      ImageKnown = !placeholder;
  }

  if (placeholder) {
    if (SpecWidth >= 0 || SpecHeight >= 0) {
      AltWidth = ObjWidth;
      AltHeight = ObjHeight;
    } else if (!FAltW.empty()) {
      const platform::FontPtr font = AltFont();
      const int w = font ? platform::TextExtent(*font, FAltW + u"\n", {}) : 0;
      const int h = font ? font->Metrics().height : 0;
      // The 26 is kAltTextIndent plus the 2 pixels DrawAltText leaves at the right. A text 60 wide
      // gives a box of 86, and 86 - 2 - 24 leaves exactly 60 for the text.
      AltWidth = AddCoord(w, 26);
      AltHeight = std::max(kPlaceholderMinimum, h);
    } else {
      AltWidth = AltHeight = kPlaceholderMinimum;
    }
    ImageWidth = AltWidth;
    ImageHeight = AltHeight;
  } else {
    ImageWidth = ObjWidth;
    ImageHeight = ObjHeight;
  }
  if (FO && FO->IsLink() && !NoBorder) BorderSize = std::max(1, BorderSize);
  // ImageWidth and ImageHeight are the outer box and were set afresh above, so repeated layouts do
  // not add the border twice: 100 by 50 with a border of 2 gives 104 by 54.
  ImageWidth = AddCoord(ImageWidth, 2 * BorderSize);
  ImageHeight = AddCoord(ImageHeight, 2 * BorderSize);
}

void TImageObj::PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO) {
  // DrawXX and DrawYY are the corner inside the border; Draw takes BorderSize off again to find
  // the outer top.
  DrawXX = X + BorderSize;
  DrawYY = TopOnLine(TopY, YBaseline, FO) + BorderSize;
}

void TImageObj::Draw(platform::Canvas& Canvas, int X, int, int, const TFontObj* FO) {
  if (!FRoot) return;
  const bool placeholder = !FRoot->ShowImages || FStandIn != nullptr;
  // The vertical position comes from PlaceAt, not from the parameters, and YOff turns it from
  // document to screen coordinates.
  const int outerY = DrawYY - BorderSize - FRoot->YOff;
  const int innerX = X + BorderSize;
  const int innerY = DrawYY - FRoot->YOff;
  const platform::Color textColor = FO && FO->TheFont ? FO->TheFont->Color : 0;

  if (placeholder) {
    if (ImageWidth - 2 * BorderSize >= kPlaceholderMinimum &&
        ImageHeight - 2 * BorderSize >= kPlaceholderMinimum)
      DoDraw(Canvas, innerX + 4, innerY + 4, true);
    // Without a border the placeholder gets a one-pixel frame. With one, the text is drawn after
    // the border and moved inside it.
    if (BorderSize == 0) {
      DrawAltText(Canvas, X, outerY, FO);
      PaintFrame3D(*FRoot, Canvas, X, outerY, X + ImageWidth, outerY + ImageHeight, false, 1);
    }
  } else {
    DoDraw(Canvas, innerX, innerY, false);
  }
  if (BorderSize > 0) {
    const int b = BorderSize;
    const platform::Rect outer{X, outerY, X + ImageWidth, outerY + ImageHeight};
    Canvas.FillRect(platform::Rect{outer.left, outer.top, outer.right, outer.top + b}, textColor);
    Canvas.FillRect(platform::Rect{outer.left, outer.bottom - b, outer.right, outer.bottom},
                    textColor);
    Canvas.FillRect(platform::Rect{outer.left, outer.top, outer.left + b, outer.bottom}, textColor);
    Canvas.FillRect(platform::Rect{outer.right - b, outer.top, outer.right, outer.bottom},
                    textColor);
    if (placeholder) DrawAltText(Canvas, X + b, outerY + b, FO);
  }
  if (FO && FO->Active && FRoot->Host && FRoot->Host->ShowFocusRect())
    Canvas.DrawFocusRect(platform::Rect{X, outerY, X + ImageWidth, outerY + ImageHeight});
}

void TImageObj::DoDraw(platform::Canvas& Canvas, int XX, int Y, bool Placeholder) const {
  using platform::PictureDrawMode;
  if (Placeholder) {
    const platform::Picture& p = FRoot->ShowImages && FStandIn ? *FStandIn : *PlaceholderBitmap();
    Canvas.DrawPicture(p, platform::Point{XX, Y},
                       p.HasMask() ? PictureDrawMode::Masked : PictureDrawMode::Opaque);
    return;
  }
  const platform::Rect dest{XX, Y, AddCoord(XX, ObjWidth), AddCoord(Y, ObjHeight)};
  if (FGif) {
    FGif->Draw(Canvas, dest.left, dest.top, dest.Width(), dest.Height());
    return;
  }
  if (FImage.Svg) {
    if (dest.IsEmpty()) return;
    const platform::Size size{ObjWidth, ObjHeight};
    // Scaling an SVG is repeated only when the size changes or no raster was made last time.
    if (!FSvgRaster || FSvgRasterFor != size) {
      FSvgRaster = FImage.Svg->RasterAt(size.width, size.height);
      FSvgRasterFor = size;
    }
    if (FSvgRaster) Canvas.StretchPicture(*FSvgRaster, dest, PictureDrawMode::Alpha);
    return;
  }
  if (!FImage.Bitmap || dest.IsEmpty()) return;
  const platform::Picture& p = *FImage.Bitmap;
  // A mask wins over PNG transparency; a picture with neither is drawn opaque.
  const PictureDrawMode mode = p.HasMask()              ? PictureDrawMode::Masked
                               : FImage.Transp == TrPng ? PictureDrawMode::Alpha
                                                        : PictureDrawMode::Opaque;
  Canvas.StretchPicture(p, dest, mode);
}

void TImageObj::DrawAltText(platform::Canvas& Canvas, int X, int Y, const TFontObj* FO) const {
  if (FAltW.empty()) return;
  const platform::FontPtr font = AltFont();
  if (!font) return;
  Canvas.SetFont(font);
  Canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
  Canvas.SetTextVerticalAlign(platform::TextVerticalAlign::Top);
  Canvas.SetTextCharacterExtra(0);
  Canvas.SetTextJustification(0, 0);
  Canvas.SetTextColor(FO && FO->TheFont ? FO->TheFont->Color : 0);
  const int left = X + kAltTextIndent;
  const int right = X + AltWidth - 2;
  const int width = right - left;
  const int bottom = Y + ImageHeight;
  const int lineHeight = std::max(1, font->Metrics().height);
  Canvas.SaveClip();
  Canvas.IntersectClip(platform::Rect{X, Y, X + ImageWidth, bottom});
  std::u16string_view rest = FAltW;
  // Word-wrapped from the icon's row down, as long as lines fit the box.
  for (int y = Y + 4; !rest.empty() && y < bottom && width > 0; y += lineHeight) {
    platform::TextFit fit = Canvas.FitText(rest, width);
    // At least one character is taken even if none fits, otherwise the loop could print empty
    // lines down to the bottom.
    std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(fit.count));
    if (n < rest.size()) {
      // One character past the fit is searched, so a word that ends exactly at the edge stays
      // whole. In "big red car" a fit of 7 finds the space at 7 and prints "big red", while a fit
      // of 5 goes back to the space at 3 and prints "big". A word with no space before the edge is
      // cut.
      const std::size_t space = rest.substr(0, n + 1).find_last_of(u' ');
      if (space != std::u16string_view::npos && space > 0) n = space;
    }
    Canvas.TextOut(left, y, rest.substr(0, n));
    rest.remove_prefix(std::min(rest.size(), n));
    while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
  }
  Canvas.RestoreClip();
}

void TImageObj::InsertImage(bool Error, bool& Reformat) {
  Missing = false;
  if (Error || !FRoot || !FRoot->Host) {
    ShowBrokenPicture();
  } else {
    const std::u16string name = FRoot->Host->ExpandName(Source);
    bool missing = false, fromCache = false;
    // The host is asked again now that the picture is said to be there; if it still has none, the
    // broken sign is shown and no further wait begins.
    TPictureRef picture = FRoot->Host->FetchPicture(name, Transparent, missing, fromCache);
    if (picture) {
      FHeldName = name;
      TakePicture(std::move(picture));
    } else {
      ShowBrokenPicture();
    }
  }
  // Reformat is only ever set here, so the caller must start it at false. With a known size the
  // box does not change.
  if (!ImageKnown) Reformat = true;
}

void TImageObj::ReplaceImage(TPictureRef NewImage) {
  // A null picture is ignored and the current one stays. The new one gets no held name, and a size
  // already known is kept, so it is stretched into the old box.
  if (!NewImage) return;
  Release();
  const bool animating = FGif && FGif->Animate();
  TakePicture(std::move(NewImage));
  Swapped = true;
  Missing = false;
  // Keeps RequestPictures from fetching Source over the new picture.
  FFetched = true;
  if (FGif && FHoverImage && !animating) FGif->SetCurrentFrame(1);
  if (FRoot) {
    FRoot->ForgetImage(this);
    if (FRoot->Host) FRoot->Host->Invalidate();
  }
}

void TImageObj::SetHover(HoverType Value) {
  if (Value == FHover || !FGif || !FHoverImage || !FRoot) return;
  FHover = Value;
  const int frames = FGif->NumFrames();
  // Up to three frames are treated as states: 1 for off, 2 for over, and 3 for pressed if there is
  // one. Longer animations run while the mouse is over them and stop at frame 0 when it leaves.
  if (frames <= 3) {
    if (Value == hvOff)
      FGif->SetCurrentFrame(1);
    else
      FGif->SetCurrentFrame(frames == 3 && Value == hvOverDown ? 3 : 2);
  } else if (Value == hvOff) {
    FGif->SetAnimate(false, 0);
    FRoot->RemoveAnimation(FGif.get());
  } else {
    FRoot->AddAnimation(FGif.get());
    FRoot->UpdateAnimationTimer();
  }
  if (FRoot->Host) FRoot->Host->Invalidate();
}

const TUrlTarget* TImageObj::LinkAt(int IX, int IY, const TUrlTarget* RunLink,
                                    std::u16string& AreaTitle) {
  if (UseMap && FRoot) {
    if (const TMapItem* map = FRoot->FindMap(MapName)) {
      if (!FMapTarget) FMapTarget = std::make_unique<TUrlTarget>();
      // Once the map is found it alone decides: a point outside its areas gives nullptr, not
      // RunLink. An unknown map falls through to the link below.
      return map->GetURL(IX, IY, *FMapTarget, AreaTitle) ? FMapTarget.get() : nullptr;
    }
  }
  if (!RunLink || !IsMap) return RunLink;
  if (!FMapTarget) FMapTarget = std::make_unique<TUrlTarget>();
  // The point is added to a copy, so RunLink keeps its URL. A click at 12 across and 7 down
  // appends "?12,7".
  FMapTarget->Copy(*RunLink);
  const std::string point = "?" + std::to_string(IX) + "," + std::to_string(IY);
  FMapTarget->URL.append(point.begin(), point.end());
  return FMapTarget.get();
}

}  // namespace norlo
