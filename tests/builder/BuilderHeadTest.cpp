// Head elements, the body element and the events a page raises while it is
// read.

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <vector>

#include "html/reader/TParseHost.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TProperties.h"
#include "tests/builder/BuildPage.h"

namespace norlo::test {
namespace {

std::string U8(const std::u16string& S) {
  return platform::EncodeUtf8(S);
}

class RecordingHost : public TParseHost {
 public:
  std::vector<std::string> Events;
  bool ScriptHandler = false;
  std::map<std::string, std::string> Streams;

  void OnLink(const std::u16string& Rel, const std::u16string& Rev,
              const std::u16string& Href) override {
    Events.push_back("link " + U8(Rel) + "|" + U8(Rev) + "|" + U8(Href));
  }
  void HandleMeta(const std::u16string& HttpEq, const std::u16string& Name,
                  const std::u16string& Content) override {
    Events.push_back("meta " + U8(HttpEq) + "|" + U8(Name) + "|" + U8(Content));
  }
  void OnSoundRequest(const std::u16string& Src, int Loop) override {
    Events.push_back("sound " + U8(Src) + " " + std::to_string(Loop));
  }
  bool HasScriptHandler() const override { return ScriptHandler; }
  void OnScript(const std::u16string& Name, const std::u16string& Type, const std::u16string& Src,
                const std::u16string& Script) override {
    Events.push_back("script " + U8(Name) + "|" + U8(Type) + "|" + U8(Src) + "|" + U8(Script));
  }
  void SetDocumentCharSet(int CharSet, int) override {
    Events.push_back("charset " + std::to_string(CharSet));
  }
  int MarginWidth() const override { return 7; }
  int MarginHeight() const override { return 3; }
  bool HasStreamRequest() const override { return !Streams.empty(); }
  bool RequestStream(const std::u16string& Name, std::string& Bytes) override {
    const auto It = Streams.find(U8(Name));
    if (It == Streams.end()) return false;
    Bytes = It->second;
    return true;
  }
};

TEST(BuilderHead, TitleBaseAndTarget) {
  const BuiltPage Page = BuildPage(
      R"(<head><title>A &amp; B</title><base href="http://x/y/" target="main"></head><body>text)");
  EXPECT_EQ(Page.Parser->ParseTitle(), u"A & B");
  EXPECT_EQ(Page.Parser->ParseBase(), u"http://x/y/");
  EXPECT_EQ(Page.Parser->ParseBaseTarget(), u"main");
  EXPECT_EQ(Page.Dump(), R"("text")");
}

TEST(BuilderHead, EventsArriveInDocumentOrder) {
  RecordingHost Host;
  BuildPage(R"(<meta http-equiv="refresh" content="0; url=next.html">)"
            R"(<meta name="author" content="me">)"
            R"(<link rel="alternate stylesheet" href="alt.css" rev="made">)"
            R"(<bgsound src="tune.wav" loop="3"><bgsound src="once.wav"><bgsound>)",
            &Host);
  const std::vector<std::string> Expected{
      "charset 1",  // the document's base character set, at the start
      "meta refresh||0; url=next.html",
      "meta |author|me",
      "link alternate stylesheet|made|alt.css",
      "sound tune.wav 3",
      "sound once.wav 1",
  };
  EXPECT_EQ(Host.Events, Expected);
}

TEST(BuilderHead, ContentTypeMetaSetsTheCharacterSet) {
  RecordingHost Host;
  BuildPage(R"(<meta http-equiv="Content-Type" content="text/html; charset=koi8-r">x)", &Host);
  ASSERT_GE(Host.Events.size(), 3u);
  EXPECT_EQ(Host.Events[1], "charset 204");
}

TEST(BuilderHead, StyleElementRulesApplyToLaterElements) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  const BuiltPage Page =
      BuildPage("<style>p { color: #0000ff }</style><p>blue</p>", nullptr, false, Probe);
  // Blue is 0xFF0000 with red in the low byte.
  EXPECT_EQ(Page.Dump(), R"(p["{16711680}blue"])");
}

// A sheet in the body styles the whole page, as in a browser, and its rules
// are read once: what comes after it is styled as before. (A colour shows in
// the dump where it changes.)
TEST(BuilderHead, StyleElementsInTheBodyStyleTheWholePage) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  struct Case {
    const char* Page;
    const char* Dump;
  };
  const Case Cases[] = {
      {"<body><p>early</p><style>p { color: #0000ff }</style><p>late</p>",
       R"(p["{16711680}early"] p["late"])"},
      // The later of two rules for the same element wins, wherever the two stand.
      {"<style>p { color: #00ff00 }</style><body><p>a</p><style>p { color: #0000ff }</style>",
       R"(p["{16711680}a"])"},
      // Style text in comments, scripts and quoted values is no sheet.
      {"<body><p>a</p><!-- <style>p { color: #0000ff }</style> --><p>b</p>", R"(p["{0}a"] p["b"])"},
      {"<body><p>a</p><script>x = '<style>p { color: #0000ff }</style>'</script>", R"(p["{0}a"])"},
      {"<body><p title='<style>p { color: #0000ff }</style>'>a</p>", R"(p["{0}a"])"},
      // Without a body tag sheets apply from where they stand, as before.
      {"<p>early</p><style>p { color: #0000ff }</style><p>late</p>",
       R"(p["{0}early"] p["{16711680}late"])"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(BuildPage(C.Page, nullptr, false, Probe).Dump(), C.Dump) << C.Page;
}

// A style element is read up to the sheet cap; the page goes on after it.
TEST(BuilderHead, AStyleElementPastTheCapKeepsItsFirstRulesAndThePage) {
  RecordingTarget Target;
  Target.Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  Target.Styles().Budget = StyleBudget(StyleBudget::kBytes, 40);
  THtmlParser Parser(Target);
  Parser.ParseHtmlDocument(
      u"<style>b { color: #0000ff } i { color: #0000ff } u { color: #0000ff "
      u"}</style><b>b</b><i>i</i><u>u</u>");
  EXPECT_EQ(Target.Dump(), R"("{16711680}b{0}iu")");
}

TEST(BuilderHead, LinkedSheetsComeFromTheHostOrFromRegularFilesOnly) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  RecordingHost Host;
  // Sheet files keep their own line ends: LF here, CR LF below.
  Host.Streams["a.css"] = "/* shared look */\nh1 { color: #0000ff }\nb { color: #00ff00 }\n";
  const BuiltPage Page =
      BuildPage(R"(<link rel="StyleSheet" href="a.css"><b>g</b>)", &Host, false, Probe);
  EXPECT_EQ(Page.Dump(), R"("{65280}g")");
  EXPECT_EQ(Host.Events.back(), "link StyleSheet||a.css");

  // From disk without a stream handler; a directory named as a sheet is refused quietly.
  const std::string Sheet = ::testing::TempDir() + "builder_sheet.css";
  std::ofstream(Sheet) << "/* on disk */\r\ni {\r\n  color: #ff0000\r\n}\r\n";
  const BuiltPage FromFile =
      BuildPage("<link rel=stylesheet href=\"" + Sheet + "\"><link rel=stylesheet href=\"" +
                    ::testing::TempDir() + "\"><i>r</i>",
                nullptr, false, Probe);
  EXPECT_EQ(FromFile.Dump(), R"("{255}r")");
}

// A page with a modern doctype matches class and id names exactly, as browsers
// do; older pages keep matching them case-blind. Tag names never depend on case.
TEST(BuilderHead, ClassAndIdNamesMatchExactlyInStandardsMode) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  const std::string Sheet =
      "<style>.NavCell { color: #0000ff } #Top { color: #00ff00 } DIV.Box B { color: #ff0000 }"
      " .a.B:hover { color: #ffff00 }</style>";
  const std::string Body =
      "<p class=navCell>c</p><p id=top>i</p><div class=box><b>d</b></div><p class=NavCell>C</p>";
  struct Case {
    const char* Doctype;
    const char* Dump;
  };
  const Case Cases[] = {
      {"", R"(p["{16711680}c"] p["{65280}i"] div["{255}d"] p["{16711680}C"])"},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
       R"(p["{16711680}c"] p["{65280}i"] div["{255}d"] p["{16711680}C"])"},
      {"<!DOCTYPE HTML>", R"(p["{0}c"] p["i"] div["d"] p["{16711680}C"])"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(BuildPage(C.Doctype + Sheet + Body, nullptr, false, Probe).Dump(), C.Dump)
        << C.Doctype;

  // Names written the same on both sides still match, also in compound and
  // contextual selectors.
  const BuiltPage Same =
      BuildPage("<!DOCTYPE html>" + Sheet + "<p id=Top>i</p><div class='x Box'><b>d</b></div>",
                nullptr, false, Probe);
  EXPECT_EQ(Same.Dump(), R"(p["{65280}i"] div["{255}d"])");
}

TEST(BuilderHead, SectioningElementsMatchRulesByTheirOwnName) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  const BuiltPage Page = BuildPage(
      "<style>nav b { color: #0000ff } aside { color: #00ff00 }</style>"
      "<nav><b>n</b></nav><aside>a</aside><div><b>d</b></div>",
      nullptr, false, Probe);
  EXPECT_EQ(Page.Dump(), R"(nav["{16711680}n"] aside["{65280}a"] div["{0}d"])");
}

TEST(BuilderHead, ImportedSheetsAreReadRelativeToTheirImporterAndEndWhenTheyLoop) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  const std::string Folder = ::testing::TempDir() + "builder_import/";
  std::filesystem::create_directories(Folder + "css");
  std::ofstream(Folder + "css/theme.css") << "@import url(\"basic.css\");\nb { color: #00ff00 }";
  std::ofstream(Folder + "css/basic.css") << "i { color: #ff0000 } b { color: #0000ff }";
  std::ofstream(Folder + "css/loop.css")
      << "@import 'loop.css'; @import 'loop.css'; u { color: #ff0000 }";
  // The importing sheet's own rules come after the imported ones and win.
  EXPECT_EQ(BuildPage("<link rel=stylesheet href=\"" + Folder + "css/theme.css\"><b>g</b><i>r</i>",
                      nullptr, false, Probe)
                .Dump(),
            R"("{65280}g{255}r")");
  // From a style element an import is relative to the page; a sheet importing itself ends.
  EXPECT_EQ(BuildPage("<style>@import '" + Folder + "css/loop.css';</style><u>x</u>", nullptr,
                      false, Probe)
                .Dump(),
            R"("{255}x")");
}

