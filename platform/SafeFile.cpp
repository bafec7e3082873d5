/*
 * Opens regular files for reading and reads them with pread at a position the object keeps itself.
 * Both ways of opening first close what was held, then obtain a non-blocking descriptor and pass
 * it to Adopt, which checks the type with fstat before filling in the fields. A failed open
 * travels as -1 with errno set, and the caller turns errno into a FileError at once, so no other
 * call may come between. The whole-file readers work on a local SafeFile, whose destructor closes
 * the descriptor on every way out.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace norlo::platform {

namespace {

FileError ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:  // the name would lead out of the folder it must stay under
      return FileError::NotFound;
    case EACCES:
    case EPERM: return FileError::AccessDenied;
    case EISDIR:
    // Opening a socket already fails with ENXIO, so the type check in Adopt never gets to see one;
    // the errno has to say NotRegular.
    case ENXIO:
    case ENODEV: return FileError::NotRegular;
    default: return FileError::ReadError;
  }
}

std::string WithTrailingSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

// O_NONBLOCK: opening a FIFO with no writer must not wait; the type check after the
// open then refuses it. O_NOCTTY: a terminal device never becomes our controlling
// terminal.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Where the kernel cannot resolve beneath a folder by itself, or refused a link that
// names its target by an absolute path: both names made canonical, the file's checked
// to lie under the folder's, and that canonical name opened without following a link
// in its last step.
int OpenCanonicalBeneath(const std::string& folder, const std::string& relative) {
  char* root = ::realpath(folder.c_str(), nullptr);
  if (!root) return -1;
  // The slash makes the prefix end at a name boundary: "/srv/a/" does not match "/srv/ab/x", while
  // "/srv/a" would.
  const std::string prefix = WithTrailingSlash(root);
  std::free(root);
  char* target = ::realpath((prefix + relative).c_str(), nullptr);
  if (!target) return -1;
  const std::string real = target;
  std::free(target);
  // realpath drops a trailing slash, so a name that resolves to the folder itself is shorter than
  // the prefix and is refused here too.
  if (real.size() <= prefix.size() || real.compare(0, prefix.size(), prefix) != 0) {
    // The same errno the kernel gives for an escape, so both routes end as NotFound.
    errno = EXDEV;
    return -1;
  }
  // The canonical name holds no links, so a link met in its last step appeared after realpath; the
  // open then fails with ELOOP.
  return ::open(real.c_str(), kReadFlags | O_NOFOLLOW);
}

int OpenBeneathFolder(const std::string& folder, const std::string& relative) {
  // O_PATH gives a starting point for the lookup without needing read permission on the folder.
  const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  // Zeroed because openat2 rejects a non-zero mode when no file is being created.
  open_how how{};
  how.flags = kReadFlags;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd = ::syscall(SYS_openat2, dir, relative.c_str(), &how, sizeof how);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(dir);
  // EXDEV covers both a real escape and an absolute link that stays inside; the canonical names
  // tell them apart. ENOSYS means the kernel has no openat2.
  if (fd < 0 && (error == ENOSYS || error == EXDEV)) return OpenCanonicalBeneath(folder, relative);
  errno = error;
  return static_cast<int>(fd);
}

// A NUL inside the string would end c_str() early, and a different, shorter name would be opened.
bool IsUsablePath(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

SafeFile::~SafeFile() {
  Close();
}

SafeFile::SafeFile(SafeFile&& other) noexcept {
  *this = std::move(other);
}

SafeFile& SafeFile::operator=(SafeFile&& other) noexcept {
  if (this != &other) {
    Close();
    // Leaves the source closed, so that its destructor does not close the descriptor now owned
    // here.
    fd_ = std::exchange(other.fd_, -1);
    size_ = std::exchange(other.size_, 0);
    position_ = std::exchange(other.position_, 0);
    mtimeNs_ = std::exchange(other.mtimeNs_, 0);
    device_ = std::exchange(other.device_, 0);
    inode_ = std::exchange(other.inode_, 0);
  }
  return *this;
}

FileError SafeFile::Open(const std::string& path) {
  Close();
  if (!IsUsablePath(path)) return FileError::NotFound;
  const int fd = ::open(path.c_str(), kReadFlags);
  if (fd < 0) return ErrorFromErrno(errno);
  return Adopt(fd);
}

FileError SafeFile::OpenBeneath(const std::string& folder, const std::string& relative) {
  Close();
  // front() needs a non-empty string, so the usability checks must come first.
  if (!IsUsablePath(folder) || !IsUsablePath(relative) || relative.front() == '/')
    return FileError::NotFound;
  const int fd = OpenBeneathFolder(folder, relative);
  if (fd < 0) return ErrorFromErrno(errno);
  return Adopt(fd);
}

// Owns fd from the call on: a failure closes it and leaves the fields as Close() set them.
FileError SafeFile::Adopt(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return ErrorFromErrno(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileError::NotRegular;
  }
  // Regular files never block; clear the flag so reads behave plainly.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  size_ = info.st_size;
  position_ = 0;
  // Widened before multiplying so the product is computed in 64 bits: 2 s and 5 ns give
  // 2000000005.
  mtimeNs_ = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return FileError::None;
}

// May be called repeatedly. The values match the field initialisers, so a failed open leaves an
// object like a new one.
void SafeFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  position_ = 0;
  mtimeNs_ = 0;
  device_ = 0;
  inode_ = 0;
}

bool SafeFile::Seek(std::int64_t position) {
  if (fd_ < 0 || position < 0) return false;
  position_ = position;
  return true;
}

std::int64_t SafeFile::Read(void* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  if (count == 0) return 0;
  // pread reports its result as ssize_t, so a larger request could not be answered; the caller
  // just gets a short read.
  if (count > SSIZE_MAX) count = SSIZE_MAX;
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer, count, static_cast<off_t>(position_));
    if (got >= 0) {
      // Advances only on success, so after an error the position still names the first unread
      // byte.
      position_ += got;
      return got;
    }
    if (errno != EINTR) return -1;
  }
}

// Loops because Read may return fewer bytes than asked. Reaching the end early is a failure, and
// the position then stays after the bytes already read. A count of 0 succeeds even when closed.
bool SafeFile::ReadExact(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const std::int64_t got = Read(out + done, count - done);
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

namespace {

// The size of content is the room available and filled the part holding data. With Size() 100 and
// a cap of 1000, the first read fills 100, the room grows to 1000, the next read returns 0 and
// content shrinks back to 100. A reported size of 0, as under /proc, is handled by the same
// growth.
FileError ReadWholeFile(SafeFile& file, std::string& content, std::int64_t cap) {
  if (file.Size() > cap) return FileError::TooLarge;
  content.resize(static_cast<std::size_t>(file.Size()));
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      // The file may have grown since it was opened: keep reading within the cap.
      if (static_cast<std::int64_t>(content.size()) >= cap) {
        // With the cap reached, one byte more tells a file of exactly cap bytes from a longer one.
        char probe = 0;
        const std::int64_t got = file.Read(&probe, 1);
        if (got < 0) break;
        if (got == 0) return FileError::None;
        content.clear();
        return FileError::TooLarge;
      }
      const std::int64_t room = cap - static_cast<std::int64_t>(content.size());
      content.resize(content.size() + static_cast<std::size_t>(room < 65536 ? room : 65536));
    }
    const std::int64_t got = file.Read(content.data() + filled, content.size() - filled);
    if (got < 0) break;
    if (got == 0) {
      content.resize(filled);
      return FileError::None;
    }
    filled += static_cast<std::size_t>(got);
  }
  // A read error drops what was gathered, so no partial content reaches the caller.
  content.clear();
  return FileError::ReadError;
}

}  // namespace

FileError ReadFileSafely(const std::string& path, std::string& content, std::int64_t cap) {
  content.clear();
  SafeFile file;
  if (const FileError error = file.Open(path); error != FileError::None) return error;
  return ReadWholeFile(file, content, cap);
}

FileError ReadFileBeneath(const std::string& folder, const std::string& relative,
                          std::string& content, std::int64_t cap) {
  content.clear();
  SafeFile file;
  if (const FileError error = file.OpenBeneath(folder, relative); error != FileError::None)
    return error;
  return ReadWholeFile(file, content, cap);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ExecutableDirectory() {
  std::string buffer(PATH_MAX, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long target silently, so a completely filled buffer counts as unknown.
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  buffer.resize(static_cast<std::size_t>(n));
  const std::size_t slash = buffer.rfind('/');
  return slash == std::string::npos ? std::string() : buffer.substr(0, slash + 1);
}

std::string CurrentDirectory() {
  std::string buffer(PATH_MAX, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
  // Cut at the terminator first; otherwise the slash would land behind the padding NULs.
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return WithTrailingSlash(buffer);
}

}  // namespace norlo::platform
