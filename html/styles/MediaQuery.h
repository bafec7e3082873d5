#pragma once
// Whether the rules of an @media block apply on this screen: the media query list is
// read as CSS Media Queries 3 has it, with the width of the viewer and its colour scheme
// as the features known.

#include <string_view>

namespace norlo {

struct MediaEnvironment {
  int Width = 0;         // the viewer's width in pixels; 0 when unknown
  double EmPixels = 16;  // what "em" in a query is worth: the viewer's default font size
  bool Dark = false;     // the viewer's theme is dark: answers prefers-color-scheme
};

// True when the rules after "@media PRELUDE" apply. A list without width features keeps
// the older reading: its rules apply when it names "screen". With a width feature, a
// query applies when its type is screen or all (or none is given) and every feature
// holds: min-width and max-width compare with Env.Width, prefers-color-scheme with
// Env.Dark, any other feature fails; "not" turns the query around, and the list applies
// when any query does. With no width known the older reading stands for every list that
// asks nothing of the colour scheme.
bool MediaRulesApply(std::u16string_view Prelude, const MediaEnvironment& Env);

}  // namespace norlo
