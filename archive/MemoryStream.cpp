#include "archive/MemoryStream.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace norlo::archive {

namespace {
constexpr int64_t kSmallestBlock = 4096;
// The most the stream ever holds: far more than the largest member the
// library produces, and far less than a position asked for by mistake
// would make the allocator try.
constexpr int64_t kLargestBlock = int64_t{1} << 30;
// Large members are written page by page into fresh memory, and the first
// touch of every 4 KiB page is a fault into the kernel: for a member of many
// megabytes the faults cost more than inflating. Huge pages take one fault
// per 2 MiB. Only a hint: where the system declines, nothing changes.
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

void PreferHugePages(uint8_t* block, int64_t size) {
  const auto start = reinterpret_cast<uintptr_t>(block);
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = (start + static_cast<uintptr_t>(size)) & ~(kHugePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace

bool MemoryStream::Seek(int64_t offset, Origin origin) {
  int64_t base = 0;
  switch (origin) {
    case FromBeginning: base = 0; break;
    case FromCurrent: base = position_; break;
    case FromEnd: base = Size(); break;
    default: return false;
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return false;
  lent_ = 0;
  position_ = target;
  return true;
}

int64_t MemoryStream::Read(void* buffer, int64_t count) {
  if (buffer == nullptr || count <= 0 || position_ >= size_) return 0;
  const int64_t take = std::min(count, size_ - position_);
  std::memcpy(buffer, data_.get() + position_, static_cast<size_t>(take));
  position_ += take;
  return take;
}

bool MemoryStream::Reserve(int64_t capacity) {
  lent_ = 0;
  if (capacity <= capacity_) return true;
  if (capacity > kLargestBlock) return false;
  void* block = std::realloc(data_.get(), static_cast<size_t>(capacity));
  if (block == nullptr) return false;
  (void)data_.release();  // realloc took the old block over
  data_.reset(static_cast<uint8_t*>(block));
  capacity_ = capacity;
  if (capacity >= static_cast<int64_t>(2 * kHugePage)) PreferHugePages(data_.get(), capacity);
  return true;
}

bool MemoryStream::Grow(int64_t needed) {
  if (needed <= capacity_) return true;
  // Doubling keeps a stream written in small pieces linear overall; past
  // the largest block the exact need is still tried.
  int64_t wanted = std::max(kSmallestBlock, capacity_);
  while (wanted < needed && wanted <= kLargestBlock / 2) wanted *= 2;
  return Reserve(std::max(wanted, needed));
}

int64_t MemoryStream::Write(const void* buffer, int64_t count) {
  lent_ = 0;
  if (buffer == nullptr || count <= 0) return 0;
  int64_t end = 0;
  if (__builtin_add_overflow(position_, count, &end) || !Grow(end)) return 0;
  if (position_ > size_)  // a write past the end fills the gap with zeros
    std::memset(data_.get() + size_, 0, static_cast<size_t>(position_ - size_));
  std::memcpy(data_.get() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  size_ = std::max(size_, end);
  return count;
}

std::span<uint8_t> MemoryStream::Lend(int64_t count) {
  lent_ = 0;
  if (count <= 0 || position_ != size_) return {};
  int64_t end = 0;
  if (__builtin_add_overflow(size_, count, &end) || !Grow(end)) return {};
  lent_ = count;
  return {data_.get() + size_, static_cast<size_t>(count)};
}

bool MemoryStream::Commit(int64_t count) {
  if (count < 0 || count > lent_) {
    lent_ = 0;
    return false;
  }
  size_ += count;
  position_ = size_;
  lent_ -= count;
  return true;
}

void MemoryStream::Clear() {
  lent_ = 0;
  size_ = 0;
  position_ = 0;
}

void MemoryStream::Release() {
  Clear();
  data_.reset();
  capacity_ = 0;
}

}  // namespace norlo::archive
