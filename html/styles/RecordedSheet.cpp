#include "html/styles/RecordedSheet.h"

#include <string>
#include <utility>

#include "html/styles/StyleBudget.h"
#include "html/styles/THtmlStyleList.h"

namespace norlo {

namespace {

// A recording larger than this is given up: the sheet is read into its page directly.
constexpr std::int64_t MaxRecordedBytes = 16LL * 1024 * 1024;

// What a text takes in a recording: its string and, when it does not fit in the
// string itself, its characters with the allocation around them.
std::int64_t TextBytes(const std::u16string& Text) {
  constexpr std::size_t InPlace = 7;
  const std::int64_t Heap =
      Text.size() <= InPlace ? 0 : static_cast<std::int64_t>(Text.size() + 1) * 2 + 16;
  return static_cast<std::int64_t>(sizeof(std::u16string)) + Heap;
}

// Stands for a sequence number in a recorded key; no selector key holds these
// characters, since selectors are read from letters, digits and a few marks only.
constexpr char16_t SeqOpen = u'\x01';
constexpr char16_t SeqClose = u'\x02';

// The digits of a sequence marker as a number; nothing for any other text.
std::optional<std::size_t> SequenceIndex(std::u16string_view Digits) {
  if (Digits.empty() || Digits.size() > 9) return std::nullopt;
  std::size_t N = 0;
  for (const char16_t C : Digits) {
    if (C < u'0' || C > u'9') return std::nullopt;
    N = N * 10 + static_cast<std::size_t>(C - u'0');
  }
  return N;
}

}  // namespace

ReadingSettings ReadingSettings::Of(const TStyleList& Styles) {
  return {Styles.MediaWidth, Styles.DarkColorScheme, Styles.FontSizes.DefaultPointSize,
          Styles.CaseSensitiveNames, Styles.Budget.SheetCharacters()};
}

// A style list that keeps nothing: what the reading asks of it becomes the steps of a
// recorded sheet. It reads with the settings the recording is for and the budget of a
// fresh page, so a rule it sees cut short is one no page could store whole.
class SheetRecorder final : public THtmlStyleList {
 public:
  explicit SheetRecorder(RecordedSheet& Out) : FOut(Out) {
    const ReadingSettings& S = Out.FSettings;
    MediaWidth = S.MediaWidth;
    DarkColorScheme = S.DarkColorScheme;
    FontSizes.DefaultPointSize = S.DefaultPointSize;
    CaseSensitiveNames = S.CaseSensitiveNames;
    Budget = StyleBudget(StyleBudget::kBytes, S.SheetCharacters);
  }

  // Every step was kept: the recording stands for the whole reading.
  bool Whole() const { return FWhole; }

  std::u16string GetSeqNo() override {
    const std::string Digits = std::to_string(FOut.FSeqNos++);
    AddStep(RecordedSheet::StepKind::SeqNo, 0, 0);
    return SeqOpen + std::u16string(Digits.begin(), Digits.end()) + SeqClose;
  }

  bool AddRule(const SheetRule& Rule) override {
    if (Rule.OverLimit()) FWhole = false;
    RecordedSheet::Rule Kept;
    std::int64_t Bytes = 0;
    for (std::size_t K = 0; K < Rule.Selectors().size(); ++K) {
      const std::u16string& Key = Rule.Selectors()[K];
      RecordedSheet::Selector S{Key, Rule.SelectorParts()[K]};
      if (const std::size_t Open = Key.find(SeqOpen); Open != std::u16string::npos) {
        // The markers may come from the sheet's own text too: a key is kept only with
        // the one sequence number this recording handed out, else the sheet is read
        // again on each page rather than replayed.
        const std::size_t Close = Key.find(SeqClose, Open);
        const std::optional<std::size_t> Index =
            Close == std::u16string::npos || Key.find(SeqOpen, Open + 1) != std::u16string::npos
                ? std::nullopt
                : SequenceIndex(std::u16string_view(Key).substr(Open + 1, Close - Open - 1));
        if (!Index || *Index >= FOut.FSeqNos) {
          FWhole = false;
          return true;
        }
        S.SeqIndex = *Index;
        S.SeqAt = Open;
        S.Key.erase(Open, Close - Open + 1);
      }
      Bytes += TextBytes(S.Key) + static_cast<std::int64_t>(sizeof(S) - sizeof(S.Key));
      Kept.Selectors.push_back(std::move(S));
    }
    for (const SheetRule::Declaration& D : Rule.Declarations()) {
      Bytes += TextBytes(D.Name) + TextBytes(D.Value);
      Kept.Declarations.push_back(D);
    }
    Kept.Layer = Rule.Layer();
    Bytes += TextBytes(Kept.Layer);
    FOut.FRules.push_back(std::move(Kept));
    AddStep(RecordedSheet::StepKind::Rule, FOut.FRules.size() - 1,
            Bytes + static_cast<std::int64_t>(sizeof(Kept)));
    return true;
  }

