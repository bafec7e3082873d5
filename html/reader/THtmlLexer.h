#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "html/core/Symb.h"
#include "html/core/TAttributeList.h"
#include "html/core/TCharCollection.h"
#include "html/core/TokenObj.h"
#include "html/styles/StyleEnums.h"

namespace norlo {

class TIDNameList;
class TLexerHost;
class TStyleAttributeParser;
class TProperties;
class TTextAreaSink;

// The lexer of one parse: page text in, symbols out. It holds every piece of
// state the parse needs (there is no process-wide lexer state), and only one
// may exist at a time on a thread: a parse started from an event handler
// raised during another parse is refused by Begin.
//
// The builder drives it: it reads CurSymbol with CurToken, CurAttributes,
// TagStart and HeadingLevel, acts, and calls NextSymbol.
class THtmlLexer {
 public:
  // Text symbols hold at most about this many characters: a longer run of
  // text arrives as several text symbols, so that no single symbol is sized
  // by the page.
  static constexpr int MaxTextSymbol = 4096;

  // Caps on what includes may add to one parse. A page that includes itself
  // runs into them; the directive past a cap is read as a plain comment.
  struct IncludeLimits {
    int MaxCount = 200;
    std::int64_t MaxChars = 8 * 1024 * 1024;
  };

  // A new lexer for the document, or nullptr while another parse is running.
  // Host and IDs may be null. The document is prepared (NULs, UTF-8 mark,
  // JIS text) but not yet read: call NextChar (and NextSymbol for HTML).
  static std::unique_ptr<THtmlLexer> Begin(std::u16string Document, TLexerHost* Host = nullptr,
                                           TIDNameList* IDs = nullptr);
  ~THtmlLexer();
  THtmlLexer(const THtmlLexer&) = delete;
  THtmlLexer& operator=(const THtmlLexer&) = delete;

  // True while some lexer exists on this thread.
  static bool ParseInProgress();

  // Where SIndex is mirrored for the builder (the property stack's SIndex),
  // kept current on every character read.
  void SetSIndexMirror(int* Mirror);
  void SetIncludeLimits(IncludeLimits Limits) { FLimits = Limits; }
  // Start tags past this many are read as absent (the builder skips them and
  // the text after them flows on as plain text), except script and style,
  // whose bodies must not become page text. Their ids are not recorded.
  void SetElementBudget(int Budget) { FElementBudget = Budget; }
  bool ElementBudgetSpent() const { return FStartTags > FElementBudget; }
  // The page ends here: the next symbol is EofSy and no character follows.
  void EndInput();
  // How the text that follows treats blanks and line ends: the white-space of
  // the element it stands in. The builder sets it before each symbol.
  void SetWhiteSpace(WhiteSpaceType Space) { FWhiteSpace = Space; }
  // Installs the parser TheStyle of the attribute lists uses.
  void SetStyleParser(const TStyleAttributeParser* Parser) { CurAttributes.SetStyleParser(Parser); }

  // Reading characters.
  char16_t ReadRawChar();
  // The character ReadRawChar reads next, before line-end handling; lets the
  // style sheet parser tell a style element's "<!--" from its end tag.
  char16_t PeekRawChar() const { return PeekSourceChar(0); }
  void NextChar();

  // Reading symbols.
  void NextSymbol();
  // Appends preformatted text up to a line end, "<", a control character,
  // the end or MaxTextSymbol characters in Token; references are decoded,
  // spaces are kept.
  void ReadPreText(TokenObj& Token);
  struct ScriptText {
    std::u16string Body;  // empty without a script handler
    bool EndFound = false;
  };
  // The body of a script element; CurChar is the ">" of the start tag.
  ScriptText ReadScriptText();
  // Feeds the body of a textarea element to the control.
  void ReadTextAreaText(TTextAreaSink& Control);

  // The character set named by a charset name or content-type text. EUC-JP
  // converts the document to Shift_JIS codes (once) and gives 128.
  std::optional<int> CharsetFromName(std::u16string_view Text);
  // What a META element does to the character set: the set it names, the
  // UTF-8 marker when it only says "utf-8", or nothing (also always when the
  // document began with a UTF-8 mark, or the element is no content-type).
  struct MetaCharset {
    bool Utf8 = false;
    int CharSet = 0;
  };
  std::optional<MetaCharset> MetaCharsetOf(const TAttributeList& Attributes);

