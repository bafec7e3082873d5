// Archive bytes through everything a hostile archive reaches: the component
// loads the directory (end record, backward search, ZIP64 locator and record,
// headers with their extra blocks, name decoding, the name index), every
// name is looked up again, and the first members are read through the
// library's member reader. The component reads only from a path, so each
// input is written to a file in a folder of this process and removed again.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "archive/TZACenDir.h"
#include "archive/TZAZipFile.h"
#include "archive/TZipArchive19.h"
#include "fuzz/FuzzFolder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ziplib/NzMemberReader.h"
#include "ziplib/format/TZAEOC.h"

namespace {

using namespace norlo;

// Members read per input and output taken per member: enough to reach the
// end checks of small members without letting one input inflate for long.
constexpr int kMembersToRead = 8;
constexpr uint64_t kOutputPerMember = 1u << 20;

void ReadMembers(const std::string& path, const archive::TZAZipFile& loaded) {
  zip::TZAEOC archive;
  if (archive.ReadEOC(path) < 0) return;
  bool mismatch = false;
  if (archive.LocateCentral(mismatch) < 0) return;
  nz::NzMemberReader reader(archive, archive.CentralShift());
  const int count = std::min(loaded.Count(), kMembersToRead);
  for (int i = 0; i < count; ++i) {
    uint64_t taken = 0;
    // Stop the member (as a write error) once it has produced enough.
    const auto sink = [&taken](std::span<const uint8_t> bytes) {
      taken += bytes.size();
      return taken <= kOutputPerMember;
    };
    const auto progress = [](uint64_t) { return true; };
    reader.Read(loaded.Entry(i), sink, progress);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static platform::headless::HeadlessPlatform platform;
  static norlo::fuzz::FuzzFolder folder("norlo-zipfuzz");
  const std::string path = folder.PathOf("input.zip");
  if (path.empty() || !norlo::fuzz::WriteBytes(path, Data, Size)) return 0;
  {
    archive::TZipArchive19 zip;
    zip.Unattended = true;
    // The first byte picks the option that changes how entries are listed.
    zip.UseDirOnlyEntries = Size > 0 && (Data[0] & 1) != 0;
    zip.SetZipFileName(std::u16string(path.begin(), path.end()));
    zip.SetActive(true);
    for (int i = 0; i < zip.Directory().Count(); ++i) zip.Directory()[i].GetFileName();
    if (const archive::TZAZipFile* loaded = zip.ArchiveFile()) {
      for (int i = 0; i < loaded->Count(); ++i) {
        const zip::TZAIRec& entry = loaded->Entry(i);
        loaded->Find(entry.GetFileName());
        entry.GetFileComment();
        entry.GetExtraData(0x7075);
      }
      if (zip.DirectoryLoaded()) ReadMembers(path, *loaded);
    }
  }
  unlink(path.c_str());
  return 0;
}
