#pragma once
// An embedded panel standing in text as one character: a window of the
// program's, made for a panel element or for an object element the program
// chose to show. The page sizes it like a picture (its natural size is the
// panel's own), places it on its line or floating, and shows it while it is
// in the painted part of the page.

#include <memory>
#include <string>

#include "html/layout/FloatingObj.h"
#include "platform/EmbeddedPanel.h"

namespace norlo {

class TAttributeList;
class TProperties;

class TPanelObj : public TFloatingObj {
 public:
  // From the element's attributes. ObjectTag: made for an object element (the
  // program hears of it through the object event instead of panel creation).
  TPanelObj(TSectionList& Root, const TAttributeList& L, bool ObjectTag);
  ~TPanelObj() override;
  TPanelObj(const TPanelObj&) = delete;
  TPanelObj& operator=(const TPanelObj&) = delete;

  // The element's style, applied after creation.
  void ProcessProperties(TProperties& Prop);
  // The panel's size now is its natural size: the program may have sized it to
  // what it shows (at creation, or when it took an object's panel).
  void TakePanelSize();

  bool HitTested() const override { return false; }
  void DrawLogic(TSectionList& Root, const TFontObj* FO, int AvailableWidth,
                 int AvailableHeight) override;
  void Draw(platform::Canvas& Canvas, int X, int TopY, int YBaseline, const TFontObj* FO) override;

  // Nothing counts as placed (the page moved under the panel).
  void Unplace() { ShowIt = false; }
  // After a paint: out of sight when that paint did not place it.
  void HideIfUnplaced();

  platform::EmbeddedPanel& Panel() const { return *FPanel; }

  std::u16string PanelName, Source, PanelType;
  int SetWidth = 0, SetHeight = 0;  // the panel's natural size
  bool ShowIt = false;              // placed by the last paint

 private:
  TSectionList& FRoot;
  std::unique_ptr<platform::EmbeddedPanel> FPanel;
};

}  // namespace norlo
