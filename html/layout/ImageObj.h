#pragma once
// A picture standing in text as one character: an img element (or a
// list-style or background picture that only knows its URL). It gets its
// picture from the document's host (the picture cache), sizes itself from its
// attributes, its style and the picture, and paints the picture, a
// placeholder with the alternative text while none is there, or the
// broken-picture sign for one that cannot be read.

#include <memory>
#include <string>

#include "html/images/TPictureRef.h"
#include "html/layout/FloatingObj.h"
#include "platform/Geometry.h"

namespace norlo {

class TAttributeList;
class TImageClickTarget;
class TProperties;
class TUrlTarget;

enum HoverType { hvOff, hvOverUp, hvOverDown };

class TImageObj : public TFloatingObj {
 public:
  // From the img element's attributes (L may be nullptr).
  TImageObj(TSectionList* Root, int Position, const TAttributeList* L);
  // Only a URL, no border: background and list pictures.
  static std::unique_ptr<TImageObj> SimpleCreate(TSectionList* Root, const std::u16string& URL);
  ~TImageObj() override;
  TImageObj(const TImageObj&) = delete;
  TImageObj& operator=(const TImageObj&) = delete;

  // The element's style, applied after creation.
  void ProcessProperties(TProperties& Prop);
  void SetAlt(std::u16string Value);

  void RequestPictures(TSectionList& Root) override;
  void DrawLogic(TSectionList& Root, const TFontObj* FO, int AvailableWidth,
                 int AvailableHeight) override;
  void PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO) override;
  void Draw(platform::Canvas& Canvas, int X, int TopY, int YBaseline, const TFontObj* FO) override;

  // A picture this image waited for arrived (or failed, with Error). Reformat
  // is set when the page must be laid out again (the size was not known).
  void InsertImage(bool Error, bool& Reformat);
  // Shows another picture in place of the current one.
  void ReplaceImage(TPictureRef NewImage);
  // Hover pictures: animations that change frames under the mouse.
  void SetHover(HoverType Value);
  // Where a point of the picture (IX, IY from its top-left) links to: an area
  // of the client-side map the image uses (AreaTitle := the area's title), or
  // else RunLink, the link the image stands in, with "?IX,IY" appended for a
  // server-side map. Nullptr when the point links nowhere. The answer stays
  // valid until the next call.
  const TUrlTarget* LinkAt(int IX, int IY, const TUrlTarget* RunLink, std::u16string& AreaTitle);

  // What is shown: the picture (nullptr while none), the animation of this
  // element, and whether a stand-in is shown instead.
  const TPictureRef& Picture() const { return FImage; }
  TGIFImage* Animation() const { return FGif.get(); }
  bool ShowsPlaceholder() const;
  bool ShowsBroken() const;
  // The cache name this image holds a use of (empty: none).
  const std::u16string& HeldName() const { return FHeldName; }

  std::u16string Source;
  Transparency Transparent = NotTransp;
  // The image input this picture shows, which a click submits (not owned).
  TImageClickTarget* MyFormControl = nullptr;
  bool IsMap = false;
  bool UseMap = false;
  std::u16string MapName;  // upper case, without "#"
  bool FHoverImage = false;
  HoverType FHover = hvOff;
  int ObjWidth = 0, ObjHeight = 0;  // the picture's drawn size
  int AltWidth = 0, AltHeight = 0;  // the placeholder box
  bool Missing = false;             // the host delivers the picture later
  bool Swapped = false;             // ReplaceImage put another picture in

 private:
  void Fetch();
  void TakePicture(TPictureRef Picture);
  void ShowBrokenPicture();
  void Release();
  void DoDraw(platform::Canvas& Canvas, int XX, int Y, bool Placeholder) const;
  void DrawAltText(platform::Canvas& Canvas, int X, int Y, const TFontObj* FO) const;

  TSectionList* FRoot;
  TPictureRef FImage;
  std::unique_ptr<TGIFImage> FGif;
  std::shared_ptr<const platform::Picture> FStandIn;  // placeholder or broken sign
  std::unique_ptr<TUrlTarget> FMapTarget;             // the last link LinkAt made
  // An SVG drawn at the size this element shows it, kept until that changes.
  mutable std::shared_ptr<const platform::Picture> FSvgRaster;
  mutable platform::Size FSvgRasterFor;
  std::u16string FHeldName;
  bool FFetched = false;
};

}  // namespace norlo
