#include "search/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norlo::search {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& Path, std::uint64_t MaxBytes) {
  // Non-blocking, so that a FIFO put in the file's place cannot stall the open.
  const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (Descriptor < 0) return nullptr;
  struct stat Status {};
  void* Data = MAP_FAILED;
  std::size_t Size = 0;
  if (::fstat(Descriptor, &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size > 0 &&
      static_cast<std::uint64_t>(Status.st_size) <= MaxBytes) {
    Size = static_cast<std::size_t>(Status.st_size);
    Data = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Descriptor, 0);
  }
  ::close(Descriptor);  // the mapping keeps the file
  if (Data == MAP_FAILED) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile(Data, Size));
}

MappedFile::~MappedFile() { ::munmap(const_cast<void*>(FData), FSize); }

}  // namespace norlo::search
