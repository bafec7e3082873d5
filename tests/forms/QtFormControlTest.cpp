// Real widgets offscreen: a page's controls as Qt widgets on the viewer's paint
// panel, typed into with real key events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <span>

#include "html/forms/FormControlObj.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/HtmlFormList.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/CodePages.h"
#include "platform/qt/QtFormControl.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtViewerWidget.h"

namespace norlo::testing {
namespace {

// The application goes with the test, before the program's own exit: widgets
// that were shown must not outlive it into the static clean-up.
struct OffscreenApplication {
  // Kept as a member because QApplication takes argc by reference and needs it and argv for its
  // whole life. Standing before app, they are set up before it and go after it.
  int argc = 1;
  char name[24] = "norlo_forms_qt_tests";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

// Sends press and release straight to the widget. sendEvent returns after the handlers have run,
// so the edit's text can be checked at once, while work the handlers post still waits for
// processEvents.
void Press(QWidget* Widget, int Key, const QString& Text = {}) {
  QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Widget, &Down);
  QKeyEvent Up(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Widget, &Up);
}

TEST(QtFormControls, TypedTextReachesTheSubmissionAndEnterSubmitsOnce) {
  OffscreenApplication App;
  platform::qt::QtPlatform Backend;
  platform::qt::QtViewerWidget Widget;
  Widget.resize(400, 300);
  Widget.show();
  auto Doc = std::make_unique<SectionListDocument>();
  // Taken before the move: the viewer gets the ownership, but the document stays at the same
  // address, so this pointer still reaches its forms.
  SectionListDocument* Document = Doc.get();
  TPageViewer Viewer(Widget, std::move(Doc));
  std::vector<FormSubmission> Submissions;
  Viewer.OnFormSubmit = [&](const FormSubmission& S) { Submissions.push_back(S); };
  const std::string Html =
      "<form action=find><p>Find: <input name=q> <input type=submit name=go value=Go></form>";
  Viewer.LoadFromStream(std::span(reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()),
                        u"");
  // The controls get their places while the page paints, so the geometry checks below need this
  // paint first.
  Widget.repaint();
  QApplication::processEvents();

  const auto& Controls = FormListOf(Document->Root()).FormControlList;
  ASSERT_EQ(Controls.size(), 2u);
  auto* Edit = dynamic_cast<platform::qt::QtFormControl*>(Controls[0]->GetTheControl());
  auto* Button = dynamic_cast<platform::qt::QtFormControl*>(Controls[1]->GetTheControl());
  ASSERT_TRUE(Edit && Button);
  auto* Line = qobject_cast<QLineEdit*>(Edit->Widget());
  ASSERT_TRUE(Line);
  EXPECT_TRUE(Line->isVisible()) << "placed on its line by the paint";
  EXPECT_EQ(Line->parentWidget(), Widget.PaintPanel());
  EXPECT_GT(Line->geometry().left(), 0);
  EXPECT_GT(Button->Widget()->geometry().left(), Line->geometry().right())
      << "the button stands after the edit";

  Line->setFocus();
  // The line edit inserts the event's text, so the key code can stay unknown.
  for (const char* Letter : {"z", "i", "p"})
    Press(Line, Qt::Key_unknown, QString::fromLatin1(Letter));
  EXPECT_EQ(Line->text(), QStringLiteral("zip"));
  Press(Line, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_TRUE(Submissions.empty()) << "raised from the event queue";
  // Runs the posted submission. Leaving it out would keep the list empty, as the check before it
  // shows.
  QApplication::processEvents();
  ASSERT_EQ(Submissions.size(), 1u) << "Enter submits once";
  EXPECT_EQ(Submissions[0].Action, u"find");
  // Enter in the edit sends only q. The click further down sends two results, the button's own
  // go=Go after the edit's.
  ASSERT_EQ(Submissions[0].Results.size(), 1u);
  EXPECT_EQ(platform::EncodeUtf8(Submissions[0].Results[0]), "q=zip");

  qobject_cast<QPushButton*>(Button->Widget())->click();
  QApplication::processEvents();
  ASSERT_EQ(Submissions.size(), 2u);
  ASSERT_EQ(Submissions[1].Results.size(), 2u);
  EXPECT_EQ(platform::EncodeUtf8(Submissions[1].Results[1]), "go=Go");
}

}  // namespace
}  // namespace norlo::testing
