#pragma once
// Why a GIF could not be read. The numbers and texts are the decoder's own
// catalogue; a failure carries one of them, and the picture loader turns any
// failure into "no picture".

#include <string>

namespace norlo {

enum class TGifError : int {
  None = 0,
  InvalidSignature = 1,
  NoColorTable = 2,
  UnknownOperationCode = 4,
  InvalidExtensionSize = 5,
  UnknownExtension = 6,
  InvalidExtensionTerminator = 7,
  InvalidLzwCodeSize = 12,
  InvalidLzwData = 13,
  NoImage = 18,
  InvalidInterlacePass = 21,
  UnexpectedEnd = 24,
  TooLarge = 25,
  ZeroSize = 26,
};

// The catalogue text of an error number ("no error" for 0, "next message" for
// numbers outside the catalogue).
const char* GifErrorText(int Number);

// "TGif: " and the error's text; an unknown extension names its label as four
// hexadecimal digits.
std::string GifErrorMessage(TGifError Error, int ExtensionLabel = 0);

}  // namespace norlo
