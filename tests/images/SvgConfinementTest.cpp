// SVG documents are confined to their own bytes before any renderer sees them:
// references that leave the document are cut, hostile structure is refused.

#include <gtest/gtest.h>

#include <string>

#include "html/images/SvgConfinement.h"
#include "html/images/TSvgImage.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

// Hands SVG texts to ConfineSvg as bytes and checks what comes back; an empty optional means the
// document was refused. The rules fall into two groups: a reference that leaves the document is
// cut while the rest passes, whereas structure that cannot be judged reliably or exceeds a bound
// refuses the whole document. The last two tests turn to TSvgImage: how it scales oversized
// drawings to the picture limits, and what it answers when the backend does not read SVG.
std::optional<std::string> Confine(const std::string& Svg) {
  return ConfineSvg(std::span(reinterpret_cast<const std::uint8_t*>(Svg.data()), Svg.size()));
}

// A one-pixel PNG, and the same bytes written as base64 by another encoder's habits.
const std::string kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";
// The form in which the nested PNG must come out, although it goes in with another type,
// upper-case keywords and a line break. kPngBase64 must stay defined above, since globals of one
// file are initialised in order.
const std::string kPngData = "data:image/png;base64," + kPngBase64;
// An SVG that draws a file, carried as data.
const std::string kNestedSvg =
    "PHN2ZyB4bWxucz0naHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmcnPjxpbWFnZSBo"
    "cmVmPScvZXRjL3gucG5nJy8+PC9zdmc+";

// Cutting takes the attribute's name, equals sign and value but leaves the blanks around it, so
// the xlink case keeps two blanks before width. References are judged decoded: "&#47;etc/x" is
// "/etc/x" and goes, while "&#35;x" is "#x", stays on a use element and is written out decoded.
TEST(SvgConfinementTest, ReferencesLeavingTheDocumentAreCut) {
  struct Case {
    const char* Name;
    std::string In;
    // Compared byte for byte, so a text that needs no change must also keep its quotes, comments
    // and character data sections.
    std::string Out;
  };
  // In CSS a url() whose target does not begin with "#" becomes url(#), with the function's letter
  // case kept, and @import becomes @x-import, an unknown rule that CSS readers skip. A style
  // element is judged on its joined text: "url(<?x?>a.svg)" reads as url(a.svg) and is cut,
  // whereas "url(#<!-- -->x)" reads as url(#x) and stays as written.
  const Case Cases[] = {
      {"file picture", "<svg><image href='/etc/x.png'/></svg>", "<svg><image /></svg>"},
      {"xlink prefix", "<svg><image xlink:href=\"a/b.png\" width='2'/></svg>",
       "<svg><image  width='2'/></svg>"},
      {"any case, any prefix", "<svg><image X:HREF = 'c.png'/></svg>", "<svg><image /></svg>"},
      {"file address", "<svg><use href='file:///tmp/d.svg#e'/></svg>", "<svg><use /></svg>"},
      {"an encoded reference is judged decoded", "<svg><use href='&#35;x'/></svg>",
       "<svg><use href='#x'/></svg>"},
      {"an encoded file name", "<svg><use href='&#47;etc/x'/></svg>", "<svg><use /></svg>"},
      {"inside references stay", "<svg><use href=' #shape'/></svg>",
       "<svg><use href=' #shape'/></svg>"},
      // A picture element reads "#x" as the file of that name.
      {"a picture's inside reference", "<svg><image href='#x'/></svg>", "<svg><image /></svg>"},
      {"a nested picture is written anew from its bytes",
       "<svg><image href=' DATA:image/x;BASE64," + kPngBase64.substr(0, 40) + "\n" +
           kPngBase64.substr(40) + "'/></svg>",
       "<svg><image href='" + kPngData + "'/></svg>"},
      {"a nested SVG goes",
       "<svg><image href='data:image/svg+xml;base64," + kNestedSvg + "'/></svg>",
       "<svg><image /></svg>"},
      {"a nested picture that is not base64 goes",
       "<svg><image href='data:image/svg+xml,%3Csvg%3E'/></svg>", "<svg><image /></svg>"},
      {"broken base64 goes", "<svg><image href='data:image/png;base64,iVBOR&amp;w0'/></svg>",
       "<svg><image /></svg>"},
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
      // CSS inside the document reaches only the document.
      {"style element",
       "<svg><style>@import 'a.css'; rect { fill: URL( \"x.svg#g\" ) }</style></svg>",
       "<svg><style>@x-import 'a.css'; rect { fill: URL(#) }</style></svg>"},
      {"style element in character data",
       "<svg><style><![CDATA[rect { fill: url(data:image/svg+xml;base64,AAAA) }]]></style></svg>",
       "<svg><style>rect { fill: url(#) }</style></svg>"},
      // The renderer reads a style element's text whole, across what interrupts it.
      {"style text around an instruction",
       "<svg><style>rect { fill: url(<?x?>a.svg) }</style></svg>",
       "<svg><style>rect { fill: url(#) }</style></svg>"},
      {"style text around a comment", "<svg><style>a { b: url(#<!-- -->x) }</style></svg>",
       "<svg><style>a { b: url(#<!-- -->x) }</style></svg>"},
      {"encoded CSS", "<svg><style>rect { fill: &#117;rl(x.svg) }</style></svg>",
       "<svg><style>rect { fill: url(#) }</style></svg>"},
      {"presentation attribute",
       "<svg><rect fill='url(file:///x.svg#g)' mask=\"url('#m')\"/></svg>",
       "<svg><rect fill='url(#)' mask=\"url('#m')\"/></svg>"},
      {"style attribute", "<svg><rect style='fill:url(&quot;a.svg&quot;)'/></svg>",
       "<svg><rect style='fill:url(#)'/></svg>"},
      {"inside paint stays", "<svg><rect fill='url(#g) red' style='stroke: url(#s)'/></svg>",
       "<svg><rect fill='url(#g) red' style='stroke: url(#s)'/></svg>"},
      {"text is not CSS", "<svg><text>see url(x) and @import</text></svg>",
       "<svg><text>see url(x) and @import</text></svg>"},
  };
  for (const Case& C : Cases) {
    const std::optional<std::string> Out = Confine(C.In);
    // Ends the test at the first refused document, because the next line reads the value.
    ASSERT_TRUE(Out.has_value()) << C.Name;
    EXPECT_EQ(*Out, C.Out) << C.Name;
  }
}

