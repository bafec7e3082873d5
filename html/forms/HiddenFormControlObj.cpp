/*
 * Gives a hidden input one name=value pair, at index 0, and lets restored data replace its value.
 */
#include "html/forms/HiddenFormControlObj.h"

#include "html/forms/SubmissionEncoding.h"

namespace norlo {

bool THiddenFormControlObj::GetSubmission(int Index, std::u16string& S) {
  if (Index != 0) return false;
  S = forms::SubmissionPair(FName, Value);
  return true;
}

void THiddenFormControlObj::SetData(int, const std::u16string& V) {
  Value = V;
}

}  // namespace norlo
