#pragma once

#include <QWidget>
#include <functional>

namespace norlo {

// A vertical bar that the user drags to resize the panel on its left, the way
// a left-aligned panel and its splitter work: the panel's width follows the
// pointer and the rest of the row takes what is left. The panel keeps a fixed
// width, so a collapsed panel stays collapsed until someone widens it.
class PanelSplitter : public QWidget {
 public:
  PanelSplitter(QWidget* panel, int barWidth, QWidget* parent = nullptr);

  // Called with the new width after each drag step.
  void SetOnMoved(std::function<void(int width)> handler) { FOnMoved = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* FPanel;
  std::function<void(int)> FOnMoved;
  bool FDragging = false;
  int FDragStartX = 0;
  int FDragStartWidth = 0;
};

}  // namespace norlo
