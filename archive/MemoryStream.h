// A growable in-memory byte stream: the component's output stream, which
// each extraction empties and refills.
//
// The bytes live in one block from the C allocator rather than a vector: a
// vector would zero every byte it grows by and copy the whole stream at each
// doubling, while a block that grows by realloc is moved by the kernel's page
// remapping once it is large, so a member of many megabytes costs one pass of
// writes and no copies.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace norlo::archive {

class MemoryStream {
 public:
  enum Origin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

  int64_t Size() const { return size_; }
  int64_t Position() const { return position_; }
  // Bytes the stream holds room for without growing.
  int64_t Capacity() const { return capacity_; }
  // Moves the position; false (and no move) when the result would be negative
  // or does not fit. A position past the end is allowed: the next write
  // fills the gap with zeros.
  bool Seek(int64_t offset, Origin origin);
  void SetPosition(int64_t position) { Seek(position, FromBeginning); }

  // Reads up to `count` bytes from the position; returns the number read.
  int64_t Read(void* buffer, int64_t count);
  // Writes `count` bytes at the position, growing the stream; returns the
  // number written (0 for a negative count, a null buffer, or no memory).
  // The stream holds at most 1 GiB.
  int64_t Write(const void* buffer, int64_t count);

  // Makes room for `capacity` bytes in all; false when memory is short (the
  // stream is then unchanged and still grows as it is written).
  bool Reserve(int64_t capacity);

  // Writing in place, for a producer that can put its bytes straight into the
  // stream: Lend hands out up to `count` writable bytes after the end (only
  // while the position is at the end), growing the room as a write would;
  // Commit(n) then makes the first n of them part of the stream. Until
  // Commit the lent bytes are not part of the stream, so a producer that
  // fails half-way leaves nothing undefined behind. Any other call ends the
  // loan. An empty span means no loan (no memory, or not at the end).
  std::span<uint8_t> Lend(int64_t count);
  bool Commit(int64_t count);

  // Empties the stream and puts the position at 0; the room stays for the
  // next fill.
  void Clear();
  // Empties the stream and gives its memory back.
  void Release();

  std::span<const uint8_t> Bytes() const { return {data_.get(), static_cast<size_t>(size_)}; }

 private:
  struct FreeBlock {
    void operator()(uint8_t* block) const { std::free(block); }
  };

  // Room for at least `needed` bytes, growing geometrically.
  bool Grow(int64_t needed);

  std::unique_ptr<uint8_t, FreeBlock> data_;
  int64_t size_ = 0;
  int64_t capacity_ = 0;
  int64_t position_ = 0;
  int64_t lent_ = 0;
};

}  // namespace norlo::archive
