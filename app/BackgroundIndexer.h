#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "search/ArchiveIndexer.h"
#include "search/Searcher.h"

namespace norlo {

// Builds (or loads from the cache) the search index of an archive on a
// thread of its own, so the window stays responsive. The thread opens its
// own zip component and shares nothing with the window but the counters
// and the latest partial index below; the window polls them. While pages
// are read, it hands over indexes of the pages read so far, each with its
// searcher made on this thread, so results show before the whole archive is
// read. Destroying the object stops the work and waits for the thread.
class BackgroundIndexer {
 public:
  // An index and the searcher over it (which holds a reference to it).
  struct Searchable {
    std::unique_ptr<search::SearchIndex> Index;
    std::unique_ptr<search::Searcher> Searcher;
  };

  BackgroundIndexer(std::string archivePath, search::ArchiveIndexOptions options,
                    std::string cacheFolder);
  ~BackgroundIndexer();
  BackgroundIndexer(const BackgroundIndexer&) = delete;
  BackgroundIndexer& operator=(const BackgroundIndexer&) = delete;

  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  std::size_t Done() const { return FDone.load(std::memory_order_relaxed); }
  std::size_t Total() const { return FTotal.load(std::memory_order_relaxed); }
  // The result, once Finished (taken once), and the searcher over its
  // index, made on the indexing thread (null without an index).
  search::ArchiveIndexResult TakeResult();
  std::unique_ptr<search::Searcher> TakeSearcher();
  // The newest index of part of the archive not yet taken, or an empty one.
  Searchable TakePartial();

 private:
  search::ArchiveIndexResult FResult;
  std::unique_ptr<search::Searcher> FSearcher;
  std::mutex FPartialLock;
  Searchable FPartial;  // guarded by FPartialLock
  std::atomic<std::size_t> FDone{0};
  std::atomic<std::size_t> FTotal{0};
  std::atomic<bool> FCancel{false};
  std::atomic<bool> FFinished{false};
  std::thread FThread;
};

}  // namespace norlo
