#pragma once
// A form's submission as the page hands it to the program: where the form says
// it goes and the name=value strings of its controls, in form order.

#include <string>
#include <vector>

namespace norlo {

struct FormSubmission {
  std::u16string Action;
  std::u16string Target;
  std::u16string EncType;
  std::u16string Method;
  std::vector<std::u16string> Results;
};

// What a form control tells the program that shows the page.
enum class FormControlEventKind { Click, Focus, Blur, Change };

}  // namespace norlo
