// Writes the generated pages of the viewer benchmark's peer table to a folder, so that a
// program outside the benchmark (bench/chromium/record-style-layout) can load the same
// pages:   norlo_bench_pages DIR
// DIR receives one file per page (ReferenceIndex.html, Paragraphs10k.html, ...) and
// SharedSheetPages/ with the pages that link one sheet and the sheet itself.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/viewer/GeneratedPages.h"

namespace {

bool Write(const std::filesystem::path& Path, const std::string& Text) {
  std::ofstream Out(Path, std::ios::binary);
  Out << Text;
  return static_cast<bool>(Out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path Dir = argv[1];
  const std::filesystem::path SheetDir = Dir / "SharedSheetPages";
  std::filesystem::create_directories(SheetDir);
  bool Ok = true;
  for (const norlo::bench::GeneratedPage& P : norlo::bench::PeerPages())
    Ok = Write(Dir / (P.Name + ".html"), P.Html) && Ok;
  Ok = Write(SheetDir / norlo::bench::SharedSheetName, norlo::bench::SharedSheet()) && Ok;
  for (int I = 0; I < norlo::bench::kSharedSheetPages; ++I)
    Ok = Write(SheetDir / ("SharedSheet" + std::to_string(I) + ".html"),
               norlo::bench::SharedSheetPage(I)) &&
         Ok;
  if (!Ok) std::fprintf(stderr, "%s: could not write every page under %s\n", argv[0], argv[1]);
  return Ok ? 0 : 1;
}
