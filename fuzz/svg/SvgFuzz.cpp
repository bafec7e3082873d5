// An SVG document through the confinement the renderer only ever sees the output of.
// What comes out must come out again unchanged: a second pass that still found
// something to cut or refuse would mean the first let it through.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "html/images/SvgConfinement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::optional<std::string> Once = norlo::ConfineSvg(std::span(Data, Size));
  if (!Once) return 0;
  const std::optional<std::string> Twice = norlo::ConfineSvg(
      std::span(reinterpret_cast<const std::uint8_t*>(Once->data()), Once->size()));
  if (!Twice || *Twice != *Once) {
    std::fprintf(stderr, "svg fuzz: the confined document is not confined:\n%s\n", Once->c_str());
    std::abort();
  }
  return 0;
}
