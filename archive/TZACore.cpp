/*
 * Carries the state of one operation: settings copied from the component, the error, the cancel
 * code, progress and files to delete. StartUp resets that state, and Done removes the files.
 * Messages are looked up through ZipLoadStr, recorded by ShowZipMessage or ReportMessage, and
 * passed to the component's events. Reports and progress both end in KeepAlive, which is where a
 * cancel request from the host is picked up.
 */
#include "archive/TZACore.h"

#include <cstdio>
#include <filesystem>

#include "archive/EZMException.h"
#include "archive/TCustomZipArchive19.h"
#include "archive/TZipDialogBox.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"

namespace norlo::archive {

namespace {

// The application's title: the executable's base name, as a program that
// sets no title of its own is known by.
std::u16string ApplicationTitle() {
  std::error_code error;
  // The link names the running executable; stem() drops folder and last extension, so
  // /opt/viewer.bin gives "viewer". If the link cannot be read, the title is empty.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return platform::DecodeUtf8Lenient(exe.stem().string());
}

}  // namespace

TZACore::TZACore(TCustomZipArchive19& owner) : fOwner(owner) {}

// Works on copies, so a handler that changes one of these settings during an operation affects the
// next one.
void TZACore::CopySettings() {
  fUnattended = fOwner.Unattended;
  fVerbosity = fOwner.Trace ? 2 : (fOwner.Verbose ? 1 : 0);
  fEncoding = fOwner.Encoding;
  fCodePage = fOwner.CodePage;
  fDLLDirectory = fOwner.DLLDirectory;
  fDLL_Load = fOwner.DLL_Load;
  fPassword = fOwner.Password;
  fPasswordReqCount = fOwner.PasswordReqCount;
  fExtrOptions = fOwner.ExtrOptions;
  fNotAllowedSkips = fOwner.NotAllowedSkips;
}

void TZACore::StartUp() {
  CopySettings();
  fCancel = 0;
  ClearError();
  // The diagnostic window does not exist on this platform: the probe for it
  // finds nothing, so no connection is made.
  fCleanup.clear();
  fProgress = TProgDetails{};
}

void TZACore::Clear() {
  ClearError();
  fCallbackErrText.clear();
}

void TZACore::Done(bool /*good*/) {
  // Removal is best effort: a file that is already gone does not matter.
  for (const std::string& path : fCleanup) std::remove(path.c_str());
  fCleanup.clear();
}

// fDestroying keeps library callbacks from reaching the handlers, and the cancel code makes their
// answer "stop".
void TZACore::Kill() {
  fDestroying = true;
  fCancel = ZM_UserCanceled;
}

void TZACore::ClearError() {
  fErrCode = 0;
  fErrMessage.clear();
  fDllErrCode = 0;
}

std::u16string TZACore::ZipLoadStr(int id) const {
  std::u16string text = ZipMessageCatalogue::Find(id).value_or(std::u16string());
  // The hook sees the built-in text and may replace it; if it leaves the text empty, the fallback
  // below applies.
  if (fOwner.Events.OnLoadStr) fOwner.Events.OnLoadStr(fOwner, id, text);
  if (text.empty()) {
    const std::string number = std::to_string(id);
    text = u"Resource missing for " + std::u16string(number.begin(), number.end());
  }
  return text;
}

std::u16string TZACore::ZipFmtLoadStr(int id, std::initializer_list<std::u16string> args) const {
  const std::u16string format = ZipLoadStr(id);
  std::u16string out;
  auto arg = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() &&
        (format[i + 1] == u's' || format[i + 1] == u'd')) {
      // With arguments {"x"}, "a %s b %d" becomes "a x b ": a placeholder without an argument
      // vanishes, and surplus arguments are ignored. Inserted text is not scanned again.
      if (arg != args.end()) out += *arg++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

void TZACore::ShowZipMessage(int ident, const std::u16string& text, bool display) {
  const int number = ident < 0 ? -ident : ident;
  // Overwrites an earlier error. Since a nonzero code is set before ReportMessage runs, that call
  // leaves this code and text as they are.
  fErrMessage = text;
  fErrCode = number;
  const bool neverBoxed = number == ZM_UserAbort || number == ZM_UserCanceled ||
                          number == ZM_CommentError || number == ZM_ZipStructureWarning;
  if (display && !fUnattended && !neverBoxed)
    ZipMessageDlg(std::u16string(), text, kZipContextError, platform::kButtonOk);
  ReportMessage(number, text);
}

void TZACore::ReportMessage(int code, const std::u16string& text) {
  std::u16string shown = text;
  // A leading "!" or "#" is a marker, exchanged here for the info or trace prefix.
  if (!shown.empty() && shown[0] == u'!')
    shown = ZipLoadStr(ZM_InfoPrefix) + shown.substr(1);
  else if (!shown.empty() && shown[0] == u'#')
    shown = ZipLoadStr(ZM_TracePrefix) + shown.substr(1);
  // The first numbered message wins; later ones are passed to the event but do not replace the
  // error.
  if (code != 0 && fErrCode == 0) {
    fErrCode = code;
    fErrMessage = shown;
    if (fDllErrCode == 0) fDllErrCode = code;
  }
  if (fOwner.Events.OnMessage) fOwner.Events.OnMessage(fOwner, code, shown);
  KeepAlive();
}

int TZACore::ZipMessageDlg(const std::u16string& title, const std::u16string& text, int context,
                           uint32_t buttons, std::u16string* password) {
  std::u16string caption = title.empty() ? fOwner.DialogTitle : title;
  if (caption.empty()) caption = ApplicationTitle();
  if (fVerbosity > 0) {
    const std::string number = std::to_string(context);
    caption += u"   (" + std::u16string(number.begin(), number.end()) + u")";
  }
  if (fOwner.Events.OnZipDialog) {
    const int answer = fOwner.Events.OnZipDialog(fOwner, caption, text, context, buttons);
    // Any other answer falls through to the built-in box. An accepted answer leaves *password
    // untouched.
    if (answer >= 1 && answer <= 14) return answer;
  }
  std::u16string captions[platform::kMessageBoxButtonCount];
  // Button captions have consecutive message numbers from ZM_ButtonYes, in the order of the box's
  // buttons.
  for (int i = 0; i < platform::kMessageBoxButtonCount; ++i)
    captions[i] = ZipLoadStr(ZM_ButtonYes + i);
  const TZipDialogBox::Answer answer =
      TZipDialogBox::Show(caption, text, context, buttons, captions);
  if (password) *password = answer.password;
  return answer.result;
}

void TZACore::Progress() {
  if (fOwner.Events.OnProgress) fOwner.Events.OnProgress(fOwner, fProgress);
  KeepAlive();
}

void TZACore::KeepAlive() {
  if (fOwner.Events.OnTick) fOwner.Events.OnTick(fOwner);
  // A terminate handler takes the place of event processing. It can set the cancel code but not
  // withdraw it.
  if (fOwner.Events.OnCheckTerminate) {
    bool cancel = false;
    fOwner.Events.OnCheckTerminate(fOwner, cancel);
    if (cancel) fCancel = ZM_UserCanceled;
  } else if (!fNotMainThread) {
    if (platform::Platform* backend = platform::TryCurrent())
      backend->Events().ProcessPendingEvents();
  }
}

void TZACore::Raise(int ident) const {
  throw EZipArchive(ident, ZipLoadStr(ident));
}

void TZACore::RaiseFmt(int ident, std::initializer_list<std::u16string> args) const {
  throw EZipArchive(ident, ZipFmtLoadStr(ident, args));
}

}  // namespace norlo::archive
