#include "html/styles/PropValue.h"

namespace norlo {

const std::u16string& PropValue::Str() const
{
    static const std::u16string Empty;
    return IsString() ? std::get<std::u16string>(FValue) : Empty;
}

double PropValue::Number() const
{
    if (IsInt())
        return std::get<int32_t>(FValue);
    if (IsDouble())
        return std::get<double>(FValue);
    return 0.0;
}

} // namespace norlo
