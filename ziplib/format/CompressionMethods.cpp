/*
 * Turns a compression method number into the message shown when a member cannot be read, adding
 * the method's name where one is known.
 */
#include "ziplib/format/CompressionMethods.h"

namespace norlo::zip {

// The views point at string literals, so they stay valid for the whole program. Several numbers
// may share a name: 2 to 5, or 20 and 93.
std::string_view CompressionMethodName(uint16_t method) {
  switch (method) {
    case 0: return "stored";
    case 1: return "shrunk";
    case 2:
    case 3:
    case 4:
    case 5: return "reduced";
    case 6: return "imploded";
    case 7: return "tokenized";
    case 8: return "deflate";
    case 9: return "deflate64";
    case 10: return "PKWARE DCL imploded";
    case 12: return "bzip2";
    case 14: return "LZMA";
    case 16: return "IBM z/OS CMPSC";
    case 18: return "IBM TERSE";
    case 19: return "IBM LZ77";
    case 20:
    case 93: return "Zstandard";
    case 94: return "MP3";
    case 95: return "XZ";
    case 96: return "JPEG";
    case 97: return "WavPack";
    case 98: return "PPMd";
    case 99: return "AES encrypted";
    default: return {};
  }
}

std::string UnsupportedMethodText(uint16_t method) {
  std::string text = "compression method " + std::to_string(method);
  // Unnamed numbers get no parentheses: 11 gives "compression method 11 is not supported".
  if (const std::string_view name = CompressionMethodName(method); !name.empty())
    text.append(" (").append(name).append(")");
  return text + " is not supported";
}

}  // namespace norlo::zip
