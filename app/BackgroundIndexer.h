#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "search/ArchiveIndexer.h"

namespace norlo {

// Builds (or loads from the cache) the search index of an archive on a
// thread of its own, so the window stays responsive. The thread opens its
// own zip component and shares nothing with the window but the counters
// below; the window polls them. Destroying the object stops the work and
// waits for the thread.
class BackgroundIndexer {
 public:
  BackgroundIndexer(std::string archivePath, search::ArchiveIndexOptions options, std::string cacheFolder);
  ~BackgroundIndexer();
  BackgroundIndexer(const BackgroundIndexer&) = delete;
  BackgroundIndexer& operator=(const BackgroundIndexer&) = delete;

  bool Finished() const { return FFinished.load(std::memory_order_acquire); }
  std::size_t Done() const { return FDone.load(std::memory_order_relaxed); }
  std::size_t Total() const { return FTotal.load(std::memory_order_relaxed); }
  // The result, once Finished (taken once).
  search::ArchiveIndexResult TakeResult();

 private:
  search::ArchiveIndexResult FResult;
  std::atomic<std::size_t> FDone{0};
  std::atomic<std::size_t> FTotal{0};
  std::atomic<bool> FCancel{false};
  std::atomic<bool> FFinished{false};
  std::thread FThread;
};

}  // namespace norlo
