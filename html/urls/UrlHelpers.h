#pragma once
// Stateless helpers that turn the addresses written in pages (link targets,
// picture and style sheet sources, url(...) values, BASE addresses) into full
// URLs or local paths. Texts are UTF-16; every position is 1-based and 0 means
// "not found", so callers can mix them with the rest of the engine's counting.

#include <optional>
#include <string>
#include <string_view>

namespace norlo {

struct UrlParts {
  std::u16string Protocol;
  std::u16string User;
  std::u16string Password;
  std::u16string Host;
  std::u16string Port;
  std::u16string Path;
};

struct FragmentParts {
  std::u16string Name;      // text before the first "#"
  std::u16string Fragment;  // the rest, "#" included; empty without "#"
};

// Folder address of a page or sheet URL, ending in "/".
std::u16string UrlBaseOf(std::u16string_view Url);
// Joins a folder and a name with exactly one "\" between them.
std::u16string JoinDosPath(std::u16string_view Folder, std::u16string_view Name);
// Resolves Rel against the folder address Base, dropping "." and ".." steps.
std::u16string ResolveRelativeUrl(std::u16string_view Base, std::u16string_view Rel);
bool HasFullScheme(std::u16string_view Url);
// Scheme in lower case ("" when there is none).
std::u16string UrlProtocolOf(std::u16string_view Url);
UrlParts SplitUrlParts(std::u16string_view Url);
// 1-based position of the last occurrence of Delimiter in Text, 0 when none.
int LastDelimiterPos(std::u16string_view Delimiter, std::u16string_view Text);
FragmentParts SplitFragment(std::u16string_view Target);
// 0..15 for a hexadecimal digit; otherwise nothing, and Error (when given)
// receives the conversion message.
std::optional<int> HexDigitValue(char16_t C, std::u16string* Error = nullptr);
std::u16string DecodePercentEscapes(std::u16string_view S);
// A URL as a local path with "\" separators (turned into "/" only where a
// file is opened).
std::u16string UrlToDosPath(std::u16string_view Url);
// A rooted name ("\x") placed under Root; drive and network paths unchanged.
std::u16string DosPathWithRoot(std::u16string_view Name, std::u16string_view Root);
// 1-based position of Sub in Text at or after Start, 0 when none.
int PosFrom(std::u16string_view Sub, std::u16string_view Text, int Start);
// The file part of a local resource name: the name without its query ("?...") or
// fragment ("#..."), which name versions or views of one file ("theme.css?v=2",
// "logo.svg#icon") and are not part of any file name. Escaped "%3F" and "%23" stay.
std::u16string_view WithoutQueryOrFragment(std::u16string_view Name);

}  // namespace norlo
