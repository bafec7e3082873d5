#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace norlo {

// Name-to-row index over one of the process-wide name tables. The tables are
// searched "first match wins", so a later row never replaces an earlier one.
// Names are ASCII; a 16-bit name with any wider character finds nothing.
template <class Entry>
class SymbolLookup {
 public:
  explicit SymbolLookup(std::span<const Entry> Rows) {
    for (const Entry& Row : Rows) FIndex.emplace(Row.Name, &Row);
  }

  const Entry* Find(std::string_view Name) const {
    const auto It = FIndex.find(Name);
    return It == FIndex.end() ? nullptr : It->second;
  }

  const Entry* Find(std::u16string_view Name) const {
    // No table name is longer than this; longer input cannot match.
    constexpr std::size_t MaxName = 32;
    if (Name.size() > MaxName) return nullptr;
    char Narrow[MaxName];
    for (std::size_t I = 0; I < Name.size(); ++I) {
      if (Name[I] > 0x7F) return nullptr;
      Narrow[I] = static_cast<char>(Name[I]);
    }
    return Find(std::string_view(Narrow, Name.size()));
  }

 private:
  std::unordered_map<std::string_view, const Entry*> FIndex;
};

}  // namespace norlo
