#pragma once

#include <string>

namespace norlo {

// How to get out of a start that found no usable archive.
inline constexpr const char16_t* ChooseAnotherArchiveHint =
    u"Choose another archive with File > Open (Ctrl+O), or start the program with the "
    u"archive's path: norlo-api-loader ARCHIVE";

// Why the archive at `path` could not be opened, as one sentence naming the
// path: missing, a folder, unreadable, or not a zip archive (then the zip
// component's own text, when it has one, follows).
std::u16string DescribeArchiveOpenFailure(const std::string& path,
                                          const std::u16string& componentText);

// A short page for the right pane that says what went wrong, as UTF-8 HTML.
std::string FailurePageHtml(const std::u16string& heading, const std::u16string& text);

}  // namespace norlo
