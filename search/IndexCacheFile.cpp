#include "search/IndexCacheFile.h"

#include <unistd.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/SafeFile.h"

namespace norlo::search {

namespace {

static_assert(std::endian::native == std::endian::little, "the cache file is written little-endian");
static_assert(sizeof(SearchIndex::Posting) == 8, "postings are written as two 32-bit numbers");

constexpr std::string_view Magic = "NORLOSIX";

}  // namespace

// Eight bytes at a step, fast enough to check a file of tens of megabytes in
// a few milliseconds. It guards against damage, not against a forger:
// whoever can write the user's cache can write the archive too.
std::uint64_t IndexCacheFile::Checksum(std::string_view Bytes) {
  std::uint64_t H = 0x9E3779B97F4A7C15ull ^ Bytes.size();
  std::size_t At = 0;
  for (; At + 8 <= Bytes.size(); At += 8) {
    std::uint64_t Word;
    std::memcpy(&Word, Bytes.data() + At, 8);
    H = (H ^ Word) * 0x100000001B3ull;
    H ^= H >> 29;
  }
  for (; At < Bytes.size(); ++At) H = (H ^ static_cast<unsigned char>(Bytes[At])) * 0x100000001B3ull;
  return H ^ (H >> 32);
}

namespace {

class Writer {
 public:
  template <class T>
  void Put(T Value) {
    Out.append(reinterpret_cast<const char*>(&Value), sizeof Value);
  }
  void PutString(std::string_view Text) {
    Put(static_cast<std::uint32_t>(Text.size()));
    Out.append(Text);
  }
  std::string Out;
};

// Reads from a byte range; any read past its end fails the whole decoding.
class Reader {
 public:
  explicit Reader(std::string_view Bytes) : FBytes(Bytes) {}

  template <class T>
  bool Get(T& Value) {
    if (Remaining() < sizeof Value) return false;
    std::memcpy(&Value, FBytes.data() + FAt, sizeof Value);
    FAt += sizeof Value;
    return true;
  }
  bool GetString(std::string& Text) {
    std::uint32_t Length = 0;
    if (!Get(Length) || Remaining() < Length) return false;
    Text.assign(FBytes.data() + FAt, Length);
    FAt += Length;
    return true;
  }
  // A count of records of at least MinBytes each: no more than the bytes left could hold.
  bool GetCount(std::uint64_t& Count, std::size_t MinBytes) {
    return Get(Count) && Count <= Remaining() / MinBytes;
  }
  std::size_t Remaining() const { return FBytes.size() - FAt; }
  std::string_view Rest() const { return FBytes.substr(FAt); }
  void Skip(std::size_t Count) { FAt += Count; }

 private:
  std::string_view FBytes;
  std::size_t FAt = 0;
};

// Arrays of plain records go as their count and their bytes.
template <class T>
void PutArray(Writer& W, const std::vector<T>& Items) {
  W.Put(static_cast<std::uint64_t>(Items.size()));
  W.Out.append(reinterpret_cast<const char*>(Items.data()), Items.size() * sizeof(T));
}

// Copies records out of unaligned bytes in one pass (no zero-filling first).
template <class T>
class RecordIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using pointer = const T*;
  using reference = T;

  explicit RecordIterator(const char* At) : FAt(At) {}
  T operator*() const {
    T Value;
    std::memcpy(&Value, FAt, sizeof(T));
    return Value;
  }
  RecordIterator& operator++() {
    FAt += sizeof(T);
    return *this;
  }
  RecordIterator operator++(int) {
    RecordIterator Before = *this;
    FAt += sizeof(T);
    return Before;
  }
  bool operator==(const RecordIterator& Other) const { return FAt == Other.FAt; }

 private:
  const char* FAt;
};

template <class T>
bool GetArray(Reader& R, std::vector<T>& Items) {
  std::uint64_t Count = 0;
  if (!R.GetCount(Count, sizeof(T))) return false;
  const char* First = R.Rest().data();
  Items.assign(RecordIterator<T>(First), RecordIterator<T>(First + Count * sizeof(T)));
  R.Skip(Count * sizeof(T));
  return true;
}

void EncodePage(Writer& W, const SearchIndex::Page& P) {
  W.PutString(P.Name);
  W.PutString(P.Text.Title);
  W.PutString(P.Text.Text);
  W.Put(static_cast<std::uint64_t>(P.FirstWord));
  W.Put(static_cast<std::uint64_t>(P.WordCount));
  W.Put(static_cast<std::uint8_t>(P.Text.Truncated));
  W.Put(static_cast<std::uint64_t>(P.Text.Headings.size()));
  for (const PageHeading& H : P.Text.Headings) {
    W.Put(static_cast<std::uint8_t>(H.Level));
    W.PutString(H.Text);
    W.Put(H.Offset);
    W.PutString(H.Anchor);
  }
  W.Put(static_cast<std::uint64_t>(P.Text.Anchors.size()));
  for (const PageAnchor& A : P.Text.Anchors) {
    W.PutString(A.Name);
    W.Put(A.Offset);
  }
}

bool DecodePage(Reader& R, SearchIndex::Page& P) {
  std::uint64_t FirstWord = 0, WordCount = 0, Count = 0;
  std::uint8_t Truncated = 0;
  if (!R.GetString(P.Name) || !R.GetString(P.Text.Title) || !R.GetString(P.Text.Text) || !R.Get(FirstWord) ||
      !R.Get(WordCount) || !R.Get(Truncated) || !R.GetCount(Count, 10))
    return false;
  P.FirstWord = FirstWord;
  P.WordCount = WordCount;
  P.Text.Truncated = Truncated != 0;
  P.Text.Headings.resize(Count);
  for (PageHeading& H : P.Text.Headings) {
    std::uint8_t Level = 0;
    if (!R.Get(Level) || Level < 1 || Level > 6 || !R.GetString(H.Text) || !R.Get(H.Offset) ||
        !R.GetString(H.Anchor))
      return false;
    H.Level = Level;
  }
  if (!R.GetCount(Count, 8)) return false;
  P.Text.Anchors.resize(Count);
  for (PageAnchor& A : P.Text.Anchors)
    if (!R.GetString(A.Name) || !R.Get(A.Offset)) return false;
  return true;
}

}  // namespace

