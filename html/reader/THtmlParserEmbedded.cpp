// Elements whose content the content reader does not read: scripts, image
// maps and embedded objects.

#include "html/core/TAttributeList.h"
#include "html/reader/ObjectPicture.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/reader/TParseHost.h"
#include "platform/AsciiCase.h"

namespace norlo {

void THtmlParser::ReadScriptElement() {
  const TAttributeList& L = FLexer->CurAttributes;
  auto ValueOf = [&L](Symb Sy) {
    const TAttribute* A = L.Find(Sy);
    return A ? A->Name : std::u16string();
  };
  std::u16string ContentType = ValueOf(TypeSy);
  if (ContentType.empty()) ContentType = ValueOf(LanguageSy);
  const std::u16string Name = ValueOf(NameSy);
  const std::u16string Src = ValueOf(SrcSy);
  // The body is always read to its end tag, so script text never shows as
  // page text; it reaches the viewer only when it has a handler.
  THtmlLexer::ScriptText Script = FLexer->ReadScriptText();
  if (FHost && FHost->HasScriptHandler()) FHost->OnScript(Name, ContentType, Src, Script.Body);
}

void THtmlParser::ReadMap() {
  const TAttribute* Name = FLexer->CurAttributes.Find(NameSy);
  const MapId Map = FTarget.NewMap(platform::AsciiUpperCase(Name ? Name->Name : std::u16string()));
  Next();
  // A map is given up after three foreign tags: its end tag is taken to be missing.
  int Foreign = 0;
  while (Sy() != MapEndSy && Sy() != EofSy && Foreign < 3) {
    if (Sy() == AreaSy)
      FTarget.AddMapArea(Map, FLexer->CurAttributes);
    else if (Sy() != TextSy)
      ++Foreign;
    Next();
  }
  FTarget.FinishMap(Map, Sy() == MapEndSy);
  Next();
}

// An object that names a picture is shown as that picture, like an img
// element, and its fallback content (nested objects included) is passed
// over. Other objects would get a panel from the viewer when it offers them;
// until panels exist they are treated as ones the viewer does not handle: the
// tag is skipped and the fallback content is read as ordinary content.
void THtmlParser::ReadObjectElement() {
  if (!ObjectNamesPicture(FLexer->CurAttributes)) {
    Next();
    return;
  }
  EnsureSection();
  if (FSection != SectionId::None && CanOpenElement()) {
    const std::unique_ptr<TAttributeList> Picture = PictureAttributesOfObject(FLexer->CurAttributes);
    PushElement(u"object");
    OpenInlineBox();
    FTarget.AddImage(FSection, *Picture, Top(), TagStart());
    PopElement(u"object");
  }
  // The object's end tag stays current; the content reader passes it by.
  int Nested = 0;
  for (Next(); Sy() != EofSy; Next()) {
    if (Sy() == ObjectSy) {
      ++Nested;
    } else if (Sy() == ObjectEndSy) {
      if (Nested == 0) break;
      --Nested;
    }
  }
}

}  // namespace norlo
