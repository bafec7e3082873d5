/*
 * Creates a uniquely named folder, writes the given bytes into it and deletes the whole folder on
 * destruction.
 */
#include "tests/support/zip/TempZipFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {

TempZipFile::TempZipFile(const std::string& bytes, const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "norlo-zip-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folder_ = pattern;
  path_ = folder_ + "/" + name;
  ZipWriter::WriteFile(path_, bytes);
}

TempZipFile::~TempZipFile() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::u16string TempZipFile::Path16() const {
  // Temporary paths are ASCII.
  return std::u16string(path_.begin(), path_.end());
}

}  // namespace norlo::testing
