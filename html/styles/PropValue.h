#pragma once
// One property slot: unset, a string, an integer or a floating-point number.
//
// Every element copies its parent's 61 slots and every link builds three more
// sets for its states, so a slot is copied far more often than it is written.
// Strings are therefore held immutable and shared: copying a slot copies a
// pointer and counts a reference, never allocates. The count is atomic because
// pages are also parsed on the search's indexing thread.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "html/styles/LengthMarkers.h"

namespace norlo {

// The CSS keyword that takes the parent's value of a property.
inline constexpr const char16_t* InheritKeyword = u"inherit";

class PropValue {
 public:
  PropValue() noexcept : FInt(0) {}
  PropValue(std::u16string S);
  PropValue(const char16_t* S) : PropValue(std::u16string(S)) {}
  PropValue(int32_t I) noexcept : FKind(Kind::Int), FInt(I) {}
  PropValue(double D) noexcept : FKind(Kind::Double), FDouble(D) {}

  PropValue(const PropValue& Other) noexcept {
    Other.AddRef();
    CopyPayload(Other);
  }
  PropValue(PropValue&& Other) noexcept { TakeFrom(Other); }
  PropValue& operator=(const PropValue& Other) noexcept {
    if (this != &Other) {
      // Counted first: Other may share this slot's string.
      Other.AddRef();
      Release();
      CopyPayload(Other);
    }
    return *this;
  }
  PropValue& operator=(PropValue&& Other) noexcept {
    if (this != &Other) {
      Release();
      TakeFrom(Other);
    }
    return *this;
  }
  ~PropValue() { Release(); }

  // Colours travel as their 32-bit pattern.
  static PropValue FromColor(platform::Color C) { return PropValue(static_cast<int32_t>(C)); }

  bool IsUnset() const { return FKind == Kind::Unset; }
  bool IsSet() const { return !IsUnset(); }
  bool IsString() const { return FKind == Kind::String; }
  bool IsInt() const { return FKind == Kind::Int; }
  bool IsDouble() const { return FKind == Kind::Double; }
  bool IsNumber() const { return IsInt() || IsDouble(); }
  // An integer other than UnsetLength.
  bool IsSetInt() const { return IsInt() && Int() != UnsetLength; }

  // The string, or an empty one for any other kind.
  const std::u16string& Str() const { return IsString() ? FText->Text : EmptyText(); }
  // The integer, or 0 for any other kind.
  int32_t Int() const { return IsInt() ? FInt : 0; }
  // An integer or a floating-point number as double, otherwise 0.
  double Number() const { return IsInt() ? FInt : IsDouble() ? FDouble : 0.0; }
  platform::Color AsColor() const { return static_cast<platform::Color>(Int()); }

  // True when the slot holds exactly this string.
  bool Is(std::u16string_view S) const {
    return IsString() && std::u16string_view(FText->Text) == S;
  }

  void Clear() noexcept { Release(); }

  // Inline: styles are compared slot by slot to share fonts and link states.
  bool operator==(const PropValue& Other) const {
    if (FKind != Other.FKind) return false;
    switch (FKind) {
      case Kind::String: return FText == Other.FText || FText->Text == Other.FText->Text;
      case Kind::Int: return FInt == Other.FInt;
      case Kind::Double: return FDouble == Other.FDouble;
      case Kind::Unset: return true;
    }
    return false;
  }

 private:
  enum class Kind : uint8_t { Unset, String, Int, Double };
  struct SharedText {
    std::atomic<int32_t> Refs{1};
    std::u16string Text;
  };

  static const std::u16string& EmptyText();

  void AddRef() const noexcept {
    if (IsString()) FText->Refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() noexcept {
    if (IsString() && FText->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FText;
    FKind = Kind::Unset;
    FInt = 0;
  }
  // Kind and payload, no reference counted.
  void CopyPayload(const PropValue& Other) noexcept {
    FKind = Other.FKind;
    switch (FKind) {
      case Kind::String: FText = Other.FText; break;
      case Kind::Double: FDouble = Other.FDouble; break;
      default: FInt = Other.FInt; break;
    }
  }
  void TakeFrom(PropValue& Other) noexcept {
    CopyPayload(Other);
    Other.FKind = Kind::Unset;
    Other.FInt = 0;
  }

  Kind FKind = Kind::Unset;
  union {
    int32_t FInt;
    double FDouble;
    SharedText* FText;
  };
};

}  // namespace norlo
