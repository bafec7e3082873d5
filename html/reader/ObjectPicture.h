#pragma once
// Object elements and inline frames that name a picture. Reference pages embed
// diagrams as <object data="tree.svg" type="image/svg+xml"> or
// <iframe src="tree.svg">; such an element is shown as the picture it names,
// placed and sized like an img element, and its fallback content is not shown.

#include <memory>
#include <string_view>

namespace norlo {

class TAttributeList;

// The object's type is an image type, or it has no type and its data names a
// file of a picture kind (by the name's extension).
bool ObjectNamesPicture(const TAttributeList& Object);

// The object's attributes as an img element would carry them: data becomes
// src; the rest (width, height, align, border, spacing, id, name, title,
// usemap) carry over unchanged.
std::unique_ptr<TAttributeList> PictureAttributesOfObject(const TAttributeList& Object);

// Name names a file of a picture kind (by its extension, before any query or fragment).
bool NamesPictureFile(std::u16string_view Name);

// An inline frame's size when its attributes give none: 300 by 150, as browsers make it.
inline constexpr int kDefaultFrameWidth = 300;
inline constexpr int kDefaultFrameHeight = 150;

// The attributes of an inline frame that shows a picture, as an img element would carry them:
// its width and height, 300 by 150 when it gives none.
std::unique_ptr<TAttributeList> PictureAttributesOfFrame(const TAttributeList& Frame);

}  // namespace norlo
