// norlo-render --pdf: the page paginated headlessly as the window's Export as PDF does,
// checked with poppler's pdfinfo and pdftotext: sheets forced by page-break-before and
// -after, the text of each sheet, and misuse refused.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/zip/ZipWriter.h"
#include "tests/tools/RunRenderer.h"

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

// Returns standard output only; a command's error text is not captured. The exit status is checked
// here, so callers need to look only at the text.
std::string Shell(const std::string& Command) {
  int Status = 0;
  std::string Out;
  if (FILE* Pipe = ::popen(Command.c_str(), "r")) {
    char Buffer[4096];
    std::size_t Got;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, Pipe)) > 0) Out.append(Buffer, Got);
    // pclose waits for the command to end and returns its wait status, which is zero only after a
    // normal exit with code 0.
    Status = ::pclose(Pipe);
  }
  EXPECT_EQ(Status, 0) << Command;
  return Out;
}

// The break before the chapter heading ends sheet one and the break after the div ends sheet two,
// so the short text fills exactly three sheets.
TEST(RenderPdfTest, ForcedBreaksStartNewSheetsAndEachSheetHoldsItsText) {
  std::string Pattern = (fs::temp_directory_path() / "norlo-render-pdf-XXXXXX").string();
  const std::string Top = ::mkdtemp(Pattern.data());
  ZipWriter Zip;
  Zip.Add("Guide.html",
          "<html><head><title>Guide</title><link rel=stylesheet href=guide.css></head><body>"
          "<h1>Opening</h1><p>First words.</p>"
          "<h2 class=chapter>Middle</h2><p>Second words.</p>"
          "<div style=\"page-break-after: always\"><p>Closing the middle.</p></div>"
          "<p>Last words.</p></body></html>");
  // This break comes from a linked sheet and the other from an inline style, so the page count
  // also shows that guide.css was read from the archive.
  Zip.Add("guide.css", ".chapter { page-break-before: always }");
  ZipWriter::WriteFile(Top + "/docs.zip", Zip.Build());

  int Status = 0;
  const std::string Out = RunRenderer(Top, "docs.zip:Guide.html --pdf out.pdf", Status);
  ASSERT_EQ(Status, 0) << Out;
  std::smatch Match;
  const std::string Info = Shell("pdfinfo '" + Top + "/out.pdf'");
  // Match points into Info, so Info must be a named string that outlives it. ASSERT stops here
  // because stoi would throw on an empty group.
  ASSERT_TRUE(std::regex_search(Info, Match, std::regex("Pages:\\s+(\\d+)"))) << Info;
  EXPECT_EQ(std::stoi(Match[1]), 3);
  EXPECT_TRUE(std::regex_search(Info, std::regex("Title:\\s+Guide\\n"))) << Info;
  // Giving the same number as first and last page limits the text to one sheet, and the final dash
  // sends it to standard output, where Shell reads it.
  const auto Sheet = [&](int N) {
    const std::string S = std::to_string(N);
    return Shell("pdftotext -f " + S + " -l " + S + " '" + Top + "/out.pdf' -");
  };
  const std::string One = Sheet(1), Two = Sheet(2), Three = Sheet(3);
  EXPECT_NE(One.find("First words."), std::string::npos) << One;
  EXPECT_EQ(One.find("Middle"), std::string::npos) << One;
  // This text is not in the page's source; the total in it is known only once the whole page has
  // been paginated.
  EXPECT_NE(One.find("Page 1 of 3"), std::string::npos) << One;
  EXPECT_NE(Two.find("Middle"), std::string::npos) << Two;
  EXPECT_NE(Two.find("Closing the middle."), std::string::npos) << Two;
  EXPECT_EQ(Two.find("Last words."), std::string::npos) << Two;
  EXPECT_NE(Three.find("Last words."), std::string::npos) << Three;

  // A PDF goes alone.
  RunRenderer(Top, "docs.zip:Guide.html --pdf x.pdf -o x.png", Status);
  EXPECT_NE(Status, 0);
  // The name differs from out.pdf, which the first run has already written, so its absence proves
  // that the refused run wrote nothing.
  EXPECT_FALSE(fs::exists(Top + "/x.pdf"));
  std::error_code Ignored;
  fs::remove_all(Top, Ignored);
}

}  // namespace
}  // namespace norlo::testing
