#pragma once

#include <string_view>

namespace norlo {

// Receives the body of a textarea element as the lexer reads it. The form
// control implements it.
class TTextAreaSink {
 public:
  virtual ~TTextAreaSink() = default;
  // One more piece of the initial text: each completed line arrives with its
  // CR LF, the unfinished last line without.
  virtual void AddLine(std::u16string_view Line) = 0;
  // The body has ended: the text added so far is the control's initial value.
  virtual void Finish() = 0;
};

}  // namespace norlo
