#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norlo {

// A run of plain characters gathered by the text reader, each with the source
// index it came from. The reader hands a whole run to a TokenObj in one step.
class TCharCollection {
 public:
  TCharCollection();

  // Inline: every character of a page's text passes through here.
  void Add(char16_t C, int Index) {
    FChars.push_back(C);
    FIndices.push_back(Index);
  }
  // Characters read one after the other from FirstIndex on.
  void AddRun(std::u16string_view Text, int FirstIndex);
  void Clear();
  void Concat(const TCharCollection& Other);

  // The characters collected so far.
  const std::u16string& AsString() const { return FChars; }
  int Size() const { return static_cast<int>(FChars.size()); }
  const std::vector<int>& Indices() const { return FIndices; }

 private:
  std::u16string FChars;
  std::vector<int> FIndices;
};

}  // namespace norlo
