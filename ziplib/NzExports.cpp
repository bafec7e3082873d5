// The library's entry points: the only symbols it exports.
#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>

#include <atomic>
#include <cstring>

#include "ziplib/NzOperation.h"
#include "ziplib/NzRecords.h"
#include "ziplib/format/ZipText.h"

#ifndef NZ_PRIVATE_VERSION
#define NZ_PRIVATE_VERSION 1900100
#endif
#ifndef NZ_REPORTED_VERSION
// Overriding this changes only what NZ_Version answers; NZ_Exec still compares commands with
// NZ_VERSION.
#define NZ_REPORTED_VERSION NZ_VERSION
#endif

#define NZ_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::atomic<uint32_t> gNextKey{1};
}

NZ_EXPORT int32_t NZ_Exec(TDLLCommands* command) {
  // The null test must come first, since the others read through the pointer. Failures return as
  // negated codes, here -5.
  if (command == nullptr || command->fCheck != NZ_COMMAND_CHECK ||
      command->fVersion != NZ_VERSION || command->ZCallbackFunc == nullptr ||
      command->ZStreamFunc == nullptr)
    return -norlo::nz::nzInvalidStructure;
  // Exceptions are turned into codes here because callers come in through a C interface and cannot
  // be expected to catch them.
  try {
    norlo::nz::NzOperation operation(*command);
    uint32_t key = gNextKey.fetch_add(1);
    // The counter wraps to 0 after 4294967295, and a second draw then skips that value, so an
    // operation does not run under key 0.
    if (key == 0) key = gNextKey.fetch_add(1);
    return operation.Run(key);
  } catch (const std::bad_alloc&) {
    return -norlo::nz::nzNoMemory;
  } catch (...) {
    return -norlo::nz::nzFatal;
  }
}

NZ_EXPORT int32_t NZ_Version(void) {
  return NZ_REPORTED_VERSION;
}

NZ_EXPORT int32_t NZ_PrivVersion(void) {
  return NZ_PRIVATE_VERSION;
}

NZ_EXPORT int32_t NZ_Abort(uint32_t key) {
  norlo::nz::NzOperation::RequestAbort(key);
  return 0;
}

// The library's own path, as UTF-16, cut to the buffer.
NZ_EXPORT int32_t NZ_Name(char16_t* buffer, int32_t size, int32_t /*wide*/) {
  if (buffer == nullptr || size <= 0) return 0;
  Dl_info info{};
  std::u16string path;
  if (dladdr(reinterpret_cast<void*>(&NZ_Name), &info) != 0 && info.dli_fname != nullptr)
    path = norlo::zip::FromCodePage(info.dli_fname, norlo::zip::kUtf8CodePage).value_or(u"");
  // One unit is kept for the terminator: with size 4 and a longer path, 3 units are copied,
  // buffer[3] becomes 0 and 3 is returned.
  const size_t n = std::min(path.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, path.data(), n * sizeof(char16_t));
  buffer[n] = 0;
  return static_cast<int32_t>(n);
}

#ifndef NZ_OMIT_BANNER
NZ_EXPORT const char* NZ_Banner(void) {
  return "NorloZip 1.90 (inflate by zlib " ZLIB_VERSION ")";
}
#endif

NZ_EXPORT const char* NZ_Path(void) {
  return "";
}
