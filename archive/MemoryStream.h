// A growable in-memory byte stream: the component's output stream, which
// each extraction empties and refills.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace norlo::archive {

class MemoryStream {
 public:
  enum Origin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

  int64_t Size() const { return static_cast<int64_t>(data_.size()); }
  int64_t Position() const { return position_; }
  // Moves the position; false (and no move) when the result would be negative
  // or does not fit. A position past the end is allowed: the next write
  // fills the gap with zeros.
  bool Seek(int64_t offset, Origin origin);
  void SetPosition(int64_t position) { Seek(position, FromBeginning); }

  // Reads up to `count` bytes from the position; returns the number read.
  int64_t Read(void* buffer, int64_t count);
  // Writes `count` bytes at the position, growing the stream; returns the
  // number written (0 for a negative count, a null buffer, or no memory).
  int64_t Write(const void* buffer, int64_t count);

  // Empties the stream and puts the position at 0.
  void Clear();

  std::span<const uint8_t> Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  int64_t position_ = 0;
};

}  // namespace norlo::archive
