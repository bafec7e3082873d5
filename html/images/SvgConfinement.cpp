/*
 * Copies an SVG text from input to output in one forward pass, changing or dropping some parts on
 * the way. Run copies plain text up to each '<' and lets Markup choose a handler by the characters
 * that follow. Handlers share the read position, and each one that succeeds leaves it just past
 * what it consumed. A false from any of them abandons the document, so partly built output is
 * never returned. The depth and use counters run across the whole document.
 */
#include "html/images/SvgConfinement.h"

#include <string_view>

namespace norlo {

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

char Lower(char C) {
  return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C;
}

bool EqualsIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t I = 0; I < A.size(); ++I)
    if (Lower(A[I]) != Lower(B[I])) return false;
  return true;
}

// Drops a namespace prefix: "xlink:href" gives "href", and a name without a colon comes back
// whole.
std::string_view LocalName(std::string_view Name) {
  const std::size_t Colon = Name.rfind(':');
  return Colon == std::string_view::npos ? Name : Name.substr(Colon + 1);
}

// A reference the renderer resolves without leaving the document.
bool StaysInside(std::string_view Value) {
  while (!Value.empty() && IsBlank(Value.front())) Value.remove_prefix(1);
  // An empty value fails both this test and the next, so it counts as leaving the document.
  if (!Value.empty() && Value.front() == '#') return true;
  return Value.size() >= 5 && EqualsIgnoringCase(Value.substr(0, 5), "data:");
}

class Confiner {
 public:
  // The reserve only saves reallocations; the output can outgrow the input when a short href is
  // replaced.
  explicit Confiner(std::string_view In) : FIn(In) { FOut.reserve(In.size()); }

  std::optional<std::string> Run() {
    // This looks at the raw text before any parsing, so the word refuses the document even inside
    // a comment.
    if (FIn.find("<!ENTITY") != std::string_view::npos) return std::nullopt;
    while (FPos < FIn.size()) {
      const std::size_t Lt = FIn.find('<', FPos);
      if (Lt == std::string_view::npos) {
        FOut.append(FIn.substr(FPos));
        break;
      }
      FOut.append(FIn.substr(FPos, Lt - FPos));
      FPos = Lt;
      if (!Markup()) return std::nullopt;
    }
    return std::move(FOut);
  }

 private:
  bool At(std::string_view Prefix) const { return FIn.substr(FPos).starts_with(Prefix); }

  // Copies up to and including Terminator; false when it never comes.
  bool CopyThrough(std::string_view Terminator) {
    const std::size_t End = FIn.find(Terminator, FPos);
    if (End == std::string_view::npos) return false;
    const std::size_t Next = End + Terminator.size();
    FOut.append(FIn.substr(FPos, Next - FPos));
    FPos = Next;
    return true;
  }

  bool Markup() {
    // Comments and CDATA must be tried before the general "<!", which would match them too. Their
    // content is copied unparsed, so a '<' inside starts no tag.
    if (At("<!--")) return CopyThrough("-->");
    if (At("<![CDATA[")) return CopyThrough("]]>");
    if (At("<!")) return Declaration();
    if (At("<?")) return ProcessingInstruction();
    if (At("</")) {
      // Closing tags are not matched by name. Stopping at zero keeps stray ones from buying extra
      // nesting later.
      if (FDepth > 0) --FDepth;
      return CopyThrough(">");
    }
    return StartTag();
  }

  // A document type, with its internal subset in brackets (entities were
  // refused already).
  bool Declaration() {
    const std::size_t Start = FPos;
    char Quote = 0;
    int Brackets = 0;
    // A '>' ends the declaration only outside quotes and brackets: in <!DOCTYPE svg [<!ELEMENT a
    // ANY>]> the first one is passed over and the last one ends it.
    for (std::size_t I = FPos + 2; I < FIn.size(); ++I) {
      const char C = FIn[I];
      if (Quote) {
        if (C == Quote) Quote = 0;
      } else if (C == '"' || C == '\'') {
        Quote = C;
      } else if (C == '[') {
        ++Brackets;
      } else if (C == ']') {
        --Brackets;
      } else if (C == '>' && Brackets <= 0) {
        FOut.append(FIn.substr(Start, I + 1 - Start));
        FPos = I + 1;
        return true;
      }
    }
    return false;
  }

