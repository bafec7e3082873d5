// The archive file, opened read-only for the directory reader and the
// compression library. Only regular files are opened (the platform's safe
// file refuses FIFOs and devices without blocking), and reads are buffered
// because the directory is read as a long run of small records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SafeFile.h"

namespace norlo::zip {

class TZAWorkFile {
 public:
  enum class OpenResult { Ok, Missing, Refused };

  TZAWorkFile() = default;
  ~TZAWorkFile();
  TZAWorkFile(const TZAWorkFile&) = delete;
  TZAWorkFile& operator=(const TZAWorkFile&) = delete;

  // `path` is a file-system path in UTF-8.
  OpenResult Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }

  int64_t Size() const { return size_; }
  int64_t Position() const { return pos_; }
  // Absolute positions only; a negative one fails. A position past the end is
  // allowed and reads nothing, as with a plain file.
  bool Seek(int64_t position);
  // Reads up to `count` bytes at the current position; returns the number read.
  int64_t Read(void* buffer, int64_t count);
  // Reads exactly `count` bytes or reports failure.
  bool ReadExact(void* buffer, int64_t count) { return Read(buffer, count) == count; }

  // Identity saved after a successful directory read.
  int64_t ModifiedTime() const { return file_.ModificationTimeNs(); }

 private:
  bool Fill();

  platform::SafeFile file_;
  int64_t size_ = 0;
  int64_t pos_ = 0;
  std::vector<uint8_t> buffer_;
  int64_t bufferStart_ = 0;
  int64_t bufferLength_ = 0;
};

}  // namespace norlo::zip
