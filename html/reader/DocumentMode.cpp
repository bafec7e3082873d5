/*
 * Decides a page's rendering mode from the start of its text. The prolog is skipped first, then
 * the doctype is split into its name, public id and system id, and these are compared with lists
 * of legacy identifiers. Each step that fails, from an unclosed comment to a malformed doctype,
 * ends in quirks mode, so the standard mode is reached only by a well-formed html doctype that no
 * list matches. The parts are views into the page text and nothing is copied.
 */
#include "html/reader/DocumentMode.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/AsciiCase.h"

namespace norlo {

namespace {

using platform::AsciiEqualsIgnoreCase;
using platform::AsciiStartsWithIgnoreCase;

// A doctype behind more leading comments than this is not looked for.
constexpr std::size_t MaxPrologLength = 64 * 1024;

// Public identifiers of the DTDs that old pages were written against; a page
// naming one of them is drawn the old way. Compared as prefixes, case-blind.
constexpr std::array<std::u16string_view, 55> kLegacyPublicPrefixes = {
    u"+//Silmaril//dtd html Pro v0r11 19970101//",
    u"-//AS//DTD HTML 3.0 asWedit + extensions//",
    u"-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//",
    u"-//IETF//DTD HTML 2.0 Level 1//",
    u"-//IETF//DTD HTML 2.0 Level 2//",
    u"-//IETF//DTD HTML 2.0 Strict Level 1//",
    u"-//IETF//DTD HTML 2.0 Strict Level 2//",
    u"-//IETF//DTD HTML 2.0 Strict//",
    u"-//IETF//DTD HTML 2.0//",
    u"-//IETF//DTD HTML 2.1E//",
    u"-//IETF//DTD HTML 3.0//",
    u"-//IETF//DTD HTML 3.2 Final//",
    u"-//IETF//DTD HTML 3.2//",
    u"-//IETF//DTD HTML 3//",
    u"-//IETF//DTD HTML Level 0//",
    u"-//IETF//DTD HTML Level 1//",
    u"-//IETF//DTD HTML Level 2//",
    u"-//IETF//DTD HTML Level 3//",
    u"-//IETF//DTD HTML Strict Level 0//",
    u"-//IETF//DTD HTML Strict Level 1//",
    u"-//IETF//DTD HTML Strict Level 2//",
    u"-//IETF//DTD HTML Strict Level 3//",
    u"-//IETF//DTD HTML Strict//",
    u"-//IETF//DTD HTML//",
    u"-//Metrius//DTD Metrius Presentational//",
    u"-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//",
    u"-//Microsoft//DTD Internet Explorer 2.0 HTML//",
    u"-//Microsoft//DTD Internet Explorer 2.0 Tables//",
    u"-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//",
    u"-//Microsoft//DTD Internet Explorer 3.0 HTML//",
    u"-//Microsoft//DTD Internet Explorer 3.0 Tables//",
    u"-//Netscape Comm. Corp.//DTD HTML//",
    u"-//Netscape Comm. Corp.//DTD Strict HTML//",
    u"-//O'Reilly and Associates//DTD HTML 2.0//",
    u"-//O'Reilly and Associates//DTD HTML Extended 1.0//",
    u"-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//",
    u"-//SQ//DTD HTML 2.0 HoTMetaL + extensions//",
    u"-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//",
    u"-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//",
    u"-//Spyglass//DTD HTML 2.0 Extended//",
    u"-//Sun Microsystems Corp.//DTD HotJava HTML//",
    u"-//Sun Microsystems Corp.//DTD HotJava Strict HTML//",
    u"-//W3C//DTD HTML 3 1995-03-24//",
    u"-//W3C//DTD HTML 3.2 Draft//",
    u"-//W3C//DTD HTML 3.2 Final//",
    u"-//W3C//DTD HTML 3.2//",
    u"-//W3C//DTD HTML 3.2S Draft//",
    u"-//W3C//DTD HTML 4.0 Frameset//",
    u"-//W3C//DTD HTML 4.0 Transitional//",
    u"-//W3C//DTD HTML Experimental 19960712//",
    u"-//W3C//DTD HTML Experimental 970421//",
    u"-//W3C//DTD W3 HTML//",
    u"-//W3O//DTD W3 HTML 3.0//",
    u"-//WebTechs//DTD Mozilla HTML 2.0//",
    u"-//WebTechs//DTD Mozilla HTML//",
};

// These are compared whole: as a prefix, the bare "HTML" would also catch longer identifiers that
// begin with it.
constexpr std::array<std::u16string_view, 3> kLegacyPublicIds = {
    u"-//W3O//DTD W3 HTML Strict 3.0//EN//", u"-/W3C/DTD HTML 4.0 Transitional/EN", u"HTML"};

// This system id selects quirks mode whatever the public id says.
constexpr std::u16string_view kLegacySystemId =
    u"http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd";

// Transitional and frameset HTML 4.01: the old way without a system id, nearly
// the standard way with one.
constexpr std::array<std::u16string_view, 2> kTransitional401 = {
    u"-//W3C//DTD HTML 4.01 Frameset//", u"-//W3C//DTD HTML 4.01 Transitional//"};
// Unlike the 4.01 pair above, these give limited quirks with or without a system id.
constexpr std::array<std::u16string_view, 2> kTransitionalXhtml = {
    u"-//W3C//DTD XHTML 1.0 Frameset//", u"-//W3C//DTD XHTML 1.0 Transitional//"};

// An identifier that was not written is nullopt, which differs from one written as empty quotes;
// ModeOf relies on this for HTML 4.01. The views are valid only as long as the page text is.
struct Doctype {
  std::u16string_view Name;
  std::optional<std::u16string_view> PublicId;
  std::optional<std::u16string_view> SystemId;
};

constexpr bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// Reads a doctype's parts; nothing when it is malformed, which browsers also
// draw the old way.
class DoctypeReader {
 public:
  // Text begins right after "<!doctype", and one reader serves one Read, because the position only
  // moves forward.
  explicit DoctypeReader(std::u16string_view Text) : FText(Text) {}

