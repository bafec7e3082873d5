#pragma once
// A viewer over the real engine on the headless backend, with the page's form
// controls found by name and the submissions the viewer raised collected.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/forms/FormControlObj.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/HtmlFormList.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessFormControl.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {

class FormsTest : public EngineViewerTest {
 protected:
  FormsTest() {
    Viewer->OnFormSubmit = [this](const FormSubmission& S) { Submissions.push_back(S); };
  }

  // The page's controls (the forms' own, hidden inputs too) in page order.
  std::vector<TFormControlObj*> PageControls() {
    std::vector<TFormControlObj*> Out;
    if (!Document->Root().Forms) return Out;
    for (const auto& Form : FormListOf(Document->Root()).htmlFormList)
      for (const auto& Control : Form->ControlList) Out.push_back(Control.get());
    return Out;
  }
  TFormControlObj& Named(const std::u16string& Name, int Nth = 0) {
    for (TFormControlObj* Control : PageControls())
      if (Control->FName == Name && Nth-- == 0) return *Control;
    throw std::runtime_error("no control named " + platform::EncodeUtf8(Name));
  }
  platform::headless::HeadlessFormControl& Window(const std::u16string& Name, int Nth = 0) {
    auto* Control =
        dynamic_cast<platform::headless::HeadlessFormControl*>(Named(Name, Nth).GetTheControl());
    if (!Control) throw std::runtime_error("no window for " + platform::EncodeUtf8(Name));
    return *Control;
  }
  // The window of the page's last control (a nameless button, say).
  platform::headless::HeadlessFormControl& LastWindow() {
    auto* Control = dynamic_cast<platform::headless::HeadlessFormControl*>(
        PageControls().back()->GetTheControl());
    if (!Control) throw std::runtime_error("the last control has no window");
    return *Control;
  }
  // Runs the posted calls (submissions arrive through them), also those they post.
  void Settle() {
    for (int Round = 0; Round < 4; ++Round) Platform.Events().ProcessPendingEvents();
  }
  // The results of the last submission as UTF-8 lines.
  std::vector<std::string> LastResults() const {
    std::vector<std::string> Out;
    if (Submissions.empty()) return Out;
    for (const std::u16string& S : Submissions.back().Results)
      Out.push_back(platform::EncodeUtf8(S));
    return Out;
  }

  std::vector<FormSubmission> Submissions;
};

}  // namespace norlo::testing
