#pragma once

#include <stdexcept>

namespace norlo {

// Raised by the lexer when the input ends inside a comment or declaration.
// The parse entry points catch it, stop, and keep what was built so far.
class EParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace norlo
