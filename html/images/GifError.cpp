/*
 * Looks up the text of a GIF error number in a fixed table and builds a prefixed message from it.
 * An unknown extension takes no table text; its label is printed instead.
 */
#include "html/images/GifError.h"

#include <array>
#include <cstdio>

namespace norlo {

namespace {

// A text's position is its error number, so the order has to match TGifError: index 24 is
// "Unexpected end of file", the value of UnexpectedEnd. The last entry also answers for numbers
// outside the table.
constexpr std::array<const char*, 28> kTexts = {
    "no error",
    "Invalid GIF Signature Code",
    "No Local or Global Color Table for Image",
    "Unknown Graphics Extension Type",
    "Unknown Graphics Operation Code",
    "Invalid Extension Block Size",
    "[special message]",
    "Invalid Extension Block Terminator",
    "Invalid Integer Size",
    "No GIF Terminator Found",
    "Extension Block Out-Of-Order With Image Data",
    "Invalid Image Descriptor Index",
    "Invalid LZW Code Size",
    "Invalid LZW Data Format",
    "LZW Code Overflow",
    "Value Out Of Range",
    "NIL Pointer assigned",
    "Invalid Color Table Size",
    "No Image Description",
    "Invalid Bitmap Image",
    "Invalid Color Table Index",
    "Invalid Interlace Pass",
    "Invalid Bitmap",
    "Too Many Colors In Bitmap",
    "Unexpected end of file",
    "Animated GIF too large",
    "Zero width or height",
    "next message",
};

}  // namespace

const char* GifErrorText(int Number) {
  if (Number < 0 || Number >= static_cast<int>(kTexts.size())) return kTexts.back();
  return kTexts[static_cast<std::size_t>(Number)];
}

std::string GifErrorMessage(TGifError Error, int ExtensionLabel) {
  std::string text = "TGif: ";
  if (Error == TGifError::UnknownExtension) {
    // The 19 characters of fixed text, four digits and the terminator take 24 of the 32 bytes.
    // Masking to 16 bits keeps the label at four digits.
    char label[32];
    std::snprintf(label, sizeof label, "unknown extension: %04X", ExtensionLabel & 0xFFFF);
    return text + label;
  }
  return text + GifErrorText(static_cast<int>(Error));
}

}  // namespace norlo
