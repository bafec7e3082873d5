// Page bytes to symbols: decoding, preparation and every reader of the lexer,
// with include and script handlers so those paths run too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "html/core/TIDNameList.h"
#include "html/core/TTextAreaSink.h"
#include "html/reader/DocumentDecoder.h"
#include "html/reader/EParseError.h"
#include "html/reader/THtmlLexer.h"
#include "html/reader/TLexerHost.h"

namespace {

using namespace norlo;

// Includes hand back a slice of the page itself, so a page can include
// itself, nest includes and run into the caps.
class FuzzHost : public TLexerHost {
 public:
  FuzzHost(std::u16string_view Page, bool Scripts) : FPage(Page), FScripts(Scripts) {}
  bool HasIncludeHandler() const override { return true; }
  void OnInclude(const std::u16string& Command, std::vector<std::u16string> Params,
                 std::u16string& IString) override {
    const std::size_t Length = (Command.size() * 37 + Params.size() * 11) % (FPage.size() + 1);
    IString.assign(FPage.substr(0, Length));
  }
  bool HasScriptHandler() const override { return FScripts; }

 private:
  std::u16string_view FPage;
  bool FScripts;
};

class FuzzTextArea : public TTextAreaSink {
 public:
  void AddLine(std::u16string_view Line) override { Total += Line.size(); }
  void Finish() override {}
  std::size_t Total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  const std::u16string Page = DecodeDocumentBytes(Bytes);
  FuzzHost Host(Page, Size > 0 && (Data[0] & 1) != 0);
  TIDNameList IDs;
  auto Lexer = THtmlLexer::Begin(Page, &Host, &IDs);
  if (!Lexer) return 0;
  Lexer->SetIncludeLimits({20, 1 << 20});
  int SIndex = 0;
  Lexer->SetSIndexMirror(&SIndex);
  try {
    Lexer->NextChar();
    // Every symbol consumes input; the bound only guards against a fault.
    const std::size_t MaxSymbols = 8 * (Page.size() + (1u << 20)) + 64;
    for (std::size_t Count = 0; Count < MaxSymbols; ++Count) {
      Lexer->NextSymbol();
      if (Lexer->CurSymbol == EofSy) break;
      switch (Lexer->CurSymbol) {
        case ScriptSy: Lexer->ReadScriptText(); break;
        case TextAreaSy: {
          FuzzTextArea Control;
          Lexer->ReadTextAreaText(Control);
          break;
        }
        case PreSy: {
          TokenObj Token;
          Lexer->ReadPreText(Token);
          break;
        }
        case MetaSy: Lexer->MetaCharsetOf(Lexer->CurAttributes); break;
        default:
          Lexer->CurAttributes.TheClass();
          Lexer->CurAttributes.TheID();
          break;
      }
    }
  } catch (const EParseError&) {
    // An open comment at the end ends the parse, as in the viewer.
  }
  return 0;
}
