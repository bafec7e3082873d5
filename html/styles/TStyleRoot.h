#pragma once
// What the style system needs from the document root that owns a style list
// and drives a parse. The layout's document root implements it; tests use a
// small stand-in.

namespace norlo {

class THtmlStyleList;
class TProperties;

class TStyleRoot {
 public:
  virtual ~TStyleRoot() = default;

  // The document's style list.
  virtual THtmlStyleList& Styles() = 0;
  // A rule for ":hover" exists: links follow the mouse.
  virtual void SetLinksActive(bool Value) = 0;
  // Start (Start true) or end of an inline element with a border at the
  // source position SIndex.
  virtual void ProcessInlines(int SIndex, TProperties& Prop, bool Start) = 0;
};

}  // namespace norlo
