/*
 * Wraps a dlopen handle that has one owner, and keeps the reason for the last failure as text.
 * Open and Symbol clear the pending dlerror before their call, so the message read afterwards
 * belongs to that call.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace norlo::platform {

namespace {

std::string DlError(const char* fallback) {
  const char* message = ::dlerror();
  // Copied at once, since a later dl call may overwrite the returned buffer.
  return message ? std::string(message) : std::string(fallback);
}

}  // namespace

SharedLibrary::~SharedLibrary() {
  Close();
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept {
  *this = std::move(other);
}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    lastError_ = std::move(other.lastError_);
  }
  return *this;
}

bool SharedLibrary::Open(const std::string& path) {
  Close();
  lastError_.clear();
  if (path.empty()) {
    lastError_ = "empty library name";
    return false;
  }
  ::dlerror();
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) lastError_ = DlError("cannot load library");
  return handle_ != nullptr;
}

void SharedLibrary::Close() {
  // Addresses obtained from Symbol must not be used after this, as the library may be unmapped.
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

void* SharedLibrary::Symbol(const std::string& name) {
  if (!handle_) {
    lastError_ = "library not loaded";
    return nullptr;
  }
  ::dlerror();
  void* address = ::dlsym(handle_, name.c_str());
  if (!address) lastError_ = DlError("symbol not found");
  return address;
}

}  // namespace norlo::platform
