#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace norlo::platform {

// Reading files that the user or a page names, safely: only regular files are opened
// (a FIFO, device, socket or directory is refused without blocking, because the open
// itself is non-blocking and the type is checked on the open descriptor), and whole-file
// reads are capped in size. Paths are UTF-8 file-system paths.

enum class FileError {
  None,
  NotFound,      // no such file (or a path component is missing)
  NotRegular,    // a directory, FIFO, device or socket
  TooLarge,      // larger than the cap
  AccessDenied,  // permissions
  ReadError,     // any other failure
};

// Default cap for whole-file reads: far above any page, style sheet or picture we ship.
inline constexpr std::int64_t kDefaultFileSizeCap = 256 * 1024 * 1024;

class SafeFile {
 public:
  SafeFile() = default;
  ~SafeFile();
  SafeFile(SafeFile&& other) noexcept;
  SafeFile& operator=(SafeFile&& other) noexcept;
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Opens a regular file for reading. Any previously open file is closed first.
  FileError Open(const std::string& path);
  // Opens the regular file `relative` names under `folder`, never anything outside it:
  // the name may not be absolute, and neither a ".." step nor a symbolic link may lead
  // out of the folder on the way (links that stay inside are followed). A name that
  // would leave the folder reads as NotFound.
  FileError OpenBeneath(const std::string& folder, const std::string& relative);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Size of the open file in bytes (as of opening), 0 when closed.
  std::int64_t Size() const { return size_; }
  // Moves the read position; false for a negative position or when closed. Positions
  // beyond the end are allowed; reads there return 0 bytes.
  bool Seek(std::int64_t position);
  std::int64_t Position() const { return position_; }
  // Reads up to `count` bytes at the current position; returns the number read (0 at
  // the end), or -1 on an error. Interrupted reads are retried.
  std::int64_t Read(void* buffer, std::size_t count);
  // Reads exactly `count` bytes or fails (false) without a partial promise.
  bool ReadExact(void* buffer, std::size_t count);

  // Last modification time of the open file in nanoseconds since the epoch, and the
  // file's identity (device and inode), for noticing that a file was replaced.
  std::int64_t ModificationTimeNs() const { return mtimeNs_; }
  std::uint64_t Device() const { return device_; }
  std::uint64_t Inode() const { return inode_; }

 private:
  // Takes over an open descriptor when it is a regular file (closing it otherwise).
  FileError Adopt(int fd);

  int fd_ = -1;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
  std::int64_t mtimeNs_ = 0;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

// The whole content of a regular file, refusing files larger than `cap` bytes (checked
// before reading and again while reading, since a file may grow).
FileError ReadFileSafely(const std::string& path, std::string& content,
                         std::int64_t cap = kDefaultFileSizeCap);

// The same for the file `relative` names under `folder` (as SafeFile::OpenBeneath).
FileError ReadFileBeneath(const std::string& folder, const std::string& relative,
                          std::string& content, std::int64_t cap = kDefaultFileSizeCap);

// True when path names an existing regular file (after following symbolic links).
bool IsRegularFile(const std::string& path);
// True when path names an existing directory.
bool IsDirectory(const std::string& path);

// The folder of the running executable, with a trailing '/' (empty when unknown).
std::string ExecutableDirectory();
// The current working folder with a trailing '/'.
std::string CurrentDirectory();

}  // namespace norlo::platform
