#include "html/styles/MediaQuery.h"

#include <string>
#include <vector>

#include "html/styles/Lengths.h"
#include "platform/AsciiCase.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

// A length in a query in pixels: px, em (and rem) of the viewer's font; false otherwise.
bool QueryLength(std::u16string_view Text, const MediaEnvironment& Env, double& Pixels) {
  double N = 0;
  std::u16string Unit;
  if (!SplitLength(Text, N, Unit)) return false;
  // A bare number is taken only when it is 0. With EmPixels at 16, "40em" gives 640.
  if (Unit == u"px" || (Unit.empty() && N == 0))
    Pixels = N;
  else if (Unit == u"em" || Unit == u"rem")
    Pixels = N * Env.EmPixels;
  else
    return false;
  return true;
}

// One "(feature: value)".
bool FeatureHolds(std::u16string_view Feature, const MediaEnvironment& Env) {
  const auto Colon = Feature.find(u':');
  if (Colon == std::u16string_view::npos) return false;
  const std::u16string_view Name = platform::TrimBlanks(Feature.substr(0, Colon));
  if (Name == u"prefers-color-scheme") {
    const std::u16string_view Scheme = platform::TrimBlanks(Feature.substr(Colon + 1));
    return Scheme == (Env.Dark ? u"dark" : u"light");
  }
  double Pixels = 0;
  if (!QueryLength(platform::TrimBlanks(Feature.substr(Colon + 1)), Env, Pixels)) return false;
  if (Name == u"min-width") return Env.Width >= Pixels;
  if (Name == u"max-width") return Env.Width <= Pixels;
  return false;
}

// One query of the list: [only|not] [type] [and (feature)]... or (feature) [and ...].
bool QueryHolds(std::u16string_view Query, const MediaEnvironment& Env) {
  bool Negated = false;
  bool Holds = true;
  bool First = true;
  while (!(Query = platform::TrimBlanks(Query)).empty()) {
    if (Query.front() == u'(') {
      const auto Close = Query.find(u')');
      if (Close == std::u16string_view::npos) return false;  // a broken query matches nothing
      Holds = Holds && FeatureHolds(Query.substr(1, Close - 1), Env);
      Query.remove_prefix(Close + 1);
    } else {
      const auto End = Query.find_first_of(u" \t(");
      const std::u16string_view Word = Query.substr(0, End);
      Query.remove_prefix(Word.size());
      if (First && Word == u"not") {
        Negated = true;
        continue;
      }
      if (Word == u"and" || (First && Word == u"only")) continue;
      if (Word != u"screen" && Word != u"all") Holds = false;
    }
    First = false;
  }
  return Negated ? !Holds : Holds;
}

}  // namespace

bool MediaRulesApply(std::u16string_view Prelude, const MediaEnvironment& Env) {
  const std::u16string Lower = platform::AsciiLowerCase(Prelude);
  const bool HasWidth = Lower.find(u"width") != std::u16string::npos;
  // A sheet's dark theme often sits in "screen and (prefers-color-scheme: dark)": the
  // older reading would apply it.
  const bool AsksScheme = Lower.find(u"prefers-color-scheme") != std::u16string::npos;
  if (!AsksScheme && (!HasWidth || Env.Width <= 0))
    return Lower.find(u"screen") != std::u16string::npos;
  std::u16string_view List(Lower);
  for (;;) {
    const auto Comma = List.find(u',');
    if (QueryHolds(List.substr(0, Comma), Env)) return true;
    if (Comma == std::u16string_view::npos) return false;
    List.remove_prefix(Comma + 1);
  }
}

}  // namespace norlo