  std::optional<Doctype> Read() {
    Doctype Result;
    SkipBlanks();
    const std::size_t NameStart = FAt;
    while (FAt < FText.size() && !IsBlank(FText[FAt]) && FText[FAt] != u'>') ++FAt;
    // "<!doctype>" has no name and counts as malformed.
    if (FAt == NameStart) return std::nullopt;
    Result.Name = FText.substr(NameStart, FAt - NameStart);
    SkipBlanks();
    // "<!DOCTYPE html>" is complete here, with neither identifier set.
    if (AtClose()) return Result;
    if (TakeKeyword(u"public")) {
      Result.PublicId = QuotedId();
      if (!Result.PublicId) return std::nullopt;
      SkipBlanks();
      // A public id may stand alone; SystemId then stays unset. Anything else before the ">" has
      // to be a quoted system id.
      if (AtClose()) return Result;
      Result.SystemId = QuotedId();
    } else if (TakeKeyword(u"system")) {
      Result.SystemId = QuotedId();
    } else {
      return std::nullopt;
    }
    if (!Result.SystemId) return std::nullopt;
    SkipBlanks();
    // Anything after the identifiers is ignored as long as the doctype ends.
    return FText.find(u'>', FAt) == std::u16string_view::npos ? std::nullopt
                                                              : std::optional(Result);
  }

 private:
  void SkipBlanks() {
    while (FAt < FText.size() && IsBlank(FText[FAt])) ++FAt;
  }
  bool AtClose() const { return FAt < FText.size() && FText[FAt] == u'>'; }
  // Matches a prefix and asks for no blank after the word, so PUBLIC directly followed by a quote
  // is accepted. On a mismatch the position stays put, which lets Read try the next keyword.
  bool TakeKeyword(std::u16string_view Word) {
    if (!AsciiStartsWithIgnoreCase(FText.substr(FAt), Word)) return false;
    FAt += Word.size();
    return true;
  }
  // A quoted identifier; a doctype that ends inside the quotes is malformed.
  std::optional<std::u16string_view> QuotedId() {
    SkipBlanks();
    if (FAt >= FText.size() || (FText[FAt] != u'"' && FText[FAt] != u'\'')) return std::nullopt;
    const char16_t Quote = FText[FAt++];
    const std::size_t Start = FAt;
    while (FAt < FText.size() && FText[FAt] != Quote && FText[FAt] != u'>') ++FAt;
    // A ">" inside the quotes also stops the scan, so an identifier can't contain one and a
    // forgotten quote can't swallow the page.
    if (FAt >= FText.size() || FText[FAt] != Quote) return std::nullopt;
    // The length uses the position before the increment: the closing quote is left out of the
    // identifier but stepped over.
    return FText.substr(Start, FAt++ - Start);
  }

