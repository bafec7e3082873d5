// The zip component: opens the help archive, keeps its directory, and
// extracts members into its own memory stream through the compression
// library. Every operation runs inside one bracket (busy state, busy cursor,
// settings handed to the operation object, clean-up); a failure is recorded
// as an error code and text and, unless the component is unattended, shown
// in the component's own message box; the operation then returns nothing.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "archive/MemoryStream.h"
#include "archive/ZipArchiveTypes.h"

namespace norlo::archive {

class TZACenDir;
class TZADLLOpr;
class TZAZipFile;

class TCustomZipArchive19 {
 public:
  TCustomZipArchive19();
  virtual ~TCustomZipArchive19();
  TCustomZipArchive19(const TCustomZipArchive19&) = delete;
  TCustomZipArchive19& operator=(const TCustomZipArchive19&) = delete;

  // Operations are allowed only while active. Activation runs work deferred
  // while inactive (loading the archive named before). Deactivation while an
  // operation runs completes when that operation ends; the directory stays.
  bool Active() const { return fActive == 1 || fActive == -3; }
  void SetActive(bool value);

  // Naming another archive while active loads its directory at once; while
  // inactive the load waits for activation.
  const std::u16string& ZipFileName() const { return fZipFileName; }
  void SetZipFileName(const std::u16string& name);

  // The member's bytes in the component's output stream, or nullptr. The
  // stream belongs to the component; the next operation empties it.
  MemoryStream* ExtractFileToStream(const std::u16string& name);
  MemoryStream& ZipStream() { return *fZipStream; }

  // The last operation's error: 10109 "not Active" while inactive; after a
  // refused re-entry the code has 0x4000000 added and the text reads "Busy + ...".
  int ErrCode() const;
  std::u16string ErrMessage() const;

  // The directory view (directory-only entries left out unless UseDirOnlyEntries).
  const TZACenDir& Directory() const;
  int Count() const;
  // The archive object of the last load (entries and name index), if any.
  const TZAZipFile* ArchiveFile() const;
  // True when the last load read the archive's directory (warnings aside).
  bool DirectoryLoaded() const;

  // The text of a message number (hook, then the built-in table, then
  // "Resource missing for " and the number).
  std::u16string ZipLoadStr(int id);

  // Settings.
  bool Unattended = false;
  bool DLL_Load = false;
  std::u16string DLLDirectory;  // empty: the executable's folder, then the system search
  bool Trace = false;
  bool Verbose = false;
  uint32_t ExtrOptions = 0;  // TZAExtrOpt bits
  bool NoReadAux = false;
  bool UseDirOnlyEntries = false;
  TZAEncodingOpts Encoding = zip::zeoAuto;
  int CodePage = 0;
  std::u16string Password;
  int PasswordReqCount = 1;
  uint32_t NotAllowedSkips;  // bits (1 << TZASkipTypes); stDupName and stReadError by default
  std::u16string TempDir;
  std::u16string ExtrBaseDir;
  std::u16string RootDir;
  std::u16string DialogTitle;  // caption of message boxes; empty: the application's title

  TZAEvents Events;

  // While loading settings from a form, activation only records the value;
  // EndLoading applies it.
  void BeginLoading();
  void EndLoading();

  // State, for tests and the host.
  bool Busy() const { return fBusy != 0; }
  uint32_t DeferredWork() const { return fDeferred; }

 private:
  // The operation bracket: refused when inactive or busy; otherwise busy
  // state and cursor, the body, and the clean-up on every path. A failure
  // ends the operation and is then shown.
  bool RunOperation(const std::function<void()>& body);
  bool StartOperation();
  void EndOperation(bool good);
  void ShowFailure(const std::exception_ptr& error);
  void StateChange(TZAStates state);
  void RunDeferred();
  void LoadDirectory();
  // Keeps the library loaded between operations while DLL_Load is set.
  void UpdateLibraryHold();

  int fActive = 2;  // 0 inactive, 1 active, -3 deactivation pending, 2 constructing
  bool fLoading = false;
  bool fLoadingActive = false;
  int fBusy = 0;
  bool fReentry = false;
  uint32_t fDeferred = 0;
  int fWaitCursors = 0;
  bool fNotMainThread = false;
  bool fHoldsLibrary = false;
  std::u16string fZipFileName;
  std::unique_ptr<MemoryStream> fZipStream;
  std::unique_ptr<TZADLLOpr> fBody;
};

}  // namespace norlo::archive