std::string IndexCacheFile::Encode(const SearchIndex& Index, const ArchiveStamp& Stamp) {
  Writer Payload;
  Payload.Put(static_cast<std::uint64_t>(Index.PageCount()));
  for (const SearchIndex::Page& P : Index.Pages()) EncodePage(Payload, P);
  Payload.Put(static_cast<std::uint64_t>(Index.TermCount()));
  for (const std::string& Term : Index.Terms()) Payload.PutString(Term);
  PutArray(Payload, Index.Words());
  PutArray(Payload, Index.PostingStarts());
  PutArray(Payload, Index.AllPostings());

  Writer File;
  File.Out.append(Magic);
  File.Put(FormatVersion);
  File.PutString(Stamp.Path);
  File.Put(Stamp.Size);
  File.Put(Stamp.ModifiedNs);
  File.Put(static_cast<std::uint64_t>(Payload.Out.size()));
  File.Put(Checksum(Payload.Out));
  File.Out += Payload.Out;
  return std::move(File.Out);
}

std::unique_ptr<SearchIndex> IndexCacheFile::Decode(std::string_view Bytes, const ArchiveStamp& Stamp) {
  if (!Bytes.starts_with(Magic)) return nullptr;
  Reader Header(Bytes.substr(Magic.size()));
  std::uint32_t Version = 0;
  ArchiveStamp Stored;
  std::uint64_t PayloadBytes = 0, Sum = 0;
  if (!Header.Get(Version) || Version != FormatVersion || !Header.GetString(Stored.Path) ||
      !Header.Get(Stored.Size) || !Header.Get(Stored.ModifiedNs) || !Header.Get(PayloadBytes) ||
      !Header.Get(Sum) || Stored != Stamp || PayloadBytes != Header.Remaining() ||
      Checksum(Header.Rest()) != Sum)
    return nullptr;

  Reader R(Header.Rest());
  std::uint64_t Count = 0;
  // A page takes at least its three lengths, two word numbers, a flag and two counts.
  if (!R.GetCount(Count, 45)) return nullptr;
  std::vector<SearchIndex::Page> Pages(Count);
  for (SearchIndex::Page& P : Pages)
    if (!DecodePage(R, P)) return nullptr;
  if (!R.GetCount(Count, 4)) return nullptr;
  std::vector<std::string> Terms(Count);
  for (std::string& Term : Terms)
    if (!R.GetString(Term)) return nullptr;
  std::vector<std::uint32_t> Words, PostingStarts;
  std::vector<SearchIndex::Posting> Postings;
  if (!GetArray(R, Words) || !GetArray(R, PostingStarts) || !GetArray(R, Postings) || R.Remaining() != 0)
    return nullptr;

  auto Index = std::make_unique<SearchIndex>();
  if (!Index->Restore(std::move(Pages), std::move(Terms), std::move(Words), std::move(PostingStarts),
                      std::move(Postings)))
    return nullptr;
  return Index;
}

bool IndexCacheFile::Save(const std::string& File, const SearchIndex& Index, const ArchiveStamp& Stamp) {
  const std::string Bytes = Encode(Index, Stamp);
  if (static_cast<std::int64_t>(Bytes.size()) > MaxFileBytes) return false;
  std::error_code Error;
  std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Error);
  const std::string Temporary = File + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!Out.flush()) {
      std::filesystem::remove(Temporary, Error);
      return false;
    }
  }
  std::filesystem::rename(Temporary, File, Error);
  if (!Error) return true;
  std::filesystem::remove(Temporary, Error);
  return false;
}

std::unique_ptr<SearchIndex> IndexCacheFile::Load(const std::string& File, const ArchiveStamp& Stamp) {
  // Read in one piece of the size the file has: a file that changes while it
  // is read fails the checksum.
  platform::SafeFile In;
  if (In.Open(File) != platform::FileError::None || In.Size() > MaxFileBytes) return nullptr;
  const auto Size = static_cast<std::size_t>(In.Size());
  const std::unique_ptr<char[]> Bytes(new char[Size]);  // not zero-filled: the read fills it
  if (!In.ReadExact(Bytes.get(), Size)) return nullptr;
  return Decode(std::string_view(Bytes.get(), Size), Stamp);
}

}  // namespace norlo::search
