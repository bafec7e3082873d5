#include "archive/TZADirHashList.h"

#include <algorithm>
#include <iterator>
#include <random>

#include "ziplib/format/ZipNameMatch.h"

namespace norlo::archive {

namespace {

constexpr int kPrimes[] = {61,    131,   257,   389,   521,   641,   769,   1031,  1283,  1543,
                           2053,  2579,  3593,  4099,  5147,  6151,  7177,  8209,  10243, 12289,
                           14341, 16411, 18433, 20483, 22521, 24593, 28687, 32771, 40961, 65537};
constexpr int kDefaultChains = 1283;

int ChainsFor(int64_t count) {
  int size;
  if (count > 11999) {
    // Large requests take the largest table entry below the count.
    const auto* it = std::lower_bound(std::begin(kPrimes), std::end(kPrimes), count);
    size = it == std::begin(kPrimes) ? kPrimes[0] : *(it - 1);
  } else {
    const auto* it = std::lower_bound(std::begin(kPrimes), std::end(kPrimes), count);
    size = it == std::end(kPrimes) ? kPrimes[std::size(kPrimes) - 1] : *it;
  }
  return std::clamp(size, 61, 65537);
}

}  // namespace

TZADirHashList::TZADirHashList() {
  std::random_device source;
  fSeed = (uint64_t{source()} << 32) ^ source();
}

void TZADirHashList::SetSize(int64_t count) {
  Clear();
  fChains.assign(static_cast<size_t>(ChainsFor(count)), nullptr);
}

void TZADirHashList::Clear() {
  fChains.clear();
  fBlocks.clear();
  fUsedInLastBlock = kBlockNodes;
  fFree = nullptr;
}

THashedDirEntry* TZADirHashList::NewNode() {
  if (fFree) {
    THashedDirEntry* node = fFree;
    fFree = node->Next;
    *node = THashedDirEntry{};
    return node;
  }
  if (fUsedInLastBlock == kBlockNodes) {
    fBlocks.push_back(std::make_unique<THashedDirEntry[]>(kBlockNodes));
    fUsedInLastBlock = 0;
  }
  return &fBlocks.back()[fUsedInLastBlock++];
}

// FNV-1a over the folded name from a per-index start value, then the 64-bit
// finaliser of MurmurHash3 so that the chain number takes in every bit.
uint64_t TZADirHashList::KeyOf(std::u16string_view name) const {
  uint64_t h = fSeed ^ 0xCBF29CE484222325ull;
  for (const char16_t c : name) {
    h ^= zip::FoldNameUnit(c);
    h *= 0x100000001B3ull;
  }
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

THashedDirEntry** TZADirHashList::ChainOf(uint64_t key) {
  if (fChains.empty()) fChains.assign(kDefaultChains, nullptr);
  return &fChains[key % fChains.size()];
}

const zip::TZAIRec* TZADirHashList::Add(const zip::TZAIRec* rec, int index) {
  return AddKeyed(rec, index, KeyOf(rec->GetFileName()));
}

const zip::TZAIRec* TZADirHashList::AddKeyed(const zip::TZAIRec* rec, int index, uint64_t key) {
  THashedDirEntry** link = ChainOf(key);
  for (; *link; link = &(*link)->Next) {
    const zip::TZAIRec* other = (*link)->ZRec;
    if ((*link)->Key == key && zip::NamesEqual(other->GetFileName(), rec->GetFileName()))
      return other;
  }
  THashedDirEntry* node = NewNode();
  node->ZRec = rec;
  node->ZIndex = index;
  node->Key = key;
  *link = node;
  return nullptr;
}

int TZADirHashList::AddAll(std::span<const std::unique_ptr<zip::TZAIRec>> entries,
                           std::vector<bool>* leftOut) {
  if (leftOut) leftOut->assign(entries.size(), false);
  if (fChains.empty()) fChains.assign(kDefaultChains, nullptr);
  // A large directory's chains do not fit the cache, and the keys send each
  // entry to a chain at random, so adding one entry after another waits on
  // memory for nearly every chain head and node. With the keys worked out
  // first, the chain head of an entry some way ahead, and then the node it
  // points at, are fetched while the entries before it are added.
  constexpr size_t kHeadAhead = 16;
  constexpr size_t kNodeAhead = 8;
  const size_t count = entries.size();
  std::vector<uint64_t> keys(count);
  std::vector<uint32_t> chains(count);
  for (size_t i = 0; i < count; ++i) {
    keys[i] = KeyOf(entries[i]->GetFileName());
    chains[i] = static_cast<uint32_t>(keys[i] % fChains.size());
  }
  int duplicates = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i + kHeadAhead < count) __builtin_prefetch(&fChains[chains[i + kHeadAhead]]);
    if (i + kNodeAhead < count) {
      if (const THashedDirEntry* head = fChains[chains[i + kNodeAhead]]) __builtin_prefetch(head);
    }
    if (AddKeyed(entries[i].get(), static_cast<int>(i), keys[i]) != nullptr) {
      ++duplicates;
      if (leftOut) (*leftOut)[i] = true;
    }
  }
  return duplicates;
}

int TZADirHashList::Find(std::u16string_view name) const {
  if (fChains.empty()) return -1;
  const uint64_t key = KeyOf(name);
  for (const THashedDirEntry* node = fChains[key % fChains.size()]; node; node = node->Next)
    if (node->Key == key && zip::NamesEqual(node->ZRec->GetFileName(), name)) return node->ZIndex;
  return -1;
}

bool TZADirHashList::Remove(std::u16string_view name) {
  if (fChains.empty()) return false;
  const uint64_t key = KeyOf(name);
  for (THashedDirEntry** link = ChainOf(key); *link; link = &(*link)->Next) {
    THashedDirEntry* node = *link;
    if (node->Key == key && zip::NamesEqual(node->ZRec->GetFileName(), name)) {
      *link = node->Next;
      node->Next = fFree;
      fFree = node;
      return true;
    }
  }
  return false;
}

}  // namespace norlo::archive
