#pragma once
// The computed style of one element (on the property stack), or the
// declarations of one style-sheet rule (in a style list): 61 slots, the
// flags saying which were set for the element itself, and the font state
// that goes with them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/styles/BoxValueArrays.h"
#include "html/styles/ExtraPropTable.h"
#include "html/styles/ExtraProps.h"
#include "html/styles/PositionRec.h"
#include "html/styles/PropIndices.h"
#include "html/styles/PropValue.h"
#include "html/styles/SlotMask.h"
#include "html/styles/StyleEnums.h"
#include "html/styles/TFontInfoArray.h"
#include "platform/Color.h"
#include "platform/Font.h"

namespace norlo {

class TMyFont;
using SharedFont = std::shared_ptr<const TMyFont>;
class TPropStack;
class TStyleList;
class StyleBudget;

class TProperties {
 public:
  TProperties();
  explicit TProperties(TPropStack* AStack);
  // A child of Parent, before it is pushed: the slots a child takes from
  // its parent, the rest as a fresh object has them.
  TProperties(TPropStack* AStack, std::u16string_view Tag, const TProperties& Parent);
  ~TProperties();
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;

  // --- the slots -----------------------------------------------------------
  PropValue& operator[](PropIndices P) { return Props[static_cast<size_t>(Idx(P))]; }
  const PropValue& operator[](PropIndices P) const { return Props[static_cast<size_t>(Idx(P))]; }
  bool Original(PropIndices P) const { return Originals[static_cast<size_t>(Idx(P))]; }

  // Copies the 66 slots and the further properties.
  void Copy(const TProperties& Source);
  // Copies everything a rule holds: its slots and which of them were set,
  // its key, and the font and character set of the "default" entry.
  void CopyRule(const TProperties& Source);
  // Copies the slots, the character set and DefFontname; PropTag becomes
  // "default". Makes the base properties of a document.
  void CopyDefault(const TProperties& Source);
  // Applies the rules of Styles and the style attribute AProp.
  void Combine(TStyleList& Styles, const std::u16string& Tag, const std::u16string& AClass,
               const std::u16string& AnID, const std::u16string& Pseudo,
               const std::u16string& ATitle, std::shared_ptr<TProperties> AProp,
               int ParentIndexInPropStack);
  // Re-derives from a new parent after an element below was closed out of order.
  void Update(const TProperties& Source, TStyleList& Styles, int Index);
  // A presentational HTML attribute: ignored when a rule or the style
  // attribute already set the slot.
  void Assign(const PropValue& Value, PropIndices Index);
  // One declaration of a style attribute ("color", "red").
  void AddPropertyByName(std::u16string_view Name, const std::u16string& Value);
  // Stores one declaration value into a slot the way sheets and style
  // attributes do (colours parsed, side copies, keywords mapped). An
  // unparsable colour is dropped, or stored as black when BadColorIsBlack.
  void StoreDeclaration(PropIndices Index, const std::u16string& Value, bool BadColorIsBlack);

  // --- the further properties (ExtraProps.h) --------------------------------
  // The value of P on this element or in this rule; null when it has P's initial
  // value. Layout reads them through BoxLayoutStyle.
  const PropValue* Extra(ExtraProp P) const { return Extras.Find(P); }
  // Whether a rule or the style attribute set P for the element itself.
  bool OriginalExtra(ExtraProp P) const { return OwnExtras.Has(P); }
  // Stores a declared value of P; false (and nothing stored) when it is invalid.
  bool StoreExtraDeclaration(ExtraProp P, std::u16string_view Value);

  // --- custom properties and var() (VarSubstitution.h) ------------------------
  // A declaration of a rule or style attribute that names a custom property, uses
  // var() or follows one that does in the same rule: kept in the rule's table
  // (ExtraPropTable::Late), in order. False when it is to be stored as usual too
  // (a plain value after one that uses var()), or is none of these.
  bool StoreVarDeclaration(std::u16string_view Name, std::u16string_view Value);
  // The value of custom property Name on this element, or null.
  const PropValue* Custom(std::u16string_view Name) const { return Extras.FindCustom(Name); }

  // --- character set and fonts --------------------------------------------
  void AssignCharSet(uint8_t CS);
  void AssignUTF8();
  // The font of this style, made once and kept until the style is
  // re-derived; never null.
  const SharedFont& GetFont();
  // Copies the four link-state descriptions into AFI (when this is in a link).
  void GetFontInfo(TFontInfoArray& AFI) const;

  // --- box and background values -------------------------------------------
  void GetVMarginArray(TVMarginArray& VM) const;
  void GetBackgroundPos(int EmSize, int ExSize, PtPositionRec& P) const;
  bool GetBackgroundImage(std::u16string& Image) const;
  std::u16string GetListStyleImage() const;

