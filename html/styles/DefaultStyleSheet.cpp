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

}  // namespace

struct TStyleList::SheetSettings {
  std::u16string FontName, PreFontName;
  int PointSize;
  platform::Color AColor, AHotspot, AVisitedColor, AActiveColor;
  bool LinkUnderline;
  uint8_t ACharSet;
  int MarginHeight, MarginWidth;
  bool operator==(const SheetSettings&) const = default;
};

// The sheets' rules are shared with the lists made from them; Find copies a
// rule before it is changed, so these stay as they were built. Each sheet is
// built the first time a page asks for it and kept until a setting changes.
struct TStyleList::KeptDefaultSheet {
  std::shared_ptr<const SheetSettings> Settings;
  std::shared_ptr<const Entries> Rules[2];
};

TStyleList::KeptDefaultSheet& TStyleList::KeptSheet() {
  thread_local KeptDefaultSheet Kept;
  return Kept;
}

void TStyleList::Initialize(const std::u16string& FontName, const std::u16string& PreFontName,
                            int PointSize, platform::Color AColor, platform::Color AHotspot,
                            platform::Color AVisitedColor, platform::Color AActiveColor,
                            bool LinkUnderline, uint8_t ACharSet, int MarginHeight,
                            int MarginWidth) {
  PointSize = std::clamp(PointSize, 1, static_cast<int>(MaxFontPoints));
  SheetSettings MadeFrom{FontName,
                         PreFontName,
                         PointSize,
                         AColor,
                         AHotspot,
                         AVisitedColor,
                         AActiveColor,
                         LinkUnderline,
                         ACharSet,
                         std::clamp(MarginHeight, -LengthLimit, LengthLimit),
                         std::clamp(MarginWidth, -LengthLimit, LengthLimit)};
  KeptDefaultSheet& Kept = KeptSheet();
  if (!Kept.Settings || *Kept.Settings != MadeFrom) {
    Kept.Settings = std::make_shared<const SheetSettings>(std::move(MadeFrom));
    for (auto& Rules : Kept.Rules) Rules.reset();
  }
  FSettings = Kept.Settings;
  InstallDefaultSheet(DefaultSheetMode::Classic);
}

void TStyleList::SelectDefaultSheet(DefaultSheetMode Mode) {
  if (Mode == FSheetMode || !FSettings) return;
  const bool KeepCase = CaseSensitiveNames;
  InstallDefaultSheet(Mode);
  CaseSensitiveNames = KeepCase;
}

void TStyleList::InstallDefaultSheet(DefaultSheetMode Mode) {
  const std::shared_ptr<const SheetSettings> Settings = FSettings;
  Clear();
  FSettings = Settings;
  FSheetMode = Mode;
  if (Mode == DefaultSheetMode::Standards)
    FontSizes.SetStandardsDefaultSize(Settings->PointSize);
  else
    FontSizes.SetDefaultSize(Settings->PointSize);
  KeptDefaultSheet& Kept = KeptSheet();
  std::shared_ptr<const Entries>& Rules = Kept.Rules[static_cast<size_t>(Mode)];
  // Another list of this thread may have moved the kept settings on since
  // this one was initialized; its sheet is then built for this list alone.
  const bool Keep = Kept.Settings && *Kept.Settings == *Settings;
  if (!Keep || !Rules) {
    BuildDefaultSheet(*Settings, Mode);
    auto Built = std::make_shared<const Entries>(std::move(FEntries));
    FEntries.clear();
    if (Keep) Rules = Built;
    FShared = std::move(Built);
  } else {
    FShared = Rules;
  }
  // The document's base entry is its own from the start: it is changed in
  // place (a page's rules for the body's font and colour land there).
  DefProp = Find(u"default");
  RulesChanged();
}

namespace {

// Adds one fresh entry with the given slots under each key.
void AddDefaults(TStyleList& List, std::initializer_list<const char16_t*> Keys, Settings Slots) {
  for (const char16_t* Key : Keys) {
    auto Entry = std::make_unique<TProperties>();
    for (const auto& [Slot, Value] : Slots) (*Entry)[Slot] = Value;
    List.AddObject(Key, std::move(Entry));
  }
}

// The key of a rule for Subject anywhere inside Ancestor.
std::u16string InsideKey(const char16_t* Subject, const char16_t* Ancestor) {
  return std::u16string(Subject) + u" 11" + Ancestor;
}

PropValue ColorValue(platform::Color C) {
  return PropValue::FromColor(C);
}

}  // namespace

void TStyleList::BuildDefaultSheet(const SheetSettings& S, DefaultSheetMode Mode) {
  AddCommonDefaults(S);
  if (Mode == DefaultSheetMode::Standards)
    AddStandardsDefaults(S);
  else
    AddClassicDefaults(S);
  TProperties* Default = Find(u"default");
  Default->CharSet = S.ACharSet;
  Default->DefFontname = S.FontName;
  // The default entry was changed in place above.
  RulesChanged();
}

