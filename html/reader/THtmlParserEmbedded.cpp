// Elements whose content the content reader does not read: scripts, image
// maps and embedded objects.

#include "html/core/TAttributeList.h"
#include "html/reader/ObjectPicture.h"
#include "html/reader/TBuildTarget.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/reader/TParseHost.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

// Parameters handed to the program for one object; more are dropped.
constexpr std::size_t kMaxObjectParams = 1000;

}  // namespace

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

// An object is offered to the program when it listens for objects. Without
// it, an object that names a picture is shown as that picture, like an img
// element, and its fallback content (nested objects included) is passed over;
// any other object tag is skipped and its fallback content read as ordinary
// content.
void THtmlParser::ReadObjectElement() {
  if (FHost && FHost->HasObjectTagHandler()) {
    ReadObjectForProgram();
    return;
  }
  if (!ObjectNamesPicture(FLexer->CurAttributes)) {
    Next();
    return;
  }
  EnsureSection();
  if (FSection != SectionId::None && CanOpenElement()) {
    const std::unique_ptr<TAttributeList> Picture =
        PictureAttributesOfObject(FLexer->CurAttributes);
    PushElement(u"object");
    OpenInlineBox();
    FTarget.AddImage(FSection, *Picture, Top(), TagStart());
    PopElement(u"object");
  }
  Next();
  SkipToObjectEnd();
}

void THtmlParser::ReadObjectForProgram() {
  EnsureSection();
  if (FSection == SectionId::None || !CanOpenElement()) {
    Next();
    return;
  }
  const int Start = TagStart();
  const std::vector<std::u16string> Attributes = FLexer->CurAttributes.CreateStringList();
  PushElement(u"object");
  platform::EmbeddedPanel* Panel = FTarget.CreatePanel(FLexer->CurAttributes, Top());
  // The parameters in the order read.
  std::vector<std::u16string> Params;
  do {
    SkipRawBlanks();
    Next();
    const TAttribute* Name = Sy() == ParamSy ? FLexer->CurAttributes.Find(NameSy) : nullptr;
    if (Name && Params.size() < kMaxObjectParams) {
      const TAttribute* Value = FLexer->CurAttributes.Find(ValueSy);
      Params.push_back(Value ? Name->Name + u"=" + Value->Name : Name->Name);
    }
  } while (Sy() == ParamSy);
  bool WantPanel = false;
  if (Panel) FHost->OnObjectTag(*Panel, Attributes, Params, WantPanel);
  if (!WantPanel) {
    // The fallback content is read as ordinary content, from the symbol after
    // the parameters.
    FTarget.DiscardPanel();
    PopElement(u"object");
    return;
  }
  OpenInlineBox();
  FTarget.AddPanel1(FSection, Start);
  PopElement(u"object");
  SkipToObjectEnd();
}

void THtmlParser::SkipToObjectEnd() {
  // The object's end tag stays current; the content reader passes it by.
  for (int Nested = 0; Sy() != EofSy; Next()) {
    if (Sy() == ObjectSy) {
      ++Nested;
    } else if (Sy() == ObjectEndSy) {
      if (Nested == 0) break;
      --Nested;
    }
  }
}

// An inline frame that names a picture shows it at the frame's size; one that names anything
// else (a page of its own) shows its fallback content, read as ordinary content.
void THtmlParser::ReadInlineFrame() {
  const TAttribute* Src = FLexer->CurAttributes.Find(SrcSy);
  if (!Src || !NamesPictureFile(Src->Name)) {
    Next();
    return;
  }
  EnsureSection();
  if (FSection != SectionId::None && CanOpenElement()) {
    const std::unique_ptr<TAttributeList> Picture = PictureAttributesOfFrame(FLexer->CurAttributes);
    PushElement(u"iframe");
    if (Top().GetDisplay() != pdNone) {
      OpenInlineBox();
      FTarget.AddImage(FSection, *Picture, Top(), TagStart());
    }
    PopElement(u"iframe");
  }
  // The fallback content is passed over, to the frame's end tag.
  for (Next(); Sy() != EofSy && Sy() != IFrameEndSy;) Next();
  if (Sy() == IFrameEndSy) Next();
}

}  // namespace norlo
