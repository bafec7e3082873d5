/*
 * Turns the command line into a RenderOptions in one pass over the arguments, then checks the
 * combination once everything has been seen, so options and input may come in any order. The first
 * problem found fills Error and gives nullopt; on success Error is left alone.
 */
#include "tools/norlo-render/RenderOptions.h"

#include <charconv>

namespace norlo::render {

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& Args,
                                                std::string& Error) {
  RenderOptions O;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& A = Args[I];
    if (A == "--width" || A == "-o" || A == "--root" || A == "--pdf") {
      if (I + 1 >= Args.size()) {
        Error = A + " needs a value";
        return std::nullopt;
      }
      const std::string& V = Args[++I];
      if (A == "-o" || A == "--root" || A == "--pdf") {
        (A == "-o" ? O.Output : A == "--root" ? O.Root : O.Pdf) = V;
        continue;
      }
      int W = 0;
      const auto [End, Ec] = std::from_chars(V.data(), V.data() + V.size(), W);
      // For "80x" parsing stops at the x, so End falls short of the end and the value is refused;
      // a number too big for int sets Ec instead.
      if (Ec != std::errc() || End != V.data() + V.size() || W < kMinWidth || W > kMaxWidth) {
        Error = "--width wants a whole number from 1 to 16384, not \"" + V + "\"";
        return std::nullopt;
      }
      O.Width = W;
    } else if (A == "--dump") {
      O.Dump = true;
    } else if (A.starts_with("--metrics=")) {
      const std::string V = A.substr(10);
      if (V != "qt" && V != "synthetic") {
        Error = "--metrics wants qt or synthetic, not \"" + V + "\"";
        return std::nullopt;
      }
      O.DumpMetrics = V == "qt" ? RenderOptions::Metrics::Qt : RenderOptions::Metrics::Synthetic;
    } else if (!A.empty() && A[0] == '-' && A != "-") {
      Error = "unknown option " + A;
      return std::nullopt;
    } else if (O.Input.empty()) {
      O.Input = A;
    } else {
      Error = "more than one input: " + A;
      return std::nullopt;
    }
  }
  if (O.Input.empty()) {
    Error = "no input named";
    return std::nullopt;
  }
  // Synthetic is also the default, so an explicit --metrics=synthetic without --dump looks the
  // same as none and passes.
  if (!O.Dump && O.DumpMetrics != RenderOptions::Metrics::Synthetic) {
    Error = "--metrics applies only to --dump";
    return std::nullopt;
  }
  if (!O.Pdf.empty() && (O.Dump || !O.Output.empty())) {
    Error = "--pdf goes alone, without --dump or -o";
    return std::nullopt;
  }
  if (!O.Dump && O.Output.empty() && O.Pdf.empty()) {
    Error = "no output picture named (-o OUT.png), and no --dump or --pdf";
    return std::nullopt;
  }
  return O;
}

}  // namespace norlo::render
