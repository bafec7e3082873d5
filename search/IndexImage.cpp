/*
 * Turns the sections of an index into one run of bytes and back into views, without converting a
 * record. AppendIndexImage writes the counts and then each section padded to 8 bytes;
 * ReadIndexImage walks the same order with a SectionReader, which checks each count against the
 * bytes left. Writer and reader must agree on order, record sizes and padding, so a change to one
 * needs the same change in the other and a new IndexCacheFile::FormatVersion.
 */
#include "search/IndexImage.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace norlo::search {

namespace {

static_assert(std::endian::native == std::endian::little, "index images are little-endian");
// A changed record stops the build here, as cache files already written hold the old layout.
static_assert(sizeof(PageRecord) == 56 && sizeof(HeadingRecord) == 36 &&
                  sizeof(AnchorRecord) == 16 && sizeof(Posting) == 8,
              "the records are written as they lie in memory");

// The counts that open an image, in section order.
struct ImageCounts {
  // Eight 64-bit counts make 64 bytes, so the first section after them is aligned too.
  std::uint64_t Pages = 0;
  std::uint64_t Headings = 0;
  std::uint64_t Anchors = 0;
  std::uint64_t StringBytes = 0;
  std::uint64_t Terms = 0;
  std::uint64_t TermBytes = 0;
  std::uint64_t Words = 0;
  std::uint64_t Postings = 0;
};

constexpr std::size_t Alignment = 8;

void AppendPadded(std::string& Out, const void* Data, std::size_t Bytes) {
  Out.append(static_cast<const char*>(Data), Bytes);
  // Three 36-byte headings take 108 bytes and get 4 of padding. The outer remainder turns a
  // padding of 8 into 0 when the size already fits.
  Out.append((Alignment - Bytes % Alignment) % Alignment, '\0');
}

template <class T>
void AppendSection(std::string& Out, std::span<const T> Items) {
  AppendPadded(Out, Items.data(), Items.size_bytes());
}

// Takes sections off the front of an image; a section that does not fit
// in what remains fails the whole reading.
class SectionReader {
 public:
  explicit SectionReader(std::string_view Bytes) : FBytes(Bytes) {}

  template <class T>
  bool Take(std::uint64_t Count, std::span<const T>& Items) {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= Alignment);
    const char* At = nullptr;
    if (!TakeBytes(Count, sizeof(T), At)) return false;
    // The cast relies on an aligned start, which ReadIndexImage tests, and on FAt moving in
    // multiples of 8. Nothing is copied: the span lives as long as the bytes.
    Items = std::span<const T>(reinterpret_cast<const T*>(At), static_cast<std::size_t>(Count));
    return true;
  }
  bool Take(std::uint64_t Count, std::string_view& Text) {
    const char* At = nullptr;
    if (!TakeBytes(Count, 1, At)) return false;
    Text = std::string_view(At, static_cast<std::size_t>(Count));
    return true;
  }
  bool AtEnd() const { return FAt == FBytes.size(); }

 private:
  // Count records of Size bytes, and the padding after them. The count is
  // checked against what remains before it is multiplied.
  bool TakeBytes(std::uint64_t Count, std::size_t Size, const char*& At) {
    const std::size_t Remaining = FBytes.size() - FAt;
    // Dividing keeps a huge count from wrapping in the multiplication below: with 100 bytes left,
    // at most one 56-byte page passes.
    if (Count > Remaining / Size) return false;
    const std::size_t Bytes = static_cast<std::size_t>(Count) * Size;
    const std::size_t Padded = Bytes + (Alignment - Bytes % Alignment) % Alignment;
    // The padding must be there as well: three headings fit in 110 bytes, but their padded 112 do
    // not.
    if (Padded > Remaining) return false;
    At = FBytes.data() + FAt;
    FAt += Padded;
    return true;
  }

  std::string_view FBytes;
  std::size_t FAt = 0;
};

}  // namespace

void AppendIndexImage(const IndexSections& S, std::string& Out) {
  ImageCounts Counts;
  Counts.Pages = S.Pages.size();
  Counts.Headings = S.Headings.size();
  Counts.Anchors = S.Anchors.size();
  Counts.StringBytes = S.Strings.size();
  // Three words have four starts, the last marking the end of the text; the count stored is 3.
  Counts.Terms = S.TermStarts.empty() ? 0 : S.TermStarts.size() - 1;
  Counts.TermBytes = S.TermText.size();
  Counts.Words = S.Words.size();
  Counts.Postings = S.Postings.size();
  AppendPadded(Out, &Counts, sizeof Counts);
  AppendSection(Out, S.Pages);
  AppendSection(Out, S.Headings);
  AppendSection(Out, S.Anchors);
  AppendSection(Out, S.TermStarts);
  AppendSection(Out, S.PostingStarts);
  AppendSection(Out, S.Words);
  AppendSection(Out, S.Postings);
  // The two text sections come last, although their byte counts stand among the others in
  // ImageCounts.
  AppendPadded(Out, S.Strings.data(), S.Strings.size());
  AppendPadded(Out, S.TermText.data(), S.TermText.size());
}

std::optional<IndexSections> ReadIndexImage(std::string_view Bytes) {
  // The views are cast in place, so an unaligned start is refused rather than read.
  if (reinterpret_cast<std::uintptr_t>(Bytes.data()) % Alignment != 0 ||
      Bytes.size() < sizeof(ImageCounts))
    return std::nullopt;
  ImageCounts Counts;
  std::memcpy(&Counts, Bytes.data(), sizeof Counts);
  SectionReader R(Bytes.substr(sizeof Counts));
  IndexSections S;
  // The word list ends with one more start than there are words.
  if (Counts.Terms >= Bytes.size()) return std::nullopt;
  // Same order as AppendIndexImage. The bound on Terms above keeps Terms + 1 from wrapping to 0.
  // AtEnd refuses bytes that no count accounts for.
  if (!R.Take(Counts.Pages, S.Pages) || !R.Take(Counts.Headings, S.Headings) ||
      !R.Take(Counts.Anchors, S.Anchors) || !R.Take(Counts.Terms + 1, S.TermStarts) ||
      !R.Take(Counts.Terms + 1, S.PostingStarts) || !R.Take(Counts.Words, S.Words) ||
      !R.Take(Counts.Postings, S.Postings) || !R.Take(Counts.StringBytes, S.Strings) ||
      !R.Take(Counts.TermBytes, S.TermText) || !R.AtEnd())
    return std::nullopt;
  // The views point into Bytes, which the caller must keep alive; OpenCache does so by handing its
  // storage to the index.
  return S;
}

}  // namespace norlo::search
