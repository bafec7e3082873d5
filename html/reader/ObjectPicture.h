#pragma once
// Object elements that name a picture. Reference pages embed diagrams as
// <object data="tree.svg" type="image/svg+xml">; such an object is shown as
// the picture it names, placed and sized like an img element, and its
// fallback content is not shown.

#include <memory>

namespace norlo {

class TAttributeList;

// The object's type is an image type, or it has no type and its data names a
// file of a picture kind (by the name's extension).
bool ObjectNamesPicture(const TAttributeList& Object);

// The object's attributes as an img element would carry them: data becomes
// src; the rest (width, height, align, border, spacing, id, name, title,
// usemap) carry over unchanged.
std::unique_ptr<TAttributeList> PictureAttributesOfObject(const TAttributeList& Object);

}  // namespace norlo
