#pragma once
// One property slot: unset, a string, an integer or a floating-point number.

#include <cstdint>
#include <string>
#include <variant>

#include "html/styles/LengthMarkers.h"

namespace norlo {

// The CSS keyword that takes the parent's value of a property.
inline constexpr const char16_t* InheritKeyword = u"inherit";

class PropValue {
public:
    PropValue() = default;
    PropValue(std::u16string S) : FValue(std::move(S)) {}
    PropValue(const char16_t* S) : FValue(std::u16string(S)) {}
    PropValue(int32_t I) : FValue(I) {}
    PropValue(double D) : FValue(D) {}

    // Colours travel as their 32-bit pattern.
    static PropValue FromColor(platform::Color C) { return PropValue(static_cast<int32_t>(C)); }

    bool IsUnset() const { return std::holds_alternative<std::monostate>(FValue); }
    bool IsSet() const { return !IsUnset(); }
    bool IsString() const { return std::holds_alternative<std::u16string>(FValue); }
    bool IsInt() const { return std::holds_alternative<int32_t>(FValue); }
    bool IsDouble() const { return std::holds_alternative<double>(FValue); }
    bool IsNumber() const { return IsInt() || IsDouble(); }
    // An integer other than UnsetLength.
    bool IsSetInt() const { return IsInt() && Int() != UnsetLength; }

    // The string, or an empty one for any other kind.
    const std::u16string& Str() const;
    // The integer, or 0 for any other kind.
    int32_t Int() const { return IsInt() ? std::get<int32_t>(FValue) : 0; }
    // An integer or a floating-point number as double, otherwise 0.
    double Number() const;
    platform::Color AsColor() const { return static_cast<platform::Color>(Int()); }

    // True when the slot holds exactly this string.
    bool Is(std::u16string_view S) const { return IsString() && Str() == S; }

    void Clear() { FValue = std::monostate{}; }

    bool operator==(const PropValue&) const = default;

private:
    std::variant<std::monostate, std::u16string, int32_t, double> FValue;
};

} // namespace norlo
