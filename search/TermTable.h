#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norlo::search {

// The dictionary while pages are added: numbers words in the order they are
// first seen. Open addressing over a flat slot array with each word's hash
// kept beside it, so a lookup touches one slot and, when the hashes agree,
// one word; every word of every page goes through here.
class TermTable {
 public:
  // The word's number, adding the word when it is new.
  std::uint32_t Intern(std::string_view Word);

  std::size_t Size() const { return FTerms.size(); }
  const std::vector<std::string>& Terms() const { return FTerms; }
  // Hands the words over and empties the table.
  std::vector<std::string> TakeTerms();

 private:
  void Grow();

  std::vector<std::string> FTerms;
  std::vector<std::uint64_t> FHashes;  // per word number
  std::vector<std::uint32_t> FSlots;   // word number + 1; 0 is free
};

}  // namespace norlo::search
