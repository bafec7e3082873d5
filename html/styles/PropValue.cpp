#include "html/styles/PropValue.h"

namespace norlo {

PropValue::PropValue(std::u16string S) : FKind(Kind::String), FText(new SharedText)
{
    FText->Text = std::move(S);
}

const std::u16string& PropValue::EmptyText()
{
    static const std::u16string Empty;
    return Empty;
}

bool PropValue::operator==(const PropValue& Other) const
{
    if (FKind != Other.FKind)
        return false;
    switch (FKind) {
    case Kind::String:
        return FText == Other.FText || FText->Text == Other.FText->Text;
    case Kind::Int:
        return FInt == Other.FInt;
    case Kind::Double:
        return FDouble == Other.FDouble;
    case Kind::Unset:
        return true;
    }
    return false;
}

} // namespace norlo
