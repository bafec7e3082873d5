#include "search/SymbolIndex.h"

#include <algorithm>
#include <unordered_map>

#include "html/urls/ResourceNames.h"
#include "platform/CodePages.h"

namespace norlo::search {

namespace {

// Text after an anchor read for the name it defines: the name and its
// argument list's opening.
constexpr std::size_t AnchorTextBytes = 160;
// Names of one prefix looked at, for ranking the shortest first.
constexpr std::size_t MaxPrefixScan = 4096;

bool IsSubsequence(std::string_view Needle, std::string_view Hay) {
  std::size_t K = 0;
  for (std::size_t At = 0; At < Hay.size() && K < Needle.size(); ++At)
    if (Hay[At] == Needle[K]) ++K;
  return K == Needle.size();
}

// The kind a page about one symbol gives it in a heading above the others.
SymbolKind PageKindOf(const PageView& Page) {
  return Page.HeadingCount() > 1 ? KindHeading(Page.Heading(0).Text) : SymbolKind::Unknown;
}

SymbolName WithKind(SymbolName Symbol, SymbolKind Kind) {
  if (Symbol.Kind == SymbolKind::Unknown) Symbol.Kind = Kind;
  return Symbol;
}

}  // namespace

void SymbolIndex::Add(std::vector<std::pair<std::string, Place>>& Found, std::uint32_t Page,
                      std::string_view Anchor, std::uint32_t Offset,
                      const SymbolName& Symbol) const {
  Found.push_back({Symbol.Folded, Place{Page, Anchor, Offset, Symbol.Kind, Symbol.Name}});
}

SymbolIndex::SymbolIndex(const SearchIndex& Index) : FParts(std::vector<std::string_view>{}) {
  // The pages by member name and the kinds their headings give them, for
  // the summaries that name a member defined on a page of its own.
  std::unordered_map<std::string_view, std::uint32_t> PagesByName;
  std::vector<SymbolKind> PageKinds(Index.PageCount());
  for (std::uint32_t P = 0; P < Index.PageCount(); ++P) {
    const PageView Page = Index.PageAt(P);
    PagesByName.emplace(Page.Name, P);
    PageKinds[P] = PageKindOf(Page);
  }
  const auto LinkedPage = [&](std::string_view From, std::string_view Link) {
    const std::size_t Hash = Link.find('#');
    const std::string Name = platform::EncodeUtf8(ResolveResourceName(
        platform::DecodeUtf8Lenient(From), platform::DecodeUtf8Lenient(Link.substr(0, Hash))));
    const auto Target = PagesByName.find(Name);
    return std::pair(Target == PagesByName.end() ? -1 : static_cast<std::int64_t>(Target->second),
                     Hash == std::string_view::npos ? std::string_view() : Link.substr(Hash + 1));
  };

  std::vector<std::pair<std::string, Place>> Found;
  for (std::uint32_t P = 0; P < Index.PageCount() && Found.size() < MaxSymbols; ++P) {
    const PageView Page = Index.PageAt(P);
    if (const auto Symbol = SymbolNameIn(Page.Title))
      Add(Found, P, {}, 0, WithKind(*Symbol, PageKinds[P]));
    // The type the page is about, which qualifies the members its
    // signature anchors name ("StringUtils.abbreviate").
    std::string PageType;
    for (std::size_t H = 0; H < Page.HeadingCount(); ++H) {
      const HeadingView Heading = Page.Heading(H);
      std::optional<SymbolName> Symbol = SymbolNameInHeading(Heading.Text, Heading.Flags);
      if (auto Member = SymbolNameAnchoredBy(Heading.Text, Heading.Anchor)) {
        Symbol = Member;
        const auto Qualified =
            PageType.empty() ? std::nullopt : SymbolNameIn(PageType + "." + Member->Name);
        if (Qualified) Symbol = WithKind(*Qualified, Member->Kind);
      } else if (Symbol && Symbol->Kind == SymbolKind::Type && PageType.empty()) {
        PageType = Symbol->Name;
      }
      if (!Symbol) continue;
      // A heading that links to the page that defines the name is placed there.
      if (!Heading.Link.empty()) {
        const auto [Target, Anchor] = LinkedPage(Page.Name, Heading.Link);
        if (Target >= 0 && Target != P) {
          const auto To = static_cast<std::uint32_t>(Target);
          Add(Found, To, Anchor, 0, WithKind(*Symbol, PageKinds[To]));
          continue;
        }
      }
      Add(Found, P, Heading.Anchor, Heading.Offset,
          H == 1 ? WithKind(*Symbol, PageKinds[P]) : *Symbol);
    }
    for (std::size_t A = 0; A < Page.AnchorCount(); ++A) {
      const AnchorView Anchor = Page.Anchor(A);
      if (Anchor.Offset > Page.Text.size()) continue;
      const std::string_view At = Page.Text.substr(Anchor.Offset, AnchorTextBytes);
      if (const auto Symbol = SymbolNameAt(Anchor.Name, At, Anchor.Kind))
        Add(Found, P, Anchor.Name, Anchor.Offset, *Symbol);
    }
  }
  if (Found.size() > MaxSymbols) Found.resize(MaxSymbols);
  // By name, each name's places in page order; a name once per page (its
  // title, heading and anchor are one place), keeping a kind that is known.
  std::stable_sort(Found.begin(), Found.end(), [](const auto& A, const auto& B) {
    return A.first != B.first ? A.first < B.first : A.second.Page < B.second.Page;
  });
  for (std::size_t K = 0; K < Found.size(); ++K) {
    auto& [Folded, Where] = Found[K];
    if (!FNames.empty() && FNames.back().Folded == Folded) {
      Place& Last = FPlaces.back();
      if (Last.Page == Where.Page) {
        if (Last.Kind == SymbolKind::Unknown) Last.Kind = Where.Kind;
        if (Last.Anchor.empty()) Last.Anchor = Where.Anchor, Last.Offset = Where.Offset;
        continue;
      }
      ++FNames.back().PlaceCount;
    } else {
      FNames.push_back({std::move(Folded), static_cast<std::uint32_t>(FPlaces.size()), 1});
    }
    FPlaces.push_back(std::move(Where));
  }
  std::vector<std::string_view> Names;
  Names.reserve(FNames.size());
  for (const NameEntry& N : FNames) Names.push_back(N.Folded);
  FParts = IdentifierParts(std::move(Names));
}

std::span<const SymbolIndex::Place> SymbolIndex::Places(std::uint32_t Name) const {
  if (Name >= FNames.size()) return {};
  return std::span<const Place>(FPlaces).subspan(FNames[Name].FirstPlace, FNames[Name].PlaceCount);
}

std::vector<SymbolIndex::Match> SymbolIndex::Find(std::string_view Folded, bool Prefix,
                                                  std::size_t MaxNames) const {
  std::vector<Match> Found;
  if (Folded.empty() || MaxNames == 0) return Found;
  std::vector<std::uint32_t> Taken;  // sorted
  const auto Take = [&](std::vector<std::uint32_t> Names, Rank R) {
    // Shorter names first: "insert" before "insert_or_assign".
    std::sort(Names.begin(), Names.end(), [this](std::uint32_t A, std::uint32_t B) {
      const std::string_view X = FNames[A].Folded, Y = FNames[B].Folded;
      return X.size() != Y.size() ? X.size() < Y.size() : X < Y;
    });
    for (const std::uint32_t Name : Names) {
      if (Found.size() >= MaxNames) return;
      const auto At = std::lower_bound(Taken.begin(), Taken.end(), Name);
      if (At != Taken.end() && *At == Name) continue;
      Taken.insert(At, Name);
      Found.push_back({Name, R});
    }
  };
  const auto First =
      std::lower_bound(FNames.begin(), FNames.end(), Folded,
                       [](const NameEntry& N, std::string_view F) { return N.Folded < F; });
  if (First != FNames.end() && First->Folded == Folded)
    Take({static_cast<std::uint32_t>(First - FNames.begin())}, Rank::Exact);
  if (Prefix) {
    std::vector<std::uint32_t> Names;
    for (auto At = First;
         At != FNames.end() && Names.size() < MaxPrefixScan && At->Folded.starts_with(Folded); ++At)
      Names.push_back(static_cast<std::uint32_t>(At - FNames.begin()));
    Take(std::move(Names), Rank::Prefix);
  }
  std::vector<std::uint32_t> Whole, Started;
  for (const std::uint32_t Name : FParts.Find(Folded, Prefix))
    (WordMatches(FNames[Name].Folded, Folded, false) ? Whole : Started).push_back(Name);
  Take(std::move(Whole), Rank::Part);
  Take(std::move(Started), Rank::PartPrefix);
  // A query with joiners is typed as the identifier is written: no guesses.
  const bool Joined = Folded.find_first_of("_.:>") != std::string_view::npos;
  if (Found.size() < MaxNames && Prefix && Folded.size() >= 3 && !Joined) {
    std::vector<std::uint32_t> Names;
    const std::size_t Scan = std::min(FNames.size(), MaxSubsequenceScan);
    for (std::uint32_t Name = 0; Name < Scan && Names.size() < MaxPrefixScan; ++Name)
      if (IsSubsequence(Folded, FNames[Name].Folded)) Names.push_back(Name);
    Take(std::move(Names), Rank::Subsequence);
  }
  return Found;
}

}  // namespace norlo::search
