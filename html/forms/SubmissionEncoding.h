#pragma once
// Names and values of a submission are sent percent-encoded (UTF-8, a space as
// "+", letters, digits and "*-._" as they are), so that a value holding "=",
// "&" or a line end cannot pose as another field.

#include <string>
#include <string_view>

namespace norlo::forms {

std::u16string EncodeFormText(std::u16string_view Text);
// Back from the encoded form; malformed escapes stay as they are.
std::u16string DecodeFormText(std::u16string_view Text);
// Name "=" value, both encoded.
std::u16string SubmissionPair(std::u16string_view Name, std::u16string_view Value);

}  // namespace norlo::forms
