/*
 * Walks the text once from left to right, keeping a stack of open elements, and records for each
 * start tag its place among its siblings. Start tags first close what they implicitly end, then
 * count themselves under the element left on top of the stack. How many siblings follow can't be
 * known during the walk, so the counters outlive the elements they belong to, and a second loop
 * over the entries works it out at the end.
 */
#include "html/reader/PageStructureScan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace norlo {

namespace {

// Open elements deeper than this are read as if they had no content of
// their own: their children become their siblings.
constexpr std::size_t MaxDepth = 1024;
// How far down the open elements an end tag or an implied end looks.
constexpr std::size_t MaxSearch = 64;

bool IsNameChar(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ||
         C == u'-' || C == u'_' || C == u':';
}

bool IsLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// Compares exactly, so Tag must be in small letters already, as ReadName delivers it.
bool OneOf(std::u16string_view Tag, std::initializer_list<std::u16string_view> Names) {
  return std::find(Names.begin(), Names.end(), Tag) != Names.end();
}

bool IsVoid(std::u16string_view Tag) {
  return OneOf(Tag, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link",
                     u"meta", u"param", u"source", u"track", u"wbr", u"basefont", u"bgsound",
                     u"frame", u"keygen", u"isindex"});
}

bool IsRawText(std::u16string_view Tag) {
  return OneOf(Tag, {u"script", u"style", u"textarea", u"title", u"xmp", u"iframe", u"noembed",
                     u"noframes"});
}

// Start tags that end an open paragraph.
bool ClosesParagraph(std::u16string_view Tag) {
  if (Tag.size() == 2 && Tag[0] == u'h' && Tag[1] >= u'1' && Tag[1] <= u'6') return true;
  return OneOf(
      Tag, {u"address", u"article", u"aside",   u"blockquote", u"center",     u"details", u"dialog",
            u"dir",     u"div",     u"dl",      u"fieldset",   u"figcaption", u"figure",  u"footer",
            u"form",    u"header",  u"hgroup",  u"hr",         u"main",       u"menu",    u"nav",
            u"ol",      u"p",       u"pre",     u"section",    u"table",      u"ul",      u"li",
            u"dd",      u"dt",      u"listing", u"plaintext",  u"summary"});
}

// An open element. Entry and Serial are separate numberings: a void element gets an entry but no
// serial, and an implied tbody gets a serial but no entry.
struct Node {
  std::u16string Tag;
  std::size_t Entry;     // in the structure; npos for an element no tag opened
  std::uint32_t Serial;  // into the child counts
};

class Scanner {
 public:
  // FText only views the caller's text, which must stay alive until Run returns.
  Scanner(std::u16string_view Text, std::size_t MaxElements)
      : FText(Text), FMaxElements(MaxElements) {}

  PageStructure Run() {
    // The document node stays at the bottom of the stack, because the searches stop short of it.
    // FOpen.back() is therefore valid throughout the scan, and top-level elements have a parent
    // with serial 0.
    FOpen.push_back({u"#document", NoEntry, 0});
    FChildCounts.push_back(0);
    std::size_t I = 0;
    while (I < FText.size() && !FStopped) {
      // Any character outside markup counts as content, even a single space or line break.
      if (FText[I] != u'<') {
        MarkContent();
        I = FText.find(u'<', I);
        if (I == std::u16string_view::npos) break;
        continue;
      }
      I = ReadMarkup(I);
    }
    // What comes after each element is known once its parent's children are.
    for (std::size_t E = 0; E < FStructure.Count(); ++E) {
      ElementFacts& F = FStructure.At(E);
      // Indexes start at 1. With three li in a list, the second has ChildIndex 2 and the parent's
      // count is 3, so one follows.
      F.Following = FChildCounts[FParents[E]] - F.ChildIndex;
      F.FollowingOfType = FTypeCounts[FTypeKeys[E]] - F.TypeIndex;
    }
    // The structure is moved out, so a Scanner can run only once.
    return std::move(FStructure);
  }

 private:
  static constexpr std::size_t NoEntry = static_cast<std::size_t>(-1);

  void MarkContent() {
    const Node& Top = FOpen.back();
    if (Top.Entry != NoEntry) FStructure.At(Top.Entry).Empty = false;
  }

