// The component's message and password box, shown through the platform's
// dialogs. The context value picks the kind of box: bits 16 to 18 give the
// icon (0 warning, 1 error, 2 information, 3 question, 4 and above none); a
// context without any of bits 16 to 20 is a warning. The password context
// adds a masked input field.
#pragma once

#include <cstdint>
#include <string>

namespace norlo::archive {

// Results of a box, as numbers an OnZipDialog handler may also answer with
// (1 to 14); 0 means the box was closed without a button.
enum TZipDialogResult : int {
  zmrNone = 0,
  zmrOk = 1,
  zmrCancel = 2,
  zmrAbort = 3,
  zmrRetry = 4,
  zmrIgnore = 5,
  zmrYes = 6,
  zmrNo = 7,
  zmrNoToAll = 9,
  zmrYesToAll = 10,
  zmrCancelAll = 14,
};

inline constexpr int kZipContextError = 0x122710;     // information icon, OK
inline constexpr int kZipContextPassword = 0x140000;  // masked input field

class TZipDialogBox {
 public:
  struct Answer {
    int result = zmrNone;
    std::u16string password;
  };

  // Shows a box modally; `buttons` are platform button bits, `captions` the
  // button texts in platform button order (messages 10220 to 10229).
  // Without an installed platform nothing can be shown and the answer is zmrNone.
  static Answer Show(const std::u16string& caption, const std::u16string& text, int context,
                     uint32_t buttons, const std::u16string* captions);
};

}  // namespace norlo::archive
