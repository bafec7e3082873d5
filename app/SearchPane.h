#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/SearchHit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTimer;

namespace norlo {

class BackgroundIndexer;
namespace search {
class SearchIndex;
class Searcher;
}  // namespace search

// The search field above the navigation pane with its result list. The
// archive is indexed in the background when it is opened (or its index read
// from the cache), with the progress in the pane's status line; results
// follow the typing, and Enter or a click opens one through OnOpen. API
// symbols come first, tagged with their kind; a symbol with several pages
// opens a list of its topics to choose from (Escape goes back). The list
// lies over the window from below the field, as wide as results need
// rather than as narrow as the navigation pane.
class SearchPane : public QWidget {
 public:
  using OpenHandler = std::function<void(const search::SearchHit& hit)>;

  explicit SearchPane(QWidget* parent = nullptr);
  ~SearchPane() override;

  // Indexes this archive, dropping the index of any archive before it.
  // cacheFolder empty: nothing is cached.
  void IndexArchive(const std::string& archivePath, const std::u16string& libraryFolder,
                    const std::string& cacheFolder);
  // Puts the cursor in the search field with its text selected (Ctrl+K).
  void FocusSearchField();
  void SetOnOpen(OpenHandler handler) { FOnOpen = std::move(handler); }
  // The widget the result list stands in for while it shows (the
  // navigation page, in a pane too narrow for both).
  void SetCoveredWidget(QWidget* covered) { FCovered = covered; }

  // For inspection by tests.
  // The whole archive's index is in use (not one of part of it).
  bool IndexReady() const { return FSearcher != nullptr && !FIndexer; }
  // Results come from the pages indexed so far while the rest are read.
  bool SearchingPartialIndex() const { return FSearcher != nullptr && FIndexer != nullptr; }
  QLineEdit* SearchField() const { return FField; }
  QListWidget* ResultList() const { return FResults; }
  // The topics being chosen from (empty when the list shows results).
  const std::vector<search::SymbolTopic>& Topics() const { return FTopics; }
  QLabel* StatusLine() const { return FStatus; }
  const std::vector<search::SearchHit>& Hits() const { return FHits; }
  // Opens the result in that row of the list (as Enter or a click does); a
  // symbol with several topics shows them instead, and a row of those opens
  // its topic.
  void OpenResult(int row);
  // The width the result list takes when the window leaves room for it.
  static constexpr int ResultListWidth = 560;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PollIndexer();
  // Puts a new index in place of the one searched, answering what was typed.
  void UseIndex(std::unique_ptr<search::SearchIndex> index,
                std::unique_ptr<search::Searcher> searcher);
  void RunQuery();
  void SetStatus(const QString& text);
  void ShowResults(bool show);
  void PlaceResults();
  void ShowTopics(const search::SearchHit& hit);

  QLineEdit* FField = nullptr;
  // Lies over the window while it shows, so the window may delete it first.
  QPointer<QListWidget> FResults;
  QLabel* FStatus = nullptr;
  QTimer* FPoll = nullptr;
  QWidget* FCovered = nullptr;
  std::unique_ptr<BackgroundIndexer> FIndexer;
  std::unique_ptr<search::SearchIndex> FIndex;
  std::unique_ptr<search::Searcher> FSearcher;
  std::vector<search::SearchHit> FHits;
  std::vector<search::SymbolTopic> FTopics;
  std::u16string FTopicSymbol;
  OpenHandler FOnOpen;
};

}  // namespace norlo
