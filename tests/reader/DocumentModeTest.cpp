// The rendering mode a page's doctype asks for.

#include <gtest/gtest.h>

#include "html/reader/DocumentMode.h"
#include "platform/CodePages.h"

namespace norlo {
namespace {

// A mark, spaces, an XML declaration and comments may come before the doctype, but text or a tag
// may not.
TEST(DocumentMode, DecidedByTheDoctypeThatOpensThePage) {
  using enum DocumentMode;
  struct Case {
    const char* Page;
    DocumentMode Mode;
  };
  // Public identifiers are compared without regard to case. For HTML 4.01 Transitional the system
  // identifier decides: without one the page is Quirks, with one it is LimitedQuirks. HTML 4.0
  // Transitional stays Quirks even with one.
  const Case Cases[] = {
      {"<html><p>x", Quirks},
      {"", Quirks},
      {"<!DOCTYPE html><p>x", NoQuirks},
      {"<!doctype HTML>", NoQuirks},
      {"\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<!-- made by a tool -->\n<!DOCTYPE html>", NoQuirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
       "\"http://www.w3.org/TR/html4/strict.dtd\">",
       NoQuirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", Quirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
       "\"http://www.w3.org/TR/html4/loose.dtd\">",
       LimitedQuirks},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
       LimitedQuirks},
      {"<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' 'x.dtd'>", NoQuirks},
      {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/REC-html40/loose.dtd\">",
       Quirks},
      {"<!doctype html public \"-//w3c//dtd html 3.2 final//en\">", Quirks},
      {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", NoQuirks},
      {"<!DOCTYPE html SYSTEM \"http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd\">",
       Quirks},
      // Malformed or misplaced doctypes leave the page in the old mode.
      {"<!DOCTYPE>", Quirks},
      {"<!DOCTYPE svg>", Quirks},
      {"<!DOCTYPE html", Quirks},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN>", Quirks},
      {"<!DOCTYPE html bogus>", Quirks},
      {"<!-- never closed <!DOCTYPE html>", Quirks},
      {"<p>text</p><!DOCTYPE html>", Quirks},
  };
  // The table holds UTF-8 bytes, while the function takes UTF-16, so each page is decoded first.
  for (const Case& C : Cases)
    EXPECT_EQ(DocumentModeOf(platform::DecodeUtf8Lenient(C.Page)), C.Mode) << C.Page;
}

TEST(DocumentMode, LongPrologsAreNotSearchedToTheEnd) {
  std::u16string Page;
  // Each empty comment has 7 characters, which puts 140,000 characters before the doctype.
  for (int I = 0; I < 20000; ++I) Page += u"<!---->";
  Page += u"<!DOCTYPE html>";
  // The search gives up before reaching the doctype, and the page is treated as having none.
  EXPECT_EQ(DocumentModeOf(Page), DocumentMode::Quirks);
  // One such comment is skipped without harm, so above it is the length that decides and not the
  // form of the comment.
  EXPECT_EQ(DocumentModeOf(u"<!---->" + std::u16string(u"<!DOCTYPE html>")),
            DocumentMode::NoQuirks);
}

}  // namespace
}  // namespace norlo