  // --- getters --------------------------------------------------------------
  TPropDisplay GetDisplay() const;
  bool GetFloat(AlignmentType& Align) const;
  WhiteSpaceType GetWhiteSpace() const;
  // Reading empties the slot, so a clear applies once.
  bool GetClear(ClearAttrType& Clr);
  bool GetVertAlign(AlignmentType& Align) const;
  PositionType GetPosition() const;
  VisibilityType GetVisibility() const;
  int GetZIndex() const;
  ListBulletType GetListStyleType() const;
  BorderStyleType GetBorderStyle() const;
  bool BorderStyleNotBlank() const;
  bool HasBorder() const;
  bool IsOverflowHidden() const;
  bool Collapse() const;
  bool ShowEmptyCells() const;
  TextTransformType GetTextTransform() const;
  std::u16string GetFontVariant() const;
  void GetPageBreaks(bool& Before, bool& After, bool& Intact) const;
  platform::Color GetBackgroundColor() const;
  platform::Color GetOriginalForegroundColor() const;
  void SetFontBG();
  // -1 when unset or not a length; pixels otherwise. Numbers, "em" and percentages
  // are of the font size, so the font must have been made (GetFont) first.
  int GetLineHeight() const;
  int GetTextIndent(bool& Percent) const;

  // --- fields ------------------------------------------------------------------
  TPropStack* PropStack = nullptr;  // the stack this belongs to (none for rules)
  SharedFont TheFont;               // cached by GetFont
  bool InLink = false;
  std::u16string DefFontname;
  std::u16string PropTag;  // tag name, or the selector key of a rule
  std::u16string PropClass;
  std::u16string PropID;
  std::u16string PropPseudo;
  std::u16string PropTitle;
  // The element's style attribute, shared with the attribute list so that
  // re-derivation after a misnested close never reaches freed properties.
  std::shared_ptr<TProperties> PropStyle;
  platform::Color FontBG = NoColor;
  uint8_t CharSet = platform::charset::kDefault;
  int CodePage = 0;
  int EmSize = 0;
  int ExSize = 0;
  std::array<PropValue, PropCount> Props;
  std::array<bool, PropCount> Originals{};
  // The further properties set on or inherited by this element (a rule's
  // declarations of them), and which of them the element set itself.
  ExtraPropTable Extras;
  ExtraPropMask OwnExtras;
  // The link-state fonts, only while InLink. Shared with the children and
  // text runs that took them, so changed only through OwnFIArray.
  std::shared_ptr<TFontInfoArray> FIArray;
  // FIArray, made or unshared first, to be changed.
  TFontInfoArray& OwnFIArray();
  int ID = 0;

 private:
  friend class TPropertiesMatcher;
  void SetOriginal(PropIndices P, bool Value) { Originals[static_cast<size_t>(Idx(P))] = Value; }
  // The slots a merge of this rule into an element takes: the set ones but
  // a box slot left at UnsetLength.
  SlotMask MergedSlots() const;
  // Merges Slots (those of Source's MergedSlots that matter) into this
  // element; true when one of them was the "inherit" keyword.
  bool Merge(const TProperties& Source, const SlotMask& Slots, TStyleList& Styles);
  // Merges a rule's or style attribute's set slots into this element; true
  // when one of them was the "inherit" keyword, left for the caller to resolve.
  bool Merge(const TProperties& Source, TStyleList& Styles);
  // Merges the slots and further properties alone, not the custom properties.
  bool MergeValues(const TProperties& Source, const SlotMask& Slots, TStyleList& Styles);
  // Once every rule is merged: works out the custom properties the element set
  // (SetCustoms) and applies the declarations that wait for var() in Sources, in the
  // order merged, each later source merged again after them. True when one of them
  // gave "inherit".
  bool ApplyLateDeclarations(const std::vector<const TProperties*>& Sources, bool SetCustoms,
                             TStyleList& Styles);
  // One declaration that waits for var(), substituted and stored into Resolved (with
  // the slots it sets in Slots); an invalid one leaves its properties inherited or initial.
  void ResolveLateDeclaration(std::u16string_view Name, std::u16string_view Value,
                              TProperties& Resolved, SlotMask& Slots, StyleBudget& Budget) const;
  void UpdateLinkFonts(PropIndices Index, const PropValue& Value, TStyleList& Styles);
  // The link states' sizes before the element's own rules, while they run:
  // an element with several classes runs them several times, and a
  // relative size must not compound from one run to the next.
  std::optional<std::array<double, 4>> FLinkSizeBase;
};

}  // namespace norlo