void TStyleList::AddCommonDefaults(const SheetSettings& S) {
  AddDefaults(*this, {u"::link"},
              {{P::Color, ColorValue(S.AHotspot)},
               {P::TextDecoration, S.LinkUnderline ? u"underline" : u"none"}});
  AddDefaults(*this, {u"::visited"}, {{P::Color, ColorValue(S.AVisitedColor)}});
  AddDefaults(*this, {u"::hover"}, {{P::Color, ColorValue(S.AActiveColor)}});
  AddDefaults(*this, {u"null"}, {});
  AddDefaults(*this, {u"b", u"strong", u"th"}, {{P::FontWeight, u"bold"}});
  AddDefaults(*this, {u"sup"}, {{P::FontSize, u"0.83em"}, {P::VerticalAlign, u"super"}});
  AddDefaults(*this, {u"sub"}, {{P::FontSize, u"0.83em"}, {P::VerticalAlign, u"sub"}});
  AddDefaults(*this, {u"big"}, {{P::FontSize, u"1.17em"}});
  AddDefaults(*this, {u"small"}, {{P::FontSize, u"0.83em"}});
  AddDefaults(*this, {u"table"}, {{P::TextAlign, u"none"}});
  AddDefaults(*this, {u"i", u"em", u"cite", u"var", u"address"}, {{P::FontStyle, u"italic"}});
  AddDefaults(*this, {u"u"}, {{P::TextDecoration, u"underline"}});
  AddDefaults(*this, {u"s", u"strike"}, {{P::TextDecoration, u"line-through"}});
  AddDefaults(*this, {u"center", u"caption"}, {{P::TextAlign, u"center"}});
  // The one HTML5 grouping element with a look of its own; the others are plain blocks.
  AddDefaults(*this, {u"figure"},
              {{P::MarginTop, u"1em"},
               {P::MarginBottom, u"1em"},
               {P::MarginLeft, u"40px"},
               {P::MarginRight, u"40px"}});

  const std::u16string FormFace = u"Arial Unicode MS, Arial";
  for (const auto& [Key, Family] : {std::pair<const char16_t*, std::u16string>{u"input", FormFace},
                                    {u"select", FormFace},
                                    {u"textarea", OldConsumerPlatform ? FormFace : S.PreFontName}})
    AddDefaults(*this, {Key},
                {{P::FontFamily, Family},
                 {P::FontSize, u"10pt"},
                 {P::FontStyle, u"none"},
                 {P::FontWeight, u"normal"},
                 {P::TextAlign, u"left"},
                 {P::TextDecoration, u"none"},
                 {P::Color, ColorValue(S.AColor)}});
}

void TStyleList::AddBaseDefaults(const SheetSettings& S, const PropValue& FontSize,
                                 int MarginHeight, int MarginWidth) {
  AddDefaults(*this, {u"default"},
              {{P::FontFamily, S.FontName},
               {P::FontSize, FontSize},
               {P::FontStyle, u"none"},
               {P::FontWeight, u"normal"},
               {P::TextAlign, u"left"},
               {P::TextDecoration, u"none"},
               {P::LetterSpacing, PropValue(0)},
               {P::Color, ColorValue(S.AColor)},
               {P::MarginTop, PropValue(MarginHeight)},
               {P::MarginBottom, PropValue(MarginHeight)},
               {P::MarginLeft, PropValue(MarginWidth)},
               {P::MarginRight, PropValue(MarginWidth)},
               {P::Visibility, PropValue(2)},
               {P::TextTransform, PropValue(0)},
               {P::WordWrap, u"normal"},
               {P::FontVariant, u"normal"}});
}

void TStyleList::AddClassicDefaults(const SheetSettings& S) {
  const double Pt = S.PointSize;
  AddBaseDefaults(S, PropValue(S.PointSize), S.MarginHeight, S.MarginWidth);
  AddDefaults(*this, {u"pre"},
              {{P::FontFamily, S.PreFontName},
               {P::FontSize, PropValue(Pt * 10 / 12)},
               {P::FontStyle, u"none"},
               {P::FontWeight, u"normal"},
               {P::TextDecoration, u"none"}});
  AddDefaults(
      *this, {u"p"},
      {{P::MarginTop, PropValue(DefaultVMargin)}, {P::MarginBottom, PropValue(DefaultVMargin)}});
  AddDefaults(*this, {u"p 11pre"}, {{P::MarginTop, PropValue(0)}});
  AddDefaults(*this, {u"ul", u"ol", u"menu", u"dir"},
              {{P::PaddingLeft, PropValue(35)},
               {P::MarginTop, PropValue(DefaultVMargin)},
               {P::MarginBottom, PropValue(DefaultVMargin)},
               {P::ListStyleType, u"blank"}});
  AddDefaults(*this, {u"dl"},
              {{P::PaddingLeft, PropValue(0)},
               {P::MarginTop, PropValue(0)},
               {P::MarginBottom, PropValue(0)},
               {P::MarginLeft, PropValue(0)},
               {P::ListStyleType, u"none"}});
  AddDefaults(*this, {u"dd"},
              {{P::PaddingLeft, PropValue(35)},
               {P::MarginTop, PropValue(0)},
               {P::MarginBottom, PropValue(0)}});
  AddDefaults(*this, {u"blockquote"},
              {{P::PaddingLeft, PropValue(35)},
               {P::MarginTop, PropValue(DefaultVMargin)},
               {P::MarginBottom, PropValue(DefaultVMarginPixels)}});
  AddDefaults(*this, {u"code", u"tt", u"kbd", u"samp"},
              {{P::FontFamily, S.PreFontName}, {P::FontSize, u"0.83em"}});
  AddDefaults(*this, {u"hr"},
              {{P::MarginLeft, PropValue(0)},
               {P::MarginRight, PropValue(0)},
               {P::MarginTop, PropValue(10)},
               {P::MarginBottom, PropValue(10)}});
  const char16_t* Headings[] = {u"h1", u"h2", u"h3", u"h4", u"h5", u"h6"};
  const double HeadingSteps[] = {24, 18, 14, 12, 10, 8};
  for (size_t I = 0; I < 6; ++I)
    AddDefaults(*this, {Headings[I]},
                {{P::FontSize, PropValue(Pt / 12 * HeadingSteps[I])},
                 {P::MarginTop, PropValue(19)},
                 {P::MarginBottom, PropValue(19)},
                 {P::FontWeight, u"bold"}});
}

