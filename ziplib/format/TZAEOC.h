// The end-record reader: finds the end of central directory record (and the
// ZIP64 locator and record when the end record says so) and works out where
// the central directory starts. Shared by the directory reader and the
// compression library, so both see the same archive the same way.
#pragma once

#include <cstdint>
#include <string>

#include "ziplib/format/TZAWorkFile.h"

namespace norlo::zip {

enum TZipFileSigs { zfsNone, zfsLocal, zfsMulti, zfsDOS };

// Flags an open may return beside success.
inline constexpr int kEOCCommentFlag = 1;  // comment length wrong, or bytes after the comment
inline constexpr int kEOCOffsetFlag = 2;   // stored offsets do not match the file
inline constexpr int kEOCZip64Flag = 0x40;

class TZAEOC : public TZAWorkFile {
 public:
  // Opens `path` and reads the end records. Returns 0, the flags 1 and 2, or a
  // negated message number (11001 missing, 11002 not openable, 11008 seek,
  // 11011 short read, 11036 not a zip archive, 11053 unsupported version).
  // The file stays open on success and is closed on failure.
  int ReadEOC(const std::string& path);

  // Where the central directory starts: the stored offset when it holds a
  // central header signature, else the position computed back from the end
  // record (an archive with data in front whose offsets were not adjusted).
  // Returns the position, or a negated message number (10201 seek, 11013
  // read). `mismatch` tells whether the stored offset was not the computed one.
  int64_t LocateCentral(bool& mismatch);

  // How far the central directory (and so every local header) lies from
  // where the stored offsets say; valid after LocateCentral.
  int64_t CentralShift() const { return fCentralShift; }

  TZipFileSigs fSig = zfsNone;
  int64_t fFile_Size = 0;
  int64_t fRealFileSize = 0;
  int64_t fEOCOffset = 0;
  uint32_t fDiskNr = 0;
  uint32_t fTotalDisks = 0;
  bool fMultiDisk = false;
  uint32_t fCentralDiskNo = 0;
  uint32_t fCentralEntries = 0;
  uint32_t fTotalEntries = 0;
  int64_t fCentralSize = 0;
  int64_t fCentralOffset = 0;
  std::string FZipComment;
  bool fZ64 = false;
  uint16_t fVersionMadeBy = 0;
  uint16_t fVersionNeeded = 0;
  int64_t fZ64VSize = 0;
  int64_t fOffsetDelta = 0;

 private:
  int ReadEndRecord();
  int ReadZip64(int flags);

  int64_t fCentralShift = 0;
};

}  // namespace norlo::zip
