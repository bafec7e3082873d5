/*
 * Builds string slots with a reference count of one, and holds the shared empty string.
 */
#include "html/styles/PropValue.h"

namespace norlo {

PropValue::PropValue(std::u16string S) : FKind(Kind::String), FText(new SharedText) {
  FText->Text = std::move(S);
}

const std::u16string& PropValue::EmptyText() {
  static const std::u16string Empty;
  return Empty;
}

}  // namespace norlo
