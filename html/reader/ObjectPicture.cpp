/*
 * Decides whether an object or frame stands for a picture, and builds the attribute list with
 * which it can be treated as an img element. The decision rests on the declared type or, failing
 * that, on the file extension. The lists are new ones made of copied attributes, so the element's
 * own list is left unchanged and the caller owns the result.
 */
#include "html/reader/ObjectPicture.h"

#include <array>
#include <string>
#include <string_view>

#include "html/core/TAttributeList.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr std::u16string_view kData = u"DATA";

// Data is recognised by its name, in capitals, under OtherAttribute. The first match wins, and the
// pointer leads into L, so it must not outlive the list.
const TAttribute* DataOf(const TAttributeList& L) {
  for (int I = 0; I < L.Count(); ++I)
    if (L[I].Which == OtherAttribute && L[I].WhichName == kData) return &L[I];
  return nullptr;
}

}  // namespace

// For "tree.SVG?v=2" the query is cut off, the rest is lowered in case and "svg" matches. Only
// what follows the last dot counts, so "tree.svg.gz" is refused.
bool NamesPictureFile(std::u16string_view Name) {
  Name = Name.substr(0, Name.find_first_of(u"?#"));
  while (!Name.empty() && Name.back() <= u' ') Name.remove_suffix(1);
  const std::size_t Dot = Name.rfind(u'.');
  if (Dot == std::u16string_view::npos) return false;
  const std::u16string Extension = platform::AsciiLowerCase(Name.substr(Dot + 1));
  static constexpr std::array<std::u16string_view, 6> kPictures = {u"svg", u"gif",  u"png",
                                                                   u"jpg", u"jpeg", u"bmp"};
  for (std::u16string_view Known : kPictures)
    if (Extension == Known) return true;
  return false;
}

bool ObjectNamesPicture(const TAttributeList& Object) {
  const TAttribute* Data = DataOf(Object);
  if (!Data || Data->Name.empty()) return false;
  // A type that is given decides alone: "text/html" refuses even "tree.svg", and "image/png"
  // accepts data without an extension. An empty type counts as none.
  if (const TAttribute* Type = Object.Find(TypeSy); Type && !Type->Name.empty())
    return platform::AsciiLowerCase(Type->Name).starts_with(u"image/");
  return NamesPictureFile(Data->Name);
}

std::unique_ptr<TAttributeList> PictureAttributesOfObject(const TAttributeList& Object) {
  auto Picture = std::make_unique<TAttributeList>();
  for (int I = 0; I < Object.Count(); ++I) {
    auto A = std::make_unique<TAttribute>(Object[I]);
    // Has to come before the renaming below, which gives data this same symbol.
    if (A->Which == SrcSy) continue;  // an object's src is not its picture
    if (A->Which == OtherAttribute && A->WhichName == kData) {
      A->Which = SrcSy;
      A->WhichName = u"SRC";
    }
    Picture->Add(std::move(A));
  }
  return Picture;
}

std::unique_ptr<TAttributeList> PictureAttributesOfFrame(const TAttributeList& Frame) {
  auto Picture = std::make_unique<TAttributeList>();
  for (int I = 0; I < Frame.Count(); ++I) Picture->Add(std::make_unique<TAttribute>(Frame[I]));
  const auto AddSize = [&](Symb Which, const char16_t* Name, int Pixels) {
    // Width and height are filled in separately: a frame with only a width of 500 keeps it and
    // gets a height of 150.
    if (Frame.Find(Which)) return;
    auto A = std::make_unique<TAttribute>();
    A->Which = Which;
    A->WhichName = Name;
    A->Value = Pixels;
    const std::string Digits = std::to_string(Pixels);
    A->Name.assign(Digits.begin(), Digits.end());
    Picture->Add(std::move(A));
  };
  AddSize(WidthSy, u"WIDTH", kDefaultFrameWidth);
  AddSize(HeightSy, u"HEIGHT", kDefaultFrameHeight);
  return Picture;
}

}  // namespace norlo
