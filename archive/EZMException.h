// Archive errors: a message number (fResIdent), its text and whether it is
// to be shown in a box. Operations raise EZipArchive; the operation bracket
// catches it, records it and shows it.
#pragma once

#include <stdexcept>
#include <string>

namespace norlo::archive {

class EZMException : public std::runtime_error {
 public:
  EZMException(int resIdent, std::u16string message, bool display = true);

  int fResIdent;
  std::u16string fMessage;
  bool fDisplay;
};

class EZipArchive : public EZMException {
 public:
  using EZMException::EZMException;
};

}  // namespace norlo::archive
