/*
 * Resolves the font families a page may name through the Qt backend and compares the faces chosen
 * with the Liberation fonts, which therefore have to be installed. One test goes through a
 * property set and its font, the other through the family chooser alone.
 */
#include <gtest/gtest.h>
#include <QApplication>

#include "html/styles/FontChoice.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"
#include "platform/qt/QtPlatform.h"

namespace norlo {
namespace {

using P = PropIndices;

// Qt allows one QApplication at a time and keeps references to argc and argv, so all of them are
// statics that outlive every test.
QApplication& Application() {
  static int Argc = 1;
  static char Name[] = "norlo_styles_qt_tests";
  static char* Argv[] = {Name, nullptr};
  static QApplication App(Argc, Argv);
  return App;
}

// The application must exist before the backend is made.
struct WithApplication {
  WithApplication() { Application(); }
};

// Bases are constructed before members, which puts the application ahead of Backend.
class QtFontsTest : public ::testing::Test, private WithApplication {
 protected:
  platform::qt::QtPlatform Backend;
};

TEST_F(QtFontsTest, PageDefaultFacesResolveToInstalledOnes) {
  const std::pair<std::u16string, std::u16string> Cases[] = {
      {u"Times New Roman", u"Liberation Serif"}, {u"Arial", u"Liberation Sans"},
      {u"Courier New", u"Liberation Mono"},      {u"NoSuchFace, sans-serif", u"Liberation Sans"},
      {u"monospace", u"Liberation Mono"},
  };
  for (const auto& [Family, Face] : Cases) {
    TProperties Props;
    Props.DefFontname = u"Times New Roman";
    Props[P::FontFamily] = PropValue(Family);
    Props[P::FontSize] = PropValue(12.0);
    const auto Font = Props.GetFont();
    EXPECT_EQ(Font->Handle()->Metrics().family, Face) << std::string(Family.begin(), Family.end());
    // A real face has a positive em size a little below the cell height.
    EXPECT_GT(Props.EmSize, 10);
    EXPECT_LE(Props.EmSize, Font->tmHeight);
    EXPECT_EQ(Props.ExSize, Props.EmSize / 2);
  }
}

TEST_F(QtFontsTest, UnknownFamiliesFallBackToTheDefaultFamily) {
  std::u16string Name = u"Times New Roman";
  // Name goes in as the fallback and is overwritten only when a listed family is found.
  ChooseInstalledFont(u"'No Such Face'", Name);
  EXPECT_EQ(Name, u"Times New Roman");
  ChooseInstalledFont(u"'No Such Face', Arial", Name);
  EXPECT_EQ(Name, u"Arial");
}

}  // namespace
}  // namespace norlo
