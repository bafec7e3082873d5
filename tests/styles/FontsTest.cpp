/*
 * Checks how a TProperties style becomes a font, from its property slots through GetFont to the
 * pixel height, face, style flags, colours and character set. GetFont also leaves EmSize and
 * ExSize set, which lengths in em and ex depend on. Its result is cached in the element and can be
 * shared between elements on one TPropStack, so the tests fill the slots before an element's first
 * GetFont and re-derive with Update afterwards. The headless backend counts the fonts it creates,
 * which makes caching and sharing visible.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "html/styles/FontChoice.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TProperties.h"
#include "html/styles/TStyleList.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

using P = PropIndices;

class FontsTest : public ::testing::Test {
 protected:
  // Base properties as a document starts with: 12 points, Times New Roman.
  std::unique_ptr<TProperties> Base() {
    auto Props = std::make_unique<TProperties>();
    // DefFontname backs up the FontFamily slot: it supplies the face when the slot names no
    // installed family, as the Foo case in InstalledFamilyChoice shows.
    Props->DefFontname = u"Times New Roman";
    Props->AssignCharSet(platform::charset::kDefault);
    (*Props)[P::FontFamily] = PropValue(u"Times New Roman");
    (*Props)[P::FontSize] = PropValue(12.0);
    (*Props)[P::FontWeight] = PropValue(u"normal");
    (*Props)[P::LetterSpacing] = PropValue(0);
    return Props;
  }

  // The count of created fonts runs on through a test, so it is compared with a value read just
  // before the step of interest, not with a fixed number.
  platform::headless::HeadlessPlatform Backend;
};

TEST_F(FontsTest, GetFontGivesThePixelSizeAndEmAndExSizes) {
  auto Props = Base();
  const auto Font = Props->GetFont();
  // 12 points at 96 pixels per inch ask for a character height of 16.
  EXPECT_EQ(Font->Height, -16);
  EXPECT_EQ(Font->Name, u"Times New Roman");
  EXPECT_EQ(Props->EmSize, 16);
  EXPECT_EQ(Props->ExSize, 8);
  // The synthetic metrics: cell = em + em / 4, ascent 8/10 of the cell.
  EXPECT_EQ(Font->tmHeight, 20);
  // The cell of 20 has an ascent of 16, which leaves 4 below the baseline.
  EXPECT_EQ(Font->tmDescent, 4);
  EXPECT_EQ(Font->tmAveCharWidth, 8);
  EXPECT_EQ(Font->tmMaxCharWidth, 16);
  EXPECT_EQ(Font->tmCharset, platform::charset::kAnsi);
  // Name keeps the family that was asked for, while the face behind the handle is a different one.
  EXPECT_EQ(Font->Handle()->Metrics().family, u"Liberation Serif");
  EXPECT_EQ(Font->CharExtra, 0);
  EXPECT_FALSE(Font->Style.Bold);
}

TEST_F(FontsTest, GetFontCachesUntilTheStyleIsReDerived) {
  auto Props = Base();
  const auto First = Props->GetFont();
  const int Created = Backend.Fonts().CreatedCount();
  const auto Second = Props->GetFont();
  EXPECT_EQ(Backend.Fonts().CreatedCount(), Created);
  EXPECT_EQ(First.get(), Second.get());  // the one font, shared
  EXPECT_EQ(First->Handle(), Second->Handle());

  auto Parent = Base();
  (*Parent)[P::FontSize] = PropValue(24.0);
  // This list brings no rules, so the 24 points can only come from Parent: 24 x 96 / 72 = 32 px.
  // Update must also drop the cached font, or GetFont would still answer -16.
  struct EmptyList : TStyleList {
    void AddModifyProp(const std::u16string&, const std::u16string&,
                       const std::u16string&) override {}
  } Styles;
  Props->Update(*Parent, Styles, 0);
  EXPECT_EQ(Props->GetFont()->Height, -32);
  EXPECT_GT(Backend.Fonts().CreatedCount(), Created);
}

TEST_F(FontsTest, ElementsOfOneStackShareAFontOnlyWhenEverythingThatDecidesItIsAlike) {
  struct Case {
    const char* Name;
    void (*Change)(TProperties&);
  };
  const Case Cases[] = {
      {"alike", [](TProperties&) {}},
      {"colour", [](TProperties& E) { E[P::Color] = PropValue::FromColor(0x0000FF); }},
      {"weight", [](TProperties& E) { E[P::FontWeight] = PropValue(u"bold"); }},
      {"style", [](TProperties& E) { E[P::FontStyle] = PropValue(u"italic"); }},
      {"decoration", [](TProperties& E) { E[P::TextDecoration] = PropValue(u"underline"); }},
      {"size", [](TProperties& E) { E[P::FontSize] = PropValue(14.0); }},
      {"letter spacing", [](TProperties& E) { E[P::LetterSpacing] = PropValue(3); }},
      {"family", [](TProperties& E) { E[P::FontFamily] = PropValue(u"Courier New"); }},
      {"hidden", [](TProperties& E) { E[P::Visibility] = PropValue(1); }},
      {"background", [](TProperties& E) { E.FontBG = 0x123456; }},
      {"character set", [](TProperties& E) { E.AssignCharSet(platform::charset::kGreek); }},
      {"default face",
       [](TProperties& E) {
         // With the family slot emptied below, DefFontname is left to decide the face.
         E.DefFontname = u"Courier New";
         E[P::FontFamily] = PropValue();
       }},
  };
  for (const Case& C : Cases) {
    // Declared before the elements so that it is destroyed after them, since both hold its
    // address.
    TPropStack Stack;
    auto First = Base();
    First->PropStack = &Stack;
    // Makes the font that Second could share; without it the stack would have nothing to offer.
    First->GetFont();
    auto Second = Base();
    Second->PropStack = &Stack;
    C.Change(*Second);
    auto Alone = Base();  // on no stack: its font is made afresh
    C.Change(*Alone);
    // Read once First has its font, so that only what Second creates is counted.
    const int Created = Backend.Fonts().CreatedCount();
    const auto Shared = Second->GetFont();
    // The string_view compares the text; == on two bare char pointers would compare addresses.
    if (std::string_view(C.Name) == "alike") {
      EXPECT_EQ(Backend.Fonts().CreatedCount(), Created)
          << "an alike element makes no font of its own";
    }
    const auto Fresh = Alone->GetFont();
    // If sharing overlooked a property that decides the font, Second would be handed First's font
    // and differ here from the one Alone made by itself. An overlooked bold weight, for example,
    // would show in Style.
    EXPECT_EQ(Shared->Name, Fresh->Name) << C.Name;
    EXPECT_EQ(Shared->Height, Fresh->Height) << C.Name;
    EXPECT_EQ(Shared->Style, Fresh->Style) << C.Name;
    EXPECT_EQ(Shared->Color, Fresh->Color) << C.Name;
    EXPECT_EQ(Shared->bgColor, Fresh->bgColor) << C.Name;
    EXPECT_EQ(Shared->Charset, Fresh->Charset) << C.Name;
    EXPECT_EQ(Shared->CharExtra, Fresh->CharExtra) << C.Name;
    EXPECT_EQ(Second->EmSize, Alone->EmSize) << C.Name;
  }
}

TEST_F(FontsTest, FontDescriptionFromTheStyle) {
  struct Case {
    P Slot;
    std::u16string Value;
    TFontStyles Style;
  };
  // The flags run bold, italic, underline, strike-out. 600 is bold and 500 is not. The decoration
  // is matched as a whole value, so two words together set neither flag.
  const Case Cases[] = {
      {P::FontWeight, u"600", {true, false, false, false}},
      {P::FontWeight, u"500", {false, false, false, false}},
      {P::FontWeight, u"bolder", {true, false, false, false}},
      {P::FontWeight, u"lighter", {false, false, false, false}},
      {P::FontStyle, u"oblique", {false, true, false, false}},
      {P::TextDecoration, u"underline", {false, false, true, false}},
      {P::TextDecoration, u"line-through", {false, false, false, true}},
      {P::TextDecoration, u"underline line-through", {false, false, false, false}},
  };
  for (const auto& C : Cases) {
    auto Props = Base();
    (*Props)[C.Slot] = PropValue(C.Value);
    ThtFontInfo Info;
    FillFontInfo(*Props, Info);
    EXPECT_EQ(Info.iStyle, C.Style) << std::string(C.Value.begin(), C.Value.end());
  }
}

TEST_F(FontsTest, InstalledFamilyChoice) {
  // Entries are tried from left to right and the first that yields an installed face wins. Quotes,
  // outer blanks and letter case are ignored, and generic words map to a face, as MONOSPACE does
  // to Courier New. Name is both input and output: it stays untouched when nothing matches, which
  // the Keep cases show.
  const std::pair<std::u16string, std::u16string> Cases[] = {
      {u"\"Foo\", sans-serif", u"Arial"},
      {u"Foo", u"Keep"},
      {u"'Liberation Mono', serif", u"Liberation Mono"},
      {u"MONOSPACE", u"Courier New"},
      {u"cursive, fantasy", u"fantasy"},  // cursive asks for a face that is not here
      {u" helvetica ", u"Arial"},
      {u"", u"Keep"},
      {u",,,", u"Keep"},
  };
  for (const auto& [List, Expected] : Cases) {
    std::u16string Name = u"Keep";
    ChooseInstalledFont(List, Name);
    EXPECT_EQ(Name, Expected) << std::string(List.begin(), List.end());
  }
  auto Props = Base();
  (*Props)[P::FontFamily] = PropValue(u"Foo");
  EXPECT_EQ(Props->GetFont()->Name, u"Times New Roman");  // the default family
}

TEST_F(FontsTest, SymbolFacesKeepTheirCharacterSet) {
  auto Props = Base();
  // The Symbol face overrides the Russian set asked for here, while the ordinary face further down
  // keeps it.
  Props->AssignCharSet(platform::charset::kRussian);
  (*Props)[P::FontFamily] = PropValue(u"Symbol");
  const auto Font = Props->GetFont();
  EXPECT_EQ(Font->Charset, platform::charset::kSymbol);
  EXPECT_EQ(Font->tmCharset, platform::charset::kSymbol);

  auto Plain = Base();
  Plain->AssignCharSet(platform::charset::kRussian);
  EXPECT_EQ(Plain->GetFont()->Charset, platform::charset::kRussian);
}

// A plain number, "em" and percentages are all of the font size (16 px here), never of
// the face's cell height (20 px), as CSS 2.1 10.8.1 has it.
// Hidden text keeps its font, so its room on the line, but paints nothing.
TEST_F(FontsTest, HiddenTextIsSetInAnInvisibleColour) {
  for (const bool Hidden : {false, true}) {
    auto Props = Base();
    (*Props)[P::Color] = PropValue::FromColor(platform::Rgb(10, 20, 30));
    Props->FontBG = platform::Rgb(200, 200, 0);
    Props->AddPropertyByName(u"visibility", Hidden ? u"hidden" : u"visible");
    const auto Font = Props->GetFont();
    // Hiding takes away only the alpha; the colour part is still 10, 20, 30. The background has to
    // go too, or a coloured box would mark the place of the hidden text.
    EXPECT_EQ(platform::AlphaOf(Font->Color), Hidden ? 0 : 255);
    EXPECT_EQ(platform::ResolveColor(Font->Color), platform::Rgb(10, 20, 30));
    EXPECT_EQ(Font->bgColor, Hidden ? platform::kColorNone : platform::Rgb(200, 200, 0));
    EXPECT_EQ(Font->Height, -16);
  }
}

TEST_F(FontsTest, LineHeightIsOfTheFontSize) {
  // Against 16 px, 1.5 and 150% give 24 and 2em gives 32. A result of -1 means no height was set,
  // for normal and for an empty slot alike.
  const std::pair<PropValue, int> Cases[] = {
      {PropValue(u"1.5"), 24}, {PropValue(u"1"), 16},    {PropValue(u"150%"), 24},
      {PropValue(u"2em"), 32}, {PropValue(u"20px"), 20}, {PropValue(u"normal"), -1},
      {PropValue(), -1},
  };
  for (const auto& [Value, Pixels] : Cases) {
    auto Props = Base();
    (*Props)[P::LineHeight] = Value;
    // The font is made before the line height is read; after this call EmSize holds the 16 px that
    // the relative values are measured against.
    Props->GetFont();
    EXPECT_EQ(Props->GetLineHeight(), Pixels)
        << (Value.IsString() ? std::string(Value.Str().begin(), Value.Str().end()) : "unset");
  }
}

TEST_F(FontsTest, LetterSpacing) {
  // 0.5em is 0.5 x 16, and 1ex is the ExSize of 8. A stored number such as 3 is taken as pixels
  // unchanged, and an empty slot adds nothing.
  const std::pair<PropValue, int> Cases[] = {
      {PropValue(u"0.5em"), 8}, {PropValue(u"normal"), 0}, {PropValue(3), 3},
      {PropValue(u"2px"), 2},   {PropValue(u"1ex"), 8},    {PropValue(), 0},
  };
  for (const auto& [Value, Extra] : Cases) {
    auto Props = Base();
    (*Props)[P::LetterSpacing] = Value;
    EXPECT_EQ(Props->GetFont()->CharExtra, Extra);
  }
}

TEST_F(FontsTest, CharacterSetsAndCodePages) {
  TProperties Props;
  Props.AssignCharSet(platform::charset::kShiftJis);
  EXPECT_EQ(Props.CharSet, platform::charset::kShiftJis);
  EXPECT_EQ(Props.CodePage, 932);
  // 31 is not stored as given: CharSet turns into kEastEurope, together with code page 28592.
  Props.AssignCharSet(31);
  EXPECT_EQ(Props.CharSet, platform::charset::kEastEurope);
  EXPECT_EQ(Props.CodePage, 28592);
  Props.AssignCharSet(platform::charset::kDefault);
  EXPECT_EQ(Props.CharSet, platform::charset::kDefault);
  EXPECT_EQ(Props.CodePage, 1252);
  // 65001 is the Windows code page number for UTF-8. It replaces the 1252 set just before, while
  // CharSet becomes kAnsi.
  Props.AssignUTF8();
  EXPECT_EQ(Props.CharSet, platform::charset::kAnsi);
  EXPECT_EQ(Props.CodePage, 65001);
  Props.AssignCharSet(99);  // unknown: the code page stays
  EXPECT_EQ(Props.CodePage, 65001);

  // Each entry carries its own iCharSet, so AssignCharSet has to update the entries already in the
  // array as well as the element's own field.
  Props.FIArray = std::make_unique<TFontInfoArray>();
  Props.AssignCharSet(platform::charset::kGreek);
  for (const auto& Info : Props.FIArray->Ar) EXPECT_EQ(Info.iCharSet, platform::charset::kGreek);
}

TEST_F(FontsTest, HugeSizesAreClamped) {
  auto Props = Base();
  (*Props)[P::FontSize] = PropValue(1e300);
  // Converting 1e300 to an integer is undefined in C++, so the limit must apply before the size
  // becomes whole pixels. The minus sign marks a character height, not a negative size.
  EXPECT_EQ(Props->GetFont()->Height, -2000);
  auto Tiny = Base();
  (*Tiny)[P::FontSize] = PropValue(-4.0);
  // A negative size ends at one pixel, not at zero and not with its sign turned round.
  EXPECT_EQ(Tiny->GetFont()->Height, -1);
}

}  // namespace
}  // namespace norlo
