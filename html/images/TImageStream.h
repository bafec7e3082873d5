#pragma once
// The host's answer when the viewer asks it for a picture's bytes: the bytes
// themselves, "later" (the host delivers them with InsertImage), or nothing
// (the viewer then reads the picture from a file).

#include <cstdint>
#include <span>
#include <string>

namespace norlo {

class TImageStream {
 public:
  void Assign(std::string Bytes) {
    FBytes = std::move(Bytes);
    FGiven = true;
    FDeferred = false;
  }
  void Defer() {
    FBytes.clear();
    FGiven = false;
    FDeferred = true;
  }
  bool HasBytes() const { return FGiven; }
  bool IsDeferred() const { return FDeferred; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(FBytes.data()), FBytes.size()};
  }

 private:
  std::string FBytes;
  bool FGiven = false;
  bool FDeferred = false;
};

}  // namespace norlo
