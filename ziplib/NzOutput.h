// Where a member's bytes go as the reader produces them. An output takes
// bytes the reader made in its own buffer (Write), and may also lend the
// reader its own memory to produce them in place (Lend, then Commit), which
// spares copying every byte once more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace norlo::nz {

class NzOutput {
 public:
  virtual ~NzOutput() = default;

  // Takes the bytes; false stops the read (a write error).
  virtual bool Write(std::span<const uint8_t> bytes) = 0;

  // Up to `count` writable bytes that follow what the output holds, valid
  // until the next call; empty when the output does not lend.
  virtual std::span<uint8_t> Lend(size_t /*count*/) { return {}; }
  // Adds the first `count` lent bytes to the output; false stops the read.
  virtual bool Commit(size_t /*count*/) { return false; }
};

}  // namespace norlo::nz
