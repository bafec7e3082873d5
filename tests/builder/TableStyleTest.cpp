// What style sheets say of tables: border-spacing, cell widths in percent,
// auto side margins. Pages are laid out 400 wide on the headless backend.

#include <gtest/gtest.h>

#include <string>

#include "tests/builder/LaidOutPage.h"

namespace norlo::test {
namespace {

class TableStyleTest : public LaidOutPageTest {
 protected:
  // "left=L grid width=W spacing=S" of the page's first table.
  std::string TableOf(const std::string& Sheet, const std::string& Table) {
    const std::string Dump =
        Build("<!DOCTYPE html><style>" + Sheet + "</style><body style='margin: 0'>" + Table);
    const size_t Block = Dump.find("TTableBlock ");
    const size_t Grid = Dump.find("grid ", Block);
    if (Block == std::string::npos || Grid == std::string::npos) return Dump;
    const size_t Left = Dump.find(" left=", Block);
    const std::string left = Dump.substr(Left + 1, Dump.find(' ', Left + 1) - Left - 1);
    const size_t Width = Dump.find(" width=", Grid);
    const size_t Widths = Dump.find(" widths=", Grid);
    return left + " grid" + Dump.substr(Width, Widths - Width);
  }
};

TEST_F(TableStyleTest, SheetsSpaceWidenAndCentreTables) {
  const std::string Two = "<table id=t><tr><td>ab</td><td>c</td></tr></table>";
  const std::string Spaced = "<table id=t cellspacing=4><tr><td>ab</td><td>c</td></tr></table>";
  struct Case {
    std::string Sheet, Table, Expected;
  };
  const Case Cases[] = {
      {"", Two, "left=0 grid width=34 spacing=2"},
      {"table { border-spacing: 10px }", Two, "left=0 grid width=58 spacing=10"},
      {"table { border-spacing: 0 }", Two, "left=0 grid width=28 spacing=0"},
      {"table { border-spacing: 6px 2px }", Two, "left=0 grid width=46 spacing=6"},
      // The table's own rule wins over its attribute, an inherited one does not.
      {"table { border-spacing: 10px }", Spaced, "left=0 grid width=58 spacing=10"},
      {"body { border-spacing: 10px }", Spaced, "left=0 grid width=40 spacing=4"},
      {"body { border-spacing: 10px }", Two, "left=0 grid width=58 spacing=10"},
      {"table { border-collapse: collapse; border-spacing: 10px }", Two,
       "left=0 grid width=25 spacing=-1"},
      // A cell's percentage makes the table as wide as the cell's share asks.
      {"td.w { width: 50% }", "<table><tr><td class=w>ab</td><td>c</td></tr></table>",
       "left=0 grid width=42 spacing=2"},
      {"table { width: 100px } td.w { width: 100% }",
       "<table><tr><td class=w>ab</td><td>c</td></tr></table>", "left=0 grid width=100 spacing=2"},
      // Auto side margins share the room.
      {"table { margin: 0 auto }", Two, "left=183 grid width=34 spacing=2"},
      {"table { margin-left: auto }", Two, "left=366 grid width=34 spacing=2"},
      {"table { margin: 0 auto 0 20px }", Two, "left=20 grid width=34 spacing=2"},
      {"table { margin: 0 auto }", "<table><caption>cap</caption><tr><td>ab</td></tr></table>",
       "left=189 grid width=22 spacing=2"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(TableOf(C.Sheet, C.Table), C.Expected) << C.Sheet << " " << C.Table;
}

}  // namespace
}  // namespace norlo::test
