#pragma once
// A folder of this fuzz process for the targets whose code reads only from a
// path: each input is written to a file in it, and the folder is removed at
// exit.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace norlo::fuzz {

class FuzzFolder {
 public:
  explicit FuzzFolder(const char* prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~FuzzFolder() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  // The path of `name` inside the folder; empty when the folder could not be made.
  std::string PathOf(const char* name) const {
    return folder_.empty() ? std::string() : folder_ + "/" + name;
  }

 private:
  std::string folder_;
};

inline bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace norlo::fuzz
