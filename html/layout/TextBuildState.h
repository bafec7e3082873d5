#pragma once
// What a text section asks of the document builder while it is filled: the
// properties of the innermost open element, the no-break state, and a
// smaller font for small capitals. The builder implements it and hands it to
// the document root for the time of the parse.

namespace norlo {

class TProperties;
class TSection;

class TTextBuildState {
 public:
  virtual ~TTextBuildState() = default;
  // Top of the property stack.
  virtual TProperties& CurrentProperties() = 0;
  // Text added now gets no break opportunities (nobr, nowrap cells).
  virtual bool NoBreak() const = 0;
  // Small capitals: push a "small" element on the property stack and pop it
  // again; the section starts a new font run after each.
  virtual void PushSmall() = 0;
  virtual void PopSmall() = 0;
};

}  // namespace norlo
