// Preformatted text inside pages and plain text documents.

#include <gtest/gtest.h>

#include "tests/builder/BuildPage.h"

namespace norlo::test {
namespace {

struct PreCase {
  const char* Html;
  const char* Tree;
};

class BuilderPreTest : public ::testing::TestWithParam<PreCase> {};

TEST_P(BuilderPreTest, KeepsSpacingOneSectionPerLine) {
  EXPECT_EQ(BuildPage(GetParam().Html).Dump(), GetParam().Tree) << GetParam().Html;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderPreTest,
    ::testing::Values(PreCase{"<pre>a  b\n  c</pre>after", R"(pre[pre"a  b" pre"  c"] "after")"},
                      // The line end right after the start tag and the one right before the end tag
                      // are not content (HTML 4.01 B.3.1); other empty lines stay.
                      PreCase{"<pre>\nx</pre>", R"(pre[pre"x"])"},
                      PreCase{"<pre>\r\nx\r\n</pre>", R"(pre[pre"x"])"},
                      PreCase{"<pre>\n\nx\n\n</pre>", R"(pre[pre"" pre"x" pre""])"},
                      PreCase{"<pre>\n</pre>", R"(pre[pre""])"},
                      PreCase{"<pre>x\n<b>y</b>\n</pre>", R"(pre[pre"x" pre"y"])"},
                      // A line end right after a br inside pre is skipped as well.
                      PreCase{"<pre>a<br>\nb</pre>", R"(pre[pre"a" pre"b"])"},
                      PreCase{"<pre>a<code> b </code>c</pre>", R"(pre[pre"a b c"])"},
                      PreCase{"<pre>a < b</pre>", R"(pre[pre"a < b"])"},
                      PreCase{"<pre>x</font>y</pre>", R"(pre[pre"xy"])"},
                      PreCase{"<pre>a <a href=u>link</a> b</pre>", R"(pre[pre"a [link] b"])"},
                      PreCase{"<pre>a<p>\nb</pre>", R"(pre[pre"a" p[pre"b"]])"},
                      PreCase{"<pre>a<table>b", R"(pre[pre"a"] "b" table[])"},
                      PreCase{"<pre>a<script>x<y</script>b</pre>", R"(pre[pre"ab"])"},
                      PreCase{"<pre>unterminated", R"(pre[pre"unterminated"])"},
                      PreCase{"<pre>a<b>b", R"(pre[pre"ab"])"},
                      PreCase{"<pre wrap>a   b\nc</pre>", R"("a b c")"}));

TEST(BuilderPlainText, OneSectionPerLineAndLongLinesInPieces) {
  const BuiltPage Page = BuildPage("line one\n\n<b>not a tag</b> &amp;\n", nullptr, true);
  EXPECT_EQ(Page.Dump(), R"(pre[pre"line one" pre"" pre"<b>not a tag</b> &amp;" pre""])");

  const std::string Long(1000, 'x');
  EXPECT_EQ(BuildPage(Long, nullptr, true).Dump(), "pre[pre\"" + Long + "\"]");
}

}  // namespace
}  // namespace norlo::test
