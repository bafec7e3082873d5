// The operation object's base: the settings copied from the component for
// one operation, its error state, messages (lookup, recording, boxes),
// progress and cancel, the keep-alive step and the clean-up list.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "archive/ZipArchiveTypes.h"

namespace norlo::archive {

class TCustomZipArchive19;

class TZACore {
 public:
  explicit TZACore(TCustomZipArchive19& owner);
  virtual ~TZACore() = default;
  TZACore(const TZACore&) = delete;
  TZACore& operator=(const TZACore&) = delete;

  // Operation lifecycle, called by the bracket.
  virtual void StartUp();
  virtual void Clear();
  virtual void Done(bool good);
  virtual void Kill();

  // Message texts: the string-loading hook may replace the built-in text;
  // "Resource missing for N" when there is none. The formatted form fills
  // "%s" and "%d" from `args` in order.
  std::u16string ZipLoadStr(int id) const;
  std::u16string ZipFmtLoadStr(int id, std::initializer_list<std::u16string> args) const;

  // Records a message as the operation's error and, when `display` is set and
  // the component is not unattended, shows it in a box (never for 10128,
  // 11007, 11022 and 10203); then reports it.
  void ShowZipMessage(int ident, const std::u16string& text, bool display = true);
  // Reports without a box: the first numbered message becomes the error.
  void ReportMessage(int code, const std::u16string& text);
  // Shows the box (or the OnZipDialog answer): returns a TZipDialogResult.
  int ZipMessageDlg(const std::u16string& title, const std::u16string& text, int context,
                    uint32_t buttons, std::u16string* password = nullptr);

  // Raises the progress event and keeps the user interface alive.
  void Progress();
  // Tick event, then the terminate check or processing of pending events.
  void KeepAlive();

  [[noreturn]] void Raise(int ident) const;
  [[noreturn]] void RaiseFmt(int ident, std::initializer_list<std::u16string> args) const;

  int ErrCode() const { return fErrCode; }
  const std::u16string& ErrMessage() const { return fErrMessage; }
  int DllErrCode() const { return fDllErrCode; }
  void ClearError();
  int Cancel() const { return fCancel; }
  void SetCancel(int code) { fCancel = code; }

  TProgDetails& ProgressDetails() { return fProgress; }
  void AddCleanup(const std::string& path) { fCleanup.push_back(path); }

 protected:
  TCustomZipArchive19& fOwner;

  // Settings copied at the start of every operation.
  bool fUnattended = false;
  int fVerbosity = 0;
  zip::TZAEncodingOpts fEncoding = zip::zeoAuto;
  int fCodePage = 0;
  std::u16string fDLLDirectory;
  bool fDLL_Load = false;
  std::u16string fPassword;
  int fPasswordReqCount = 1;
  uint32_t fExtrOptions = 0;
  uint32_t fNotAllowedSkips = 0;
  bool fNotMainThread = false;

  int fErrCode = 0;
  std::u16string fErrMessage;
  int fDllErrCode = 0;
  int fCancel = 0;
  bool fDestroying = false;
  std::u16string fCallbackErrText;
  TProgDetails fProgress;

 private:
  friend class TCustomZipArchive19;
  void CopySettings();

  std::vector<std::string> fCleanup;
};

}  // namespace norlo::archive