  void AddImport(const std::u16string& Href, const std::u16string& BasePath) {
    FOut.FImports.push_back({Href, BasePath});
    AddStep(RecordedSheet::StepKind::Import, FOut.FImports.size() - 1,
            TextBytes(Href) + TextBytes(BasePath));
  }

  void DeclareLayer(const std::u16string& Name) override {
    FOut.FLayers.push_back(Name);
    AddStep(RecordedSheet::StepKind::Layer, FOut.FLayers.size() - 1, TextBytes(Name));
  }

  // Rules come whole, through AddRule.
  void AddModifyProp(const std::u16string&, const std::u16string&, const std::u16string&) override {
  }

 private:
  void AddStep(RecordedSheet::StepKind Kind, std::size_t Index, std::int64_t Bytes) {
    FOut.FSteps.push_back({Kind, Index});
    FOut.FBytes += Bytes + static_cast<std::int64_t>(sizeof(RecordedSheet::Step));
    // Past the cap nothing more is kept; the recording is of no use then.
    if (FOut.FBytes > MaxRecordedBytes) {
      FWhole = false;
      FOut.FSteps.clear();
      FOut.FRules.clear();
      FOut.FImports.clear();
      FOut.FLayers.clear();
    }
  }

  RecordedSheet& FOut;
  bool FWhole = true;
};

std::shared_ptr<const RecordedSheet> RecordedSheet::Record(const TStyleList& Styles,
                                                           const std::u16string& Text,
                                                           const std::u16string& BasePath) {
  if (Text.size() > MaxText) return nullptr;
  auto Sheet = std::make_shared<RecordedSheet>();
  Sheet->FSettings = ReadingSettings::Of(Styles);
  SheetRecorder Recorder(*Sheet);
  StyleSheetParser::ParseLinkedSheet(
      Recorder, Text, BasePath,
      [&Recorder](const std::u16string& Href, const std::u16string& From) {
        Recorder.AddImport(Href, From);
      });
  if (!Recorder.Whole()) return nullptr;
  Sheet->FBytes += static_cast<std::int64_t>(sizeof(RecordedSheet));
  return Sheet;
}

void RecordedSheet::ReplayInto(THtmlStyleList& Styles,
                               const StyleSheetParser::SheetImporter& Import) const {
  std::vector<std::u16string> SeqNos;
  SeqNos.reserve(FSeqNos);
  SheetRule Rule;
  for (const Step& S : FSteps) {
    switch (S.Kind) {
      case StepKind::SeqNo: SeqNos.push_back(Styles.GetSeqNo()); break;
      case StepKind::Layer: Styles.DeclareLayer(FLayers[S.Index]); break;
      case StepKind::Import:
        if (Import) Import(FImports[S.Index].Href, FImports[S.Index].BasePath);
        break;
      case StepKind::Rule: {
        // Offered to the page's budget as the reading offers it: built up the same way,
        // against what the budget has left at this point.
        const RecordedSheet::Rule& R = FRules[S.Index];
        Rule.Clear(Styles.Budget.Left());
        for (const Selector& Sel : R.Selectors) {
          if (Sel.SeqAt == std::u16string::npos) {
            Rule.AddSelector(Sel.Key, Sel.Parts);
          } else {
            std::u16string Key = Sel.Key;
            Key.insert(Sel.SeqAt, SeqNos[Sel.SeqIndex]);
            Rule.AddSelector(std::move(Key), Sel.Parts);
          }
        }
        for (const SheetRule::Declaration& D : R.Declarations)
          Rule.AddDeclaration(D.Name, D.Value, D.Important);
        Rule.SetLayer(R.Layer);
        Styles.AddRule(Rule);
        break;
      }
    }
  }
}

}  // namespace norlo
