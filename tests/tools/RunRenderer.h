#pragma once

#include <cstdio>
#include <string>

namespace norlo::testing {

// Runs norlo-render from the build's output folder in folder Cwd with the given
// (already quoted) arguments, and Environment ("NAME='value' ...") set for it; returns
// what it wrote to standard output and error, and its exit status in Status.
inline std::string RunRenderer(const std::string& Cwd, const std::string& Arguments, int& Status,
                               const std::string& Environment = "") {
  const std::string Command = "cd '" + Cwd + "' && " + Environment + " " +
                              std::string(NORLO_TEST_BIN_DIR) + "/norlo-render " + Arguments +
                              " 2>&1";
  std::string Out;
  Status = -1;
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Buffer[4096];
    std::size_t Got;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Out.append(Buffer, Got);
    Status = ::pclose(Pipe);
  }
  return Out;
}

}  // namespace norlo::testing
