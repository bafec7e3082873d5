#pragma once
// A linked sheet read once and kept as what reading it does to a style list: the
// sequence numbers it takes, its rules whole (selector keys and declarations, shorthands
// expanded) and its imports, in the order the reading met them. Doing those steps again
// on another page's list gives that list exactly what reading the text there would, for
// the same reading settings (ReadingSettings), without reading the text again.
//
// Once recorded a sheet never changes, so pages share it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/styles/SheetRule.h"
#include "html/styles/StyleSheetParser.h"

namespace norlo {

class THtmlStyleList;
class TStyleList;

// What reading a sheet depends on besides its text and base: the width, font size and
// colour scheme @media queries see, how class and id names are matched, and how much of
// a sheet is read. (Viewport units are not among them: they are resolved per element.)
struct ReadingSettings {
  int MediaWidth = 0;
  bool DarkColorScheme = false;
  double DefaultPointSize = 0;
  bool CaseSensitiveNames = false;
  std::int64_t SheetCharacters = 0;

  static ReadingSettings Of(const TStyleList& Styles);
  bool operator==(const ReadingSettings&) const = default;
};

class RecordedSheet {
 public:
  // Text longer than this is read into its page directly, never recorded: a recording
  // holds every rule of the sheet at once, which the page's budget would not allow.
  static constexpr std::size_t MaxText = 512 * 1024;

  // Reads Text as a linked sheet with base BasePath, in the reading settings of Styles
  // (Styles itself is not changed). Nullptr when the text is too long to record or a
  // rule of it is larger than any page may store; such a sheet is read into each page
  // as before.
  static std::shared_ptr<const RecordedSheet> Record(const TStyleList& Styles,
                                                     const std::u16string& Text,
                                                     const std::u16string& BasePath);

  // Does to Styles what reading the sheet into it does: the same sequence numbers taken,
  // the same rules offered to its budget, the same imports asked for through Import.
  void ReplayInto(THtmlStyleList& Styles, const StyleSheetParser::SheetImporter& Import) const;

  ReadingSettings Settings() const { return FSettings; }
  // The memory the recording holds, about.
  std::int64_t Bytes() const { return FBytes; }

 private:
  friend class SheetRecorder;

  // A selector key; a contextual one has its sequence number cut out at SeqAt,
  // which is the one the reading took as its SeqIndex-th.
  struct Selector {
    std::u16string Key;
    std::shared_ptr<const ComplexSelector> Parts;
    std::size_t SeqAt = std::u16string::npos;
    std::size_t SeqIndex = 0;
  };
  struct Rule {
    std::vector<Selector> Selectors;
    std::vector<SheetRule::Declaration> Declarations;
    std::u16string Layer;
  };
  struct Import {
    std::u16string Href;
    std::u16string BasePath;
  };
  enum class StepKind : std::uint8_t { SeqNo, Rule, Import, Layer };
  struct Step {
    StepKind Kind;
    std::size_t Index;  // into FRules or FImports
  };

  ReadingSettings FSettings;
  std::vector<Step> FSteps;
  std::vector<Rule> FRules;
  std::vector<Import> FImports;
  std::vector<std::u16string> FLayers;  // named, in order
  std::size_t FSeqNos = 0;
  std::int64_t FBytes = 0;
};

}  // namespace norlo
