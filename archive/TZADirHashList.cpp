#include "archive/TZADirHashList.h"

#include <algorithm>
#include <iterator>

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

THashedDirEntry** TZADirHashList::ChainOf(uint32_t hash) {
  if (fChains.empty()) fChains.assign(kDefaultChains, nullptr);
  return &fChains[hash % fChains.size()];
}

const zip::TZAIRec* TZADirHashList::Add(const zip::TZAIRec* rec, int index) {
  const uint32_t hash = rec->GetHash();
  THashedDirEntry** link = ChainOf(hash);
  for (; *link; link = &(*link)->Next) {
    const zip::TZAIRec* other = (*link)->ZRec;
    if (other->GetHash() == hash && zip::NamesEqual(other->GetFileName(), rec->GetFileName()))
      return other;
  }
  THashedDirEntry* node = NewNode();
  node->ZRec = rec;
  node->ZIndex = index;
  *link = node;
  return nullptr;
}

int TZADirHashList::Find(std::u16string_view name) const {
  if (fChains.empty()) return -1;
  const uint32_t hash = zip::NameHash(name);
  for (const THashedDirEntry* node = fChains[hash % fChains.size()]; node; node = node->Next)
    if (node->ZRec->GetHash() == hash && zip::NamesEqual(node->ZRec->GetFileName(), name))
      return node->ZIndex;
  return -1;
}

bool TZADirHashList::Remove(std::u16string_view name) {
  if (fChains.empty()) return false;
  const uint32_t hash = zip::NameHash(name);
  for (THashedDirEntry** link = ChainOf(hash); *link; link = &(*link)->Next) {
    THashedDirEntry* node = *link;
    if (node->ZRec->GetHash() == hash && zip::NamesEqual(node->ZRec->GetFileName(), name)) {
      *link = node->Next;
      node->Next = fFree;
      fFree = node;
      return true;
    }
  }
  return false;
}

}  // namespace norlo::archive
