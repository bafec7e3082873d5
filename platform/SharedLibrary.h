#pragma once

#include <string>

namespace norlo::platform {

// A shared library loaded at run time (dlopen), closed when the object goes. A path
// with a '/' is opened as it stands; a bare file name goes through the system's library
// search. Symbols are resolved at load time (a library with unresolved symbols fails to
// load instead of failing later in a call).
class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Loads the library; any library held before is released first. False on failure,
  // with the reason in LastError().
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // Address of an exported symbol, nullptr when it is missing (reason in LastError()).
  void* Symbol(const std::string& name);
  template <typename Function>
  Function SymbolAs(const std::string& name) {
    return reinterpret_cast<Function>(Symbol(name));
  }

  const std::string& LastError() const { return lastError_; }

 private:
  void* handle_ = nullptr;
  std::string lastError_;
};

}  // namespace norlo::platform
