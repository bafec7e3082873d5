/*
 * Numbers distinct words by probing a slot array from each word's hash until the word or a free
 * slot turns up. A word's number is its index in both FTerms and FHashes, so the two must grow
 * together.
 */
#include "search/TermTable.h"

namespace norlo::search {

namespace {

std::uint64_t Hash(std::string_view Word) {
  std::uint64_t H = 0xCBF29CE484222325ull;
  for (const char C : Word) H = (H ^ static_cast<unsigned char>(C)) * 0x100000001B3ull;
  // Slots are picked by the low bits, so the high ones are mixed in.
  return H ^ (H >> 29);
}

}  // namespace

std::uint32_t TermTable::Intern(std::string_view Word) {
  // At most half full, so probes stay short and a free slot always exists.
  if ((FTerms.size() + 1) * 2 > FSlots.size()) Grow();
  const std::uint64_t H = Hash(Word);
  const std::size_t Mask = FSlots.size() - 1;
  for (std::size_t Slot = H & Mask;; Slot = (Slot + 1) & Mask) {
    const std::uint32_t Entry = FSlots[Slot];
    if (Entry == 0) {
      const auto Id = static_cast<std::uint32_t>(FTerms.size());
      FSlots[Slot] = Id + 1;
      FTerms.emplace_back(Word);
      FHashes.push_back(H);
      return Id;
    }
    if (FHashes[Entry - 1] == H && FTerms[Entry - 1] == Word) return Entry - 1;
  }
}

// The slot count stays a power of two, as the mask needs. With 1024 slots, the first Intern after
// 512 words doubles them; kept hashes spare rehashing the words.
void TermTable::Grow() {
  std::vector<std::uint32_t> Slots(FSlots.empty() ? 1024 : FSlots.size() * 2, 0);
  const std::size_t Mask = Slots.size() - 1;
  for (std::uint32_t Id = 0; Id < FTerms.size(); ++Id) {
    std::size_t Slot = FHashes[Id] & Mask;
    while (Slots[Slot] != 0) Slot = (Slot + 1) & Mask;
    Slots[Slot] = Id + 1;
  }
  FSlots = std::move(Slots);
}

std::vector<std::string> TermTable::TakeTerms() {
  std::vector<std::string> Terms = std::move(FTerms);
  *this = TermTable();
  return Terms;
}

}  // namespace norlo::search
