/*
 * Runs one parse of an HTML or plain-text page into the caller's section list. Target and parser
 * live only for that call, so everything the caller needs is gathered into the results before they
 * go.
 */
#include "html/reader/ParseDocument.h"

#include <utility>

#include "html/reader/THtmlParser.h"
#include "html/reader/TLayoutBuildTarget.h"

namespace norlo {

namespace {

template <class Run>
ParseResults ParseInto(TSectionList& Root, TParseHost* Host, Run Parse) {
  TLayoutBuildTarget Target(Root);
  THtmlParser Parser(Target, Host);
  ParseResults Results;
  // Comes first because the values below are what the parse leaves in the parser.
  Results.Parsed = Parse(Parser);
  Results.Cut = Parser.PageCut();
  Results.Title = Parser.ParseTitle();
  Results.Base = Parser.ParseBase();
  Results.BaseTarget = Parser.ParseBaseTarget();
  return Results;
}

}  // namespace

ParseResults ParseHtmlDocument(std::u16string Document, TSectionList& Root, TParseHost* Host) {
  return ParseInto(Root, Host,
                   [&](THtmlParser& P) { return P.ParseHtmlDocument(std::move(Document)); });
}

ParseResults ParseTextDocument(std::u16string Document, TSectionList& Root, TParseHost* Host) {
  return ParseInto(Root, Host,
                   [&](THtmlParser& P) { return P.ParseTextDocument(std::move(Document)); });
}

}  // namespace norlo
