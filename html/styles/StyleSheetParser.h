#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace norlo {

class THtmlStyleList;
class TProperties;

// Reads CSS in one pass over characters, with no error reporting: whatever
// cannot be used is skipped up to a character from which reading can resume.
class StyleSheetParser {
 public:
  // Gives the next character of the sheet, 0 at the end (and after it).
  using CharSource = std::function<char16_t()>;
  // Looks at the character the source gives next without taking it.
  using CharPeek = std::function<char16_t()>;
  // Reads the sheet an @import names (the address as written, and the base path of the
  // sheet that imports it) into the same style list, when the caller allows imports.
  using SheetImporter =
      std::function<void(const std::u16string& Href, const std::u16string& BasePath)>;

  // Reads rules into Styles until the end of the text or, for a style
  // element (FromLink false), until a "<" outside a comment. Ch is the
  // current character on entry and on return the one parsing stopped at,
  // with a-z in upper case. Linked sheets (FromLink true) rewrite url(...)
  // values against BasePath when it is not empty. Peek, when given, lets a
  // style element's leading "<!--" be told from its end tag.
  static void ParseStyleSheet(THtmlStyleList& Styles, char16_t& Ch, const CharSource& Source,
                              bool FromLink, const std::u16string& BasePath,
                              const CharPeek& Peek = nullptr,
                              const SheetImporter& Import = nullptr);

  // Reads the text of a linked sheet (already decoded): line feeds are
  // dropped, carriage returns and tabs read as blanks.
  static void ParseLinkedSheet(THtmlStyleList& Styles, const std::u16string& Text,
                               const std::u16string& BasePath,
                               const SheetImporter& Import = nullptr);

  // Whether a sheet imported or linked for this media list applies: an empty list and
  // "all" always do, any other list as an @media block of the same list would.
  static bool MediaListApplies(const THtmlStyleList& Styles, const std::u16string& List);

  // The address of an @import prelude ("import url(a.css) screen"), and its media list.
  static std::u16string ImportAddress(const std::u16string& Prelude, std::u16string& Media);

  // Stores each declaration of a style attribute into Props.
  static void ParseStyleAttribute(const std::u16string& Text, TProperties& Props);
  // The declarations of a style attribute, shorthands expanded, in order.
  using DeclarationSink =
      std::function<void(const std::u16string& Name, const std::u16string& Value)>;
  static void ReadStyleAttribute(const std::u16string& Text, const DeclarationSink& Out);

  // "url(" + the address resolved against BasePath + ")": a folder path is
  // prefixed unless the address is a drive or network path; a base URL
  // resolves relative addresses and keeps full ones.
  static std::u16string ResolveUrlValue(const std::u16string& Value,
                                        const std::u16string& BasePath);

  // V without its enclosing quotes when it starts and ends with the same one.
  static std::u16string StripQuotes(const std::u16string& V);
  // A declared value in the case it is stored in: lower case but where it matters.
  static std::u16string DeclaredCase(std::u16string_view Name, const std::u16string& Value);
};

}  // namespace norlo
