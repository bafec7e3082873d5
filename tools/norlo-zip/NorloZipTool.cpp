// norlo-zip: lists a documentation archive or writes one member to standard
// output, through the same component and compression library the browser
// uses, so an archive that works here works there. It never shows a box.
#include <cstdio>
#include <string>

#include "archive/TCustomZipArchive19.h"
#include "archive/TZACenDir.h"
#include "archive/TZipArchive19.h"
#include "platform/CodePages.h"

namespace {

using norlo::archive::TZipArchive19;

// Tries the strict decoder first and falls back to the lenient one, so an argument that is not
// valid UTF-8 still gives a name to look up.
std::u16string FromArgument(const char* argument) {
  std::u16string text;
  if (!norlo::platform::DecodeUtf8Strict(argument, text))
    text = norlo::platform::DecodeUtf8Lenient(argument);
  return text;
}

int Fail(const TZipArchive19& zip) {
  std::u16string message = zip.ErrMessage();
  if (message.empty()) message = u"failed";
  std::fprintf(stderr, "norlo-zip: %s\n", norlo::platform::EncodeUtf8(message).c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: norlo-zip list ARCHIVE\n"
               "       norlo-zip extract ARCHIVE MEMBER\n");
  return 2;
}

// Unattended is set before the archive is activated so that it already holds while opening.
// Success is judged by DirectoryLoaded; on false the callers print the component's own message
// through Fail.
bool Open(TZipArchive19& zip, const char* archive) {
  zip.Unattended = true;
  zip.SetZipFileName(FromArgument(archive));
  zip.SetActive(true);
  return zip.DirectoryLoaded();
}

int List(const char* archive) {
  TZipArchive19 zip;
  if (!Open(zip, archive)) return Fail(zip);
  const auto& directory = zip.Directory();
  for (int i = 0; i < directory.Count(); ++i) {
    std::u16string name = directory[i].GetFileName();
    // Only this local copy is changed: a member stored as "docs\a.htm" is listed as "docs/a.htm".
    for (char16_t& c : name)
      if (c == u'\\') c = u'/';
    const std::string line = norlo::platform::EncodeUtf8(name) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int Extract(const char* archive, const char* member) {
  TZipArchive19 zip;
  if (!Open(zip, archive)) return Fail(zip);
  norlo::archive::MemoryStream* stream = zip.ExtractFileToStream(FromArgument(member));
  if (stream == nullptr) return Fail(zip);
  const auto bytes = stream->Bytes();
  // An empty member writes 0 of 0 bytes and succeeds. The flush is checked too because stdout is
  // buffered, and a full disk may show only then.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "norlo-zip: cannot write to standard output\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "list") return List(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "extract") return Extract(argv[2], argv[3]);
  // Exit status 2 marks misuse, against 1 for a failed run and 0 for success.
  return Usage();
}
