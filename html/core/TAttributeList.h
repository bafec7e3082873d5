#pragma once

#include <memory>
#include <string>
#include <vector>

#include "html/core/Symb.h"
#include "html/core/TAttribute.h"

namespace norlo {

class TProperties;
class TStyleAttributeParser;

// The attributes of the current tag, owned and freed on Clear, with the
// lookups every consumer of a tag needs.
class TAttributeList {
 public:
  TAttributeList() = default;
  TAttributeList(const TAttributeList&) = delete;
  TAttributeList& operator=(const TAttributeList&) = delete;

  void Add(std::unique_ptr<TAttribute> Attribute);
  // The first attribute with this symbol, or nullptr.
  const TAttribute* Find(Symb Sy) const;
  void Clear();

  int Count() const { return static_cast<int>(FItems.size()); }
  const TAttribute& operator[](int Index) const { return *FItems[static_cast<std::size_t>(Index)]; }

  // One line "WHICHNAME=value" per attribute, in order.
  std::vector<std::u16string> CreateStringList() const;
  // The same lines, each ended by CR LF, as one text.
  std::u16string AsText() const;

  // The id, in lower case unless KeepCase (cached until Clear).
  const std::u16string& TheID(bool KeepCase = false);
  // The title as written, or empty.
  std::u16string TheTitle() const;
  // The class names, trimmed, in lower case unless KeepCase, sorted, without
  // duplicates, joined by "." ("b  a" gives "a.b").
  std::u16string TheClass(bool KeepCase = false) const;
  // Properties parsed from the style attribute, kept until the next call or
  // Clear; nullptr without a style attribute or without a parser.
  TProperties* TheStyle();

  // The parser TheStyle uses; the parse context installs it.
  void SetStyleParser(const TStyleAttributeParser* Parser) { FStyleParser = Parser; }

 private:
  std::vector<std::unique_ptr<TAttribute>> FItems;
  std::u16string FSaveID;
  bool FSaveIDValid = false;
  bool FSaveIDKeepsCase = false;
  std::shared_ptr<TProperties> FProp;
  const TStyleAttributeParser* FStyleParser = nullptr;
};

}  // namespace norlo
