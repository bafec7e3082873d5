#include "search/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace norlo::search {

namespace {

// Closes the descriptor on every path.
struct Descriptor {
  int Fd;
  ~Descriptor() {
    if (Fd >= 0) ::close(Fd);
  }
};

}  // namespace

std::shared_ptr<const FileCopy> FileCopy::Read(const std::string& Path, std::uint64_t MaxBytes) {
  // Non-blocking, so that a FIFO put in the file's place cannot stall the open.
  const Descriptor File{::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (File.Fd < 0) return nullptr;
  struct stat Status {};
  if (::fstat(File.Fd, &Status) != 0 || !S_ISREG(Status.st_mode) || Status.st_size <= 0 ||
      static_cast<std::uint64_t>(Status.st_size) > MaxBytes)
    return nullptr;
  const auto Size = static_cast<std::size_t>(Status.st_size);
  std::shared_ptr<FileCopy> Copy(new FileCopy);
  Copy->FWords = std::make_unique_for_overwrite<std::uint64_t[]>((Size + 7) / 8);
  Copy->FSize = Size;
  char* const Into = reinterpret_cast<char*>(Copy->FWords.get());
  std::size_t Done = 0;
  while (Done < Size) {
    const ssize_t Got = ::pread(File.Fd, Into + Done, Size - Done, static_cast<off_t>(Done));
    if (Got < 0 && errno == EINTR) continue;
    if (Got <= 0) return nullptr;  // cut short under us, or unreadable
    Done += static_cast<std::size_t>(Got);
  }
  // One byte more means it grew meanwhile: the copy would be of no one version.
  char Extra;
  ssize_t After;
  do After = ::pread(File.Fd, &Extra, 1, static_cast<off_t>(Size));
  while (After < 0 && errno == EINTR);
  if (After != 0) return nullptr;
  return Copy;
}

}  // namespace norlo::search
