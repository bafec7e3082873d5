/*
 * Turns attribute names into symbols and symbols back into names, with one constant array as the
 * source for both directions. Name searches go through a hash index built at the first search,
 * whose entries point straight into the array's rows. The way back reads a second array, indexed
 * by symbol and filled on its own first call. Neither changes once built.
 */
#include "html/core/AttributeNameTable.h"

#include <array>

#include "html/core/SymbolLookup.h"

namespace norlo {

namespace {

// The size must equal the number of rows: one row too many does not compile, one too few leaves an
// empty-named row that a search for "" would find. Names must be upper case, since the search
// compares exactly, and at most 32 characters, or the 16-bit search never finds them.
constexpr std::array<AttributeNameEntry, 83> kAttributes = {{
    {"HREF", HrefSy},
    {"NAME", NameSy},
    {"SRC", SrcSy},
    {"ALT", AltSy},
    {"ALIGN", AlignSy},
    {"TEXT", TextSy},
    {"BGCOLOR", BGColorSy},
    {"LINK", LinkSy},
    {"BACKGROUND", BackgroundSy},
    {"COLSPAN", ColSpanSy},
    {"ROWSPAN", RowSpanSy},
    {"BORDER", BorderSy},
    {"CELLPADDING", CellPaddingSy},
    {"CELLSPACING", CellSpacingSy},
    {"VALIGN", VAlignSy},
    {"WIDTH", WidthSy},
    {"START", StartSy},
    {"VALUE", ValueSy},
    {"TYPE", TypeSy},
    {"CHECKBOX", CheckBoxSy},
    {"RADIO", RadioSy},
    {"METHOD", MethodSy},
    {"ACTION", ActionSy},
    {"CHECKED", CheckedSy},
    {"SIZE", SizeSy},
    {"MAXLENGTH", MaxLengthSy},
    {"COLS", ColsSy},
    {"ROWS", RowsSy},
    {"MULTIPLE", MultipleSy},
    {"SELECTED", SelectedSy},
    {"FACE", FaceSy},
    {"COLOR", ColorSy},
    {"TRANSP", TranspSy},
    {"CLEAR", ClearSy},
    {"ISMAP", IsMapSy},
    {"BORDERCOLOR", BorderColorSy},
    {"USEMAP", UseMapSy},
    {"SHAPE", ShapeSy},
    {"COORDS", CoordsSy},
    {"NOHREF", NoHrefSy},
    {"HEIGHT", HeightSy},
    {"PLAIN", PlainSy},
    {"TARGET", TargetSy},
    {"NORESIZE", NoResizeSy},
    {"SCROLLING", ScrollingSy},
    {"HSPACE", HSpaceSy},
    {"LANGUAGE", LanguageSy},
    {"FRAMEBORDER", FrameBorderSy},
    {"MARGINWIDTH", MarginWidthSy},
    {"MARGINHEIGHT", MarginHeightSy},
    {"LOOP", LoopSy},
    {"ONCLICK", OnClickSy},
    {"WRAP", WrapSy},
    {"NOSHADE", NoShadeSy},
    {"HTTP-EQUIV", HttpEqSy},
    {"CONTENT", ContentSy},
    {"ENCTYPE", EncTypeSy},
    {"VLINK", VLinkSy},
    {"OLINK", OLinkSy},
    {"ACTIVE", ActiveSy},
    {"VSPACE", VSpaceSy},
    {"CLASS", ClassSy},
    {"ID", IDSy},
    {"STYLE", StyleSy},
    {"REL", RelSy},
    {"REV", RevSy},
    {"NOWRAP", NoWrapSy},
    {"BORDERCOLORLIGHT", BorderColorLightSy},
    {"BORDERCOLORDARK", BorderColorDarkSy},
    {"CHARSET", CharSetSy},
    {"RATIO", RatioSy},
    {"TITLE", TitleSy},
    {"ONFOCUS", OnFocusSy},
    {"ONBLUR", OnBlurSy},
    {"ONCHANGE", OnChangeSy},
    {"SPAN", SpanSy},
    {"TABINDEX", TabIndexSy},
    {"BGPROPERTIES", BGPropertiesSy},
    {"DISABLED", DisabledSy},
    {"TOPMARGIN", TopMarginSy},
    {"LEFTMARGIN", LeftMarginSy},
    {"LABEL", LabelSy},
    {"READONLY", ReadonlySy},
}};

// Being local to the function, the index is built on first use, so even a search made during
// static initialisation finds it ready.
const SymbolLookup<AttributeNameEntry>& Lookup() {
  static const SymbolLookup<AttributeNameEntry> Table(kAttributes);
  return Table;
}

}  // namespace

std::span<const AttributeNameEntry> AttributeNameTable() {
  return kAttributes;
}

// No folding happens here: "HREF" gives HrefSy, but "href" gives OtherAttribute.
Symb FindAttributeName(std::string_view UpperName) {
  const AttributeNameEntry* Entry = Lookup().Find(UpperName);
  return Entry ? Entry->Sy : OtherAttribute;
}

Symb FindAttributeName(std::u16string_view UpperName) {
  const AttributeNameEntry* Entry = Lookup().Find(UpperName);
  return Entry ? Entry->Sy : OtherAttribute;
}

std::string_view AttributeNameOf(Symb S) {
  static const std::array<std::string_view, SymbCount> Names = [] {
    std::array<std::string_view, SymbCount> Result{};
    // Walks from the last row to the first, so if two rows ever share a symbol, the earlier one is
    // written last and wins, in line with the name search.
    for (auto It = kAttributes.rbegin(); It != kAttributes.rend(); ++It) Result[It->Sy] = It->Name;
    return Result;
  }();
  // A negative value turns into a huge index here, so one check covers both ends of the range.
  const auto Index = static_cast<std::size_t>(S);
  return Index < Names.size() ? Names[Index] : std::string_view();
}

}  // namespace norlo