  // Reads the markup at "<" and gives the position after it.
  std::size_t ReadMarkup(std::size_t I) {
    const std::u16string_view Rest = FText.substr(I);
    // Tested before the general "<!" case, which would end the comment at its first ">". An
    // unclosed comment takes the rest of the text.
    if (Rest.starts_with(u"<!--")) {
      const std::size_t End = FText.find(u"-->", I + 4);
      return End == std::u16string_view::npos ? FText.size() : End + 3;
    }
    if (Rest.size() >= 2 && (Rest[1] == u'!' || Rest[1] == u'?')) return PastTag(I + 2);
    if (Rest.size() >= 3 && Rest[1] == u'/' && IsLetter(Rest[2])) {
      std::size_t J = I + 2;
      const std::u16string Name = ReadName(J);
      EndTag(Name);
      return PastTag(J);
    }
    if (Rest.size() >= 2 && IsLetter(Rest[1])) {
      std::size_t J = I + 1;
      const std::u16string Name = ReadName(J);
      J = PastTag(J);
      StartTag(Name, I);
      // Markup inside raw text must open nothing, so the scan jumps to the end tag with the same
      // name. In a script, "</b>" is passed over because its name differs.
      if (IsRawText(Name)) {
        const std::u16string Close = u"</" + Name;
        std::size_t At = J;
        for (;;) {
          At = FText.find(u"</", At);
          if (At == std::u16string_view::npos) return FText.size();
          std::size_t N = At + 2;
          if (ReadName(N) == Name) break;
          At += 2;
        }
        // Equal positions mean that nothing stands between the tags, so the element stays empty.
        if (At > J) MarkContent();
        EndTag(Name);
        return PastTag(At + 2);
      }
      if (Name == u"plaintext") {
        if (J < FText.size()) MarkContent();
        return FText.size();
      }
      return J;
    }
    MarkContent();  // a "<" that starts no tag is text
    return I + 1;
  }

  // Moves J past the whole name but keeps only the first 32 characters, so longer names that agree
  // that far count as the same tag.
  std::u16string ReadName(std::size_t& J) const {
    std::u16string Name;
    while (J < FText.size() && IsNameChar(FText[J])) {
      char16_t C = FText[J++];
      if (C >= u'A' && C <= u'Z') C = static_cast<char16_t>(C + 32);
      if (Name.size() < 32) Name += C;
    }
    return Name;
  }

  // Past the ">" that ends the tag, quoted values read whole.
  std::size_t PastTag(std::size_t J) const {
    char16_t Before = 0;
    while (J < FText.size()) {
      const char16_t C = FText[J];
      if (C == u'>') return J + 1;
      // A quote opens a value only when "=" is the last non-blank character before it. In
      // title="a>b" the inner ">" is skipped, while a stray apostrophe elsewhere can't hide the
      // end of the tag.
      if ((C == u'"' || C == u'\'') && Before == u'=') {
        const std::size_t Close = FText.find(C, J + 1);
        if (Close == std::u16string_view::npos) return FText.size();
        J = Close + 1;
        Before = 0;
        continue;
      }
      if (C != u' ' && C != u'\t' && C != u'\n' && C != u'\r') Before = C;
      ++J;
    }
    return J;
  }

  // The nearest open element named Tag above any of Stops, counted from the
  // top; 0 when there is none.
  std::size_t FindOpen(std::initializer_list<std::u16string_view> Tags,
                       std::initializer_list<std::u16string_view> Stops) const {
    // Depth 1 is the top of the stack. With ul, li and b open, a search for li that stops at ul
    // gives 2, and closing that depth removes b along with li.
    for (std::size_t Depth = 1; Depth < FOpen.size() && Depth <= MaxSearch; ++Depth) {
      const std::u16string& T = FOpen[FOpen.size() - Depth].Tag;
      if (OneOf(T, Tags)) return Depth;
      if (OneOf(T, Stops)) return 0;
    }
    return 0;
  }

  void CloseDepth(std::size_t Depth) {
    if (Depth == 0) return;
    FOpen.resize(FOpen.size() - Depth);
  }

