/*
 * Decodes UTF-8 HTML or plain text, parses it into a recording target and hands back target and
 * parser together, so tests can query both afterwards.
 */
#pragma once
// Runs the builder on a page into a recording tree.

#include <memory>
#include <string>

#include "html/reader/THtmlParser.h"
#include "platform/CodePages.h"
#include "tests/builder/RecordingTarget.h"

namespace norlo::test {

struct BuiltPage {
  // On the heap so that the parser's reference to it stays good when the page is moved; declared
  // first so that the parser is destroyed before it.
  std::unique_ptr<RecordingTarget> Target = std::make_unique<RecordingTarget>();
  std::unique_ptr<THtmlParser> Parser;
  std::string Dump() const { return Target->Dump(); }
};

inline BuiltPage BuildPage(const std::string& Html, TParseHost* Host = nullptr,
                           bool PlainText = false,
                           std::function<std::string(TProperties&)> Probe = nullptr) {
  BuiltPage Page;
  Page.Target->Probe = std::move(Probe);
  Page.Parser = std::make_unique<THtmlParser>(*Page.Target, Host);
  const std::u16string Text = platform::DecodeUtf8Lenient(Html);
  if (PlainText)
    Page.Parser->ParseTextDocument(Text);
  else
    Page.Parser->ParseHtmlDocument(Text);
  return Page;
}

}  // namespace norlo::test
