/*
 * Puts a failed opening of an archive into words and into a page. The cause is found by testing
 * the path on disk again, one possibility after another, and "not a zip archive" is what remains.
 * The page builder escapes both of its texts, so a path or a component's message cannot turn into
 * markup.
 */
#include "app/FailureReport.h"

#include "platform/CodePages.h"
#include "platform/SafeFile.h"

#include <fstream>

namespace norlo {

namespace {

std::u16string EscapeHtml(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  // Each character is looked at once, so the ampersand of an escape just written is not escaped
  // again.
  for (const char16_t ch : text) {
    switch (ch) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\n': out += u"<br>"; break;
      default: out += ch;
    }
  }
  return out;
}

bool Readable(const std::string& path) {
  // Tests only that the file opens; no byte is read, so an empty file passes.
  std::ifstream in(path, std::ios::binary);
  return in.good();
}

}  // namespace

std::u16string DescribeArchiveOpenFailure(const std::string& path,
                                          const std::u16string& componentText) {
  const std::u16string shown = u"\u201C" + platform::DecodeUtf8Lenient(path) + u"\u201D";
  // Asked before the regular file test, which a folder also fails and which would then report it
  // as missing.
  if (platform::IsDirectory(path))
    return u"The help archive " + shown + u" is a folder, not a zip archive.";
  if (!platform::IsRegularFile(path)) return u"There is no help archive at " + shown + u".";
  if (!Readable(path)) return u"The help archive " + shown + u" cannot be read.";
  std::u16string text = u"The file " + shown + u" is not a zip archive";
  if (!componentText.empty()) text += u" (" + componentText + u")";
  return text + u".";
}

std::string FailurePageHtml(const std::u16string& heading, const std::u16string& text) {
  const std::u16string page = u"<html><head><title>" + EscapeHtml(heading) +
                              u"</title></head><body>"
                              u"<h2>" +
                              EscapeHtml(heading) + u"</h2><p>" + EscapeHtml(text) +
                              u"</p></body></html>";
  return platform::EncodeUtf8(page);
}

}  // namespace norlo
