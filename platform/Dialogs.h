#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace norlo::platform {

enum class MessageBoxIcon { None, Warning, Error, Information, Question };

// Buttons a box may show; they always appear in this order, left to right.
enum MessageBoxButton : std::uint32_t {
  kButtonYes = 1u << 0,
  kButtonNo = 1u << 1,
  kButtonOk = 1u << 2,
  kButtonCancel = 1u << 3,
  kButtonAbort = 1u << 4,
  kButtonRetry = 1u << 5,
  kButtonIgnore = 1u << 6,
  kButtonCancelAll = 1u << 7,
  kButtonNoToAll = 1u << 8,
  kButtonYesToAll = 1u << 9,
};
inline constexpr int kMessageBoxButtonCount = 10;

enum class DialogResult {
  None,  // the box was closed without a button (window closed, Escape with no Cancel)
  Yes,
  No,
  Ok,
  Cancel,
  Abort,
  Retry,
  Ignore,
  CancelAll,
  NoToAll,
  YesToAll,
};

// One modal box. The default button is OK, else Yes, else Retry; Escape means Cancel,
// else No, else OK. With `password` set an input field masked with '*' (at most
// `maxPasswordLength` characters) stands under the text.
struct MessageBoxRequest {
  std::u16string caption;
  std::u16string text;
  MessageBoxIcon icon = MessageBoxIcon::Information;
  std::uint32_t buttons = kButtonOk;
  // Captions for the buttons in the order of MessageBoxButton ("&Yes" etc., '&' marks
  // the access key); an empty entry keeps the standard caption.
  std::array<std::u16string, kMessageBoxButtonCount> buttonCaptions{};
  bool password = false;
  int maxPasswordLength = 80;
};

struct MessageBoxReply {
  DialogResult result = DialogResult::None;
  std::u16string password;  // what was typed, for a password box answered with OK
};

// The button the default (Enter) picks, and the one Escape picks, for a button set.
DialogResult DefaultButtonResult(std::uint32_t buttons);
DialogResult EscapeButtonResult(std::uint32_t buttons);
// The standard caption of a button ("&Yes", "&No", "&OK", "&Cancel", "&Abort",
// "&Retry", "&Ignore", "CancelAll", "NoToAll", "YesToAll").
std::u16string StandardButtonCaption(MessageBoxButton button);
DialogResult ResultOfButton(MessageBoxButton button);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the box modally (events keep running meanwhile) and returns the answer.
  virtual MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) = 0;
};

}  // namespace norlo::platform
