#include "html/images/SvgConfinement.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "html/images/Base64.h"

namespace norlo {

namespace {

constexpr std::size_t npos = std::string_view::npos;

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

std::size_t FindIgnoringCase(std::string_view Text, std::string_view What, std::size_t From = 0) {
  if (What.size() > Text.size()) return npos;
  for (std::size_t I = From; I + What.size() <= Text.size(); ++I)
    if (EqualsIgnoringCase(Text.substr(I, What.size()), What)) return I;
  return npos;
}

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::string_view LocalName(std::string_view Name) {
  const std::size_t Colon = Name.rfind(':');
  return Colon == npos ? Name : Name.substr(Colon + 1);
}

void AppendUtf8(std::string& Out, std::uint32_t C) {
  if (C < 0x80) {
    Out.push_back(char(C));
  } else if (C < 0x800) {
    Out.push_back(char(0xC0 | (C >> 6)));
    Out.push_back(char(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    Out.push_back(char(0xE0 | (C >> 12)));
    Out.push_back(char(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(char(0x80 | (C & 0x3F)));
  } else {
    Out.push_back(char(0xF0 | (C >> 18)));
    Out.push_back(char(0x80 | ((C >> 12) & 0x3F)));
    Out.push_back(char(0x80 | ((C >> 6) & 0x3F)));
    Out.push_back(char(0x80 | (C & 0x3F)));
  }
}

// What an XML reader makes of an attribute value or of character data: character
// references and the five predefined entities replaced. Nullopt for any other entity
// (documents that declare entities are refused, so the reader would fail on it) and
// for a reference that is broken or names no character.
std::optional<std::string> DecodeXmlReferences(std::string_view Raw) {
  if (Raw.find('&') == npos) return std::string(Raw);
  std::string Out;
  for (std::size_t I = 0; I < Raw.size(); ++I) {
    if (Raw[I] != '&') {
      Out.push_back(Raw[I]);
      continue;
    }
    const std::size_t Semi = Raw.find(';', I);
    if (Semi == npos) return std::nullopt;
    const std::string_view Name = Raw.substr(I + 1, Semi - I - 1);
    I = Semi;
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    const auto* Known = std::find_if(std::begin(kPredefined), std::end(kPredefined),
                                     [Name](const auto& P) { return P.first == Name; });
    if (Known != std::end(kPredefined)) {
      Out.push_back(Known->second);
      continue;
    }
    if (Name.size() < 2 || Name[0] != '#') return std::nullopt;
    const bool Hex = Name[1] == 'x';
    const std::string_view Digits = Name.substr(Hex ? 2 : 1);
    if (Digits.empty() || Digits.size() > 8) return std::nullopt;
    std::uint32_t Code = 0;
    for (const char C : Digits) {
      const int D = C >= '0' && C <= '9'                        ? C - '0'
                    : Hex && Lower(C) >= 'a' && Lower(C) <= 'f' ? Lower(C) - 'a' + 10
                                                                : -1;
      if (D < 0) return std::nullopt;
      Code = Code * (Hex ? 16 : 10) + std::uint32_t(D);
    }
    if (Code == 0 || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return std::nullopt;
    AppendUtf8(Out, Code);
  }
  return Out;
}

// Text written back so that an XML reader gives it again.
std::string EscapeXml(std::string_view Text, char Quote) {
  std::string Out;
  for (const char C : Text) {
    if (C == '&')
      Out += "&amp;";
    else if (C == '<')
      Out += "&lt;";
    else if (C == '>')
      Out += "&gt;";
    else if (C == Quote)
      Out += Quote == '"' ? "&quot;" : "&apos;";
    else
      Out.push_back(C);
  }
  return Out;
}

// The media type of a picture nested in an SVG, for the kinds the renderer may read:
// PNG, JPEG, GIF and BMP, and only when no reader could take the first bytes for
// markup (a reader that guesses a picture's kind from its content would otherwise
// hand an SVG, unconfined, to an SVG reader). Nullptr for anything else.
const char* NestedPictureType(std::string_view Bytes) {
  const char* Type = Bytes.starts_with("\x89PNG\r\n\x1A\n")                       ? "image/png"
                     : Bytes.starts_with("\xFF\xD8\xFF")                          ? "image/jpeg"
                     : Bytes.starts_with("GIF87a") || Bytes.starts_with("GIF89a") ? "image/gif"
                     : Bytes.starts_with("BM")                                    ? "image/bmp"
                                                                                  : nullptr;
  const std::string_view Head = Bytes.substr(0, 1024);
  for (const std::string_view Markup : {"<svg", "<?xml", "<!--", "<!doctype"})
    if (FindIgnoringCase(Head, Markup) != npos) return nullptr;
  return Type;
}

bool IsPictureElement(std::string_view Element) {
  const std::string_view Local = LocalName(Element);
  return EqualsIgnoringCase(Local, "image") || EqualsIgnoringCase(Local, "feImage");
}

// The value an href of Element may keep, as it is to be written; nullopt when the
// attribute must go. A reference into the document ("#id") stays, except on a picture
// element, which reads it as a file name; a picture carried as base64 data stays when
// it is one of the nested kinds, written anew from the bytes checked so that the
// renderer decodes exactly those; everything else goes.
std::optional<std::string> ConfinedReference(std::string_view Element, std::string_view Raw) {
  const std::optional<std::string> Decoded = DecodeXmlReferences(Raw);
  if (!Decoded) return std::nullopt;
  const std::string_view Value = Trimmed(*Decoded);
  if (Value.starts_with('#')) {
    if (IsPictureElement(Element) || Value.find_first_of("<&\"'") != npos) return std::nullopt;
    return std::string(Raw.find('&') == npos ? Raw : Value);
  }
  if (Value.size() < 5 || !EqualsIgnoringCase(Value.substr(0, 5), "data:")) return std::nullopt;
  const std::size_t Comma = Value.find(',');
  if (Comma == npos) return std::nullopt;
  const std::string_view Header = Value.substr(5, Comma - 5);
  if (Header.size() < 7 || !EqualsIgnoringCase(Header.substr(Header.size() - 7), ";base64"))
    return std::nullopt;
  const std::optional<std::string> Bytes = DecodeBase64(Value.substr(Comma + 1));
  if (!Bytes) return std::nullopt;
  const char* Type = NestedPictureType(*Bytes);
  if (!Type) return std::nullopt;
  return std::string("data:") + Type + ";base64," + EncodeBase64(*Bytes);
}

// CSS inside an SVG (a style element, a style or presentation attribute) with every
// url() that leaves the document pointed at "#" instead, and @import rules made into
// an unknown at-rule, which readers skip. Nullopt when it holds a backslash: a CSS
// escape could spell either in a way this does not see.
std::optional<std::string> ConfineCss(std::string_view Css) {
  if (Css.find('\\') != npos) return std::nullopt;
  std::string Out;
  std::size_t Pos = 0;
  // Each is sought again only once passed, so the text is read once.
  std::size_t Url = FindIgnoringCase(Css, "url(");
  std::size_t Import = FindIgnoringCase(Css, "@import");
  for (;;) {
    if (Url < Pos) Url = FindIgnoringCase(Css, "url(", Pos);
    if (Import < Pos) Import = FindIgnoringCase(Css, "@import", Pos);
    const std::size_t Next = std::min(Url, Import);
    if (Next == npos) break;
    Out.append(Css.substr(Pos, Next - Pos));
    if (Next == Import) {
      Out.append("@x-import");
      Pos = Next + 7;
      continue;
    }
    Out.append(Css.substr(Next, 4));
    std::size_t End = Next + 4;
    char Quote = 0;
    for (; End < Css.size() && (Quote || Css[End] != ')'); ++End) {
      if (Quote) {
        if (Css[End] == Quote) Quote = 0;
      } else if (Css[End] == '"' || Css[End] == '\'') {
        Quote = Css[End];
      }
    }
    std::string_view Target = Trimmed(Css.substr(Next + 4, End - Next - 4));
    if (!Target.empty() && (Target.front() == '"' || Target.front() == '\'')) {
      const bool Closed = Target.size() >= 2 && Target.back() == Target.front();
      Target = Trimmed(Target.substr(1, Target.size() - (Closed ? 2 : 1)));
    }
    const bool Inside = Target.starts_with('#') && Target.find_first_of("\"'()") == npos;
    Out.append(Inside ? Css.substr(Next + 4, End - Next - 4) : std::string_view("#"));
    Pos = End;  // the ")" is copied with what follows
  }
  Out.append(Css.substr(Pos));
  return Out;
}

// An encoding that keeps ASCII as ASCII, so that what this reads as markup is the
// markup the renderer reads.
bool IsAsciiCompatible(std::string_view Encoding) {
  for (const std::string_view Name :
       {"utf-8", "utf8", "us-ascii", "ascii", "iso-8859-1", "latin1", "windows-1252"})
    if (EqualsIgnoringCase(Encoding, Name)) return true;
  return false;
}

class Confiner {
 public:
  // The reserve only saves reallocations; the output can outgrow the input when a short href is
  // replaced.
  explicit Confiner(std::string_view In) : FIn(In) { FOut.reserve(In.size()); }

  std::optional<std::string> Run() {
    if (FIn.find("<!ENTITY") != npos || FIn.find('\0') != npos) return std::nullopt;
    while (FPos < FIn.size()) {
      const std::size_t Lt = FIn.find('<', FPos);
      if (Lt == npos) {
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

  // Past Open, the end of what it opens; npos when it never closes.
  std::size_t EndOf(std::string_view Open, std::string_view Close) const {
    const std::size_t End = FIn.find(Close, FPos + Open.size());
    return End == npos ? npos : End + Close.size();
  }

  // A style element's content as the renderer reads it: its character data and
  // CDATA sections joined (comments and instructions are no part of it), confined
  // as one piece of CSS. It stays as written unless confining changed it; then it is
  // written as the confined text. An element inside it is refused.
  bool StyleContent() {
    const std::size_t Start = FPos;
    std::string Css;
    for (;;) {
      const std::size_t Lt = FIn.find('<', FPos);
      if (Lt == npos) return false;
      const std::optional<std::string> Text = DecodeXmlReferences(FIn.substr(FPos, Lt - FPos));
      if (!Text) return false;
      Css += *Text;
      FPos = Lt;
      if (At("</")) break;
      std::size_t End = npos;
      if (At("<![CDATA[")) {
        End = EndOf("<![CDATA[", "]]>");
        if (End != npos) Css.append(FIn.substr(FPos + 9, End - 3 - FPos - 9));
      } else if (At("<!--")) {
        End = EndOf("<!--", "-->");
      } else if (At("<?")) {
        End = EndOf("<?", "?>");
      }
      if (End == npos) return false;
      FPos = End;
    }
    const std::optional<std::string> Confined = ConfineCss(Css);
    if (!Confined) return false;
    FOut.append(*Confined == Css ? FIn.substr(Start, FPos - Start) : EscapeXml(*Confined, 0));
    return true;
  }

  // Copies up to and including Terminator; false when it never comes.
  bool CopyThrough(std::string_view Terminator) {
    const std::size_t End = FIn.find(Terminator, FPos);
    if (End == npos) return false;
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

  // A document type stays when it has no internal subset: declarations there could
  // define entities or give elements attributes (an href) by default.
  bool Declaration() {
    const std::size_t Start = FPos;
    char Quote = 0;
    for (std::size_t I = FPos + 2; I < FIn.size(); ++I) {
      const char C = FIn[I];
      if (Quote) {
        if (C == Quote) Quote = 0;
      } else if (C == '"' || C == '\'') {
        Quote = C;
      } else if (C == '[') {
        return false;
      } else if (C == '>') {
        FOut.append(FIn.substr(Start, I + 1 - Start));
        FPos = I + 1;
        return true;
      }
    }
    return false;
  }

  // The XML declaration stays when its encoding keeps ASCII as ASCII; other
  // instructions (style sheets) go.
  bool ProcessingInstruction() {
    const std::size_t End = FIn.find("?>", FPos);
    if (End == npos) return false;
    const std::string_view Pi = FIn.substr(FPos, End + 2 - FPos);
    FPos = End + 2;
    if (Pi.size() <= 6 || Pi.substr(2, 3) != "xml" || !IsBlank(Pi[5])) return true;
    if (const std::size_t Encoding = Pi.find("encoding"); Encoding != npos) {
      const std::size_t Open = Pi.find_first_of("\"'", Encoding);
      const std::size_t Close = Open == npos ? npos : Pi.find(Pi[Open], Open + 1);
      if (Close == npos || !IsAsciiCompatible(Pi.substr(Open + 1, Close - Open - 1))) return false;
    }
    FOut.append(Pi);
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
        if (++FDepth > kMaxSvgDepth) return false;
        if (EqualsIgnoringCase(LocalName(Element), "style") && !StyleContent()) return false;
        break;
      }
      if (!Attribute(Element)) return false;
    }
    return LocalName(Element) != "use" || ++FUses <= kMaxSvgUses;
  }

  bool Attribute(std::string_view Element) {
    const std::string_view AttrName = Name();
    if (AttrName.empty()) return false;
    const std::size_t Blanks = FPos;
    while (FPos < FIn.size() && IsBlank(FIn[FPos])) ++FPos;
    if (FPos >= FIn.size() || FIn[FPos] != '=') return false;
    ++FPos;
    while (FPos < FIn.size() && IsBlank(FIn[FPos])) ++FPos;
    if (FPos >= FIn.size() || (FIn[FPos] != '"' && FIn[FPos] != '\'')) return false;
    const char Quote = FIn[FPos];
    const std::size_t End = FIn.find(Quote, FPos + 1);
    if (End == npos) return false;
    const std::string_view Raw = FIn.substr(FPos + 1, End - FPos - 1);
    const std::string_view Written = FIn.substr(Blanks, FPos + 1 - Blanks);  // "=" with its blanks
    FPos = End + 1;
    std::string Value(Raw);
    if (EqualsIgnoringCase(LocalName(AttrName), "href")) {
      const std::optional<std::string> Kept = ConfinedReference(Element, Raw);
      if (!Kept) return true;  // the attribute goes: the element then names nothing
      Value = *Kept;
    } else if (FindIgnoringCase(Raw, "url(") != npos || Raw.find('&') != npos ||
               EqualsIgnoringCase(LocalName(AttrName), "style")) {
      const std::optional<std::string> Decoded = DecodeXmlReferences(Raw);
      if (!Decoded) return false;
      const bool Css = EqualsIgnoringCase(LocalName(AttrName), "style") ||
                       FindIgnoringCase(*Decoded, "url(") != npos;
      const std::optional<std::string> Confined = Css ? ConfineCss(*Decoded) : Decoded;
      if (!Confined) return false;
      if (*Confined != *Decoded) Value = EscapeXml(*Confined, Quote);
    }
    FOut.append(AttrName);
    FOut.append(Written);
    FOut.append(Value);
    FOut.push_back(Quote);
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
