#pragma once

#include <QStyledItemDelegate>

namespace norlo {

// Draws a search result in two lines: the page title with the heading, and
// the excerpt with the matched words marked. The item holds both lines as
// rich text (SearchResultDelegate::HtmlRole), made by SearchPane.
class SearchResultDelegate : public QStyledItemDelegate {
 public:
  static constexpr int HtmlRole = Qt::UserRole + 1;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace norlo
