/*
 * Runs a search from typing to opening a page. IndexArchive starts a background indexer, and a
 * timer polls it, taking over partial indexes as they come and the whole one at the end. Each
 * change of the field's text, and each new index unless topics are being chosen from, runs the
 * query again and fills the list with rich text rows. OpenResult turns a row back into a hit or a
 * topic, depending on whether FTopics is empty. The key handling sits in an event filter, so the
 * field can keep the focus while the list is steered.
 */
#include "app/SearchPane.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/BackgroundIndexer.h"
#include "app/SearchResultDelegate.h"
#include "platform/qt/QtText.h"
#include "search/Searcher.h"

namespace norlo {

using platform::qt::ToQString;

namespace {

constexpr int PollMilliseconds = 100;

// A page's title and the heading at a place, as rich text.
QString PlaceHtml(const std::u16string& title, const std::u16string& heading) {
  QString html = QStringLiteral("<b>") + ToQString(title).toHtmlEscaped() + QStringLiteral("</b>");
  // A heading equal to the title is left out, so that the same words do not stand twice in the
  // line.
  if (!heading.empty() && heading != title)
    html += QStringLiteral(" \u203A ") + ToQString(heading).toHtmlEscaped();
  return html;
}

// A symbol's name and the tag of its kind.
QString SymbolHtml(const search::SearchHit& hit) {
  QString html = QStringLiteral("<b><tt>") + ToQString(hit.Symbol).toHtmlEscaped() +
                 QStringLiteral("</tt></b> ");
  if (!hit.SymbolKind.empty())
    html += QStringLiteral("<span style=\"background-color:#3d6fb0; color:#ffffff\">&nbsp;") +
            ToQString(hit.SymbolKind).toHtmlEscaped() + QStringLiteral("&nbsp;</span> ");
  // With several topics no single place can be named, so their number stands there; OpenResult
  // uses the same test to offer the choice.
  if (hit.Topics.size() > 1)
    return html + QStringLiteral("<i>%1 topics</i>").arg(hit.Topics.size());
  return html + QStringLiteral("\u2014 ") + PlaceHtml(hit.PageTitle, hit.Heading);
}

// The two lines of a result as rich text: title (and heading), or the
// symbol, then the excerpt with its marked words in bold.
QString ResultHtml(const search::SearchHit& hit) {
  const QString first = hit.Found == search::SearchHit::Kind::Symbol
                            ? SymbolHtml(hit)
                            : PlaceHtml(hit.PageTitle, hit.Heading);
  QString excerpt;
  std::size_t copied = 0;
  // Marks must come in rising order without overlap, because the gap before each is an unsigned
  // difference. For "open the file" with a mark at 5 of length 3, the pieces are "open ", a bold
  // "the" and " file". Each piece is escaped after it is cut, since escaping first would shift the
  // offsets.
  for (const search::TextMark& mark : hit.Marks) {
    excerpt += ToQString(hit.Excerpt.substr(copied, mark.Begin - copied)).toHtmlEscaped();
    excerpt += QStringLiteral("<b><u>") +
               ToQString(hit.Excerpt.substr(mark.Begin, mark.Length)).toHtmlEscaped() +
               QStringLiteral("</u></b>");
    copied = mark.Begin + mark.Length;
  }
  excerpt += ToQString(hit.Excerpt.substr(copied)).toHtmlEscaped();
  // The pre style keeps the excerpt's own spacing and stops long lines from wrapping, so a result
  // stays two lines high.
  return QStringLiteral("<div style=\"white-space: pre\">") + first + QStringLiteral("<br>") +
         excerpt + QStringLiteral("</div>");
}

}  // namespace

SearchPane::SearchPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FField = new QLineEdit(this);
  // No clear button: Escape clears the field. (The button's fade animation
  // outlives a window closed while it runs.)
  FField->setPlaceholderText(QStringLiteral("Search (Ctrl+K)"));
  FField->installEventFilter(this);
  layout->addWidget(FField);
  FStatus = new QLabel(this);
  FStatus->setTextFormat(Qt::PlainText);
  FStatus->setVisible(false);
  layout->addWidget(FStatus);
  // Not in the pane's layout: it is placed over the window when it shows.
  FResults = new QListWidget(this);
  FResults->setItemDelegate(new SearchResultDelegate(FResults));
  FResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FResults->setUniformItemSizes(true);
  FResults->setVisible(false);
  FResults->installEventFilter(this);
  layout->addStretch(1);
  FPoll = new QTimer(this);
  FPoll->setInterval(PollMilliseconds);

