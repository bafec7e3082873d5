#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norlo {

// Expands the shorthand properties of style sheets and style attributes
// ("margin", "border", "font", "background", "list-style", ...) into the
// longhand declarations the style model stores.
class ShorthandExpander {
 public:
  using Emit = std::function<void(const std::u16string& Name, const std::u16string& Value)>;
  // Rewrites a url(...) value against the sheet's location; null keeps
  // values as written.
  using UrlRewriter = std::function<std::u16string(const std::u16string& Value)>;

  // The index of a shorthand name, or -1 for any other name.
  static int Find(std::u16string_view Name);

  // Expands the value of shorthand Index (already lower case; the "font"
  // shorthand and those of the further properties receive it with its quotes)
  // into longhands.
  static void Expand(int Index, const std::u16string& Value, const UrlRewriter& Rewrite,
                     const Emit& Out);

  // V without the quotes around the whole of it, if it has them.
  static std::u16string StripQuotes(const std::u16string& V);
  // A declared value as the property Name stores it: quotes around the whole of it
  // dropped but where the property reads strings itself.
  static std::u16string DeclaredValue(std::u16string_view Name, const std::u16string& V);
  // A shorthand's value as its expansion takes it.
  static std::u16string ShorthandValue(std::u16string_view Name, const std::u16string& V);

  // Splits a shorthand value into at most MaxIndex + 1 words: blanks
  // collapsed, a blank after a comma dropped, quoted stretches kept inside
  // their word, and "12px/1.5" cut into "12px" and "/1.5".
  static std::vector<std::u16string> SplitWords(std::u16string_view Text, int MaxIndex);

  // Takes up to MaxIndex + 1 "url(...)" (or, when there is none, "rgb(...)")
  // groups out of Text, each running to the first ")" of the text.
  static std::vector<std::u16string> ExtractFunctionGroups(std::u16string& Text, int MaxIndex,
                                                           bool UrlOnly);
};

}  // namespace norlo
