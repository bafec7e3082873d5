#include "archive/MemoryStream.h"

#include <cstring>
#include <limits>
#include <new>

namespace norlo::archive {

bool MemoryStream::Seek(int64_t offset, Origin origin) {
  int64_t base = 0;
  switch (origin) {
    case FromBeginning:
      base = 0;
      break;
    case FromCurrent:
      base = position_;
      break;
    case FromEnd:
      base = Size();
      break;
    default:
      return false;
  }
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target) || target < 0) return false;
  position_ = target;
  return true;
}

int64_t MemoryStream::Read(void* buffer, int64_t count) {
  if (buffer == nullptr || count <= 0 || position_ >= Size()) return 0;
  const int64_t take = std::min(count, Size() - position_);
  std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(take));
  position_ += take;
  return take;
}

int64_t MemoryStream::Write(const void* buffer, int64_t count) {
  if (buffer == nullptr || count <= 0) return 0;
  int64_t end = 0;
  if (__builtin_add_overflow(position_, count, &end) ||
      static_cast<uint64_t>(end) > data_.max_size())
    return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  try {
    if (position_ == Size()) {
      // The usual case, appending: one pass over the new bytes.
      data_.insert(data_.end(), bytes, bytes + count);
      position_ = end;
      return count;
    }
    if (end > Size()) data_.resize(static_cast<size_t>(end));  // zero-fills any gap
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::memcpy(data_.data() + position_, bytes, static_cast<size_t>(count));
  position_ = end;
  return count;
}

void MemoryStream::Clear() {
  data_.clear();
  position_ = 0;
}

}  // namespace norlo::archive
