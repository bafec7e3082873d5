#pragma once
// An embedded panel as a plain Qt widget on the viewer's paint panel, for the
// program to put its own widgets in.

#include <QPointer>
#include <QWidget>

#include "platform/EmbeddedPanel.h"

namespace norlo::platform::qt {

class QtViewerWidget;

class QtEmbeddedPanel : public EmbeddedPanel {
 public:
  QtEmbeddedPanel(QtViewerWidget& owner, QWidget* parent);
  // The widget goes once the event that freed the page is over.
  ~QtEmbeddedPanel() override;

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  void SetColor(Color color) override;
  void* NativeWindow() const override { return widget_.data(); }

 private:
  QtViewerWidget& owner_;
  QPointer<QWidget> widget_;
};

}  // namespace norlo::platform::qt
