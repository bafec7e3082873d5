// SVG documents are confined to their own bytes before any renderer sees them:
// references that leave the document are cut, hostile structure is refused.

#include <gtest/gtest.h>

#include <string>

#include "html/images/SvgConfinement.h"
#include "html/images/TSvgImage.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

// An empty result means the document was refused; otherwise the result is the text a renderer may
// be given.
std::optional<std::string> Confine(const std::string& Svg) {
  return ConfineSvg(std::span(reinterpret_cast<const std::uint8_t*>(Svg.data()), Svg.size()));
}

// Cutting replaces only the value, with an empty data address. The attribute, its quotes and the
// text around it stay as written, so the document remains well formed.
TEST(SvgConfinementTest, ReferencesLeavingTheDocumentAreCut) {
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
  };
  // A reference stays if, after leading blanks, it begins with '#' or with "data:" in any case;
  // other values are replaced. The check looks at the raw text, so an encoded '#' doesn't count. A
  // '>' inside quotes doesn't end the tag, and comments and character data pass through unchanged.
  const Case Cases[] = {
      {"file picture", "<svg><image href='/etc/x.png'/></svg>",
       "<svg><image href='data:,'/></svg>"},
      {"xlink prefix", "<svg><image xlink:href=\"a/b.png\" width='2'/></svg>",
       "<svg><image xlink:href=\"data:,\" width='2'/></svg>"},
      {"any case, any prefix", "<svg><image X:HREF = 'c.png'/></svg>",
       "<svg><image X:HREF = 'data:,'/></svg>"},
      {"file address", "<svg><use href='file:///tmp/d.svg#e'/></svg>",
       "<svg><use href='data:,'/></svg>"},
      {"an encoded '#' is not trusted", "<svg><image href='&#35;x'/></svg>",
       "<svg><image href='data:,'/></svg>"},
      {"inside references stay", "<svg><use href=' #shape'/></svg>",
       "<svg><use href=' #shape'/></svg>"},
      {"embedded data stays", "<svg><image href='DATA:image/png;base64,AAAA'/></svg>",
       "<svg><image href='DATA:image/png;base64,AAAA'/></svg>"},
      {"a '>' inside a value", "<svg><text title='a>b'>t</text></svg>",
       "<svg><text title='a>b'>t</text></svg>"},
      {"style sheet instruction goes", "<?xml version='1.0'?><?xml-stylesheet href='s.css'?><svg/>",
       "<?xml version='1.0'?><svg/>"},
      {"comments and character data are text",
       "<svg><!-- <image href='x.png'/> --><![CDATA[<image href='y.png'/>]]></svg>",
       "<svg><!-- <image href='x.png'/> --><![CDATA[<image href='y.png'/>]]></svg>"},
      {"a document type without entities stays",
       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\"><svg/>",
       "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\"><svg/>"},
  };
  for (const Case& C : Cases) {
    const std::optional<std::string> Out = Confine(C.In);
    // A refusal has no text to compare, so the test stops here instead of reading an empty
    // optional.
    ASSERT_TRUE(Out.has_value()) << C.Name;
    EXPECT_EQ(*Out, C.Out) << C.Name;
  }
}

// The limits are tested from both sides, with one document exactly at the bound and one a single
// element beyond it.
TEST(SvgConfinementTest, HostileDocumentsAreRefused) {
  std::string Deep, JustDeepEnough;
  for (int I = 0; I < kMaxSvgDepth + 1; ++I) Deep += "<g>";
  for (int I = 0; I < kMaxSvgDepth; ++I) JustDeepEnough += "<g>";
  for (int I = 0; I < kMaxSvgDepth; ++I) JustDeepEnough += "</g>";
  std::string ManyUses = "<svg>", EnoughUses = "<svg>";
  // Counts up to and including the bound, giving one use too many; the next loop stops at the
  // bound itself.
  for (int I = 0; I <= kMaxSvgUses; ++I) ManyUses += "<use href='#a'/>";
  for (int I = 0; I < kMaxSvgUses; ++I) EnoughUses += "<use href='#a'/>";

  struct Case {
    const char* Name;
    std::string In;
    bool Refused;
  };
  // Refusal is about structure that can't be followed reliably, not about being a drawing: plain
  // text has no tags to go wrong and passes.
  const Case Cases[] = {
      {"entity declarations", "<!DOCTYPE svg [<!ENTITY e 'x.png'>]><svg><image href='&e;'/></svg>",
       true},
      {"too deep", Deep, true},
      {"deep but within the bound", JustDeepEnough, false},
      {"too many uses", ManyUses + "</svg>", true},
      {"uses within the bound", EnoughUses + "</svg>", false},
      {"a tag cut off", "<svg><rect width='4", true},
      {"a value without quotes", "<svg><rect width=4/></svg>", true},
      {"an attribute without value", "<svg><rect hidden/></svg>", true},
      {"a comment never closed", "<svg><!-- ", true},
      {"plain text", "just words", false},
  };
  for (const Case& C : Cases) EXPECT_EQ(!Confine(C.In).has_value(), C.Refused) << C.Name;
}

TEST(SvgConfinementTest, OversizedDrawingsAreDrawnAtTheLargestAllowedSizeOfTheirProportions) {
  using platform::Picture;
  struct Case {
    int W, H;
    platform::Size Expected;
  };
  // Sizes within the limits are unchanged and sizes that aren't positive give 0 x 0. At 1000 to 1
  // the long side is held at the largest dimension and the short side shrinks to 16. A side that
  // would shrink below one pixel stays at 1. The huge square ends at 5792, below the largest
  // dimension, because the total of about 33.5 million pixels is limited as well.
  const Case Cases[] = {
      {300, 150, {300, 150}},
      {0, 10, {0, 0}},
      {-5, 10, {0, 0}},
      {100000, 100, {Picture::kMaxDimension, 16}},
      {1, 2000000000, {1, Picture::kMaxDimension}},
      {2000000000, 2000000000, {5792, 5792}},
  };
  for (const Case& C : Cases) {
    const platform::Size S = TSvgImage::FitToPictureLimits(C.W, C.H);
    EXPECT_EQ(S, C.Expected) << C.W << " x " << C.H;
    // A width of 0 means there is nothing to draw, so the picture limits don't apply to it.
    if (S.width > 0) {
      EXPECT_TRUE(Picture::IsAcceptableSize(S.width, S.height));
    }
  }
}

// The document is well formed, so the null result comes from the backend, which offers no SVG
// drawing. Callers have to expect null.
TEST(SvgConfinementTest, TheHeadlessBackendReadsNoSvg) {
  platform::headless::HeadlessPlatform Platform;
  const std::string Svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
  EXPECT_EQ(
      TSvgImage::Read(std::span(reinterpret_cast<const std::uint8_t*>(Svg.data()), Svg.size())),
      nullptr);
}

}  // namespace
}  // namespace norlo
