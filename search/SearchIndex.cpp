/*
 * Builds the search index in memory or lays it over sections that already exist, then answers
 * lookups by page, word and prefix. While building, AddPage appends a page's strings, headings,
 * anchors and word numbers to flat arrays, and Finish sorts the dictionary, inverts the words into
 * postings and points FSections at the result. Open instead checks sections it is given and views
 * them in place. The lookups read FSections alone, so both routes share them, and pages added by
 * AddPage do not show in them until Finish has run.
 */
#include "search/SearchIndex.h"

#include <algorithm>
#include <numeric>

#include "search/WordScanner.h"

namespace norlo::search {

namespace {

// The accessors check every count and offset again on each use, though
// Open checked them all: a record that does not fit reads as empty rather
// than past its area.
std::string_view StringAt(std::string_view Strings, StringRef Ref) {
  // substr throws when the offset is past the end, hence this test. A length that runs over is cut
  // by substr itself, so such a string reads as shortened, not empty.
  if (Ref.Offset > Strings.size()) return {};
  return Strings.substr(Ref.Offset, Ref.Length);
}

template <class T>
std::span<const T> SpanAt(std::span<const T> Items, std::size_t First, std::size_t Count) {
  // A first item past the end makes subspan undefined, so it is tested before the count is cut:
  // First 8 and Count 5 over 10 items give 2 items.
  if (First > Items.size()) return {};
  return Items.subspan(First, std::min(Count, Items.size() - First));
}

// Range K of a list of starts into Items: [Starts[K], Starts[K + 1]).
template <class T>
std::span<const T> StartedRange(std::span<const std::uint32_t> Starts, std::span<const T> Items,
                                std::size_t K) {
  // N ranges take N + 1 starts, so the last start opens no range. With starts {0, 3, 7}, K = 1
  // gives items 3 to 6 and K = 2 gives none.
  if (K + 1 >= Starts.size() || Starts[K + 1] < Starts[K]) return {};
  return SpanAt(Items, Starts[K], Starts[K + 1] - Starts[K]);
}

std::string_view StartedText(std::span<const std::uint32_t> Starts, std::string_view Text,
                             std::size_t K) {
  // The span is made explicitly because template deduction does not convert a string_view to a
  // span.
  const std::span<const char> Range =
      StartedRange(Starts, std::span<const char>(Text.data(), Text.size()), K);
  return {Range.data(), Range.size()};
}

// PageAt needs a record that outlives the call's expression; with this one a page past the end
// goes through the same PageView constructor.
const PageRecord NoPage{};

// Subtracting after the offset test avoids a sum that could wrap. With Size 10, offset 8 and
// length 3 fail because 3 > 2, while an empty string at offset 10 fits.
bool Fits(StringRef Ref, std::size_t Size) {
  return Ref.Offset <= Size && Ref.Length <= Size - Ref.Offset;
}

// The index of the last record, in offset order, placed at or before At, or -1.
template <class Records>
std::ptrdiff_t LastAtOrBefore(const Records& Items, std::size_t At) {
  // upper_bound finds the first item past At, so the one before it is the answer, and the last one
  // among equal offsets. With offsets {0, 40, 40, 90}, At = 40 gives 2; when the first item lies
  // past At the result is 0 - 1 = -1.
  const auto After =
      std::upper_bound(Items.begin(), Items.end(), At,
                       [](std::size_t Value, const auto& Item) { return Value < Item.Offset; });
  return (After - Items.begin()) - 1;
}

// Whether every record of a page lies in its page text, in page order, and
// names only strings inside the string area.
template <class Records, class StringsOf>
bool PlacedInOrder(Records Items, std::size_t TextLength, std::size_t StringBytes,
                   StringsOf Strings) {
  std::uint32_t Previous = 0;
  for (const auto& Item : Items) {
    // Equal offsets pass, since several records may share one place, and so does an offset at the
    // very end of the text. The order is what the binary search in LastAtOrBefore depends on.
    if (Item.Offset > TextLength || Item.Offset < Previous || !Strings(Item, StringBytes))
      return false;
    Previous = Item.Offset;
  }
  return true;
}

// Whether a page's records of one kind are the next ones of their list.
bool Follows(std::uint32_t First, std::uint32_t Count, std::size_t& Expected, std::size_t Total) {
  // Expected starts at 0 and grows by no more than what is left, so Total - Expected cannot wrap.
  // Demanding First == Expected rules out gaps and overlaps between pages.
  if (First != Expected || Count > Total - Expected) return false;
  Expected += Count;
  return true;
}

bool PagesFit(const IndexSections& S) {
  std::size_t Words = 0, Headings = 0, Anchors = 0;
  const std::size_t StringBytes = S.Strings.size();
  for (const PageRecord& P : S.Pages) {
    if (!Fits(P.Name, StringBytes) || !Fits(P.Title, StringBytes) || !Fits(P.Text, StringBytes) ||
        P.Truncated > 1 || !Follows(P.FirstWord, P.WordCount, Words, S.Words.size()) ||
        !Follows(P.FirstHeading, P.HeadingCount, Headings, S.Headings.size()) ||
        !Follows(P.FirstAnchor, P.AnchorCount, Anchors, S.Anchors.size()))
      return false;
    // The level range and the flag mask turn away values that a HeadingView would otherwise pass
    // on to callers unchanged.
    const auto HeadingFits = [](const HeadingRecord& H, std::size_t Size) {
      return H.Level >= 1 && H.Level <= 6 && Fits(H.Text, Size) && Fits(H.Anchor, Size) &&
             Fits(H.Link, Size) &&
             (H.Flags & ~(PageHeading::AllCode | PageHeading::MemberTitle)) == 0;
    };
    // Kind is bounded here because PageView::Anchor casts the stored number straight to
    // SymbolKind.
    const auto AnchorFits = [](const AnchorRecord& A, std::size_t Size) {
      return Fits(A.Name, Size) && A.Kind <= static_cast<std::uint32_t>(SymbolKind::Keyword);
    };
    // These subspans are taken only after Follows has accepted their ranges above; subspan does no
    // checking that can be relied on.
    if (!PlacedInOrder(S.Headings.subspan(P.FirstHeading, P.HeadingCount), P.Text.Length,
                       StringBytes, HeadingFits) ||
        !PlacedInOrder(S.Anchors.subspan(P.FirstAnchor, P.AnchorCount), P.Text.Length, StringBytes,
                       AnchorFits))
      return false;
  }
  // The running totals must use up each list, so no record is left without a page. Two pages of 3
  // and 4 words need FirstWord 0 and 3 and exactly 7 words.
  return Words == S.Words.size() && Headings == S.Headings.size() && Anchors == S.Anchors.size();
}

// Ascending starts from 0 to End; Strictly: no range is empty.
bool StartsFit(std::span<const std::uint32_t> Starts, std::size_t End, bool Strictly) {
  // Even a list of no ranges holds one start: {0} with End 0 passes, an empty list does not.
  // Callers can then subtract 1 from the size.
  if (Starts.empty() || Starts.front() != 0 || Starts.back() != End) return false;
  for (std::size_t K = 1; K < Starts.size(); ++K)
    if (Starts[K] < Starts[K - 1] || (Strictly && Starts[K] == Starts[K - 1])) return false;
  return true;
}

bool DictionaryFits(const IndexSections& S) {
  if (!StartsFit(S.TermStarts, S.TermText.size(), true)) return false;
  std::string_view Previous;
  for (std::size_t K = 0; K + 1 < S.TermStarts.size(); ++K) {
    const std::string_view Term = StartedText(S.TermStarts, S.TermText, K);
    // Strictly ascending also refuses duplicates. FindPrefix searches by this order, and FindTerm
    // takes a word to have a single number.
    if (K > 0 && !(Previous < Term)) return false;
    Previous = Term;
  }
  // No branch per word: the largest number tells.
  std::uint32_t Largest = 0;
  for (const std::uint32_t Id : S.Words) Largest = std::max(Largest, Id);
  // Without words Largest stays 0, which would fail against an empty dictionary, so that case is
  // accepted first.
  return S.Words.empty() || Largest < S.TermStarts.size() - 1;
}

bool PostingsFit(const IndexSections& S) {
  // Every word is on some page.
  if (S.PostingStarts.size() != S.TermStarts.size() ||
      !StartsFit(S.PostingStarts, S.Postings.size(), true))
    return false;
  for (std::size_t T = 0; T + 1 < S.PostingStarts.size(); ++T) {
    std::uint32_t Previous = 0;
    for (std::uint32_t K = S.PostingStarts[T]; K < S.PostingStarts[T + 1]; ++K) {
      const Posting& P = S.Postings[K];
      // Pages must ascend within one word, so a page appears there once. The first posting skips
      // the comparison because page 0 is valid and Previous starts at 0.
      if (P.Page >= S.Pages.size() || P.Count == 0 ||
          (K > S.PostingStarts[T] && P.Page <= Previous))
        return false;
      Previous = P.Page;
    }
  }
  return true;
}

}  // namespace

// Nothing keeps a reference to Record: its fields are copied or resolved to views here, so only
// the memory behind Sections must outlive the view.
PageView::PageView(const PageRecord& Record, const IndexSections& Sections)
    : Name(StringAt(Sections.Strings, Record.Name)),
      Title(StringAt(Sections.Strings, Record.Title)),
      Text(StringAt(Sections.Strings, Record.Text)),
      Truncated(Record.Truncated != 0),
      FirstWord(Record.FirstWord),
      WordCount(Record.WordCount),
      FHeadings(SpanAt(Sections.Headings, Record.FirstHeading, Record.HeadingCount)),
      FAnchors(SpanAt(Sections.Anchors, Record.FirstAnchor, Record.AnchorCount)),
      FStrings(Sections.Strings) {}

HeadingView PageView::Heading(std::size_t K) const {
  if (K >= FHeadings.size()) return {};
  const HeadingRecord& H = FHeadings[K];
  return {static_cast<int>(H.Level),    H.Offset, StringAt(FStrings, H.Text),
          StringAt(FStrings, H.Anchor), H.Flags,  StringAt(FStrings, H.Link)};
}

AnchorView PageView::Anchor(std::size_t K) const {
  if (K >= FAnchors.size()) return {};
  const AnchorRecord& A = FAnchors[K];
  return {StringAt(FStrings, A.Name), A.Offset, static_cast<SymbolKind>(A.Kind)};
}

// The result counts within this page's headings, so it can be handed to Heading once -1 is ruled
// out.
std::ptrdiff_t PageView::HeadingBefore(std::size_t At) const {
  return LastAtOrBefore(FHeadings, At);
}
std::ptrdiff_t PageView::AnchorBefore(std::size_t At) const {
  return LastAtOrBefore(FAnchors, At);
}

// The cast to 32 bits holds because AddPage checks MaxStringBytes before it calls this. Equal
// strings are stored again each time.
std::uint32_t SearchIndex::AddString(std::string_view Text) {
  const auto Offset = static_cast<std::uint32_t>(FOwn.Strings.size());
  FOwn.Strings.insert(FOwn.Strings.end(), Text.begin(), Text.end());
  return Offset;
}

bool SearchIndex::AddPage(std::string_view Name, const PageText& Text) {
  if (FFinished) return false;
  // All sizes are summed before anything is written, so a refused page leaves the index unchanged.
  // The subtractions from the caps cannot wrap, as earlier pages passed the same test.
  std::size_t StringBytes = Name.size() + Text.Title.size() + Text.Text.size();
  for (const PageHeading& H : Text.Headings)
    StringBytes += H.Text.size() + H.Anchor.size() + H.Link.size();
  for (const PageAnchor& A : Text.Anchors) StringBytes += A.Name.size();
  // Words are never more than the text's bytes.
  if (StringBytes > MaxStringBytes - FOwn.Strings.size() ||
      Text.Text.size() > MaxWords - FOwn.Words.size())
    return false;
  const auto Add = [this](std::string_view S) {
    return StringRef{AddString(S), static_cast<std::uint32_t>(S.size())};
  };

  PageRecord Page;
  Page.Name = Add(Name);
  Page.Title = Add(Text.Title);
  Page.Text = Add(Text.Text);
  Page.Truncated = Text.Truncated ? 1 : 0;
  // The start is noted before scanning and the count is the growth afterwards: with 120 words held
  // and 35 scanned, the page gets FirstWord 120 and WordCount 35. The numbers pushed are
  // provisional until NumberTerms replaces them.
  Page.FirstWord = static_cast<std::uint32_t>(FOwn.Words.size());
  WordScanner Scanner(Text.Text);
  while (Scanner.Next()) FOwn.Words.push_back(FBuilding.Intern(Scanner.Folded()));
  Page.WordCount = static_cast<std::uint32_t>(FOwn.Words.size() - Page.FirstWord);
  Page.FirstHeading = static_cast<std::uint32_t>(FOwn.Headings.size());
  Page.HeadingCount = static_cast<std::uint32_t>(Text.Headings.size());
  for (const PageHeading& H : Text.Headings)
    FOwn.Headings.push_back({static_cast<std::uint32_t>(H.Level), H.Offset, Add(H.Text),
                             Add(H.Anchor), H.Flags, Add(H.Link)});
  Page.FirstAnchor = static_cast<std::uint32_t>(FOwn.Anchors.size());
  Page.AnchorCount = static_cast<std::uint32_t>(Text.Anchors.size());
  for (const PageAnchor& A : Text.Anchors)
    FOwn.Anchors.push_back({Add(A.Name), A.Offset, static_cast<std::uint32_t>(A.Kind)});
  FOwn.Pages.push_back(Page);
  return true;
}

std::unique_ptr<SearchIndex> SearchIndex::Snapshot() const {
  auto Copy = std::make_unique<SearchIndex>();
  // Finish has taken the terms out of FBuilding by then, so there is nothing to rebuild from; the
  // caller gets an index without pages, not null.
  if (FFinished) return Copy;
  Copy->FOwn.Pages = FOwn.Pages;
  Copy->FOwn.Headings = FOwn.Headings;
  Copy->FOwn.Anchors = FOwn.Anchors;
  Copy->FOwn.Strings = FOwn.Strings;
  Copy->FOwn.Words = FOwn.Words;
  // The copied words still hold provisional numbers, which mean something only together with this
  // table. Finish then renumbers the copy alone.
  Copy->FBuilding = FBuilding;
  Copy->Finish();
  return Copy;
}

void SearchIndex::Finish() {
  if (FFinished) return;
  // Postings are laid out by final word number, so the numbering comes first.
  NumberTerms();
  BuildPostings();
  // Shrinking may move a vector's storage, so it has to happen before FSections takes its views.
  // After that the vectors must not change.
  FOwn.Words.shrink_to_fit();
  FOwn.Strings.shrink_to_fit();
  FOwn.Pages.shrink_to_fit();
  FOwn.Headings.shrink_to_fit();
  FOwn.Anchors.shrink_to_fit();
  FSections =
      IndexSections{FOwn.Pages,      FOwn.Headings,
                    FOwn.Anchors,    std::string_view(FOwn.Strings.data(), FOwn.Strings.size()),
                    FOwn.TermStarts, std::string_view(FOwn.TermText.data(), FOwn.TermText.size()),
                    FOwn.Words,      FOwn.PostingStarts,
                    FOwn.Postings};
  UpdateTotals();
  FFinished = true;
}

void SearchIndex::NumberTerms() {
  // Number the words in sorted order, so that a prefix is a range.
  std::vector<std::string> Seen = FBuilding.TakeTerms();
  // Order maps new numbers to old, Renumber old to new. Seen {"tree", "add", "node"} gives Order
  // {1, 2, 0}, Renumber {2, 0, 1} and starts {0, 3, 7, 11} into "addnodetree".
  std::vector<std::uint32_t> Order(Seen.size());
  std::iota(Order.begin(), Order.end(), 0u);
  std::sort(Order.begin(), Order.end(),
            [&](std::uint32_t A, std::uint32_t B) { return Seen[A] < Seen[B]; });
  std::vector<std::uint32_t> Renumber(Order.size());
  std::size_t TermBytes = 0;
  for (const std::string& Term : Seen) TermBytes += Term.size();
  FOwn.TermText.reserve(TermBytes);
  FOwn.TermStarts.reserve(Order.size() + 1);
  for (std::uint32_t New = 0; New < Order.size(); ++New) {
    Renumber[Order[New]] = New;
    const std::string& Term = Seen[Order[New]];
    FOwn.TermStarts.push_back(static_cast<std::uint32_t>(FOwn.TermText.size()));
    FOwn.TermText.insert(FOwn.TermText.end(), Term.begin(), Term.end());
  }
  // The closing start ends the last word. It is written even without words, which BuildPostings
  // needs for its size() - 1.
  FOwn.TermStarts.push_back(static_cast<std::uint32_t>(FOwn.TermText.size()));
  for (std::uint32_t& Id : FOwn.Words) Id = Renumber[Id];
}

void SearchIndex::BuildPostings() {
  const std::size_t Terms = FOwn.TermStarts.size() - 1;
  const auto WordsOf = [this](const PageRecord& P) {
    return std::span<const std::uint32_t>(FOwn.Words).subspan(P.FirstWord, P.WordCount);
  };
  // Two passes over the words: count the pages of each word, then fill.
  std::vector<std::uint32_t> LastPage(Terms, UINT32_MAX);
  // LastPage makes a word repeated on a page count once there; UINT32_MAX stands for no page yet.
  // Pages with words [0, 1, 0] and [1] give counts {1, 2}, starts {0, 1, 3} and postings (0, 2),
  // (0, 1), (1, 1) as page and count.
  std::vector<std::uint32_t> PageCounts(Terms, 0);
  for (std::uint32_t P = 0; P < FOwn.Pages.size(); ++P)
    for (const std::uint32_t Id : WordsOf(FOwn.Pages[P]))
      if (LastPage[Id] != P) {
        LastPage[Id] = P;
        ++PageCounts[Id];
      }
  FOwn.PostingStarts.assign(Terms + 1, 0);
  for (std::size_t T = 0; T < Terms; ++T)
    FOwn.PostingStarts[T + 1] = FOwn.PostingStarts[T] + PageCounts[T];
  FOwn.Postings.assign(FOwn.PostingStarts[Terms], Posting{});
  std::vector<std::uint32_t> Next(FOwn.PostingStarts.begin(), FOwn.PostingStarts.end() - 1);
  // Marks left from the counting pass would make a word's last page look already opened, and its
  // posting would be missing.
  std::fill(LastPage.begin(), LastPage.end(), UINT32_MAX);
  for (std::uint32_t P = 0; P < FOwn.Pages.size(); ++P)
    for (const std::uint32_t Id : WordsOf(FOwn.Pages[P])) {
      if (LastPage[Id] != P) {
        LastPage[Id] = P;
        FOwn.Postings[Next[Id]++] = Posting{P, 0};
      }
      // Next already points past the posting opened for this page, so the current one is just
      // before it.
      ++FOwn.Postings[Next[Id] - 1].Count;
    }
}

void SearchIndex::UpdateTotals() {
  const std::size_t Pages = FSections.Pages.size();
  FAverageWordCount =
      Pages == 0 ? 0.0 : static_cast<double>(FSections.Words.size()) / static_cast<double>(Pages);
  FTextBytes = 0;
  for (const PageRecord& P : FSections.Pages) FTextBytes += P.Text.Length;
}

std::unique_ptr<SearchIndex> SearchIndex::Open(const IndexSections& Sections,
                                               std::shared_ptr<const void> Storage) {
  // The order matters: PostingsFit measures against the dictionary's starts, which DictionaryFits
  // has by then shown not to be empty.
  if (!PagesFit(Sections) || !DictionaryFits(Sections) || !PostingsFit(Sections)) return nullptr;
  auto Index = std::make_unique<SearchIndex>();
  Index->FStorage = std::move(Storage);
  Index->FSections = Sections;
  Index->UpdateTotals();
  // This also keeps a later Finish from pointing FSections at the empty FOwn, and makes AddPage
  // refuse.
  Index->FFinished = true;
  return Index;
}

PageView SearchIndex::PageAt(std::size_t Index) const {
  return PageView(Index < FSections.Pages.size() ? FSections.Pages[Index] : NoPage, FSections);
}

std::span<const std::uint32_t> SearchIndex::PageWords(std::size_t Index) const {
  if (Index >= FSections.Pages.size()) return {};
  const PageRecord& P = FSections.Pages[Index];
  return SpanAt(FSections.Words, P.FirstWord, P.WordCount);
}

std::string_view SearchIndex::Term(std::uint32_t Id) const {
  return StartedText(FSections.TermStarts, FSections.TermText, Id);
}

SearchIndex::TermRange SearchIndex::FindTerm(std::string_view Folded) const {
  const TermRange Range = FindPrefix(Folded);
  // A word sorts before longer words that begin with it, so if present it is the first of its
  // prefix range.
  if (Range.Empty() || Term(Range.Begin) != Folded) return {};
  return {Range.Begin, Range.Begin + 1};
}

SearchIndex::TermRange SearchIndex::FindPrefix(std::string_view FoldedPrefix) const {
  // Binary searches over word numbers; the words with the prefix follow each other.
  std::uint32_t Low = 0, High = static_cast<std::uint32_t>(TermCount());
  while (Low < High) {
    const std::uint32_t Middle = Low + (High - Low) / 2;
    if (Term(Middle) < FoldedPrefix)
      Low = Middle + 1;
    else
      High = Middle;
  }
  // Low is now the first word not less than the prefix. From there, words with the prefix come
  // before all others, so a second search finds where they stop. For "node" in {"add", "node",
  // "nodes", "tree"} the result is [1, 3). An empty prefix gives the whole dictionary, and no
  // match gives an empty range.
  const std::uint32_t First = Low;
  High = static_cast<std::uint32_t>(TermCount());
  while (Low < High) {
    const std::uint32_t Middle = Low + (High - Low) / 2;
    if (Term(Middle).starts_with(FoldedPrefix))
      Low = Middle + 1;
    else
      High = Middle;
  }
  return {First, Low};
}

std::span<const Posting> SearchIndex::Postings(std::uint32_t Id) const {
  return StartedRange(FSections.PostingStarts, FSections.Postings, Id);
}

// Counts what the sections span, so it is 0 before Finish and leaves out the term table used while
// building.
std::size_t SearchIndex::MemoryBytes() const {
  const IndexSections& S = FSections;
  return S.Pages.size_bytes() + S.Headings.size_bytes() + S.Anchors.size_bytes() +
         S.Strings.size() + S.TermStarts.size_bytes() + S.TermText.size() + S.Words.size_bytes() +
         S.PostingStarts.size_bytes() + S.Postings.size_bytes();
}

}  // namespace norlo::search