TEST(SvgConfinementTest, HostileDocumentsAreRefused) {
  std::string Deep, JustDeepEnough;
  // Opens one level more than the bound, while the two loops below open and close exactly
  // kMaxSvgDepth levels, which must still pass.
  for (int I = 0; I < kMaxSvgDepth + 1; ++I) Deep += "<g>";
  for (int I = 0; I < kMaxSvgDepth; ++I) JustDeepEnough += "<g>";
  for (int I = 0; I < kMaxSvgDepth; ++I) JustDeepEnough += "</g>";
  std::string ManyUses = "<svg>", EnoughUses = "<svg>";
  // The <= makes kMaxSvgUses + 1 elements, one too many; the < in the next loop makes exactly the
  // number allowed.
  for (int I = 0; I <= kMaxSvgUses; ++I) ManyUses += "<use href='#a'/>";
  for (int I = 0; I < kMaxSvgUses; ++I) EnoughUses += "<use href='#a'/>";

  struct Case {
    const char* Name;
    std::string In;
    bool Refused;
  };
  // Much of what is refused could make a renderer see something other than the scanned text.
  // Entities and default attributes can supply an href that the element does not spell out, other
  // encodings can write tags in different bytes, and the CSS escape for "u" turns "rl(x.svg)" into
  // a url(). The NUL case passes its length, 5 + 1 + 6 = 12, so that the text does not end at the
  // NUL. Plain words pass, because being an SVG at all is not judged here.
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
      {"default attributes", "<!DOCTYPE svg [<!ATTLIST image href CDATA '/x.png'>]><svg/>", true},
      {"an encoding that hides markup",
       "<?xml version='1.0' encoding='UTF-16LE'?><\0s\0v\0g\0/\0>\0", true},
      {"another such encoding", "<?xml version='1.0' encoding=\"UTF-7\"?><svg/>", true},
      {"a plain encoding", "<?xml version='1.0' encoding='utf-8'?><svg/>", false},
      {"a NUL byte", std::string("<svg>\0</svg>", 12), true},
      {"an unknown entity", "<svg><rect fill='&e;'/></svg>", true},
      {"an element in a style element", "<svg><style>a { } <g/> b { }</style></svg>", true},
      {"a style element never closed", "<svg><style>url(<?>'", true},
      {"an escape in CSS", "<svg><style>rect { fill: \\75 rl(x.svg) }</style></svg>", true},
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
  // A size within the limits comes back unchanged, and a side of zero or less gives 0 x 0. For
  // 100000 x 100 the limit on a side decides, and 1 x 2000000000 keeps a width of 1 instead of
  // shrinking to 0. In the last row a limit on area acts first: 5792 x 5792 is 33,547,264 pixels,
  // with sides well below the maximum. The product of the sides asked for, 4 x 10^18, does not fit
  // in 32 bits.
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
    // 0 x 0 means there is nothing to draw, so it is not held to the rules for picture sizes.
    if (S.width > 0) {
      EXPECT_TRUE(Picture::IsAcceptableSize(S.width, S.height));
    }
  }
}

TEST(SvgConfinementTest, TheHeadlessBackendReadsNoSvg) {
  platform::headless::HeadlessPlatform Platform;
  const std::string Svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
  // The document is well formed and small, so the null comes from the backend and not from the
  // input.
  EXPECT_EQ(
      TSvgImage::Read(std::span(reinterpret_cast<const std::uint8_t*>(Svg.data()), Svg.size())),
      nullptr);
}

}  // namespace
}  // namespace norlo
