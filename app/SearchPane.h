#pragma once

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
// follow the typing, and Enter or a click opens one through OnOpen.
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
  bool IndexReady() const { return FSearcher != nullptr; }
  QLineEdit* SearchField() const { return FField; }
  QListWidget* ResultList() const { return FResults; }
  QLabel* StatusLine() const { return FStatus; }
  const std::vector<search::SearchHit>& Hits() const { return FHits; }
  // Opens the result in that row of the list (as Enter or a click does).
  void OpenResult(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PollIndexer();
  void RunQuery();
  void SetStatus(const QString& text);
  void ShowResults(bool show);

  QLineEdit* FField = nullptr;
  QListWidget* FResults = nullptr;
  QLabel* FStatus = nullptr;
  QTimer* FPoll = nullptr;
  QWidget* FCovered = nullptr;
  std::unique_ptr<BackgroundIndexer> FIndexer;
  std::unique_ptr<search::SearchIndex> FIndex;
  std::unique_ptr<search::Searcher> FSearcher;
  std::vector<search::SearchHit> FHits;
  OpenHandler FOnOpen;
};

}  // namespace norlo
