/*
 * Serves small reads of one read-only file from a 64 KiB window. Seek only records a position;
 * Read copies from the window and calls Fill when the position lies outside it. Open closes any
 * earlier file first, and the window's memory is allocated on the first small read and given up by
 * Close.
 */
#include "ziplib/format/TZAWorkFile.h"

#include <algorithm>
#include <cstring>

namespace norlo::zip {

namespace {
constexpr int64_t kBufferSize = 64 * 1024;
}

TZAWorkFile::~TZAWorkFile() {
  Close();
}

TZAWorkFile::OpenResult TZAWorkFile::Open(const std::string& path) {
  Close();
  if (path.empty()) return OpenResult::Missing;
  switch (file_.Open(path)) {
    case platform::FileError::None: break;
    case platform::FileError::NotFound: return OpenResult::Missing;
    default: return OpenResult::Refused;
  }
  size_ = file_.Size();
  pos_ = 0;
  bufferStart_ = 0;
  bufferLength_ = 0;
  return OpenResult::Ok;
}

void TZAWorkFile::Close() {
  file_.Close();
  buffer_.clear();
  buffer_.shrink_to_fit();
  // An empty window makes the next Read refill instead of serving bytes of the closed file.
  bufferLength_ = 0;
}

bool TZAWorkFile::Seek(int64_t position) {
  if (!IsOpen() || position < 0) return false;
  pos_ = position;
  return true;
}

bool TZAWorkFile::Fill() {
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  bufferStart_ = pos_;
  bufferLength_ = 0;
  if (!file_.Seek(pos_)) return false;
  while (bufferLength_ < kBufferSize) {
    const int64_t got = file_.Read(buffer_.data() + bufferLength_,
                                   static_cast<size_t>(kBufferSize - bufferLength_));
    // End of file and a read error both stop the loop; the bytes gathered so far still count.
    if (got <= 0) break;
    bufferLength_ += got;
  }
  return bufferLength_ > 0;
}

int64_t TZAWorkFile::Read(void* buffer, int64_t count) {
  if (!IsOpen() || count <= 0) return 0;
  auto* out = static_cast<uint8_t*>(buffer);
  int64_t done = 0;
  while (done < count) {
    if (pos_ < bufferStart_ || pos_ >= bufferStart_ + bufferLength_) {
      // Large reads go straight to the caller's buffer.
      if (count - done >= kBufferSize) {
        // The window is left alone and stays valid for its own range. With 4000 bytes buffered, a
        // read of 100000 copies those first and fetches the other 96000 directly.
        if (!file_.Seek(pos_)) break;
        const int64_t got = file_.Read(out + done, static_cast<size_t>(count - done));
        if (got <= 0) break;
        done += got;
        pos_ += got;
        continue;
      }
      if (!Fill()) break;
    }
    const int64_t offset = pos_ - bufferStart_;
    const int64_t take = std::min(count - done, bufferLength_ - offset);
    std::memcpy(out + done, buffer_.data() + offset, static_cast<size_t>(take));
    done += take;
    pos_ += take;
  }
  return done;
}

}  // namespace norlo::zip