  // Gives the document's base properties the character set the preparation
  // found: UTF-8 for a page that began with a UTF-8 mark, Shift_JIS for JIS.
  void ApplyPreparedCharset(TProperties& Base) const;

  int SIndex() const { return FIndexBase + FPos; }
  // Where in Document() the current character, and the last tag's "<", stand.
  std::size_t DocumentIndex() const { return FPos < 0 ? 0 : static_cast<std::size_t>(FPos); }
  std::size_t TagDocumentIndex() const {
    return static_cast<std::size_t>(std::max(0, TagStart - FIndexBase));
  }
  bool Utf8FromBom() const { return FUtf8FromBom; }
  bool JapaneseConverted() const { return FJapaneseConverted; }
  const std::u16string& Document() const { return FDoc; }

  // The current state, read by the builder.
  char16_t CurChar = 0;
  char16_t CurUpper = 0;
  Symb CurSymbol = EofSy;
  TokenObj CurToken;
  TAttributeList CurAttributes;
  int TagStart = 0;
  int HeadingLevel = 0;
  std::u16string CurElementName;  // the upper-case name of the last tag read ("NAV")

 private:
  THtmlLexer(std::u16string Document, TLexerHost* Host, TIDNameList* IDs);
  void Prepare();

  char16_t NextSourceChar();
  char16_t PeekSourceChar(std::size_t Ahead) const;
  void SetCurrent(char16_t Ch);
  void SetRaw(bool Raw) { FRaw = Raw; }

  void SkipComment();
  void SkipDeclaration();
  void SkipServerBlock();
  void ProcessInclude();
  void SkipSpacesAndLineEnds();

  // Whether a text symbol of Length characters ends before CurChar (never
  // between the two halves of a surrogate pair).
  bool TextSymbolFull(int Length) const;
  void ReadTag();
  bool ReadAttribute();
  void ReadText();
  // CurChar, an ordinary character, is in the run: adds the ordinary characters
  // after it and moves to the first other one, as NextChar for each would.
  void ReadPlainRun();
  // Whether the character at Pos is read straight from the page: no
  // included text is pending and no progress report falls on it.
  bool ReadsStraight(std::size_t Pos) const;
  // The characters after CurChar that a reading loop would only add, one
  // NextChar each: read straight from the page, none of them a line end,
  // tab, NUL, "<", "&", Stop or (with StopAtSpace) a blank, and at most Room
  // of them, a low surrogate joining its pair past that. Moves onto the last
  // of them (NextChar then reads on) and gives their text and the source
  // index of the first (empty text when there are none).
  struct Run {
    std::u16string_view Text;
    int FirstIndex = 0;
  };
  Run TakeRun(bool StopAtSpace, char16_t Stop, int Room);
  enum class RefForm { Text, Attribute };
  // CurChar is "&": decodes one reference (or keeps what it consumed as text)
  // into Out with source indexes.
  void ReadReference(RefForm Form, TokenObj& Out);
  void ReadBlanks();
  std::u16string ReadAttributeValueText(char16_t Quote, bool KeepLineEnds);

  std::u16string FDoc;
  std::u16string FInclude;
  std::size_t FIncludePos = 0;
  int FPos = -1;
  int FIndexBase = 0;
  int* FSIndexMirror = nullptr;
  int FLineEnd = 0;
  bool FInComment = false;
  bool FOpenCommentAtEnd = false;
  WhiteSpaceType FWhiteSpace = wsNormal;
  bool FBlankRunAfterText = false;
  bool FRaw = false;
  bool FUtf8FromBom = false;
  bool FJapaneseConverted = false;
  int FIncludeCount = 0;
  std::int64_t FIncludeChars = 0;
  IncludeLimits FLimits;
  int FElementBudget = INT32_MAX;
  int FStartTags = 0;
  TLexerHost* FHost;
  TIDNameList* FIDs;
  TCharCollection FRun;
  TokenObj FValue;  // the attribute value being read, reused tag after tag
};

}  // namespace norlo
