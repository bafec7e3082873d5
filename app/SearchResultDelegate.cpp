/*
 * Paints a list item by having the style draw everything but the text and then laying the item's
 * HTML over that background. The height comes from the font alone, so no document is laid out just
 * to measure an item.
 */
#include "app/SearchResultDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace norlo {

namespace {

constexpr int Padding = 3;

// Two lines that never wrap: what does not fit the pane is cut at its edge
// (the item's tool tip holds the whole of it).
void Prepare(QTextDocument& document, const QStyleOptionViewItem& option,
             const QModelIndex& index) {
  document.setDefaultFont(option.font);
  document.setDocumentMargin(0);
  document.setHtml(index.data(SearchResultDelegate::HtmlRole).toString());
}

}  // namespace

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // An empty text leaves the style only the background, selection and focus to draw; otherwise the
  // display text would show under the HTML.
  item.text.clear();
  QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  QTextDocument document;
  Prepare(document, option, index);
  QAbstractTextDocumentLayout::PaintContext context;
  const bool selected = option.state & QStyle::State_Selected;
  context.palette.setColor(
      QPalette::Text, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->save();
  // The document draws from its own origin, so the painter moves to the padded corner first; the
  // clip below is in those moved coordinates and starts at 0, 0.
  painter->translate(option.rect.topLeft() + QPoint(Padding, Padding));
  painter->setClipRect(
      QRect(0, 0, option.rect.width() - 2 * Padding, option.rect.height() - 2 * Padding));
  document.documentLayout()->draw(painter, context);
  painter->restore();
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), 2 * option.fontMetrics.lineSpacing() + 2 * Padding);
}

}  // namespace norlo
