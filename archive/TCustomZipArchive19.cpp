/*
 * Runs archive work for the component as bracketed operations. StartOperation checks fActive and
 * fBusy, marks the component busy and lets fBody copy the settings. The body then runs with its
 * exceptions caught, and EndOperation cleans up before a failure is shown. Naming an archive while
 * inactive sets a bit in fDeferred, and activation turns that bit into a load. StateChange
 * announces the transitions and keeps the busy cursor in step with them.
 */
#include "archive/TCustomZipArchive19.h"

#include <new>

#include "archive/EZMException.h"
#include "archive/TZACenDir.h"
#include "archive/TZADLLOpr.h"
#include "archive/ZipLibraryLoader.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"
#include "platform/Cursor.h"
#include "platform/Platform.h"
#include "ziplib/NzRecords.h"

namespace norlo::archive {

namespace {
constexpr uint32_t kDeferLanguage = 1;
constexpr uint32_t kDeferArchive = 2;
constexpr uint32_t kDeferComment = 4;
constexpr uint32_t kDeferDllLoad = 8;
constexpr int kReentryBit = 0x4000000;
}  // namespace

// fActive stays at 2 until the members exist; StartOperation refuses that value just as it refuses
// 0.
TCustomZipArchive19::TCustomZipArchive19()
    : NotAllowedSkips((1u << stDupName) | (1u << stReadError)),
      fZipStream(std::make_unique<MemoryStream>()),
      fBody(std::make_unique<TZADLLOpr>(*this)) {
  fActive = 0;
}

TCustomZipArchive19::~TCustomZipArchive19() {
  // Handlers go first, so the teardown below cannot call into the host with a component that is
  // being destroyed.
  Events = TZAEvents{};
  fBody->Kill();
  if (fHoldsLibrary) ZipLibraryLoader::Instance().Release(this);
  // One pop is enough whatever the count, because StateChange pushes a cursor only when the count
  // leaves zero.
  if (fWaitCursors > 0) {
    if (platform::Platform* backend = platform::TryCurrent())
      backend->Cursors().PopOverrideCursor();
  }
}

// Remembers the present state, so EndLoading restores it when no SetActive call comes in between.
void TCustomZipArchive19::BeginLoading() {
  fLoading = true;
  fLoadingActive = Active();
}

void TCustomZipArchive19::EndLoading() {
  // Must be cleared before SetActive, which would otherwise just record the value again.
  fLoading = false;
  SetActive(fLoadingActive);
}

void TCustomZipArchive19::SetActive(bool value) {
  if (fLoading) {
    fLoadingActive = value;
    return;
  }
  if (value) {
    // A pending deactivation (-3) passes this test, so activating during the operation puts the
    // state back to 1 and EndOperation leaves the component active.
    if (fActive == 1) return;
    fActive = 1;
    StateChange(zsIdle);
    if (fDeferred != 0 && fBusy == 0) RunDeferred();
    return;
  }
  if (fActive == 0 || fActive == -3) return;
  if (fBusy != 0) {
    fActive = -3;  // the running operation completes the deactivation
    return;
  }
  fActive = 0;
  fBody->ReleaseLibraryHold();
  StateChange(zsDisabled);
}

void TCustomZipArchive19::SetZipFileName(const std::u16string& name) {
  if (name == fZipFileName) return;
  // The name changes inside the operation, so a refused operation keeps the old name. Otherwise
  // the name is stored at once, and several names set while inactive lead to one load, of the
  // last.
  if (fActive == 1 && !fLoading) {
    RunOperation([&] {
      fZipFileName = name;
      LoadDirectory();
    });
    return;
  }
  fZipFileName = name;
  fDeferred |= kDeferArchive;
}

MemoryStream* TCustomZipArchive19::ExtractFileToStream(const std::u16string& name) {
  MemoryStream* result = nullptr;
  RunOperation([&] {
    // Only a count of exactly 1 yields the stream; a refused or failed operation leaves the result
    // null.
    if (fBody->ExtractFileToStream(name, *fZipStream) == 1) result = fZipStream.get();
  });
  return result;
}

int TCustomZipArchive19::ErrCode() const {
  if (fActive == 0) return ZM_NotActive;
  // The bit is added to the running or last error: with no error, a refused re-entry still gives
  // the nonzero code 0x4000000.
  return fReentry ? (fBody->ErrCode() | kReentryBit) : fBody->ErrCode();
}

std::u16string TCustomZipArchive19::ErrMessage() const {
  if (fActive == 0) return fBody->ZipLoadStr(ZM_NotActive);
  if (fReentry) return fBody->ZipFmtLoadStr(ZM_Busy, {fBody->ErrMessage()});
  return fBody->ErrMessage();
}

const TZACenDir& TCustomZipArchive19::Directory() const {
  return fBody->CentralDir();
}

const TZAZipFile* TCustomZipArchive19::ArchiveFile() const {
  return fBody->ZipFile();
}

bool TCustomZipArchive19::DirectoryLoaded() const {
  const TZAZipFile* file = fBody->ZipFile();
  return file != nullptr && (file->fInfo & kInfoLoaded) != 0;
}

int TCustomZipArchive19::Count() const {
  return fBody->CentralDir().Count();
}

std::u16string TCustomZipArchive19::ZipLoadStr(int id) {
  return fBody->ZipLoadStr(id);
}

bool TCustomZipArchive19::StartOperation() {
  // An inactive component refuses without noting a re-entry. A call made while busy, such as one
  // from an event handler, sets fReentry, which stays set until the next operation starts.
  if (fActive != 1 && fActive != -3) return false;
  if (fBusy != 0 || fActive == -3) {
    fReentry = true;
    if (Verbose || Trace) fBody->ReportMessage(0, fBody->ZipLoadStr(ZM_TracePrefix) + u"Re-entry");
    return false;
  }
  fBusy = 1;
  StateChange(zsBusy);
  fReentry = false;
  fBody->StartUp();
  // StateChange has just asked the host for this flag; KeepAlive reads it to decide whether to
  // process pending events.
  fBody->fNotMainThread = fNotMainThread;
  return true;
}

void TCustomZipArchive19::EndOperation(bool good) {
  fBody->Done(good);
  // Cleared before the state change, since StateChange drops the wait cursor only when fBusy is 0.
  fBusy = 0;
  StateChange(zsIdle);
  if (fActive == -3) {
    fActive = 0;
    fBody->ReleaseLibraryHold();
    StateChange(zsDisabled);
  }
}

// Rethrows to pick the message by exception type; bad_alloc has to be caught before
// std::exception, its base.
void TCustomZipArchive19::ShowFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EZMException& e) {
    fBody->ShowZipMessage(e.fResIdent, e.fMessage, e.fDisplay);
  } catch (const std::bad_alloc&) {
    fBody->ShowZipMessage(ZM_NoMemory, fBody->ZipLoadStr(ZM_NoMemory));
  } catch (const std::exception& e) {
    fBody->ShowZipMessage(ZM_UnknownListError, fBody->ZipLoadStr(ZM_UnknownListError) +
                                                   platform::DecodeUtf8Lenient(e.what()));
  } catch (...) {
    fBody->ShowZipMessage(ZM_UnknownListError, fBody->ZipLoadStr(ZM_UnknownListError));
  }
}