  connect(FField, &QLineEdit::textChanged, this, [this] { RunQuery(); });
  connect(FResults, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OpenResult(FResults->row(item)); });
  connect(FPoll, &QTimer::timeout, this, [this] { PollIndexer(); });
}

SearchPane::~SearchPane() {
  // Once placed over the window, the list is the window's child and would outlive the pane. The
  // pointer is null if the window has already deleted it.
  if (FResults && FResults->parent() != this) delete FResults.data();
}

void SearchPane::IndexArchive(const std::string& archivePath, const std::u16string& libraryFolder,
                              const std::string& cacheFolder) {
  FIndexer.reset();  // stops and waits for the indexing of an archive before
  // The searcher reads the index, so it goes first.
  FSearcher.reset();
  FIndex.reset();
  FHits.clear();
  FResults->clear();
  ShowResults(false);
  search::ArchiveIndexOptions options;
  options.LibraryFolder = libraryFolder;
  FIndexer = std::make_unique<BackgroundIndexer>(archivePath, std::move(options), cacheFolder);
  SetStatus(QStringLiteral("Indexing pages\u2026"));
  FPoll->start();
}

void SearchPane::PollIndexer() {
  if (!FIndexer) {
    FPoll->stop();
    return;
  }
  if (!FIndexer->Finished()) {
    BackgroundIndexer::Searchable partial = FIndexer->TakePartial();
    // No searcher means nothing new to take over; the index in use stays.
    if (partial.Searcher) UseIndex(std::move(partial.Index), std::move(partial.Searcher));
    // The total is 0 until it is known, and the test also guards the division. With 7 of 40 pages
    // done, the line shows 17 %.
    if (const std::size_t total = FIndexer->Total(); total > 0) {
      const QString progress =
          QStringLiteral("Indexing pages\u2026 %1 %").arg(FIndexer->Done() * 100 / total);
      SetStatus(FSearcher ? progress + QStringLiteral(" (results from the pages read so far)")
                          : progress);
    }
    return;
  }
  FPoll->stop();
  search::ArchiveIndexResult result = FIndexer->TakeResult();
  std::unique_ptr<search::Searcher> searcher = FIndexer->TakeSearcher();
  // Both results are taken out before the indexer goes. Its absence is also what lets IndexReady
  // tell a whole index from a partial one.
  FIndexer.reset();
  if (!result.Index) {
    SetStatus(
        QStringLiteral("Search is not available: %1").arg(QString::fromStdString(result.Error)));
    return;
  }
  SetStatus({});
  UseIndex(std::move(result.Index), std::move(searcher));
}

void SearchPane::UseIndex(std::unique_ptr<search::SearchIndex> index,
                          std::unique_ptr<search::Searcher> searcher) {
  FSearcher.reset();  // it reads the index it replaces
  FIndex = std::move(index);
  FSearcher = std::move(searcher);
  // What was typed, answered again; a list of topics being chosen from stays.
  if (FTopics.empty()) RunQuery();
}

void SearchPane::SetStatus(const QString& text) {
  FStatus->setText(text);
  FStatus->setVisible(!text.isEmpty());
}

void SearchPane::FocusSearchField() {
  FField->setFocus(Qt::ShortcutFocusReason);
  FField->selectAll();
}

void SearchPane::ShowResults(bool show) {
  // Placing comes before showing, because giving a widget a new parent hides it.
  if (show) PlaceResults();
  FResults->setVisible(show);
  if (FCovered) FCovered->setVisible(!show);
}

void SearchPane::PlaceResults() {
  QWidget* top = window();
  if (top == this) return;  // a pane of its own: the list stays inside it
  // True on the first showing, or after the pane has moved to another window; later calls only set
  // the geometry.
  if (FResults->parentWidget() != top) {
    FResults->setParent(top);
    top->installEventFilter(this);  // follows the window's size
  }
  const QPoint at = mapTo(top, QPoint(0, FStatus->isVisible() ? FStatus->geometry().bottom() + 1
                                                              : FField->geometry().bottom() + 1));
  const int room = std::max(0, top->width() - at.x());
  // At least ResultListWidth or the pane's own width, but no more than the window has left: a pane
  // 200 wide at the left edge gets a list of 560 in a window of 1000, and of 400 in one of 400.
  FResults->setGeometry(at.x(), at.y(), std::min(room, std::max(width(), ResultListWidth)),
                        std::max(0, top->height() - at.y()));
  FResults->raise();
}

