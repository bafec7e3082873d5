#include "html/core/TagNameTable.h"

#include <array>

#include "html/core/SymbolLookup.h"

namespace norlo {

namespace {

constexpr std::array<TagNameEntry, 94> kTags = {{
    {"HTML", HtmlSy, HtmlEndSy, true},
    {"TITLE", TitleSy, TitleEndSy, true},
    {"BODY", BodySy, BodyEndSy, true},
    {"HEAD", HeadSy, HeadEndSy, true},
    {"B", BSy, BEndSy, true},
    {"I", ISy, IEndSy, true},
    {"H", HeadingSy, HeadingEndSy, true},
    {"EM", EmSy, EmEndSy, true},
    {"STRONG", StrongSy, StrongEndSy, true},
    {"U", USy, UEndSy, true},
    {"CITE", CiteSy, CiteEndSy, true},
    {"VAR", VarSy, VarEndSy, true},
    {"TT", TTSy, TTEndSy, true},
    {"CODE", CodeSy, CodeEndSy, true},
    {"KBD", KbdSy, KbdEndSy, true},
    {"SAMP", SampSy, SampEndSy, true},
    {"OL", OLSy, OLEndSy, true},
    {"UL", ULSy, ULEndSy, true},
    {"DIR", DirSy, DirEndSy, true},
    {"MENU", MenuSy, MenuEndSy, true},
    {"DL", DLSy, DLEndSy, true},
    {"A", ASy, AEndSy, true},
    {"ADDRESS", AddressSy, AddressEndSy, true},
    {"BLOCKQUOTE", BlockQuoteSy, BlockQuoteEndSy, true},
    {"PRE", PreSy, PreEndSy, true},
    {"CENTER", Centersy, CenterEndSy, true},
    {"TABLE", TableSy, TableEndSy, true},
    {"TD", TDSy, TDEndSy, true},
    {"TH", THSy, THEndSy, true},
    {"CAPTION", CaptionSy, CaptionEndSy, true},
    {"FORM", FormSy, FormEndSy, true},
    {"TEXTAREA", TextAreaSy, TextAreaEndSy, true},
    {"SELECT", SelectSy, SelectEndSy, true},
    {"OPTION", OptionSy, OptionEndSy, true},
    {"FONT", FontSy, FontEndSy, true},
    {"SUB", SubSy, SubEndSy, true},
    {"SUP", SupSy, SupEndSy, true},
    {"BIG", BigSy, BigEndSy, true},
    {"SMALL", SmallSy, SmallEndSy, true},
    {"P", PSy, PEndSy, true},
    {"MAP", MapSy, MapEndSy, true},
    {"FRAMESET", FrameSetSy, FrameSetEndSy, true},
    {"NOFRAMES", NoFramesSy, NoFramesEndSy, true},
    {"SCRIPT", ScriptSy, ScriptEndSy, true},
    {"DIV", DivSy, DivEndSy, true},
    {"S", SSy, SEndSy, true},
    {"STRIKE", StrikeSy, StrikeEndSy, true},
    {"TR", TRSy, TREndSy, true},
    {"NOBR", NoBrSy, NoBrEndSy, true},
    {"STYLE", StyleSy, StyleEndSy, true},
    {"SPAN", SpanSy, SpanEndSy, true},
    {"COLGROUP", ColGroupSy, ColGroupEndSy, true},
    {"LABEL", LabelSy, LabelEndSy, true},
    {"THEAD", THeadSy, THeadEndSy, true},
    {"TBODY", TBodySy, TBodyEndSy, true},
    {"TFOOT", TFootSy, TFootEndSy, true},
    {"OBJECT", ObjectSy, ObjectEndSy, true},
    {"IFRAME", IFrameSy, IFrameEndSy, true},
    {"DD", DDSy, DDEndSy, true},
    {"DT", DTSy, DTEndSy, true},
    {"LI", LISy, LIEndSy, true},
    {"FIELDSET", FieldsetSy, FieldsetEndSy, true},
    {"LEGEND", LegendSy, LegendEndSy, true},
    {"BR", BRSy, BRSy, false},
    {"HR", HRSy, HRSy, false},
    {"IMG", ImageSy, ImageSy, false},
    {"BASE", BaseSy, BaseSy, false},
    {"BUTTON", ButtonSy, ButtonSy, false},
    {"INPUT", InputSy, InputSy, false},
    {"SELECTED", SelectedSy, SelectedSy, false},
    {"BASEFONT", BaseFontSy, BaseFontSy, false},
    {"AREA", AreaSy, AreaSy, false},
    {"FRAME", FrameSy, FrameSy, false},
    {"PAGE", PageSy, PageSy, false},
    {"BGSOUND", BgSoundSy, BgSoundSy, false},
    {"WRAP", WrapSy, WrapSy, false},
    {"META", MetaSy, MetaSy, false},
    {"PANEL", PanelSy, PanelSy, false},
    {"WBR", WbrSy, WbrSy, false},
    {"LINK", LinkSy, LinkSy, false},
    {"COL", ColSy, ColSy, false},
    {"PARAM", ParamSy, ParamSy, false},
    {"READONLY", ReadonlySy, ReadonlySy, false},
    // HTML5 sectioning and grouping elements: blocks, told apart by their name.
    {"ARTICLE", SectioningSy, SectioningEndSy, true},
    {"ASIDE", SectioningSy, SectioningEndSy, true},
    {"DETAILS", SectioningSy, SectioningEndSy, true},
    {"FIGCAPTION", SectioningSy, SectioningEndSy, true},
    {"FIGURE", SectioningSy, SectioningEndSy, true},
    {"FOOTER", SectioningSy, SectioningEndSy, true},
    {"HEADER", SectioningSy, SectioningEndSy, true},
    {"MAIN", SectioningSy, SectioningEndSy, true},
    {"NAV", SectioningSy, SectioningEndSy, true},
    {"SECTION", SectioningSy, SectioningEndSy, true},
    {"SUMMARY", SectioningSy, SectioningEndSy, true},
}};

// The static is initialised on the first call, and the language guarantees that this happens once
// even when threads arrive together. It is built from kTags, a compile-time constant, so it does
// not depend on the initialisation order of other files.
const SymbolLookup<TagNameEntry>& Lookup() {
  static const SymbolLookup<TagNameEntry> Table(kTags);
  return Table;
}

}  // namespace

std::span<const TagNameEntry> TagNameTable() {
  return kTags;
}

const TagNameEntry* FindTagName(std::string_view UpperName) {
  return Lookup().Find(UpperName);
}

const TagNameEntry* FindTagName(std::u16string_view UpperName) {
  return Lookup().Find(UpperName);
}

// The lambda runs once to fill the array, after which each call is a single index. Every symbol
// used in the table has to be below SymbCount, since the fill writes without a bounds check.
std::string_view TagNameOf(Symb S) {
  static const std::array<std::string_view, SymbCount> Names = [] {
    std::array<std::string_view, SymbCount> Result{};
    // Walk backwards so that the first row of the table wins for a symbol.
    for (auto It = kTags.rbegin(); It != kTags.rend(); ++It) {
      // Later writes replace earlier ones. SectioningSy is first given "SUMMARY" and, after the
      // rows above it have been visited, ends as "ARTICLE".
      Result[It->StartSy] = It->Name;
      // Start and end symbols both lead to the same name. For a row such as BR this write would
      // only repeat the previous one, as its two symbols are equal.
      if (It->HasEnd) Result[It->EndSy] = It->Name;
    }
    return Result;
  }();
  const auto Index = static_cast<std::size_t>(S);
  // A value outside the array yields an empty name, and so does a symbol that no row mentions,
  // because its slot keeps the default view.
  return Index < Names.size() ? Names[Index] : std::string_view();
}

}  // namespace norlo