  std::u16string_view FText;
  std::size_t FAt = 0;
};

template <std::size_t N>
bool StartsWithAny(std::u16string_view Id, const std::array<std::u16string_view, N>& Prefixes) {
  for (const auto Prefix : Prefixes)
    if (AsciiStartsWithIgnoreCase(Id, Prefix)) return true;
  return false;
}

template <std::size_t N>
bool EqualsAny(std::u16string_view Id, const std::array<std::u16string_view, N>& Ids) {
  for (const auto One : Ids)
    if (AsciiEqualsIgnoreCase(Id, One)) return true;
  return false;
}

DocumentMode ModeOf(const Doctype& D) {
  if (!AsciiEqualsIgnoreCase(D.Name, u"html")) return DocumentMode::Quirks;
  const std::u16string_view Public = D.PublicId.value_or(u"");
  if (D.SystemId && AsciiEqualsIgnoreCase(*D.SystemId, kLegacySystemId))
    return DocumentMode::Quirks;
  if (EqualsAny(Public, kLegacyPublicIds) || StartsWithAny(Public, kLegacyPublicPrefixes))
    return DocumentMode::Quirks;
  if (StartsWithAny(Public, kTransitional401))
    return D.SystemId ? DocumentMode::LimitedQuirks : DocumentMode::Quirks;
  if (StartsWithAny(Public, kTransitionalXhtml)) return DocumentMode::LimitedQuirks;
  return DocumentMode::NoQuirks;
}

// Where the doctype would start: past a byte order mark, blanks, comments and
// processing instructions ("<?xml ...?>"); npos when the prolog does not end
// within the bound.
std::size_t PrologEnd(std::u16string_view Source) {
  std::size_t At = 0;
  // The mark is counted in the result, so the returned index applies to Source as it was passed
  // in.
  if (!Source.empty() && Source[0] == u'\xFEFF') ++At;
  const std::size_t Limit = std::min(Source.size(), MaxPrologLength);
  while (At < Limit) {
    const std::u16string_view Rest = Source.substr(At);
    std::size_t Skip = 0;
    if (IsBlank(Rest[0])) {
      Skip = 1;
    } else if (Rest.starts_with(u"<!--")) {
      const std::size_t End = Rest.find(u"-->", 4);
      // The caller passes in a text already cut to the bound, so a comment that closes beyond it
      // looks unclosed here.
      if (End == std::u16string_view::npos) return std::u16string_view::npos;
      Skip = End + 3;
    } else if (Rest.starts_with(u"<?")) {
      const std::size_t End = Rest.find(u'>');
      if (End == std::u16string_view::npos) return std::u16string_view::npos;
      Skip = End + 1;
    } else {
      return At;
    }
    // Skip is at least 1 in every branch that gets here, so the loop ends.
    At += Skip;
  }
  // Reached when the text is empty or holds nothing but prolog.
  return std::u16string_view::npos;
}

}  // namespace

DocumentMode DocumentModeOf(std::u16string_view Source) {
  const std::size_t Start = PrologEnd(Source.substr(0, MaxPrologLength));
  if (Start == std::u16string_view::npos) return DocumentMode::Quirks;
  constexpr std::u16string_view Open = u"<!doctype";
  // The doctype gets a window of its own, counted from its start, so one that begins near the end
  // of the first 65536 units can still be read to its ">".
  const std::u16string_view Rest = Source.substr(Start, MaxPrologLength);
  if (!AsciiStartsWithIgnoreCase(Rest, Open)) return DocumentMode::Quirks;
  // "<!DOCTYPEhtml>" is tolerated by browsers as well; the name needs no blank.
  const auto Type = DoctypeReader(Rest.substr(Open.size())).Read();
  return Type ? ModeOf(*Type) : DocumentMode::Quirks;
}

}  // namespace norlo
