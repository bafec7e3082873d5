/*
 * Splits each row of an area template into cells, then grows one rectangle per name while walking
 * the rows from top to bottom. Text enters through ParseTemplateAreas, which hands the contents of
 * its string tokens on to ReadTemplateAreas. A result with no rows stands for "none", while
 * nullopt means the value is invalid.
 */
#include "html/layout/grid/GridTemplateAreas.h"

#include <unordered_map>

#include "html/layout/grid/GridTrackSize.h"

namespace norlo::grid {

namespace {

bool Blank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

// The cell tokens of one row: names, and "." runs for cells without a name
// (an empty string); nullopt for any other character.
std::optional<std::vector<std::u16string>> Cells(std::u16string_view Row) {
  std::vector<std::u16string> Out;
  size_t I = 0;
  while (I < Row.size()) {
    if (Blank(Row[I])) {
      ++I;
      continue;
    }
    // A run of dots is one cell, and it also ends a name: "a...b" gives three cells, the middle
    // one empty.
    if (Row[I] == u'.') {
      while (I < Row.size() && Row[I] == u'.') ++I;
      Out.emplace_back();
      continue;
    }
    const size_t Begin = I;
    while (I < Row.size() && !Blank(Row[I]) && Row[I] != u'.') {
      const char16_t C = Row[I];
      const bool NameChar = (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') ||
                            (C >= u'0' && C <= u'9') || C == u'-' || C == u'_' || C >= 0x80;
      if (!NameChar) return std::nullopt;
      ++I;
    }
    Out.emplace_back(Row.substr(Begin, I - Begin));
    if (Out.size() > static_cast<size_t>(kMaxTracks)) return std::nullopt;
  }
  return Out;
}

}  // namespace

const NamedArea* TemplateAreas::Find(std::u16string_view Name) const {
  for (const NamedArea& A : Areas)
    if (A.Name == Name) return &A;
  return nullptr;
}

std::optional<TemplateAreas> ReadTemplateAreas(const std::vector<std::u16string>& RowTexts) {
  TemplateAreas T;
  // No rows at all is an error, so a text without tokens is refused while "none" is accepted.
  if (RowTexts.empty() || RowTexts.size() > static_cast<size_t>(kMaxTracks)) return std::nullopt;
  std::unordered_map<std::u16string, size_t> Index;
  for (const std::u16string& Text : RowTexts) {
    const std::optional<std::vector<std::u16string>> Row = Cells(Text);
    if (!Row || Row->empty()) return std::nullopt;
    if (T.Rows == 0)
      T.Columns = static_cast<int>(Row->size());
    else if (static_cast<int>(Row->size()) != T.Columns)
      return std::nullopt;
    const int R = T.Rows++;
    for (int C = 0; C < T.Columns;) {
      const std::u16string& Name = (*Row)[C];
      int End = C + 1;
      while (End < T.Columns && (*Row)[End] == Name) ++End;
      if (!Name.empty()) {
        // Index keeps positions instead of pointers, because push_back may move the areas already
        // stored.
        auto [It, New] = Index.emplace(Name, T.Areas.size());
        if (New) {
          T.Areas.push_back({Name, R, R + 1, C, End});
        } else {
          // The same name again must continue its rectangle straight below.
          NamedArea& A = T.Areas[It->second];
          // RowEnd still equals R only if the row just above held the name. This refuses "a a"
          // over "a b" (the columns differ), "a b a" (a second run in one row) and a name that
          // skips a row.
          if (A.ColumnStart != C || A.ColumnEnd != End || A.RowEnd != R) return std::nullopt;
          A.RowEnd = R + 1;
        }
      }
      C = End;
    }
  }
  return T;
}

std::optional<TemplateAreas> ParseTemplateAreas(std::u16string_view Text) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  if (Tokens.size() == 1 && Tokens[0].IsIdent(u"none")) return TemplateAreas{};
  std::vector<std::u16string> Rows;
  for (const ValueToken& T : Tokens) {
    if (T.Type != ValueToken::String) return std::nullopt;
    Rows.push_back(T.Text);
  }
  return ReadTemplateAreas(Rows);
}

}  // namespace norlo::grid
