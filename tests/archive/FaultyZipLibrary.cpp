// The real compression library behind a wrapper that fails on request, for
// the faults a library can have in the middle of an extraction. It exports
// the same entry points and hands every call to the build's real library;
// NORLO_ZIP_FAULT, read at each extraction, says what goes wrong once N bytes
// of the member have reached the component's stream:
//   write:N  the stream refuses every later write (a full or failing output)
//   abort:N  later bytes are lost and the library reports a fatal error
// Unset, the wrapper changes nothing.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ziplib/NzRecords.h"

#define FAULTY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The build's real library, opened on first use and closed when the wrapper
// is unloaded: left open, it would answer a later search by its bare name and
// hide a library that is missing.
void* gReal = nullptr;

void* RealLibrary() {
  if (gReal == nullptr) gReal = dlopen(NORLO_REAL_ZIPLIB, RTLD_NOW | RTLD_LOCAL);
  return gReal;
}

__attribute__((destructor)) void CloseRealLibrary() {
  if (gReal != nullptr) dlclose(gReal);
  gReal = nullptr;
}

template <class Function>
Function Real(const char* name) {
  void* const handle = RealLibrary();
  return handle == nullptr ? nullptr : reinterpret_cast<Function>(dlsym(handle, name));
}

enum class Fault { None, Write, Abort };

// One extraction at a time: the component refuses a second while one runs.
Fault gFault = Fault::None;
int64_t gLimit = 0;
int64_t gPassed = 0;
bool gFaulted = false;
TZStreamFunc gComponentStream = nullptr;

void ReadFault() {
  gFault = Fault::None;
  gLimit = 0;
  gPassed = 0;
  gFaulted = false;
  const char* text = std::getenv("NORLO_ZIP_FAULT");
  if (text == nullptr) return;
  const std::string spec(text);
  const size_t colon = spec.find(':');
  if (colon == std::string::npos) return;
  const std::string kind = spec.substr(0, colon);
  gLimit = std::strtoll(spec.c_str() + colon + 1, nullptr, 10);
  if (kind == "write") gFault = Fault::Write;
  if (kind == "abort") gFault = Fault::Abort;
}

int32_t FaultyStream(TZStreamRec* record) {
  const bool carriesBytes = record->OpCode == zsoWrite || record->OpCode == zsoCommit;
  if (gFault == Fault::None || !carriesBytes) return gComponentStream(record);
  const int64_t count = record->ArgI > 0 ? record->ArgI : 0;
  if (gPassed + count <= gLimit) {
    gPassed += count;
    return gComponentStream(record);
  }
  gFaulted = true;
  if (gFault == Fault::Write) return 0;
  // Lost on the way: the library believes the bytes arrived.
  return 1;
}

}  // namespace

FAULTY_EXPORT int32_t NZ_Exec(TDLLCommands* command) {
  const auto exec = Real<NZ_ExecFunc>("NZ_Exec");
  if (exec == nullptr || command == nullptr) return -6;
  ReadFault();
  gComponentStream = command->ZStreamFunc;
  command->ZStreamFunc = &FaultyStream;
  int32_t result = exec(command);
  command->ZStreamFunc = gComponentStream;
  if (gFault == Fault::Abort && gFaulted) result = -6;
  return result;
}

FAULTY_EXPORT int32_t NZ_Version(void) {
  const auto f = Real<NZ_VersionFunc>("NZ_Version");
  return f ? f() : 0;
}
FAULTY_EXPORT int32_t NZ_PrivVersion(void) {
  const auto f = Real<NZ_PrivVersionFunc>("NZ_PrivVersion");
  return f ? f() : 0;
}
FAULTY_EXPORT int32_t NZ_Abort(uint32_t key) {
  const auto f = Real<NZ_AbortFunc>("NZ_Abort");
  return f ? f(key) : 0;
}
FAULTY_EXPORT int32_t NZ_Name(char16_t* buffer, int32_t size, int32_t wide) {
  const auto f = Real<NZ_NameFunc>("NZ_Name");
  return f ? f(buffer, size, wide) : 0;
}
FAULTY_EXPORT const char* NZ_Banner(void) {
  const auto f = Real<NZ_BannerFunc>("NZ_Banner");
  return f ? f() : nullptr;
}
FAULTY_EXPORT const char* NZ_Path(void) {
  const auto f = Real<NZ_PathFunc>("NZ_Path");
  return f ? f() : "";
}
