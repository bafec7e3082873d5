// The compression library's loader, one per process and shared by every
// component. Each operation counts its uses; the library is loaded by the
// first use and unloaded when no operation holds it. The counts are kept
// under a mutex so that components on several threads may share it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SharedLibrary.h"
#include "ziplib/NzRecords.h"

namespace norlo::archive {

class TZACore;

inline constexpr const char* kZipLibraryName = "libNorloZip190.so";

// The folders the library is looked for in when no library folder is set, in
// order, each with a trailing "/": the executable's, then the library folder of
// an installed program. The system's search comes after them.
std::vector<std::string> ZipLibrarySearchFolders();

class ZipLibraryLoader {
 public:
  static ZipLibraryLoader& Instance();

  // Counts a use by `key` and loads the library when it is not loaded.
  // `directory` is the library setting (empty: the executable's folder, then
  // the system search; a leading "." is relative to the executable's folder;
  // a name ending in ".so" names the file). On failure the error (10650 or
  // 10651) is shown through `core`, the use is dropped and false returned.
  bool Load(const void* key, TZACore& core, const std::u16string& directory, int verbosity);
  // Drops one use by `key`; unloads when nobody holds the library.
  void Release(const void* key, TZACore* core = nullptr, int verbosity = 0);

  // Calls NZ_Exec; the library must be loaded (by Load).
  int32_t Exec(TDLLCommands& command);
  void Abort(uint32_t key);

  bool IsLoaded() const;
  int32_t Version() const { return fVersion; }
  int32_t PrivVersion() const { return fPrivVersion; }
  const std::u16string& LibraryPath() const { return fPath; }
  const std::string& Banner() const { return fBanner; }

 private:
  struct TZACount {
    const void* Key = nullptr;
    int Count = 0;
  };

  ZipLibraryLoader() = default;
  TZACount* Entry(const void* key, bool create);
  // Loads the module; on failure returns the message number and fills `what`.
  int LoadModule(const std::u16string& directory, std::u16string& what, std::string& reason);
  void UnloadModule();

  mutable std::mutex Guard;
  std::vector<TZACount> fCounts;
  int fLoading = 0;
  platform::SharedLibrary fModule;
  NZ_ExecFunc fExec = nullptr;
  NZ_VersionFunc fVersionFunc = nullptr;
  NZ_PrivVersionFunc fPrivVersionFunc = nullptr;
  NZ_AbortFunc fAbort = nullptr;
  NZ_NameFunc fName = nullptr;
  NZ_BannerFunc fBannerFunc = nullptr;
  NZ_PathFunc fPathFunc = nullptr;
  int32_t fVersion = 0;
  int32_t fPrivVersion = 0;
  std::u16string fPath;
  std::string fBanner;
};

}  // namespace norlo::archive
