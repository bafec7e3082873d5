/*
 * Runs a search field and its result list over an index that is built in the background.
 * IndexArchive drops the old state and starts an indexer, a timer polls it, and the finished index
 * gets a searcher; until then queries show nothing. Each change of the text runs the query again
 * and refills the hits and the list together, so that a row number is also an index into the hits.
 * Clicks and Enter both end in OpenResult, which hands the chosen hit to the window's handler.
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
#include "search/Searcher.h"

namespace norlo {

namespace {

constexpr int PollMilliseconds = 100;

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The two lines of a result as rich text: title (and heading), then the
// excerpt with its marked words in bold.
QString ResultHtml(const search::SearchHit& hit) {
  QString first = QStringLiteral("<b>") + ToQString(hit.PageTitle).toHtmlEscaped() + QStringLiteral("</b>");
  if (!hit.Heading.empty() && hit.Heading != hit.PageTitle)
    first += QStringLiteral(" \u203A ") + ToQString(hit.Heading).toHtmlEscaped();
  QString excerpt;
  std::size_t copied = 0;
  // Marks must be in ascending order and must not overlap, since the gap length is an unsigned
  // difference. For "open the file" with marks at 0 and 9, both of length 4, the pieces are "open"
  // marked, " the " plain and "file" marked; copied ends at 13, the text's length, where substr
  // still returns an empty tail. Each piece is escaped on its own, because escaping the whole
  // excerpt first would shift the offsets.
  for (const search::TextMark& mark : hit.Marks) {
    excerpt += ToQString(hit.Excerpt.substr(copied, mark.Begin - copied)).toHtmlEscaped();
    excerpt += QStringLiteral("<b><u>") + ToQString(hit.Excerpt.substr(mark.Begin, mark.Length)).toHtmlEscaped() +
               QStringLiteral("</u></b>");
    copied = mark.Begin + mark.Length;
  }
  excerpt += ToQString(hit.Excerpt.substr(copied)).toHtmlEscaped();
  return QStringLiteral("<div style=\"white-space: pre\">") + first + QStringLiteral("<br>") + excerpt +
         QStringLiteral("</div>");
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
  // Key presses of the field and of the list reach eventFilter before the widgets handle them.
  FField->installEventFilter(this);
  layout->addWidget(FField);
  FStatus = new QLabel(this);
  FStatus->setTextFormat(Qt::PlainText);
  FStatus->setVisible(false);
  layout->addWidget(FStatus);
  FResults = new QListWidget(this);
  FResults->setItemDelegate(new SearchResultDelegate(FResults));
  FResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FResults->setUniformItemSizes(true);
  FResults->setVisible(false);
  FResults->installEventFilter(this);
  layout->addWidget(FResults, 1);
  FPoll = new QTimer(this);
  FPoll->setInterval(PollMilliseconds);

  connect(FField, &QLineEdit::textChanged, this, [this] { RunQuery(); });
  connect(FResults, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OpenResult(FResults->row(item)); });
  connect(FPoll, &QTimer::timeout, this, [this] { PollIndexer(); });
}

SearchPane::~SearchPane() = default;

void SearchPane::IndexArchive(const std::string& archivePath, const std::u16string& libraryFolder,
                              const std::string& cacheFolder) {
  FIndexer.reset();  // stops and waits for the indexing of an archive before
  // The searcher was made from the index, so it goes first.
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
    // The total is 0 until the indexer knows it, and the plain text stays up rather than dividing
    // by zero. After that, 45 of 300 pages shows as 15 %.
    if (const std::size_t total = FIndexer->Total(); total > 0)
      SetStatus(QStringLiteral("Indexing pages\u2026 %1 %").arg(FIndexer->Done() * 100 / total));
    return;
  }
  FPoll->stop();
  search::ArchiveIndexResult result = FIndexer->TakeResult();
  FIndexer.reset();
  // Without an index no searcher is made, so RunQuery keeps the results hidden; polling has
  // already stopped and starts again only with the next IndexArchive.
  if (!result.Index) {
    SetStatus(QStringLiteral("Search is not available: %1").arg(QString::fromStdString(result.Error)));
    return;
  }
  FIndex = std::move(result.Index);
  FSearcher = std::make_unique<search::Searcher>(*FIndex);
  SetStatus({});
  RunQuery();  // what was typed while the index was being built
}

void SearchPane::SetStatus(const QString& text) {
  FStatus->setText(text);
  FStatus->setVisible(!text.isEmpty());
}

void SearchPane::FocusSearchField() {
  FField->setFocus(Qt::ShortcutFocusReason);
  // Selecting the old text lets the next typed character replace it.
  FField->selectAll();
}

void SearchPane::ShowResults(bool show) {
  FResults->setVisible(show);
  // The results and the widget they cover are never both switched on; there may be no such widget.
  if (FCovered) FCovered->setVisible(!show);
}

void SearchPane::RunQuery() {
  const QString text = FField->text();
  FHits.clear();
  FResults->clear();
  // Trimming serves only this test; the search gets the text as it was typed.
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
    // This row has no hit behind it: FHits is empty, so OpenResult turns row 0 away.
    auto* item = new QListWidgetItem(FResults);
    item->setData(SearchResultDelegate::HtmlRole, QStringLiteral("<i>No pages match.</i>"));
    item->setFlags(Qt::NoItemFlags);
  } else {
    // With the first hit current, Enter in the field opens it without an arrow key.
    FResults->setCurrentRow(0);
  }
  ShowResults(true);
}

void SearchPane::OpenResult(int row) {
  // The row is -1 when the list has no current item, as after the results were cleared.
  if (row < 0 || row >= static_cast<int>(FHits.size()) || !FOnOpen) return;
  // A copy: opening a page runs the window's handlers, which may search again.
  const search::SearchHit hit = FHits[static_cast<std::size_t>(row)];
  FOnOpen(hit);
}

bool SearchPane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == FField) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenResult(FResults->currentRow());
      return true;
    }
    // The arrows move the list's current row while the focus stays in the field, so typing can go
    // on. The clamp stops at both ends: with 5 rows, Down on row 4 stays on 4.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && FResults->isVisible() && FResults->count() > 0) {
      const int step = key == Qt::Key_Down ? 1 : -1;
      FResults->setCurrentRow(std::clamp(FResults->currentRow() + step, 0, FResults->count() - 1));
      return true;
    }
    if (key == Qt::Key_Escape) {
      // Clearing a field that held text raises textChanged, and the query for the empty text hides
      // the results and brings the covered widget back.
      FField->clear();
      return true;
    }
  } else if (watched == FResults && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    OpenResult(FResults->currentRow());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace norlo
