#pragma once
// The sorted list of selector keys, each with the properties of one rule.
// Several rules may share a key; they keep their insertion order.
//
// The rules of the default sheet are shared with the other lists made with
// the same settings (see Initialize) and never written: a shared rule looked
// up to be changed (Find) is copied, and the copy stands in its place from
// then on. A list's own rules follow the shared ones of the same key.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "html/styles/DefaultSheetMode.h"
#include "html/styles/LinkStateFontCache.h"
#include "html/styles/RuleRank.h"
#include "html/styles/Selector.h"
#include "html/styles/SheetRule.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/TFontSizes.h"
#include "html/styles/TProperties.h"
#include "platform/Color.h"

namespace norlo {

class MatchPlanCache;

class TStyleList {
 public:
  TStyleList();
  virtual ~TStyleList();
  TStyleList(const TStyleList&) = delete;
  TStyleList& operator=(const TStyleList&) = delete;

  // Frees every entry; SeqNo back to 10.
  void Clear();
  // Inserts under Key (stored into Props.PropTag) and returns the entry.
  TProperties& AddObject(const std::u16string& Key, std::unique_ptr<TProperties> Props);
  // Inserts a copy of Props's slots under another key.
  TProperties& AddDuplicate(const std::u16string& Key, const TProperties& Props);
  // The next sequence number as decimal text. Virtual, as AddRule, so that
  // what reading a sheet does to a list can be recorded (RecordedSheet).
  virtual std::u16string GetSeqNo();
  // Colour of "::link", "::visited" or "::hover" (Pseudo without colons).
  void ModifyLinkColor(std::u16string_view Pseudo, platform::Color AColor);

  // Empties the list and builds the default style sheet (the classic one);
  // also sets the document's font sizes from PointSize.
  void Initialize(const std::u16string& FontName, const std::u16string& PreFontName, int PointSize,
                  platform::Color AColor, platform::Color AHotspot, platform::Color AVisitedColor,
                  platform::Color AActiveColor, bool LinkUnderline, uint8_t ACharSet,
                  int MarginHeight, int MarginWidth);
  // Starts the list afresh from the default sheet of Mode, made from the
  // settings of the last Initialize: the reader calls it once it knows the
  // page's mode, before any of the page's rules are stored. Nothing happens
  // when the list already starts from that sheet.
  void SelectDefaultSheet(DefaultSheetMode Mode);
  DefaultSheetMode SheetMode() const { return FSheetMode; }

  // Stores one declaration into the entry of Selector, made when there is none.
  virtual void AddModifyProp(const std::u16string& Selector, const std::u16string& Prop,
                             const std::u16string& Value) = 0;
  // Stores a whole rule of a sheet, each declaration under each selector in
  // the order written, when the page's budget holds it. False when it does
  // not: then nothing of it is stored, nor of any later rule. Each rule has
  // entries of its own (one for its important declarations), ranked in the
  // cascade as the page's rules.
  virtual bool AddRule(const SheetRule& Rule);
  // Stores one declaration of a rule into Entry, the rule's own entry for
  // Selector; false when the property is not one the list keeps (a list of
  // no page keeps none).
  virtual bool StoreRuleDeclaration(TProperties&, const std::u16string&, const std::u16string&,
                                    const std::u16string&) {
    return false;
  }

  // A cascade layer named where it stands in the page's sheets ("@layer a, b;" or
  // a block): layers rank in the order they are first named. Virtual, so that
  // a recorded sheet names them again where the reading did.
  virtual void DeclareLayer(const std::u16string& Name);
  // Past this many layers, later ones share the last place.
  static constexpr std::size_t MaxLayers = 1000;

  // Where a rule of the list stands in the cascade. Rules of the default
  // sheet, and those stored by AddModifyProp, rank as the viewer's own.
  RuleRank RankOf(const TProperties& Rule) const;
  // The parts of a selector the keys cannot express, under its key ("{.note 12"), or nullptr.
  const ComplexSelector* PartsOf(std::u16string_view Key) const;
  // Keys of selectors in parts start with this, then the compound they are
  // found by ("#id", ".class", the tag, or "*"), a blank and a sequence number.
  static constexpr char16_t PartsKeyMark = u'{';
  // Some rule's selector tests attributes, or asks where an element stands
  // among its siblings (the page's structure scan).
  bool HasAttributeRules() const { return FAttributeRules; }
  bool HasPartsRules() const { return !FParts.empty(); }
  bool HasStructureRules() const { return FStructureRules; }
  // Some selector in parts reaches a sibling ("+", "~").
  bool HasSiblingPartsRules() const { return FSiblingPartsRules; }
  // Some selector in parts has a state pseudo class (a link's hover state
  // may then depend on more than the link's names).
  bool HasPartsStateRules() const { return FPartsStateRules; }
  // What the page's sheets may still store; Clear renews it.
  StyleBudget Budget;

