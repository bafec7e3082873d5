#pragma once
// Where the style sheets and pictures that a page names may be read from: the host's
// decision, not the engine's. A viewer whose host gives it a policy opens no file by
// itself: whatever the host's own events do not supply is asked of the policy, under
// the name the page (or the sheet that names it) writes, and what the policy refuses
// is simply missing.

#include <cstdint>
#include <string>

namespace norlo {

class TResourcePolicy {
 public:
  virtual ~TResourcePolicy() = default;

  // The bytes of the resource Name, when the policy allows it and it holds at most
  // MaxBytes; false otherwise (Bytes then says nothing).
  virtual bool ReadResource(const std::u16string& Name, std::string& Bytes,
                            std::int64_t MaxBytes) = 0;
};

}  // namespace norlo
