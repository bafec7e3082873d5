// The HTML fragment a copy puts on the clipboard, built from the page source and the
// source indexes of the selection's ends.

#include <gtest/gtest.h>

#include <string>

#include "html/viewer/HtmlClipFragment.h"

namespace norlo::testing {
namespace {

constexpr std::u16string_view kDoctype =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
constexpr std::u16string_view kStyle =
    u"<style> body {font-size: 12pt; font-family: \"Arial\"; }</style>";

// The source index of the first character of Text in Source.
int At(std::u16string_view Source, std::u16string_view Text) {
  const size_t I = Source.find(Text);
  EXPECT_NE(I, std::u16string_view::npos);
  return static_cast<int>(I);
}

TEST(HtmlClipFragmentTest, TheFragmentEndsAtTheLastSelectedCharacter) {
  struct Case {
    const char* Name;
    std::u16string Source;
    std::u16string StartAt;  // the selection starts at this text
    std::u16string EndAt;    // and ends before this text (empty: runs to the end)
    int StartShift = 0;      // moves the start index (into a tag or a reference)
    int EndShift = 0;
    std::u16string Expected;  // between the doctype line and the end comment
  };
  const std::u16string Page =
      u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title></head><body>"
      u"<p>Hello <b>big</b> world &amp; more</p>\r\n</body></html>\r\n";
  const std::u16string Before =
      u"<html>" + std::u16string(kStyle) + u"<head><title>T</title></head><body><p>";
  const Case Cases[] = {
      // Tags between the last selected character and the cut are left out.
      {"tags after the end", Page, u"big", u" world", 0, 0,
       Before + u"Hello <b><!--StartFragment-->big"},
      // To the end of the page: the end tags and line ends go.
      {"to the end", Page, u"world", u"", 0, 0,
       Before + u"Hello <b>big</b> <!--StartFragment-->world &amp; more"},
      // A start inside a tag moves to the tag's start.
      {"start inside a tag", Page, u"<b>", u" world", 1, 0,
       Before + u"Hello <!--StartFragment--><b>big"},
      // An end inside a character reference keeps none of it.
      {"end inside a reference", Page, u"world", u"amp;", 0, 1,
       Before + u"Hello <b>big</b> <!--StartFragment-->world"},
      // An end just after a reference keeps all of it.
      {"end after a reference", Page, u"world", u" more", 0, 0,
       Before + u"Hello <b>big</b> <!--StartFragment-->world &amp;"},
      // Ends the wrong way round give an empty fragment, never a reversed one.
      {"reversed", Page, u"world", u"Hello", 0, 0,
       Before + u"Hello <b>big</b> <!--StartFragment-->"},
      // Without a head the style gets one of its own, before html or at the very start.
      {"no head", u"<html><body><p>x y</p></body></html>", u"x", u" y", 0, 0,
       u"<head>" + std::u16string(kStyle) + u"</head><html><body><p><!--StartFragment-->x"},
      {"no html", u"<p>x y</p>", u"y", u"", 0, 0,
       u"<head>" + std::u16string(kStyle) + u"</head><p>x <!--StartFragment-->y"},
      // Page breaks of the copied style no longer apply; the page's doctype goes.
      {"page breaks", u"<!doctype html><p style=\"PAGE-BREAK-before: always\">x</p>", u"x", u"", 0,
       0,
       u"<head>" + std::u16string(kStyle) +
           u"</head><p style=\"AGE-BREAK-before: always\"><!--StartFragment-->x"},
      // Characters outside the Basic Multilingual Plane pass whole.
      {"surrogates", u"<p>a \U0001F600 b</p>", u"\U0001F600", u" b", 0, 0,
       u"<head>" + std::u16string(kStyle) + u"</head><p>a <!--StartFragment-->\U0001F600"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    HtmlClipSelection Range;
    Range.StartSource = At(C.Source, C.StartAt) + C.StartShift;
    Range.EndSource = C.EndAt.empty() ? -1 : At(C.Source, C.EndAt) + C.EndShift;
    EXPECT_EQ(BuildHtmlClipFragment(C.Source, Range, u"Arial", 12),
              std::u16string(kDoctype) + C.Expected + u"<!--EndFragment-->");
  }
}

TEST(HtmlClipFragmentTest, IndexesOutsideTheSourceAreClamped) {
  const std::u16string Source = u"<p>abc</p>";
  for (const HtmlClipSelection Range : {HtmlClipSelection{-5, -5}, HtmlClipSelection{1000, 2000},
                                        HtmlClipSelection{3, 1000}, HtmlClipSelection{-1, 4}}) {
    const std::u16string D = BuildHtmlClipFragment(Source, Range, u"Arial", 12);
    const size_t S = D.find(u"<!--StartFragment-->"), E = D.find(u"<!--EndFragment-->");
    ASSERT_NE(S, std::u16string::npos);
    ASSERT_NE(E, std::u16string::npos);
    EXPECT_LT(S, E);
  }
}

}  // namespace
}  // namespace norlo::testing
