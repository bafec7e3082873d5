/*
 * Keeps the text as UTF-8 for what() and UTF-16 in fMessage, encoding before the move takes it.
 */
#include "archive/EZMException.h"

#include "platform/CodePages.h"

namespace norlo::archive {

EZMException::EZMException(int resIdent, std::u16string message, bool display)
    : std::runtime_error(platform::EncodeUtf8(message)),
      fResIdent(resIdent),
      fMessage(std::move(message)),
      fDisplay(display) {}

}  // namespace norlo::archive
