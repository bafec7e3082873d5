/*
 * Turns a context number and button bits into a platform message box request, waits for the reply,
 * and maps the pressed button back to the component's own result numbers.
 */
#include "archive/TZipDialogBox.h"

#include "platform/Platform.h"

namespace norlo::archive {

namespace {

platform::MessageBoxIcon IconOf(int context) {
  if ((context & 0x1F0000) == 0) context |= 0x100000;  // none of bits 16-20: a warning
  // Only bits 16 to 18 count here: 0x122710 shifts to 0x12 and masks to 2, information, while
  // 0x140000 gives 4, no icon.
  switch ((context >> 16) & 7) {
    case 0: return platform::MessageBoxIcon::Warning;
    case 1: return platform::MessageBoxIcon::Error;
    case 2: return platform::MessageBoxIcon::Information;
    case 3: return platform::MessageBoxIcon::Question;
    default: return platform::MessageBoxIcon::None;
  }
}

int ResultOf(platform::DialogResult result) {
  using R = platform::DialogResult;
  switch (result) {
    case R::Ok: return zmrOk;
    case R::Cancel: return zmrCancel;
    case R::Abort: return zmrAbort;
    case R::Retry: return zmrRetry;
    case R::Ignore: return zmrIgnore;
    case R::Yes: return zmrYes;
    case R::No: return zmrNo;
    case R::NoToAll: return zmrNoToAll;
    case R::YesToAll: return zmrYesToAll;
    case R::CancelAll: return zmrCancelAll;
    case R::None: break;
  }
  return zmrNone;
}

}  // namespace

TZipDialogBox::Answer TZipDialogBox::Show(const std::u16string& caption, const std::u16string& text,
                                          int context, uint32_t buttons,
                                          const std::u16string* captions) {
  Answer answer;
  platform::Platform* backend = platform::TryCurrent();
  if (backend == nullptr) return answer;
  platform::MessageBoxRequest request;
  request.caption = caption;
  request.text = text;
  request.icon = IconOf(context);
  request.buttons = buttons;
  // A non-null array must hold kMessageBoxButtonCount strings, since every slot is read whatever
  // `buttons` asks for.
  if (captions)
    for (int i = 0; i < platform::kMessageBoxButtonCount; ++i)
      request.buttonCaptions[i] = captions[i];
  // All five bits 16 to 20 must match, so 0x150000 is no password box; the low 16 bits are
  // ignored.
  request.password = (context & 0x1F0000) == kZipContextPassword;
  request.maxPasswordLength = 80;
  const platform::MessageBoxReply reply = backend->DialogBoxes().ShowMessageBox(request);
  answer.result = ResultOf(reply.result);
  // Copied whichever button ended the box, so callers must check `result` first.
  answer.password = reply.password;
  return answer;
}

}  // namespace norlo::archive
