#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norlo::render {

struct RenderOptions {
  int Width = 800;
  bool Dump = false;
  // The dump's font metrics: the headless backend's synthetic ones (the same on every
  // machine, for golden dumps) or the Qt backend's real ones (as the picture is laid out).
  enum class Metrics { Synthetic, Qt };
  Metrics DumpMetrics = Metrics::Synthetic;
  std::string Input;
  std::string Output;
  // Where the page goes as a PDF, paginated as the window's File > Export as PDF does
  // with its page setup's defaults (empty: no PDF).
  std::string Pdf;
  // The folder a page file's sheets and pictures may come from (empty: the page's own).
  std::string Root;
};

// Reads "[--width N] [--dump [--metrics=synthetic|qt]] [--root DIR] INPUT [-o OUT.png]"
// or "[--root DIR] INPUT --pdf OUT.pdf";
// nullopt and a message on misuse.
// A picture needs -o; a dump goes to standard output.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& Args,
                                                std::string& Error);

inline constexpr int kMinWidth = 1;
inline constexpr int kMaxWidth = 16384;

}  // namespace norlo::render
