// Addresses as pages write them, through every URL helper the engine uses to
// turn link targets, picture and sheet sources into URLs and local paths. The
// input is read as UTF-16 (pairs of bytes); a character 0x7C ('|') splits it
// into a base and a relative address. Besides not crashing, the helpers keep
// the promises their callers count on; a broken promise stops the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html/urls/UrlHelpers.h"
#include "platform/TrimBlanks.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A 1-based position from the helpers is 0 or points at the text searched for.
void RequireFoundAt(int position, std::u16string_view sub, std::u16string_view text) {
  if (position == 0) return;
  Require(position >= 1 && static_cast<size_t>(position) - 1 + sub.size() <= text.size());
  Require(text.substr(static_cast<size_t>(position) - 1, sub.size()) == sub);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  text.reserve(size / 2);
  for (size_t i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

  const size_t bar = text.find(u'|');
  const std::u16string_view base = std::u16string_view(text).substr(0, bar);
  const std::u16string_view rel = bar == std::u16string::npos
                                      ? std::u16string_view()
                                      : std::u16string_view(text).substr(bar + 1);

  using namespace norlo;
  const std::u16string folder = UrlBaseOf(base);
  (void)ResolveRelativeUrl(folder, rel);
  (void)ResolveRelativeUrl(base, rel);
  (void)JoinDosPath(base, rel);
  (void)HasFullScheme(text);
  (void)UrlProtocolOf(text);
  (void)SplitUrlParts(text);
  (void)DecodePercentEscapes(text);
  (void)UrlToDosPath(text);
  (void)DosPathWithRoot(rel, base);
  for (char16_t c : base.substr(0, 64)) (void)HexDigitValue(c);

  const FragmentParts parts = SplitFragment(text);
  Require(parts.Name + parts.Fragment == text);
  Require(parts.Name.find(u'#') == std::u16string::npos);
  Require(parts.Fragment.empty() || parts.Fragment.front() == u'#');

  const std::u16string trimmed = std::u16string(platform::TrimBlanks(text));
  Require(trimmed.empty() || (trimmed.front() >= 33 && trimmed.back() >= 33));
  Require(text.find(trimmed) != std::u16string::npos);

  RequireFoundAt(LastDelimiterPos(rel, base), rel, base);
  const int start = text.empty() ? 1 : 1 + static_cast<int>(data[0] % (text.size() + 1));
  const int found = PosFrom(rel, base, start);
  RequireFoundAt(found, rel, base);
  Require(found == 0 || found >= start);
  return 0;
}
