// The readers of the document head (title, base, meta, link, style, sound)
// and of the body element.

#include <algorithm>
#include <string>

#include "html/reader/DocumentDecoder.h"
#include "html/reader/StyleElementScan.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/THtmlParser.h"
#include "html/reader/TParseHost.h"
#include "html/styles/ColorParser.h"
#include "html/styles/LinkedSheetCache.h"
#include "html/styles/RecordedSheet.h"
#include "html/styles/StyleSheetParser.h"
#include "html/styles/THtmlPropStack.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "html/urls/UrlHelpers.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/SafeFile.h"

namespace norlo {

namespace {

std::u16string ValueOf(const TAttributeList& L, Symb Sy) {
  const TAttribute* A = L.Find(Sy);
  return A ? A->Name : std::u16string();
}

// The folder part of a file name, separator included ("" without one).
std::u16string FolderOf(const std::u16string& Name) {
  const std::size_t Slash = Name.find_last_of(u"/\\");
  return Slash == std::u16string::npos ? std::u16string() : Name.substr(0, Slash + 1);
}

// Whether the media attribute of a link or style element, if it has one, names media
// the screen answers.
bool MediaAttributeApplies(const TAttributeList& L, const THtmlStyleList& Styles) {
  for (int I = 0; I < L.Count(); ++I)
    if (L[I].Which == OtherAttribute && L[I].WhichName == u"MEDIA")
      return StyleSheetParser::MediaListApplies(Styles, L[I].Name);
  return true;
}

// Whether a link element brings a sheet this page shows: its rel names "stylesheet" and
// not "alternate" (a sheet the user would have to choose), it is not disabled, and its
// media list is one the screen answers.
bool LinkedSheetApplies(const TAttributeList& L, const THtmlStyleList& Styles) {
  bool Sheet = false;
  bool Alternate = false;
  const std::u16string Rel = platform::AsciiLowerCase(ValueOf(L, RelSy));
  for (std::size_t At = 0; At < Rel.size();) {
    const std::size_t Start = Rel.find_first_not_of(u" \t\r\n\f", At);
    if (Start == std::u16string::npos) break;
    const std::size_t End = std::min(Rel.size(), Rel.find_first_of(u" \t\r\n\f", Start));
    const std::u16string_view Word = std::u16string_view(Rel).substr(Start, End - Start);
    Sheet = Sheet || Word == u"stylesheet";
    Alternate = Alternate || Word == u"alternate";
    At = End;
  }
  if (!Sheet || Alternate || L.Find(DisabledSy)) return false;
  return MediaAttributeApplies(L, Styles);
}

// Reads a sheet named by a page: regular files only, under the size cap.
bool ReadSheetFile(const std::u16string& Name, std::string& Bytes) {
  std::u16string Path = Name;
  // Names keep "\" inside the engine; the file system wants "/".
  std::replace(Path.begin(), Path.end(), u'\\', u'/');
  return platform::ReadFileSafely(platform::EncodeUtf8(Path), Bytes, THtmlParser::LinkedSheetCap) ==
         platform::FileError::None;
}

}  // namespace

void THtmlParser::ReadTitle() {
  FTitle.clear();
  Next();
  while (Sy() == TextSy) {
    FTitle += FLexer->CurToken.S();
    Next();
  }
}

void THtmlParser::ReadBase() {
  const TAttributeList& L = FLexer->CurAttributes;
  if (const TAttribute* Href = L.Find(HrefSy)) FBase = Href->Name;
  if (const TAttribute* Target = L.Find(TargetSy)) FBaseTarget = Target->Name;
  Next();
}

void THtmlParser::ReadBackgroundSound() {
  const TAttributeList& L = FLexer->CurAttributes;
  if (const TAttribute* Src = L.Find(SrcSy); Src && FHost) {
    const TAttribute* Loop = L.Find(LoopSy);
    FHost->OnSoundRequest(Src->Name, Loop ? Loop->Value : 1);
  }
  Next();
}

void THtmlParser::ReadMetaElement() {
  const TAttributeList& L = FLexer->CurAttributes;
  const std::u16string HttpEq = ValueOf(L, HttpEqSy);
  const std::u16string Name = ValueOf(L, NameSy);
  const std::u16string Content = ValueOf(L, ContentSy);
  if (platform::AsciiEqualsIgnoreCase(HttpEq, u"content-type")) {
    if (const std::optional<THtmlLexer::MetaCharset> CharSet = FLexer->MetaCharsetOf(L)) {
      if (CharSet->Utf8)
        Top().AssignUTF8();
      else
        Top().AssignCharSet(static_cast<std::uint8_t>(CharSet->CharSet));
    }
    if (FHost) FHost->SetDocumentCharSet(Top().CharSet, Top().CodePage);
  }
  if (FHost) FHost->HandleMeta(HttpEq, Name, Content);
  Next();
}

void THtmlParser::ReadStyleElement() {
  const std::size_t At = FLexer->TagDocumentIndex();
  while (FNextSheetAhead < FSheetsReadAhead.size() && FSheetsReadAhead[FNextSheetAhead] < At)
    ++FNextSheetAhead;
  const bool ReadAhead =
      FNextSheetAhead < FSheetsReadAhead.size() && FSheetsReadAhead[FNextSheetAhead] == At;
  // A sheet read ahead, or for media the screen does not answer ("print"), is
  // passed over: read into a list of its own, which keeps none of its rules and goes.
  const bool Applies = MediaAttributeApplies(FLexer->CurAttributes, FStack->Styles());
  THtmlStyleList Passed;
  Passed.Budget = StyleBudget(0);
  THtmlStyleList& Into = ReadAhead || !Applies ? Passed : FStack->Styles();
  char16_t Ch = FLexer->CurChar;
  StyleSheetParser::ParseStyleSheet(
      Into, Ch, [this] { return FLexer->ReadRawChar(); }, false, std::u16string(), nullptr,
      [this, ReadAhead, Applies](const std::u16string& Href, const std::u16string& Base) {
        if (!ReadAhead && Applies) ImportSheet(Href, Base);
      });
  FLexer->CurChar = Ch;
  FLexer->CurUpper = platform::AsciiToUpper(Ch);
  RestyleRootWhileBlank();
  Next();
}

void THtmlParser::ReadBodySheetsAhead() {
  constexpr std::size_t MaxSheetsAhead = 64;
  const std::u16string& Doc = FLexer->Document();
  for (const StyleElementText& Element :
       FindStyleElements(Doc, FLexer->DocumentIndex(), MaxSheetsAhead)) {
    FSheetsReadAhead.push_back(Element.TagAt);
    if (Element.Media && !StyleSheetParser::MediaListApplies(FStack->Styles(), *Element.Media))
      continue;
    const std::u16string_view Body =
        std::u16string_view(Doc).substr(Element.BodyAt, Element.BodyEnd - Element.BodyAt);
    // Line ends and tabs read as the lexer gives them to a style element.
    std::size_t Pos = 0;
    char16_t Ch = 0;
    const auto Next = [&Body, &Pos]() -> char16_t {
      if (Pos >= Body.size()) return 0;
      const char16_t C = Body[Pos++];
      if (C == u'\r' && Pos < Body.size() && Body[Pos] == u'\n') ++Pos;
      return C == u'\n' ? u'\r' : C == u'\t' ? u' ' : C;
    };
    Ch = Next();
    StyleSheetParser::ParseStyleSheet(
        FStack->Styles(), Ch, Next, false, std::u16string(), nullptr,
        [this](const std::u16string& Href, const std::u16string& Base) {
          ImportSheet(Href, Base);
        });
  }
}

bool THtmlParser::FetchLinkedSheet(std::u16string& Href) {
  // "theme.css?v=2" is the file theme.css.
  Href.resize(WithoutQueryOrFragment(Href).size());
  if (Href.empty()) return false;
  std::string Bytes;
  std::u16string Base;
  bool Found = false;
  if (FHost && FHost->HasStreamRequest()) {
    if (FHost->HasExpandName()) {
      Href = FHost->ExpandName(Href);
      Base = UrlBaseOf(Href);
    }
    Found = FHost->RequestStream(Href, Bytes);
  }
  if (!Found) {
    if (TResourcePolicy* Policy = FHost ? FHost->ResourcePolicy() : nullptr) {
      // The host decides where its pages' sheets come from; the name stays as
      // written, so the sheet's own references are taken against its folder.
      Found = Policy->ReadResource(Href, Bytes, LinkedSheetCap);
    } else {
      Href = FHost ? FHost->HtmlExpandFilename(Href) : Href;
      Found = ReadSheetFile(Href, Bytes);
    }
    Base = FolderOf(Href);
  }
  if (!Found || static_cast<std::int64_t>(Bytes.size()) > LinkedSheetCap) return false;
  ReadLinkedSheet(Href, Base, Bytes);
  return true;
}

// A sheet an earlier page read from the same bytes is not read again: what reading it
// does to the style list was kept, and is done again here.
void THtmlParser::ReadLinkedSheet(const std::u16string& Name, const std::u16string& Base,
                                  const std::string& Bytes) {
  THtmlStyleList& Styles = FStack->Styles();
  const StyleSheetParser::SheetImporter Import =
      [this](const std::u16string& Href, const std::u16string& From) { ImportSheet(Href, From); };
  LinkedSheetCache* Kept = FHost ? FHost->LinkedSheets() : nullptr;
  std::shared_ptr<const RecordedSheet> Sheet =
      Kept ? Kept->Find(Name, Base, Bytes, ReadingSettings::Of(Styles)) : nullptr;
  if (!Sheet) {
    // A sheet file keeps its own line ends; the sheet reader turns them into blanks.
    const std::u16string Text = DecodeDocumentBytes(Bytes);
    if (Kept) Sheet = RecordedSheet::Record(Styles, Text, Base);
    if (!Sheet) {
      StyleSheetParser::ParseLinkedSheet(Styles, Text, Base, Import);
      return;
    }
    Kept->Keep(Name, Base, Bytes, Sheet);
  }
  // Held here, not only by the cache: a sheet it imports may push it out.
  Sheet->ReplayInto(Styles, Import);
}

// An @import names its sheet relative to the sheet that imports it (or to the page, from
// a style element). Depth and number are capped, so that sheets importing each other end.
void THtmlParser::ImportSheet(const std::u16string& Href, const std::u16string& BasePath) {
  if (FImportDepth >= MaxImportDepth || FImportCount >= MaxImportCount) return;
  ++FImportCount;
  const bool Relative =
      !Href.empty() && Href[0] != u'/' && Href[0] != u'\\' && !HasFullScheme(Href);
  std::u16string Name = Relative ? BasePath + Href : Href;
  ++FImportDepth;
  // A sheet that cannot be fetched or read loses only itself.
  try {
    FetchLinkedSheet(Name);
  } catch (const std::exception&) {}
  --FImportDepth;
}

void THtmlParser::ReadLinkElement() {
  const TAttributeList& L = FLexer->CurAttributes;
  std::u16string Href = ValueOf(L, HrefSy);
  const std::u16string Rel = ValueOf(L, RelSy);
  const std::u16string Rev = ValueOf(L, RevSy);
  if (LinkedSheetApplies(L, FStack->Styles()) && !Href.empty()) {
    // A sheet that cannot be fetched or read loses only itself.
    try {
      FetchLinkedSheet(Href);
    } catch (const std::exception&) {}
  }
  RestyleRootWhileBlank();
  if (FHost) FHost->OnLink(Rel, Rev, Href);
  Next();
}

void THtmlParser::ReadRootElement() {
  if (!FRootAttributes && FStack->Count() == 1 && NothingShowsYet()) {
    FRootAttributes = KeepAttributes();
    StyleRootElement();
  }
  Next();
}

void THtmlParser::StyleRootElement() {
  PopTo(1);
  PushElement(u"html", FRootAttributes.get());
  FRootLevel = FStack->Count();
  // An opaque colour only: a translucent one would need the viewer's colour beneath.
  const platform::Color C = Top().GetBackgroundColor();
  if (C != platform::kColorNone && !platform::IsTranslucent(C)) FTarget.SetCanvasBackground(C);
  // The open section holds nothing yet; it takes up the root's style.
  DiscardCurrentSection();
  OpenSection();
}

void THtmlParser::RestyleRootWhileBlank() {
  if (FRootAttributes && FStack->Count() == FRootLevel && NothingShowsYet()) StyleRootElement();
}

bool THtmlParser::NothingShowsYet() {
  return FTableDepth == 0 && FFlow == FTarget.BlockFlow(FBody) &&
         FTarget.FlowIsEmpty(FTarget.BlockFlow(FBody)) &&
         (FSection == SectionId::None || FTarget.SectionIsBlank(FSection));
}

void THtmlParser::ReadBody() {
  if (!FBodyTagRead) ReadBodySheetsAhead();
  // Honoured only while nothing of the body shows yet, so no text is lost.
  if (!NothingShowsYet()) {
    if (!FBodyTagRead) ColorCanvasFromBody(FLexer->CurAttributes);
    FBodyTagRead = true;
    Next();
    return;
  }
  FBodyTagRead = true;
  FTarget.ClearLists();
  if (FRootAttributes && FStack->Count() == FRootLevel) StyleRootElement();
  DiscardCurrentSection();
  PushElement(u"body");
  const bool Standards = FDefaults == DefaultSheetMode::Standards;
  int MW = Standards ? StandardsPageMargin : FHost ? FHost->MarginWidth() : 10;
  int MH = Standards ? StandardsPageMargin : FHost ? FHost->MarginHeight() : 5;
  const TAttributeList& L = FLexer->CurAttributes;
  THtmlStyleList& Styles = FStack->Styles();
  auto ColorOf = [&L](Symb Sy, platform::Color& C) {
    const TAttribute* A = L.Find(Sy);
    return A && ParseColor(A->Name, false, C);
  };
  platform::Color C = 0;
  if (ColorOf(TextSy, C)) Top().Assign(PropValue::FromColor(C), PropIndices::Color);
  if (ColorOf(LinkSy, C)) Styles.ModifyLinkColor(u"link", C);
  if (ColorOf(VLinkSy, C)) Styles.ModifyLinkColor(u"visited", C);
  if (ColorOf(OLinkSy, C)) {
    Styles.ModifyLinkColor(u"hover", C);
    FTarget.StyleRoot().SetLinksActive(true);
  }
  if (ColorOf(BGColorSy, C)) Top().Assign(PropValue::FromColor(C), PropIndices::BackgroundColor);
  if (const TAttribute* Background = L.Find(BackgroundSy))
    Top().Assign(PropValue(u"url(" + Background->Name + u")"), PropIndices::BackgroundImage);
  auto Margin = [](const TAttribute& A) { return std::clamp(A.Value, 0, 200); };
  if (const TAttribute* A = L.Find(MarginWidthSy) ? L.Find(MarginWidthSy) : L.Find(LeftMarginSy))
    MW = Margin(*A);
  if (const TAttribute* A = L.Find(MarginHeightSy) ? L.Find(MarginHeightSy) : L.Find(TopMarginSy))
    MH = Margin(*A);
  if (const TAttribute* A = L.Find(BGPropertiesSy);
      A && platform::AsciiEqualsIgnoreCase(A->Name, u"fixed"))
    Top().Assign(PropValue(u"fixed"), PropIndices::BackgroundAttachment);
  // Assigned, so a style rule for the body's margins wins.
  Top().Assign(PropValue(static_cast<std::int32_t>(MW)), PropIndices::MarginLeft);
  Top().Assign(PropValue(static_cast<std::int32_t>(MW)), PropIndices::MarginRight);
  Top().Assign(PropValue(static_cast<std::int32_t>(MH)), PropIndices::MarginTop);
  Top().Assign(PropValue(static_cast<std::int32_t>(MH)), PropIndices::MarginBottom);

  FTarget.RemoveBlock(FBody);
  FBody = FTarget.AddBodyBlock(Top(), &FLexer->CurAttributes);
  FFlow = NoteBodyFlow();
  OpenSection();
  Next();
}

void THtmlParser::ColorCanvasFromBody(TAttributeList& L) {
  const int Before = FStack->Count();
  PushElement(u"body", &L);
  if (FStack->Count() <= Before) return;  // too deep to open one more element
  platform::Color C = Top().GetBackgroundColor();
  // The attribute wins over the rules, as on a body the tag makes.
  if (const TAttribute* A = L.Find(BGColorSy)) {
    platform::Color Attribute = 0;
    if (ParseColor(A->Name, false, Attribute)) C = Attribute;
  }
  PopTo(Before);
  if (C != platform::kColorNone) FTarget.SetCanvasBackground(C);
}

}  // namespace norlo
