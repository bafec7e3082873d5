#pragma once
// What the document builder asks of the viewer during a parse: the events the
// page raises (links, meta data, sounds, scripts), the viewer's margins and
// character set, and the fetching of linked style sheets. It extends what the
// lexer asks (includes, progress). Every operation has a neutral default, so a
// parse without a host, or with a host that offers little, reads the page.
// Handlers are called in the middle of the parse and must not start another.

#include <string>
#include <vector>

#include "html/core/TResourcePolicy.h"
#include "html/reader/TLexerHost.h"

namespace norlo {

class LinkedSheetCache;

namespace platform {
class EmbeddedPanel;
}

class TParseHost : public TLexerHost {
 public:
  // A link element: its REL, REV and HREF (the expanded name when a style
  // sheet was fetched for it).
  virtual void OnLink(const std::u16string& /*Rel*/, const std::u16string& /*Rev*/,
                      const std::u16string& /*Href*/) {}
  // A meta element's HTTP-EQUIV, NAME and CONTENT values.
  virtual void HandleMeta(const std::u16string& /*HttpEq*/, const std::u16string& /*Name*/,
                          const std::u16string& /*Content*/) {}
  // A background sound with its source and loop count.
  virtual void OnSoundRequest(const std::u16string& /*Src*/, int /*Loop*/) {}
  // A script element's body; raised only when HasScriptHandler answers true.
  virtual void OnScript(const std::u16string& /*Name*/, const std::u16string& /*ContentType*/,
                        const std::u16string& /*Src*/, const std::u16string& /*Script*/) {}

  // Object elements are offered to the program when it listens for them: it
  // gets the element's attributes and parameters as name=value lines and a
  // panel to fill, and sets WantPanel when the panel is to stand in the page in
  // place of the element's fallback content.
  virtual bool HasObjectTagHandler() const { return false; }
  virtual void OnObjectTag(platform::EmbeddedPanel& /*Panel*/,
                           const std::vector<std::u16string>& /*Attributes*/,
                           const std::vector<std::u16string>& /*Params*/, bool& /*WantPanel*/) {}

  // The viewer's body margins, used unless the body element says otherwise.
  virtual int MarginWidth() const { return 10; }
  virtual int MarginHeight() const { return 5; }
  // The character set and code page of the document changed (at the start
  // and after a content-type meta element).
  virtual void SetDocumentCharSet(int /*CharSet*/, int /*CodePage*/) {}

  // Linked style sheets. With a stream handler the sheet is asked for first
  // (after OnExpandName, when there is one); when no stream comes back, or
  // without a handler, the host's resource policy is asked for it under the
  // same name when there is one, else the name is expanded to a file name and
  // the file is read from disk.
  virtual bool HasStreamRequest() const { return false; }
  // True and the bytes when the program supplies the named sheet.
  virtual bool RequestStream(const std::u16string& /*Name*/, std::string& /*Bytes*/) {
    return false;
  }
  virtual bool HasExpandName() const { return false; }
  virtual std::u16string ExpandName(const std::u16string& Name) { return Name; }
  // A name as a file name (relative names against the current folder).
  virtual std::u16string HtmlExpandFilename(const std::u16string& Name) { return Name; }
  // Where sheets may be read from when the host decides (nullptr: from disk).
  virtual TResourcePolicy* ResourcePolicy() const { return nullptr; }
  // The sheets read for earlier pages, kept by the viewer (nullptr: every
  // sheet is read afresh).
  virtual LinkedSheetCache* LinkedSheets() { return nullptr; }
};

}  // namespace norlo
