/*
 * Finds a zip archive's end record by working from the end of the file, then settles where the
 * central directory starts. ReadEOC opens the file and hands over to ReadEndRecord, which fills
 * the public fields from the 22-byte record; when one of those values is all ones, ReadZip64 looks
 * for the wider ones. LocateCentral computes from the same fields, so it needs a successful
 * ReadEOC first. Negative results are message numbers.
 */
#include "ziplib/format/TZAEOC.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ziplib/format/ZipBytes.h"

namespace norlo::zip {

namespace {

constexpr int64_t kSearchWindow = kMaxComment + kEndSize;  // 65557

// Clamps instead of truncating: a count of 4294967297 becomes 4294967295, where a plain cast would
// give 1.
uint32_t Saturate32(uint64_t value) {
  return value > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(value);
}

int64_t Saturate63(uint64_t value) {
  return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
             ? std::numeric_limits<int64_t>::max()
             : static_cast<int64_t>(value);
}

int64_t SaturateWide(__int128 value) {
  if (value > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (value < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

int TZAEOC::ReadEOC(const std::string& path) {
  switch (Open(path)) {
    case OpenResult::Missing: return -11001;
    case OpenResult::Refused: return -11002;
    case OpenResult::Ok: break;
  }
  const int result = ReadEndRecord();
  if (result < 0) Close();
  return result;
}

int TZAEOC::ReadEndRecord() {
  uint8_t head[4] = {};
  const int64_t got = Read(head, 4);
  fSig = zfsNone;
  if (got >= 2 && head[0] == 'M' && head[1] == 'Z') {
    fSig = zfsDOS;
  } else if (got == 4 && GetU32(head) == kLocalSig) {
    fSig = zfsLocal;
  } else if (got == 4 && GetU32(head) == kSpanSig) {
    uint8_t next[4] = {};
    if (Read(next, 4) == 4 && GetU32(next) == kLocalSig) {
      fSig = zfsMulti;
      fMultiDisk = true;
    }
  }

  const int64_t size = Size();
  if (size < kEndSize) return -11036;
  fFile_Size = fRealFileSize = size;
  int flags = 0;
  uint8_t end[kEndSize];
  if (!Seek(size - kEndSize)) return -11008;
  if (Read(end, kEndSize) != kEndSize) return -11011;

  const uint8_t* record = end;
  std::vector<uint8_t> window;
  // A record without a comment ends exactly at the end of the file. A non-zero comment length here
  // promises bytes that are not there, hence the flag.
  if (GetU32(end) == kEndSig) {
    fEOCOffset = size - kEndSize;
    if (GetU16(end + 20) != 0) flags |= kEOCCommentFlag;
    FZipComment.clear();
  } else {
    const int64_t length = std::min(kSearchWindow, size);
    window.resize(static_cast<size_t>(length));
    if (!Seek(size - length)) return -11008;
    if (Read(window.data(), length) != length) return -11011;
    int64_t found = -1;
    // Starts one byte before the position tested above and walks towards the front, so the match
    // nearest the end wins. For a 22-byte file the start is -1 and the loop does not run.
    for (int64_t at = length - kEndSize - 1; at >= 0; --at) {
      if (GetU32(window.data() + at) == kEndSig) {
        found = at;
        break;
      }
    }
    if (found < 0) return -11036;
    record = window.data() + found;
    fEOCOffset = size - length + found;
    const int64_t stated = GetU16(record + 20);
    const int64_t available = length - found - kEndSize;
    const int64_t kept = std::min(stated, available);
    FZipComment.assign(reinterpret_cast<const char*>(record + kEndSize), static_cast<size_t>(kept));
    const int64_t surplus = available - stated;
    // With 15 bytes after the record and a stated length of 10, surplus is 5 and fFile_Size
    // shrinks by 5. That keeps fFile_Size minus the comment minus 22 equal to fEOCOffset, which
    // LocateCentral relies on.
    if (surplus > 0) {
      fFile_Size -= surplus;
      flags |= kEOCCommentFlag;
    }
  }

  const uint16_t diskNr = GetU16(record + 4);
  const uint16_t centralDisk = GetU16(record + 6);
  const uint16_t entriesHere = GetU16(record + 8);
  const uint16_t totalEntries = GetU16(record + 10);
  const uint32_t centralSize = GetU32(record + 12);
  const uint32_t centralOffset = GetU32(record + 16);
  fDiskNr = diskNr;
  fMultiDisk = fMultiDisk || diskNr != 0;
  fTotalDisks = static_cast<uint32_t>(diskNr) + 1;
  fCentralDiskNo = centralDisk;
  fCentralEntries = entriesHere;
  fTotalEntries = totalEntries;
  fCentralSize = centralSize;
  fCentralOffset = centralOffset;

  if (diskNr == 0xFFFF || centralDisk == 0xFFFF || entriesHere == 0xFFFF ||
      totalEntries == 0xFFFF || centralSize == 0xFFFFFFFFu || centralOffset == 0xFFFFFFFFu)
    return ReadZip64(flags);
  return flags;
}

int TZAEOC::ReadZip64(int flags) {
  // Taken before anything is overwritten: fDiskNr is replaced further down, and the other flags
  // decide which fields take a ZIP64 value.
  const bool diskAllOnes = fDiskNr == 0xFFFF;
  const bool centralDiskAllOnes = fCentralDiskNo == 0xFFFF;
  const bool hereAllOnes = fCentralEntries == 0xFFFF;
  const bool totalAllOnes = fTotalEntries == 0xFFFF;
  const bool sizeAllOnes = fCentralSize == 0xFFFFFFFFll;
  const bool offsetAllOnes = fCentralOffset == 0xFFFFFFFFll;

  uint8_t locator[kZip64LocatorSize];
  if (fEOCOffset < kZip64LocatorSize || !Seek(fEOCOffset - kZip64LocatorSize)) return -11008;
  if (Read(locator, kZip64LocatorSize) != kZip64LocatorSize) return -11011;
  const uint32_t recordDisk = GetU32(locator + 4);
  const uint64_t recordOffset = GetU64(locator + 8);
  const uint32_t diskCount = GetU32(locator + 16);
  // A missing locator is no error: an archive with exactly 65535 entries has the same all-ones
  // count, and its 16-bit and 32-bit values then stand.
  bool valid = GetU32(locator) == kZip64LocatorSig;
  if (valid && diskAllOnes && diskCount < 0xFFFF) valid = false;

  int64_t recordPosition = fEOCOffset;
  if (valid) {
    fZ64 = true;
    fTotalDisks = diskCount;
    fDiskNr = diskCount - 1;
    if (diskCount == 0 || fDiskNr != recordDisk) return -11011;
    const int64_t position = Saturate63(recordOffset);
    uint8_t z64[kZip64EndSize];
    if (!Seek(position)) return -11008;
    if (Read(z64, kZip64EndSize) != kZip64EndSize) return -11011;
    if (GetU32(z64) == kZip64EndSig) {
      const uint64_t recordSize = GetU64(z64 + 4);
      fVersionNeeded = GetU16(z64 + 14);
      // The low byte holds the version times ten, 45 being 4.5. The size leaves out the record's
      // first 12 bytes, so the fixed 56 bytes give a minimum of 44.
      if ((fVersionNeeded & 0xFF) > 45 || recordSize < 44) return -11053;
      fVersionMadeBy = GetU16(z64 + 12);
      fZ64VSize = SaturateWide(static_cast<__int128>(recordSize) + 12);
      if (centralDiskAllOnes) fCentralDiskNo = GetU32(z64 + 20);
      if (totalAllOnes) fTotalEntries = Saturate32(GetU64(z64 + 32));
      if (hereAllOnes) fCentralEntries = Saturate32(GetU64(z64 + 24));
      if (sizeAllOnes) fCentralSize = Saturate63(GetU64(z64 + 40));
      if (offsetAllOnes) fCentralOffset = Saturate63(GetU64(z64 + 48));
      recordPosition = position;
    }
  }
  // The terms come from the file and may be anything up to 2^63; a 128-bit
  // intermediate keeps the difference exact before it is saturated.
  const __int128 delta = static_cast<__int128>(recordPosition) - fCentralSize - fCentralOffset;
  // Zero when the directory ends where the record after it begins, as in 5000 - 800 - 4200.
  // Without a ZIP64 record, that position is the end record's own.
  fOffsetDelta = SaturateWide(delta);
  if (delta != 0) flags |= kEOCOffsetFlag;
  return flags & (kEOCCommentFlag | kEOCOffsetFlag);
}

int64_t TZAEOC::LocateCentral(bool& mismatch) {
  mismatch = false;
  fCentralShift = 0;
  int64_t expected = fCentralOffset;
  if (fCentralDiskNo == fDiskNr && !fZ64) {
    const __int128 computed = static_cast<__int128>(fFile_Size) -
                              (static_cast<__int128>(FZipComment.size()) + fCentralSize + kEndSize);
    // Seek refuses -1, so a directory size too large for the file fails below unless the stored
    // offset holds a central signature.
    expected = computed < 0 ? -1 : static_cast<int64_t>(computed);
  }
  int64_t chosen = expected;
  if (fCentralOffset != expected) {
    mismatch = true;
    uint8_t sig[4];
    if (!Seek(fCentralOffset)) return -10201;
    if (Read(sig, 4) != 4) return -11013;
    // Example: a file of 1122 bytes, no comment and a directory size of 100 give an expected start
    // of 1000. If 900 is stored but no central signature sits there, 1000 stays chosen and the
    // shift is 100.
    if (GetU32(sig) == kCentralSig) chosen = fCentralOffset;
  }
  if (!Seek(chosen)) return -10201;
  fCentralShift = chosen - fCentralOffset;
  return chosen;
}

}  // namespace norlo::zip
