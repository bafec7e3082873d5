// norlo-search: indexes a documentation archive (or reads its index from the
// cache the browser keeps, and writes it there; --no-cache does neither) and
// prints the ranked hits of a query, one per line: the kind of hit, the link target (page and
// anchor), the page title and heading, and the excerpt with the matched
// words in [brackets]. A symbol that several pages define is followed by a
// line for each of its topics: "topic", the target, the page title and the
// heading. Fields are separated by tabs; tabs and line ends in the page text
// never reach the output as such.
#include <cstdio>
#include <string>

#include "platform/CodePages.h"
#include "search/ArchiveIndexer.h"
#include "search/IndexCache.h"
#include "search/Searcher.h"

namespace {

using norlo::search::SearchHit;

int Usage() {
  std::fprintf(stderr, "usage: norlo-search [--no-cache] ARCHIVE QUERY\n");
  return 2;
}

// One output field: UTF-8, with tabs and line ends as blanks.
std::string Field(const std::u16string& Text) {
  std::string Out = norlo::platform::EncodeUtf8(Text);
  for (char& C : Out)
    if (C == '\t' || C == '\n' || C == '\r') C = ' ';
  return Out;
}

std::u16string MarkedExcerpt(const SearchHit& Hit) {
  std::u16string Out;
  std::size_t Copied = 0;
  for (const norlo::search::TextMark& Mark : Hit.Marks) {
    Out += Hit.Excerpt.substr(Copied, Mark.Begin - Copied);
    Out += u"[" + Hit.Excerpt.substr(Mark.Begin, Mark.Length) + u"]";
    Copied = Mark.Begin + Mark.Length;
  }
  return Out + Hit.Excerpt.substr(Copied);
}

}  // namespace

int main(int argc, char** argv) {
  const bool NoCache = argc == 4 && std::string(argv[1]) == "--no-cache";
  if (argc != 3 && !NoCache) return Usage();
  const char* const Archive = argv[argc - 2];
  const char* const Query = argv[argc - 1];
  norlo::search::ArchiveIndexOptions Options;
  const norlo::search::ArchiveIndexResult Built = norlo::search::LoadOrBuildIndex(
      Archive, Options, NoCache ? std::string() : norlo::search::SearchCacheFolder());
  if (!Built.Index) {
    std::fprintf(stderr, "norlo-search: %s\n", Built.Error.c_str());
    return 1;
  }
  const norlo::search::Searcher Searcher(*Built.Index);
  for (const SearchHit& Hit : Searcher.Search(Query)) {
    std::string Kind = norlo::search::HitKindName(Hit.Found);
    if (!Hit.SymbolKind.empty()) Kind += ":" + Field(Hit.SymbolKind);
    const std::string Line = Kind + "\t" + Field(Hit.Target()) + "\t" + Field(Hit.PageTitle) +
                             "\t" + Field(Hit.Heading) + "\t" + Field(MarkedExcerpt(Hit)) + "\n";
    std::fwrite(Line.data(), 1, Line.size(), stdout);
    for (const norlo::search::SymbolTopic& Topic : Hit.Topics) {
      const std::string TopicLine = "topic\t" + Field(Topic.Target()) + "\t" +
                                    Field(Topic.PageTitle) + "\t" + Field(Topic.Heading) + "\n";
      std::fwrite(TopicLine.data(), 1, TopicLine.size(), stdout);
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
