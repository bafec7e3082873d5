/*
 * Finds, opens and checks the compression library, then hands calls on to it through function
 * pointers taken from the module. Load counts the caller's use first, opens the module if it is
 * closed, and shows messages only after the lock is dropped. Release takes a use back and closes
 * the module once no count is above zero. Exec and Abort go through the stored pointers, which are
 * null while no module is open. Counts, module and pointers change only under Guard.
 */
#include "archive/ZipLibraryLoader.h"

#include <cstring>

#include "archive/TZACore.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"
#include "platform/SafeFile.h"

namespace norlo::archive {

namespace {

bool EndsWithSo(const std::string& path) {
  // Without this test the unsigned subtraction below would wrap for a short path and substr would
  // throw.
  if (path.size() < 3) return false;
  const std::string tail = path.substr(path.size() - 3);
  return tail[0] == '.' && (tail[1] == 's' || tail[1] == 'S') && (tail[2] == 'o' || tail[2] == 'O');
}

// Where the library is looked for, from the library setting.
std::string LocateLibrary(const std::u16string& setting) {
  // Trailing separators go first, so a setting of "/" becomes empty and takes the search below.
  // With the executable in "/opt/app/", "./lib/" becomes "/opt/app/./lib", and the library name is
  // added if that is a directory.
  std::string folder = platform::EncodeUtf8(setting);
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string exeDir = platform::ExecutableDirectory();
  if (!folder.empty() && folder[0] == '.') folder = exeDir + folder;
  // A path naming the file is returned without checking that it exists; a wrong one shows up when
  // the module is opened.
  if (!folder.empty() && EndsWithSo(folder)) return folder;
  if (!folder.empty() && platform::IsDirectory(folder)) return folder + "/" + kZipLibraryName;
  // No usable folder: beside the executable, then the installed library folder,
  // then the system's search.
  for (const std::string& candidate : ZipLibrarySearchFolders())
    if (platform::IsRegularFile(candidate + kZipLibraryName)) return candidate + kZipLibraryName;
  return kZipLibraryName;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  // Malformed UTF-8 still yields text, so a path or loader error can be shown.
  if (!platform::DecodeUtf8Strict(utf8, out)) out = platform::DecodeUtf8Lenient(utf8);
  return out;
}

}  // namespace

std::vector<std::string> ZipLibrarySearchFolders() {
  const std::string exeDir = platform::ExecutableDirectory();
  if (exeDir.empty()) return {};
  std::vector<std::string> folders{exeDir};
#ifdef NORLO_INSTALLED_LIBRARY_FROM_BIN
  folders.push_back(exeDir + NORLO_INSTALLED_LIBRARY_FROM_BIN "/");
#endif
  return folders;
}

ZipLibraryLoader& ZipLibraryLoader::Instance() {
  static ZipLibraryLoader loader;
  return loader;
}

bool ZipLibraryLoader::IsLoaded() const {
  std::lock_guard<std::mutex> lock(Guard);
  return fModule.IsOpen();
}

// The caller must hold Guard, and the pointer is good only until fCounts next grows. A count of
// zero marks a slot as free whatever key it still carries, so a new entry must be counted before
// the lock is dropped.
ZipLibraryLoader::TZACount* ZipLibraryLoader::Entry(const void* key, bool create) {
  TZACount* free = nullptr;
  for (TZACount& entry : fCounts) {
    if (entry.Key == key && entry.Count > 0) return &entry;
    if (!free && entry.Count == 0) free = &entry;
  }
  if (!create) return nullptr;
  if (!free) {
    fCounts.resize(fCounts.size() + 4);
    // The first of the four new slots: growing from 4 to 8 gives index 4.
    free = &fCounts[fCounts.size() - 4];
  }
  free->Key = key;
  free->Count = 0;
  return free;
}

bool ZipLibraryLoader::Load(const void* key, TZACore& core, const std::u16string& directory,
                            int verbosity) {
  int error = 0;
  std::u16string what;
  std::string reason;
  {
    std::lock_guard<std::mutex> lock(Guard);
    ++Entry(key, true)->Count;
    if (!fModule.IsOpen() && fLoading == 0) {
      ++fLoading;
      error = LoadModule(directory, what, reason);
      --fLoading;
    }
    if (error != 0) {
      // Clears all uses of this key, not just the latest, which also frees the slot.
      if (TZACount* entry = Entry(key, false)) entry->Count = 0;
    }
  }
  // Boxes are shown outside the lock: a box keeps events running, and an
  // event may start another component's operation.
  if (error == ZM_FailedToLoad && verbosity > 0)
    core.ReportMessage(0, core.ZipFmtLoadStr(ZM_ErrorLoading, {u"0", Utf16(reason), what}));
  if (error != 0) {
    core.ShowZipMessage(error, core.ZipFmtLoadStr(error, {what}), true);
    return false;
  }
  if (verbosity > 0) core.ReportMessage(0, core.ZipFmtLoadStr(ZM_Loaded, {LibraryPath()}));
  return true;
}

int ZipLibraryLoader::LoadModule(const std::u16string& directory, std::u16string& what,
                                 std::string& reason) {
  const std::string path = LocateLibrary(directory);
  what = Utf16(path);
  if (!fModule.Open(path)) {
    reason = fModule.LastError();
    return ZM_FailedToLoad;
  }
  // Each symbol is looked up only if the one before it was found, so a non-null fBannerFunc proves
  // that the five before it exist too.
  fExec = fModule.SymbolAs<NZ_ExecFunc>("NZ_Exec");
  fVersionFunc = fExec ? fModule.SymbolAs<NZ_VersionFunc>("NZ_Version") : nullptr;
  fPrivVersionFunc =
      fVersionFunc ? fModule.SymbolAs<NZ_PrivVersionFunc>("NZ_PrivVersion") : nullptr;
  fAbort = fPrivVersionFunc ? fModule.SymbolAs<NZ_AbortFunc>("NZ_Abort") : nullptr;
  fName = fAbort ? fModule.SymbolAs<NZ_NameFunc>("NZ_Name") : nullptr;
  fBannerFunc = fName ? fModule.SymbolAs<NZ_BannerFunc>("NZ_Banner") : nullptr;
  fPathFunc = fBannerFunc ? fModule.SymbolAs<NZ_PathFunc>("NZ_Path") : nullptr;
  if (fBannerFunc) {
    fPrivVersion = fPrivVersionFunc();
    fVersion = fVersionFunc();
    char16_t name[NZ_NAME_BUFFER] = {};
    fName(name, NZ_NAME_BUFFER, 1);
    // Ends the text inside the buffer whatever the library wrote there.
    name[NZ_NAME_BUFFER - 1] = 0;
    fPath = name;
    if (fPath.empty()) fPath = what;
    const char* banner = fBannerFunc();
    fBanner = banner ? std::string(banner, strnlen(banner, 1024)) : std::string();
  }
  // The public version must match exactly, while the private one may be newer than the minimum.
  if (!fBannerFunc || fVersion != NZ_VERSION || fPrivVersion < NZ_MIN_PRIVATE_VERSION) {
    // Must come before UnloadModule, which clears fPath.
    if (!fPath.empty()) what = fPath;
    UnloadModule();
    return ZM_OldOrCorrupt;
  }
  return 0;
}

void ZipLibraryLoader::UnloadModule() {
  fModule.Close();
  // Exec and Abort test these pointers for null, so none may outlive the module.
  fExec = nullptr;
  fVersionFunc = nullptr;
  fPrivVersionFunc = nullptr;
  fAbort = nullptr;
  fName = nullptr;
  fBannerFunc = nullptr;
  fPathFunc = nullptr;
  fVersion = 0;
  fPrivVersion = 0;
  fPath.clear();
  fBanner.clear();
}

void ZipLibraryLoader::Release(const void* key, TZACore* core, int verbosity) {
  std::u16string unloaded;
  {
    std::lock_guard<std::mutex> lock(Guard);
    // Entry returns only slots with a count above zero, so a surplus release cannot make a count
    // negative.
    if (TZACount* entry = Entry(key, false)) --entry->Count;
    bool held = false;
    for (const TZACount& entry : fCounts) held = held || entry.Count > 0;
    if (!held && fLoading == 0 && fModule.IsOpen()) {
      // Copied before unloading clears it, for the message sent after the lock is dropped.
      unloaded = fPath;
      UnloadModule();
    }
  }
  if (core && verbosity > 0 && !unloaded.empty())
    core->ReportMessage(0, core->ZipFmtLoadStr(ZM_Unloaded, {unloaded}));
}

int32_t ZipLibraryLoader::Exec(TDLLCommands& command) {
  NZ_ExecFunc exec;
  {
    std::lock_guard<std::mutex> lock(Guard);
    // Only the pointer is read under the lock; holding it through the call would keep Abort
    // waiting until the operation had ended. The caller's counted use keeps the module open
    // meanwhile.
    exec = fExec;
  }
  return exec ? exec(&command) : -6;
}

void ZipLibraryLoader::Abort(uint32_t key) {
  NZ_AbortFunc abort;
  {
    std::lock_guard<std::mutex> lock(Guard);
    abort = fAbort;
  }
  if (abort) abort(key);
}

}  // namespace norlo::archive