void SearchPane::RunQuery() {
  const QString text = FField->text();
  FHits.clear();
  // With the topics gone, OpenResult reads rows as indexes into FHits again.
  FTopics.clear();
  FResults->clear();
  if (text.trimmed().isEmpty() || !FSearcher) {
    ShowResults(false);
    return;
  }
  FHits = FSearcher->Search(text.toStdString());
  for (const search::SearchHit& hit : FHits) {
    auto* item = new QListWidgetItem(FResults);
    item->setData(SearchResultDelegate::HtmlRole, ResultHtml(hit));
    item->setToolTip(ToQString(hit.PageTitle) + QStringLiteral("\n") + ToQString(hit.Excerpt));
  }
  if (FHits.empty()) {
    auto* item = new QListWidgetItem(FResults);
    item->setData(SearchResultDelegate::HtmlRole, QStringLiteral("<i>No pages match.</i>"));
    // Without flags the row can be neither selected nor clicked open, and FHits is empty, so
    // OpenResult would refuse it too.
    item->setFlags(Qt::NoItemFlags);
  } else {
    // The first hit is made current so that Enter in the field opens it at once.
    FResults->setCurrentRow(0);
  }
  ShowResults(true);
}

void SearchPane::OpenResult(int row) {
  if (!FTopics.empty()) {
    // Row 0 is the list's title.
    if (row < 1 || row > static_cast<int>(FTopics.size()) || !FOnOpen) return;
    // Rows run one ahead of the topics: row 3 is FTopics[2]. The fields are copied into a hit of
    // its own, because the handler may start a search that clears FTopics.
    const search::SymbolTopic& topic = FTopics[static_cast<std::size_t>(row - 1)];
    search::SearchHit hit;
    hit.Found = search::SearchHit::Kind::Symbol;
    hit.Page = topic.Page;
    hit.Anchor = topic.Anchor;
    hit.PageTitle = topic.PageTitle;
    hit.Heading = topic.Heading;
    hit.Symbol = hit.MatchedText = FTopicSymbol;
    FOnOpen(hit);
    return;
  }
  if (row < 0 || row >= static_cast<int>(FHits.size()) || !FOnOpen) return;
  // A copy: opening a page runs the window's handlers, which may search again.
  const search::SearchHit hit = FHits[static_cast<std::size_t>(row)];
  if (hit.Topics.size() > 1) {
    ShowTopics(hit);
    return;
  }
  FOnOpen(hit);
}

void SearchPane::ShowTopics(const search::SearchHit& hit) {
  // From here until the next RunQuery, rows mean topics. FHits stays as it was, but going back
  // runs the query again rather than reusing it.
  FTopics = hit.Topics;
  FTopicSymbol = hit.Symbol;
  FResults->clear();
  auto* title = new QListWidgetItem(FResults);
  title->setData(SearchResultDelegate::HtmlRole,
                 QStringLiteral("<i>Choose a topic for</i> <b><tt>%1</tt></b>")
                     .arg(ToQString(hit.Symbol).toHtmlEscaped()));
  title->setFlags(Qt::NoItemFlags);
  for (const search::SymbolTopic& topic : FTopics) {
    auto* item = new QListWidgetItem(FResults);
    item->setData(SearchResultDelegate::HtmlRole, PlaceHtml(topic.PageTitle, topic.Heading) +
                                                      QStringLiteral("<br>") +
                                                      ToQString(topic.Target()).toHtmlEscaped());
  }
  // Row 0 is the title, which cannot be chosen, so the first topic is made current.
  FResults->setCurrentRow(1);
  ShowResults(true);
}

bool SearchPane::eventFilter(QObject* watched, QEvent* event) {
  // There is no return here: the resize goes on to the window, which still has to lay itself out.
  if (watched == window() && event->type() == QEvent::Resize && FResults->isVisible())
    PlaceResults();
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == FField) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // With no current row this passes -1, which OpenResult ignores.
      OpenResult(FResults->currentRow());
      return true;
    }
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && FResults->isVisible() &&
        FResults->count() > 0) {
      const int step = key == Qt::Key_Down ? 1 : -1;
      // The selection stops at the ends instead of wrapping: in a list of five rows, Down on row 4
      // stays on row 4. The field keeps the focus, so typing can go on.
      FResults->setCurrentRow(std::clamp(FResults->currentRow() + step, 0, FResults->count() - 1));
      return true;
    }
    if (key == Qt::Key_Escape) {
      // Clearing the field raises textChanged, and the query for an empty text hides the list and
      // brings the covered widget back.
      if (FTopics.empty())
        FField->clear();
      else
        RunQuery();  // back from the topics to the results
      return true;
    }
  } else if (watched == FResults && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    OpenResult(FResults->currentRow());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace norlo
