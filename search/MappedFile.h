#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace norlo::search {

// A regular file mapped read-only into memory, whole, so that its bytes
// are read where they lie and only the pages touched are ever loaded. The
// mapping stays valid when the file is replaced by a rename (it keeps the
// old file); the cache files it is used for are only ever written that way.
class MappedFile {
 public:
  // Null when the file is missing, no regular file, empty, larger than
  // MaxBytes, or cannot be mapped.
  static std::unique_ptr<MappedFile> Open(const std::string& Path, std::uint64_t MaxBytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Starts at a page boundary.
  std::string_view Bytes() const { return {static_cast<const char*>(FData), FSize}; }

 private:
  MappedFile(const void* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  const void* FData;
  std::size_t FSize;
};

}  // namespace norlo::search
