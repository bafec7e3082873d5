// The built-in style sheet every page starts from, made from the viewer's
// settings before each parse. Building it is a fair part of loading a short
// page, so each thread keeps the last sheet it built, and the pages loaded
// with the same settings share its rules until they change one.

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "html/styles/ColorParser.h"
#include "html/styles/TStyleList.h"

namespace norlo {

namespace {

using P = PropIndices;
using Settings = std::initializer_list<std::pair<P, PropValue>>;

// Platforms of the old consumer family kept a sans face in text areas; none
// of them exists here.
constexpr bool OldConsumerPlatform = false;

// Everything the default sheet is made from.
using SheetSettings = std::tuple<std::u16string, std::u16string, int, platform::Color, platform::Color,
                                 platform::Color, platform::Color, bool, uint8_t, int, int, platform::Color>;

} // namespace

// The sheet's rules are shared with the lists made from it; Find copies a
// rule before it is changed, so these stay as they were built.
struct TStyleList::KeptDefaultSheet {
    // False until a build has run to its end. While it is false the other two fields must not be
    // relied on, as they may belong to different builds.
    bool Built = false;
    // Holds the font size and margins as clamped, so two requests that clamp to the same values
    // count as equal.
    SheetSettings Settings;
    // Ownership is shared with each list that took these rules. When the thread builds another
    // sheet and replaces this pointer, lists made earlier keep the old rules alive.
    std::shared_ptr<const Entries> Rules;
};

// One instance per thread, made at the thread's first call, so the check and the replacement in
// Initialize need no lock. Settings that alternate between two pages on one thread rebuild the
// sheet each time, as only the last one is kept.
TStyleList::KeptDefaultSheet& TStyleList::KeptSheet()
{
    thread_local KeptDefaultSheet Kept;
    return Kept;
}

// Ends with this list reading the default rules through FShared, whether they were kept or have
// just been built, and with its own "default" entry in DefProp. The sizes are clamped first,
// because both the comparison and the build must use the same values.
void TStyleList::Initialize(const std::u16string& FontName, const std::u16string& PreFontName, int PointSize,
                            platform::Color AColor, platform::Color AHotspot, platform::Color AVisitedColor,
                            platform::Color AActiveColor, bool LinkUnderline, uint8_t ACharSet, int MarginHeight,
                            int MarginWidth)
{
    // BuildDefaultSheet adds to FEntries, and all of FEntries is then moved into the shared sheet.
    // A rule left over from an earlier page would end up in other pages' defaults.
    Clear();
    PointSize = std::clamp(PointSize, 1, static_cast<int>(MaxFontPoints));
    // The size table belongs to this list and is not part of the kept rules, so it has to be set
    // even when no build follows.
    FontSizes.SetDefaultSize(PointSize);
    MarginHeight = std::clamp(MarginHeight, -LengthLimit, LengthLimit);
    MarginWidth = std::clamp(MarginWidth, -LengthLimit, LengthLimit);

    // PaletteFlag() is part of the comparison because it is OR-ed into the link colours stored in
    // the rules. If it changes, the kept colours are out of date although no argument differs.
    SheetSettings MadeFrom{FontName,     PreFontName,   PointSize, AColor,     AHotspot,     AVisitedColor,
                           AActiveColor, LinkUnderline, ACharSet,  MarginHeight, MarginWidth, PaletteFlag()};
    KeptDefaultSheet& Kept = KeptSheet();
    if (!Kept.Built || Kept.Settings != MadeFrom) {
        // Rules and Settings are replaced one after the other. With Built cleared until both are
        // in place, an exception in between leads to a new build next time, not to new rules being
        // taken for the old settings.
        Kept.Built = false;
        BuildDefaultSheet(FontName, PreFontName, PointSize, AColor, AHotspot, AVisitedColor, AActiveColor,
                          LinkUnderline, ACharSet, MarginHeight, MarginWidth);
        Kept.Rules = std::make_shared<const Entries>(std::move(FEntries));
        // A container that was moved from holds nothing certain, so it is emptied explicitly
        // before this list adds entries of its own.
        FEntries.clear();
        Kept.Settings = std::move(MadeFrom);
        Kept.Built = true;
    }
    FShared = Kept.Rules;
    // The document's base entry is its own from the start: it is changed in
    // place (a page's rules for the body's font and colour land there).
    DefProp = Find(u"default");
    // Needed here as well as at the end of BuildDefaultSheet, which does not run when the kept
    // sheet fits.
    RulesChanged();
}

// Fills FEntries with the default rules and leaves the sharing to Initialize. Whatever setting is
// used here must also be in SheetSettings, or a change to it would go unnoticed and the old sheet
// would be used again.
void TStyleList::BuildDefaultSheet(const std::u16string& FontName, const std::u16string& PreFontName,
                                   int PointSize, platform::Color AColor, platform::Color AHotspot,
                                   platform::Color AVisitedColor, platform::Color AActiveColor, bool LinkUnderline,
                                   uint8_t ACharSet, int MarginHeight, int MarginWidth)
{
    // Gives each key an entry of its own holding the same slots. The keys "ul", "ol", "menu" and
    // "dir" thus start alike as four separate rules, and changing one leaves the others as they
    // are.
    const auto Add = [this](std::initializer_list<const char16_t*> Keys, Settings Slots) {
        for (const char16_t* Key : Keys) {
            auto Entry = std::make_unique<TProperties>();
            for (const auto& [Slot, Value] : Slots)
                (*Entry)[Slot] = Value;
            AddObject(Key, std::move(Entry));
        }
    };
    const auto Color = [](platform::Color C) { return PropValue::FromColor(C); };
    // A double, so that the sizes worked out below keep their fractions. With integers, a size of
    // 10 would make Pt / 12 zero and with it all the headings.
    const double Pt = PointSize;

    // Sets every slot that FillFontInfo reads, so this entry alone decides a complete font. The
    // page margins are kept here too.
    Add({u"default"}, {{P::FontFamily, FontName},
                       {P::FontSize, PropValue(PointSize)},
                       {P::FontStyle, u"none"},
                       {P::FontWeight, u"normal"},
                       {P::TextAlign, u"left"},
                       {P::TextDecoration, u"none"},
                       {P::LetterSpacing, PropValue(0)},
                       {P::Color, Color(AColor)},
                       {P::MarginTop, PropValue(MarginHeight)},
                       {P::MarginBottom, PropValue(MarginHeight)},
                       {P::MarginLeft, PropValue(MarginWidth)},
                       {P::MarginRight, PropValue(MarginWidth)},
                       {P::Visibility, PropValue(2)},
                       {P::TextTransform, PropValue(0)},
                       {P::WordWrap, u"normal"},
                       {P::FontVariant, u"normal"}});
    // The character set and the fallback face are members, not slots, so Add cannot set them.
    // FillFontInfo starts from DefFontname and keeps it when no family in the list is installed.
    TProperties* Default = Find(u"default");
    Default->CharSet = ACharSet;
    Default->DefFontname = FontName;

    Add({u"::link"}, {{P::Color, Color(AHotspot | PaletteFlag())},
                      {P::TextDecoration, LinkUnderline ? u"underline" : u"none"}});
    Add({u"::visited"}, {{P::Color, Color(AVisitedColor | PaletteFlag())}});
    Add({u"::hover"}, {{P::Color, Color(AActiveColor | PaletteFlag())}});
    Add({u"null"}, {});
    // Ten twelfths of the page size: 12 points give 10, and 10 points give about 8.33.
    Add({u"pre"}, {{P::FontFamily, PreFontName},
                   {P::FontSize, PropValue(Pt * 10 / 12)},
                   {P::FontStyle, u"none"},
                   {P::FontWeight, u"normal"},
                   {P::TextDecoration, u"none"}});
    Add({u"p"}, {{P::MarginTop, PropValue(DefaultVMargin)}, {P::MarginBottom, PropValue(DefaultVMargin)}});
    Add({u"p 11pre"}, {{P::MarginTop, PropValue(0)}});
    Add({u"ul", u"ol", u"menu", u"dir"}, {{P::PaddingLeft, PropValue(35)},
                                          {P::MarginTop, PropValue(DefaultVMargin)},
                                          {P::MarginBottom, PropValue(DefaultVMargin)},
                                          {P::ListStyleType, u"blank"}});
    Add({u"dl"}, {{P::PaddingLeft, PropValue(0)},
                  {P::MarginTop, PropValue(0)},
                  {P::MarginBottom, PropValue(0)},
                  {P::MarginLeft, PropValue(0)},
                  {P::ListStyleType, u"none"}});
    Add({u"dd"}, {{P::PaddingLeft, PropValue(35)}, {P::MarginTop, PropValue(0)}, {P::MarginBottom, PropValue(0)}});
    Add({u"blockquote"}, {{P::PaddingLeft, PropValue(35)},
                          {P::MarginTop, PropValue(DefaultVMargin)},
                          {P::MarginBottom, PropValue(DefaultVMarginPixels)}});
    // Sizes in em stay relative to the surrounding font, unlike that of "pre", which is fixed here
    // from the page size.
    Add({u"code", u"tt", u"kbd", u"samp"}, {{P::FontFamily, PreFontName}, {P::FontSize, u"0.83em"}});
    Add({u"b", u"strong", u"th"}, {{P::FontWeight, u"bold"}});
    Add({u"sup"}, {{P::FontSize, u"0.83em"}, {P::VerticalAlign, u"super"}});
    Add({u"sub"}, {{P::FontSize, u"0.83em"}, {P::VerticalAlign, u"sub"}});
    Add({u"big"}, {{P::FontSize, u"1.17em"}});
    Add({u"small"}, {{P::FontSize, u"0.83em"}});
    Add({u"table"}, {{P::TextAlign, u"none"}});
    Add({u"i", u"em", u"cite", u"var", u"address"}, {{P::FontStyle, u"italic"}});
    Add({u"u"}, {{P::TextDecoration, u"underline"}});
    Add({u"s", u"strike"}, {{P::TextDecoration, u"line-through"}});
    Add({u"center", u"caption"}, {{P::TextAlign, u"center"}});
    // The one HTML5 grouping element with a look of its own; the others are plain blocks.
    Add({u"figure"}, {{P::MarginTop, u"1em"},
                      {P::MarginBottom, u"1em"},
                      {P::MarginLeft, u"40px"},
                      {P::MarginRight, u"40px"}});

    const std::u16string FormFace = u"Arial Unicode MS, Arial";
    // With OldConsumerPlatform false, "textarea" takes the preformatted face, while "input" and
    // "select" take FormFace. All three stay at 10pt whatever the page size is.
    for (const auto& [Key, Family] : {std::pair<const char16_t*, std::u16string>{u"input", FormFace},
                                      {u"select", FormFace},
                                      {u"textarea", OldConsumerPlatform ? FormFace : PreFontName}})
        Add({Key}, {{P::FontFamily, Family},
                    {P::FontSize, u"10pt"},
                    {P::FontStyle, u"none"},
                    {P::FontWeight, u"normal"},
                    {P::TextAlign, u"left"},
                    {P::TextDecoration, u"none"},
                    {P::Color, Color(AColor)}});

    Add({u"hr"}, {{P::MarginLeft, PropValue(0)},
                  {P::MarginRight, PropValue(0)},
                  {P::MarginTop, PropValue(10)},
                  {P::MarginBottom, PropValue(10)}});
    const char16_t* Headings[] = {u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"};
    // Heading sizes in points for a 12 point page, scaled by Pt / 12 below. At 10 points "h1"
    // becomes 20 and "h6" about 6.67. Both arrays must keep the six entries the loop counts.
    const double HeadingSteps[] = {24, 18, 14, 12, 10, 8};
    for (size_t I = 0; I < 6; ++I)
        Add({Headings[I]}, {{P::FontSize, PropValue(Pt / 12 * HeadingSteps[I])},
                            {P::MarginTop, PropValue(19)},
                            {P::MarginBottom, PropValue(19)},
                            {P::FontWeight, u"bold"}});
    // The default entry was changed in place above.
    RulesChanged();
}

} // namespace norlo