  // Closes the elements that the start of Tag ends without an end tag. The stop lists keep this
  // within the nearest container, so an li in an inner ul leaves the outer li open.
  void ImpliedEnds(const std::u16string& Tag) {
    static constexpr std::initializer_list<std::u16string_view> Scope = {
        u"table",  u"td",     u"th",      u"caption", u"button",
        u"object", u"applet", u"marquee", u"html",    u"template"};
    if (ClosesParagraph(Tag)) CloseDepth(FindOpen({u"p"}, Scope));
    if (Tag == u"li")
      CloseDepth(FindOpen({u"li"}, {u"ul", u"ol", u"menu", u"dir", u"table", u"td", u"th", u"body",
                                    u"html", u"blockquote", u"dl"}));
    if (Tag == u"dt" || Tag == u"dd")
      CloseDepth(FindOpen({u"dt", u"dd"},
                          {u"dl", u"table", u"td", u"th", u"body", u"html", u"ul", u"ol"}));
    if (Tag == u"option" || Tag == u"optgroup") {
      // The option goes first, since only then can the optgroup around it be on top.
      if (FOpen.back().Tag == u"option") CloseDepth(1);
      if (Tag == u"optgroup" && FOpen.back().Tag == u"optgroup") CloseDepth(1);
    }
    if (Tag == u"td" || Tag == u"th") CloseDepth(FindOpen({u"td", u"th"}, {u"tr", u"table"}));
    if (Tag == u"tr") CloseDepth(FindOpen({u"tr"}, {u"table", u"thead", u"tbody", u"tfoot"}));
    if (Tag == u"thead" || Tag == u"tbody" || Tag == u"tfoot")
      CloseDepth(FindOpen({u"thead", u"tbody", u"tfoot"}, {u"table"}));
    // Runs after the previous row has been closed. By the second row the tbody is on top instead
    // of the table, so the rows share one tbody and count as siblings.
    if (Tag == u"tr" && FOpen.back().Tag == u"table") Open(u"tbody", NoEntry);
    if (Tag == u"body" || Tag == u"head") CloseDepth(FindOpen({u"head"}, {}));
  }

  void StartTag(const std::u16string& Tag, std::size_t At) {
    if (FStructure.Count() >= FMaxElements) {
      FStopped = true;
      return;
    }
    // Must come before the parent is read; otherwise a second li would be counted as a child of
    // the first.
    ImpliedEnds(Tag);
    const std::uint32_t Parent = FOpen.back().Serial;
    MarkContent();
    ElementFacts Facts;
    Facts.ChildIndex = ++FChildCounts[Parent];
    Facts.Empty = true;
    const std::uint32_t Hash = PageStructure::HashTag(Tag);
    // The parent's serial fills the high 32 bits and the tag's hash the low 32: parent 2 with hash
    // 5 gives 0x200000005. Equal tags under different parents are thus counted apart.
    const std::uint64_t TypeKey = static_cast<std::uint64_t>(Parent) << 32 | Hash;
    Facts.TypeIndex = ++FTypeCounts[TypeKey];
    FStructure.Add(At, Hash, Facts);
    FParents.push_back(Parent);
    FTypeKeys.push_back(TypeKey);
    // Void elements, and those beyond the depth limit, keep their entry but are not opened, so
    // what follows counts as their siblings.
    if (!IsVoid(Tag) && FOpen.size() < MaxDepth) Open(Tag, FStructure.Count() - 1);
  }

  void Open(const std::u16string& Tag, std::size_t Entry) {
    FOpen.push_back({Tag, Entry, static_cast<std::uint32_t>(FChildCounts.size())});
    FChildCounts.push_back(0);
  }

  // Closes everything opened inside the element as well. An end tag that matches nothing within
  // reach is ignored.
  void EndTag(const std::u16string& Tag) {
    for (std::size_t Depth = 1; Depth < FOpen.size() && Depth <= MaxSearch; ++Depth)
      if (FOpen[FOpen.size() - Depth].Tag == Tag) {
        CloseDepth(Depth);
        return;
      }
  }

  std::u16string_view FText;
  std::size_t FMaxElements;
  bool FStopped = false;
  PageStructure FStructure;
  std::vector<Node> FOpen;
  std::vector<int> FChildCounts;  // per element opened, final once the scan ends
  // Per element: its parent's serial and the key of its parent-and-tag count.
  std::vector<std::uint32_t> FParents;
  // Filled in step with FParents and the structure's entries, so one index serves all three in
  // Run.
  std::vector<std::uint64_t> FTypeKeys;
  std::unordered_map<std::uint64_t, int> FTypeCounts;
};

}  // namespace

// With MaxElements 0 the first start tag ends the scan and the structure has no entries.
PageStructure ScanPageStructure(std::u16string_view Text, std::size_t MaxElements) {
  return Scanner(Text, MaxElements).Run();
}

}  // namespace norlo