  // The XML declaration stays; other instructions (style sheets) go.
  bool ProcessingInstruction() {
    const std::size_t End = FIn.find("?>", FPos);
    if (End == std::string_view::npos) return false;
    const std::string_view Pi = FIn.substr(FPos, End + 2 - FPos);
    // The blank at index 5 tells "<?xml " from "<?xml-stylesheet", which has '-' there. The size
    // test must come first to keep that index in range.
    if (Pi.size() > 6 && Pi.substr(2, 3) == "xml" && IsBlank(Pi[5])) FOut.append(Pi);
    FPos = End + 2;
    return true;
  }

  // May return an empty name, for instance at a stray '='; both callers refuse the document then.
  std::string_view Name() {
    const std::size_t Start = FPos;
    while (FPos < FIn.size() && !IsBlank(FIn[FPos]) && FIn[FPos] != '=' && FIn[FPos] != '>' &&
           FIn[FPos] != '/')
      ++FPos;
    return FIn.substr(Start, FPos - Start);
  }

  void CopyBlanks() {
    while (FPos < FIn.size() && IsBlank(FIn[FPos])) FOut.push_back(FIn[FPos++]);
  }

  bool StartTag() {
    FOut.push_back('<');
    ++FPos;
    const std::string_view Element = Name();
    FOut.append(Element);
    if (Element.empty()) return false;
    for (;;) {
      CopyBlanks();
      if (FPos >= FIn.size()) return false;
      if (At("/>")) {
        FOut.append("/>");
        FPos += 2;
        break;
      }
      if (FIn[FPos] == '>') {
        FOut.push_back('>');
        ++FPos;
        // Only tags that stay open count, as "/>" leaves the loop earlier. Depth 256 passes and
        // 257 refuses.
        if (++FDepth > kMaxSvgDepth) return false;
        break;
      }
      if (!Attribute()) return false;
    }
    // Counted by local name, so a prefixed "svg:use" counts too. The 33rd use refuses the
    // document.
    return LocalName(Element) != "use" || ++FUses <= kMaxSvgUses;
  }

  // Accepts just name, '=' and a quoted value; a bare or unquoted attribute refuses the document.
  // For example, href="a.png" comes out as href="data:,", while href="#a" is copied as it stands.
  // The replacement contains no quote character, so it fits either kind of quote.
  bool Attribute() {
    const std::string_view AttrName = Name();
    if (AttrName.empty()) return false;
    FOut.append(AttrName);
    CopyBlanks();
    if (FPos >= FIn.size() || FIn[FPos] != '=') return false;
    FOut.push_back('=');
    ++FPos;
    CopyBlanks();
    if (FPos >= FIn.size() || (FIn[FPos] != '"' && FIn[FPos] != '\'')) return false;
    const char Quote = FIn[FPos];
    const std::size_t End = FIn.find(Quote, FPos + 1);
    if (End == std::string_view::npos) return false;
    const std::string_view Value = FIn.substr(FPos + 1, End - FPos - 1);
    FOut.push_back(Quote);
    if (EqualsIgnoringCase(LocalName(AttrName), "href") && !StaysInside(Value))
      FOut.append("data:,");
    else
      FOut.append(Value);
    FOut.push_back(Quote);
    FPos = End + 1;
    return true;
  }

  std::string_view FIn;
  std::string FOut;
  std::size_t FPos = 0;
  int FDepth = 0;
  int FUses = 0;
};

}  // namespace

std::optional<std::string> ConfineSvg(std::span<const std::uint8_t> Bytes) {
  return Confiner(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()))
      .Run();
}

}  // namespace norlo
