#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace norlo::search {

// A regular file read whole into memory of the program's own, 8-byte
// aligned, so that records can be used where they lie in it. Nothing that
// happens to the file afterwards (truncated, overwritten in place, replaced)
// can reach the copy: what was checked is what is read.
class FileCopy {
 public:
  // Null when the file is missing, no regular file, empty, larger than
  // MaxBytes, or does not read back as many bytes as it had when opened
  // (it was cut or grew while being read).
  static std::shared_ptr<const FileCopy> Read(const std::string& Path, std::uint64_t MaxBytes);

  std::string_view Bytes() const { return {reinterpret_cast<const char*>(FWords.get()), FSize}; }

 private:
  FileCopy() = default;

  // The bytes, in storage aligned for any record; not cleared first, since
  // the read fills every byte that is used.
  std::unique_ptr<std::uint64_t[]> FWords;
  std::size_t FSize = 0;
};

}  // namespace norlo::search