TEST(BuilderHead, LinkedSheetNamesLoseTheirQueryAndFragment) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  RecordingHost Host;
  Host.Streams["theme.css"] = "b { color: #00ff00 }";
  EXPECT_EQ(BuildPage(R"(<link rel="stylesheet" href="theme.css?2022.1#top"><b>g</b>)", &Host,
                      false, Probe)
                .Dump(),
            R"("{65280}g")");

  const std::string Sheet = ::testing::TempDir() + "builder_versioned.css";
  std::ofstream(Sheet) << "i { color: #ff0000 }";
  EXPECT_EQ(
      BuildPage("<link rel=stylesheet href=\"" + Sheet + "?v=3\"><i>r</i>", nullptr, false, Probe)
          .Dump(),
      R"("{255}r")");
  // A name that is nothing but a fragment names no sheet.
  EXPECT_EQ(BuildPage(R"(<link rel="stylesheet" href="#x"><i>r</i>)", nullptr, false, Probe).Dump(),
            R"("{0}r")");
}

// Only the sheets a screen shows are read: alternate, disabled and print-only ones are not.
TEST(BuilderHead, LinkedSheetsThatDoNotApplyAreNotRead) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  RecordingHost Host;
  Host.Streams["dark.css"] = "b { color: #00ff00 }";
  struct Case {
    const char* Link;
    const char* Dump;
  };
  const Case Cases[] = {
      {R"x(<link rel="stylesheet" href="dark.css">)x", R"("{65280}g")"},
      {R"x(<link rel="preload stylesheet" href="dark.css" media="all">)x", R"("{65280}g")"},
      {R"x(<link rel="stylesheet" href="dark.css" media="screen and (min-width: 10px)">)x",
       R"("{65280}g")"},
      {R"x(<link rel="stylesheet" href="dark.css" disabled>)x", R"("{0}g")"},
      {R"x(<link rel="alternate stylesheet" href="dark.css">)x", R"("{0}g")"},
      {R"x(<link rel="Stylesheet Alternate" href="dark.css" title="Dark">)x", R"("{0}g")"},
      {R"x(<link rel="stylesheet" href="dark.css" media="print">)x", R"("{0}g")"},
      {R"x(<link rel="stylesheet" href="dark.css" media="(prefers-color-scheme: dark)">)x",
       R"("{0}g")"},
      {R"x(<link rel="stylesheet" href="dark.css" media="(prefers-color-scheme: light)">)x",
       R"("{65280}g")"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(BuildPage(std::string(C.Link) + "<b>g</b>", &Host, false, Probe).Dump(), C.Dump)
        << C.Link;
}

// A style element for other media (print) is not applied either, in the head or read
// ahead from the body, nor are the sheets it imports.
TEST(BuilderHead, StyleElementsForOtherMediaAreNotApplied) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::Color].Int()); };
  RecordingHost Host;
  Host.Streams["green.css"] = "b { color: #00ff00 }";
  struct Case {
    const char* Page;
    const char* Dump;
  };
  const Case Cases[] = {
      {"<style>b { color: #00ff00 }</style><b>g</b>", R"("{65280}g")"},
      {"<style media=\"screen, print\">b { color: #00ff00 }</style><b>g</b>", R"("{65280}g")"},
      {"<style MEDIA='all'>b { color: #00ff00 }</style><b>g</b>", R"("{65280}g")"},
      {"<style media=print>b { color: #00ff00 }</style><b>g</b>", R"("{0}g")"},
      {"<style type=text/css media=\"print\">b { color: #00ff00 }</style><b>g</b>", R"("{0}g")"},
      {"<style media=print>@import 'green.css';</style><b>g</b>", R"("{0}g")"},
      {"<style media=\"(prefers-color-scheme: dark)\">b { color: #00ff00 }</style><b>g</b>",
       R"("{0}g")"},
      // Read ahead from the body, before the element it styles.
      {"<body><b>g</b><style media=print>b { color: #00ff00 }</style>", R"("{0}g")"},
      {"<body><b>g</b><style media=screen>b { color: #00ff00 }</style>", R"("{65280}g")"},
      {"<body><b>g</b><style data-x='>' media=print>b { color: #00ff00 }</style>", R"("{0}g")"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(BuildPage(C.Page, &Host, false, Probe).Dump(), C.Dump) << C.Page;
}

TEST(BuilderBody, AttributesSetColoursAndClampedMargins) {
  auto Probe = [](TProperties& P) {
    return std::to_string(P[PropIndices::BackgroundColor].Int()) + "/" +
           std::to_string(P[PropIndices::MarginLeft].Int()) + "/" +
           std::to_string(P[PropIndices::MarginRight].Int()) + "/" +
           std::to_string(P[PropIndices::MarginTop].Int());
  };
  RecordingHost Host;
  const BuiltPage Page =
      BuildPage("<html>\n<body bgcolor=red leftmargin=300 olink=blue>\ntext", &Host, false, Probe);
  EXPECT_EQ(Page.Dump(), R"("{255/200/200/3}text")");
  EXPECT_EQ(Page.Target->BodyInfo(), "body/3");
  EXPECT_EQ(Page.Target->LinksActiveCalls, 1);
  EXPECT_EQ(Page.Target->ClearListsCalls, 1);
}

TEST(BuilderBody, StyleRuleForTheBodyMarginWins) {
  auto Probe = [](TProperties& P) {
    const PropValue& V = P[PropIndices::MarginLeft];
    return V.IsString() ? U8(V.Str()) : std::to_string(V.Int());
  };
  const BuiltPage Page = BuildPage("<style>body { margin-left: 40px }</style><body leftmargin=9>x",
                                   nullptr, false, Probe);
  EXPECT_EQ(Page.Dump(), R"("{40px}x")");
}

TEST(BuilderBody, IgnoredOnceTheBodyShowsSomething) {
  auto Probe = [](TProperties& P) { return std::to_string(P[PropIndices::BackgroundColor].Int()); };
  const BuiltPage Page = BuildPage("before<body bgcolor=red>after", nullptr, false, Probe);
  EXPECT_EQ(Page.Target->BodyInfo(), "body/0");
  EXPECT_EQ(Page.Dump().find("{255}"), std::string::npos) << Page.Dump();
  EXPECT_NE(Page.Dump().find("before"), std::string::npos);
}

TEST(BuilderScripts, ScriptTextNeverShowsAndReachesOnlyAHandler) {
  RecordingHost Host;
  Host.ScriptHandler = true;
  const BuiltPage Page = BuildPage(
      "a<script type=\"text/javascript\" name=s src=x.js>if (a < b) x();\n</script>b", &Host);
  EXPECT_EQ(Page.Dump(), R"("ab")");
  ASSERT_FALSE(Host.Events.empty());
  EXPECT_EQ(Host.Events.back(), "script s|text/javascript|x.js|if (a < b) x();\r\n");

  RecordingHost NoHandler;
  EXPECT_EQ(BuildPage("a<script>document.write('x')</script>b", &NoHandler).Dump(), R"("ab")");
  for (const std::string& E : NoHandler.Events) EXPECT_NE(E.rfind("script", 0), 0u);
}

TEST(BuilderMaps, KeptOnlyWhenProperlyClosed) {
  const BuiltPage Kept = BuildPage(
      R"(<map name="nav"><area shape=rect coords="0,0,1,1" href=a>text<area href=b></map>after)");
  EXPECT_EQ(Kept.Target->Maps, std::vector<std::string>{"NAV:2"});
  EXPECT_EQ(Kept.Dump(), R"("after")");

  // Given up after three foreign tags; the symbol it stopped at is dropped with it.
  const BuiltPage Dropped = BuildPage(R"(<map name="m"><area href=a><b><i><u><s></map>x)");
  EXPECT_TRUE(Dropped.Target->Maps.empty());
  EXPECT_EQ(Dropped.Dump(), R"("x")");
}

}  // namespace
}  // namespace norlo::test
