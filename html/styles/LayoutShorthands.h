#pragma once
// The shorthands of the further properties (ExtraProps.h): border-radius, outline,
// flex, flex-flow, the place-* pairs, gap and its grid- aliases, grid-template,
// grid-row, grid-column and grid-area. Each declares all of its longhands, what it
// leaves out at their initial values, as CSS does; a value it cannot read declares
// nothing.

#include <functional>
#include <string>
#include <string_view>

namespace norlo {

using LonghandSink = std::function<void(const std::u16string& Name, const std::u16string& Value)>;

// The index of one of these shorthands, or -1.
int FindLayoutShorthand(std::u16string_view Name);
// Expands Value (lower case, quotes kept) of shorthand Index into Out.
void ExpandLayoutShorthand(int Index, std::u16string_view Value, const LonghandSink& Out);

}  // namespace norlo
