#pragma once
// Finding one code unit in a long text. The standard find tests and branches
// on every character; pages are searched whole for characters most of them
// never hold (a NUL, an ESC) or hold rarely ("<" in running text), so eight
// characters are compared at a time where the processor can.

#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norlo::platform {

// The first place at or after From that holds C, or npos.
inline std::size_t FindCodeUnit(std::u16string_view Text, char16_t C, std::size_t From = 0) {
  if (From >= Text.size()) return std::u16string_view::npos;
  std::size_t I = From;
#if defined(__SSE2__)
  const __m128i Wanted = _mm_set1_epi16(static_cast<short>(C));
  for (; I + 8 <= Text.size(); I += 8) {
    __m128i Eight;
    std::memcpy(&Eight, Text.data() + I, sizeof Eight);
    const int Hits = _mm_movemask_epi8(_mm_cmpeq_epi16(Eight, Wanted));
    if (Hits != 0)
      return I + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(Hits))) / 2;
  }
#endif
  for (; I < Text.size(); ++I)
    if (Text[I] == C) return I;
  return std::u16string_view::npos;
}

}  // namespace norlo::platform
