#pragma once

#include <string>
#include <vector>

namespace norlo {

// What the lexer asks of the viewer (through the builder) during a parse.
// Every operation has a neutral default, so a host implements only what it
// offers; a parse without a host reads the page with no handlers at all.
class TLexerHost {
 public:
  virtual ~TLexerHost() = default;

  // An include handler exists: "<!--#" directives are offered to it instead
  // of being read as comments.
  virtual bool HasIncludeHandler() const { return false; }
  // Handles "<!--#Command params-->"; text left in IString is read in place of
  // the directive. The handler owns the parameter lines ("name=value").
  virtual void OnInclude(const std::u16string& /*Command*/, std::vector<std::u16string> /*Params*/,
                         std::u16string& /*IString*/) {}
  // A script handler exists: script bodies are kept raw (with their comments)
  // and handed back by ReadScriptText.
  virtual bool HasScriptHandler() const { return false; }
  // Called every 2048 characters of the document: Position characters of
  // Length have been read.
  virtual void OnProgress(int /*Position*/, int /*Length*/) {}
  // The code page in force for the tag being read (the top properties').
  virtual int CurrentCodePage() const { return 1252; }
};

}  // namespace norlo