void TStyleList::AddStandardsDefaults(const SheetSettings& S) {
  // The viewer's size in whole pixels (FontSizes holds it by now).
  AddBaseDefaults(S, PropValue(FontSizes.DefaultPointSize), StandardsPageMargin,
                  StandardsPageMargin);

  // Monospace text is set at 13/16 of the size around it, as browsers set
  // their 13 px monospace face beside a 16 px default; a monospace
  // phrase inside preformatted text keeps the size it is in.
  const PropValue Mono = u"0.8125em";
  AddDefaults(*this, {u"pre"},
              {{P::FontFamily, S.PreFontName},
               {P::FontSize, Mono},
               {P::FontStyle, u"none"},
               {P::FontWeight, u"normal"},
               {P::TextDecoration, u"none"},
               {P::MarginTop, u"1em"},
               {P::MarginBottom, u"1em"}});
  const char16_t* MonoPhrases[] = {u"code", u"tt", u"kbd", u"samp"};
  for (const char16_t* Tag : MonoPhrases)
    AddDefaults(*this, {Tag}, {{P::FontFamily, S.PreFontName}, {P::FontSize, Mono}});
  for (const char16_t* Tag : MonoPhrases)
    AddDefaults(*this, {InsideKey(Tag, u"pre").c_str()}, {{P::FontSize, u"1em"}});

  const PropValue Em = u"1em";
  AddDefaults(*this, {u"p"}, {{P::MarginTop, Em}, {P::MarginBottom, Em}});
  const char16_t* Lists[] = {u"ul", u"ol", u"menu", u"dir"};
  for (const char16_t* List : Lists)
    AddDefaults(*this, {List},
                {{P::PaddingLeft, PropValue(40)},
                 {P::MarginTop, Em},
                 {P::MarginBottom, Em},
                 {P::ListStyleType, u"blank"}});
  // A list inside a list, or inside a definition list, has no spacing of its
  // own. (Few pages nest lists in menu or dir; each contextual rule costs
  // every element of its subject's tag a walk over its ancestors.)
  for (const char16_t* List : Lists)
    for (const char16_t* Around : {u"ul", u"ol", u"dl"})
      AddDefaults(*this, {InsideKey(List, Around).c_str()},
                  {{P::MarginTop, PropValue(0)}, {P::MarginBottom, PropValue(0)}});
  AddDefaults(*this, {u"dl"},
              {{P::PaddingLeft, PropValue(0)},
               {P::MarginTop, Em},
               {P::MarginBottom, Em},
               {P::MarginLeft, PropValue(0)},
               {P::ListStyleType, u"none"}});
  AddDefaults(*this, {u"dd"}, {{P::MarginLeft, PropValue(40)}});
  AddDefaults(*this, {u"blockquote"},
              {{P::MarginTop, Em},
               {P::MarginBottom, Em},
               {P::MarginLeft, PropValue(40)},
               {P::MarginRight, PropValue(40)}});
  AddDefaults(*this, {u"hr"},
              {{P::MarginLeft, PropValue(0)},
               {P::MarginRight, PropValue(0)},
               {P::MarginTop, u"0.5em"},
               {P::MarginBottom, u"0.5em"}});
  struct Heading {
    const char16_t* Tag;
    const char16_t* Size;
    const char16_t* Margin;
  };
  for (const Heading& H :
       {Heading{u"h1", u"2em", u"0.67em"}, Heading{u"h2", u"1.5em", u"0.83em"},
        Heading{u"h3", u"1.17em", u"1em"}, Heading{u"h4", u"1em", u"1.33em"},
        Heading{u"h5", u"0.83em", u"1.67em"}, Heading{u"h6", u"0.67em", u"2.33em"}})
    AddDefaults(*this, {H.Tag},
                {{P::FontSize, H.Size},
                 {P::MarginTop, H.Margin},
                 {P::MarginBottom, H.Margin},
                 {P::FontWeight, u"bold"}});
}

}  // namespace norlo