  // --- lookups ---------------------------------------------------------------
  // The first entry with exactly this key, or nullptr, to be changed: a
  // shared entry is replaced by a copy of its own first. Whoever changes the
  // entry calls RulesChanged.
  TProperties* Find(std::u16string_view Key);
  // Every entry with exactly this key, in insertion order.
  void ForEachWithKey(std::u16string_view Key,
                      const std::function<void(const TProperties&)>& Visit) const;
  // Entries whose key begins with Prefix, in key order, while Visit returns true.
  void ForEachWithPrefix(
      std::u16string_view Prefix,
      const std::function<bool(const std::u16string& Key, const TProperties&)>& Visit) const;
  int Count() const { return static_cast<int>((FShared ? FShared->size() : 0) + FEntries.size()); }
  // The same rules under the same keys in the same order, the same slots set to the
  // same values and the same cascade ranks, and the same sequence number and budget
  // left: what reading a sheet
  // into either list could tell apart.
  bool SameRulesAs(const TStyleList& Other) const;

  // True when some contextual rule is for a link state (its subject has a
  // pseudo class, as in "td a:hover"): then a state's style depends on the
  // link's ancestors, not only on the link.
  bool HasContextualStateRules();
  // True when some rule asks for a first child (":first-child").
  bool HasFirstChildRules();
  // The root element's font size in points, for "rem": the document's default size
  // as the rules for "html" and ":root" set it (the root is never an element of its
  // own here, so only those simple rules reach it). Valid while the rules stay.
  double RootFontPoints();
  // Forgets what was derived from the rules; every change to them calls it.
  void RulesChanged();
  // State fonts of links, valid while the rules stay as they are.
  LinkStateFontCache LinkStates;
  // The rules that may apply to each kind of element, worked out by the
  // matcher; forgotten with every change to the rules.
  MatchPlanCache& MatchPlans();

  int SeqNo = 10;
  TProperties* DefProp = nullptr;  // the "default" entry
  TFontSizes FontSizes;            // the document's font sizes
  int MediaWidth = 0;              // the viewer's width for @media queries and vw; 0 when unknown
  int MediaHeight = 0;             // the viewer's height for vh; 0 when unknown
  // The viewer's theme is dark, as prefers-color-scheme asks. The viewer does not set
  // it yet, so pages get their light theme.
  bool DarkColorScheme = false;
  // Class and id names in selectors keep their case and match exactly, as
  // pages in standards mode expect; otherwise they match case-blind. Set
  // before the page's sheets are read; Clear turns it off.
  bool CaseSensitiveNames = false;

 private:
  // Everything a default sheet is made from.
  struct SheetSettings;
  // Empties the list and lets it start from the kept sheet of Mode made
  // from FSettings, building that sheet when this thread has none.
  void InstallDefaultSheet(DefaultSheetMode Mode);
  // Adds the rules of the default sheet of Mode to the empty list.
  void BuildDefaultSheet(const SheetSettings& S, DefaultSheetMode Mode);
  // The rules both default sheets share.
  void AddCommonDefaults(const SheetSettings& S);
  // The base entry: the viewer's faces, size and colour, and the page margins.
  void AddBaseDefaults(const SheetSettings& S, const PropValue& FontSize, int MarginHeight,
                       int MarginWidth);
  // The rules in which the two differ: spacing, indents, heading and
  // monospace sizes.
  void AddClassicDefaults(const SheetSettings& S);
  void AddStandardsDefaults(const SheetSettings& S);

  using Entries = std::multimap<std::u16string, std::shared_ptr<TProperties>, std::less<>>;
  // The default sheet this thread built last, for the settings it was built from.
  struct KeptDefaultSheet;
  static KeptDefaultSheet& KeptSheet();

  // The rule that stands for a shared one: its changed copy, or itself.
  const TProperties& Current(const TProperties& Shared) const;
  // Calls Visit with every key, shared ones first, while it returns true.
  template <typename V>
  void ForEachKey(V&& Visit) const;

  std::shared_ptr<const Entries> FShared;          // the default sheet's rules
  std::shared_ptr<const SheetSettings> FSettings;  // what they were made from
  DefaultSheetMode FSheetMode = DefaultSheetMode::Classic;
  std::map<const TProperties*, std::unique_ptr<TProperties>>
      FChanged;      // copies of changed shared rules
  Entries FEntries;  // this list's own rules
  std::unique_ptr<MatchPlanCache> FMatchPlans;
  // The rank of each rule stored by AddRule.
  std::unordered_map<const TProperties*, RuleRank> FRanks;
  std::unordered_map<std::u16string, std::shared_ptr<const ComplexSelector>> FParts;
  std::uint32_t FRuleCount = 0;
  std::unordered_map<std::u16string, std::uint16_t> FLayers;  // 1 for the first named
  bool FAttributeRules = false;
  bool FStructureRules = false;
  bool FPartsStateRules = false;
  bool FSiblingPartsRules = false;
  enum class Known : uint8_t { No, Without, With };
  Known FContextualStateRules = Known::No;
  Known FFirstChildRules = Known::No;
  double FRootFontPoints = 0;  // 0 until worked out
};

}  // namespace norlo