bool TCustomZipArchive19::RunOperation(const std::function<void()>& body) {
  if (!StartOperation()) return false;
  std::exception_ptr failure;
  try {
    body();
  } catch (...) {
    failure = std::current_exception();
  }
  // Drops bytes written before the failure, so a partial member is not left in the stream.
  if (failure) fZipStream->Clear();
  UpdateLibraryHold();
  EndOperation(!failure);
  // Shown after EndOperation, when the busy state is over and a box no longer appears under the
  // wait cursor.
  if (failure) ShowFailure(failure);
  return !failure;
}

void TCustomZipArchive19::StateChange(TZAStates state) {
  bool notMainThread = false;
  if (Events.OnStateChange) Events.OnStateChange(*this, state, notMainThread);
  fNotMainThread = notMainThread;
  // Off the main thread the cursor is left alone.
  if (notMainThread) return;
  platform::Platform* backend = platform::TryCurrent();
  if (state == zsBusy) {
    if (fWaitCursors++ == 0 && backend)
      backend->Cursors().PushOverrideCursor(platform::CursorShape::Wait);
  } else if (fBusy == 0 && fWaitCursors > 0) {
    if (--fWaitCursors == 0 && backend) backend->Cursors().PopOverrideCursor();
  }
}

void TCustomZipArchive19::RunDeferred() {
  RunOperation([&] {
    const uint32_t work = fDeferred;
    // Cleared before the work, so a load that fails is not repeated at the next activation.
    fDeferred = 0;
    if (work & kDeferLanguage) {
      // Only the built-in language exists; nothing to switch.
    }
    if (work & kDeferArchive) LoadDirectory();
    if ((work & kDeferComment) && fBody->ErrCode() == 0) {
      // Archive comments are only read by this component, never written.
    }
    if ((work & kDeferDllLoad) && fBody->ErrCode() == 0) UpdateLibraryHold();
  });
}

void TCustomZipArchive19::LoadDirectory() {
  // The library held for the archive that was open goes with it.
  fBody->ReleaseLibraryHold();
  fBody->LoadZip(fZipFileName);
}

// Runs after failed operations too. A load that fails leaves the flag false, so the next operation
// tries again.
void TCustomZipArchive19::UpdateLibraryHold() {
  ZipLibraryLoader& loader = ZipLibraryLoader::Instance();
  if (DLL_Load && !fHoldsLibrary) {
    fHoldsLibrary = loader.Load(this, *fBody, DLLDirectory, 0);
  } else if (!DLL_Load && fHoldsLibrary) {
    loader.Release(this);
    fHoldsLibrary = false;
  }
}

}  // namespace norlo::archive
