/*
 * Runs the index build on one thread and hands its results over by two routes. Partial indexes
 * pass through a slot under a mutex, where a newer one replaces one not yet taken. The final
 * result and its searcher are plain fields, which the Take methods touch only after the finished
 * flag is set and the thread is joined.
 */
#include "app/BackgroundIndexer.h"

#include "search/IndexCache.h"

namespace norlo {

BackgroundIndexer::BackgroundIndexer(std::string archivePath, search::ArchiveIndexOptions options,
                                     std::string cacheFolder) {
  options.OnProgress = [this](std::size_t done, std::size_t total) {
    FTotal.store(total, std::memory_order_relaxed);
    FDone.store(done, std::memory_order_relaxed);
    // This return value is how a cancel request reaches the build.
    return !FCancel.load(std::memory_order_relaxed);
  };
  options.OnSnapshot = [this](std::unique_ptr<search::SearchIndex> partial) {
    Searchable made;
    made.Searcher = std::make_unique<search::Searcher>(*partial);
    made.Index = std::move(partial);
    const std::lock_guard<std::mutex> hold(FPartialLock);
    FPartial = std::move(made);
  };
  FThread = std::thread([this, archivePath = std::move(archivePath), options = std::move(options),
                         cacheFolder = std::move(cacheFolder)] {
    FResult = search::LoadOrBuildIndex(archivePath, options, cacheFolder);
    // Made here, not on the window's thread: the symbols of a large archive take a while.
    if (FResult.Index) FSearcher = std::make_unique<search::Searcher>(*FResult.Index);
    // The release pairs with the acquire in Finished: whoever reads true also sees FResult and
    // FSearcher complete.
    FFinished.store(true, std::memory_order_release);
  });
}

BackgroundIndexer::~BackgroundIndexer() {
  // Set before the join, which would otherwise wait for the whole build.
  FCancel.store(true, std::memory_order_relaxed);
  if (FThread.joinable()) FThread.join();
}

BackgroundIndexer::Searchable BackgroundIndexer::TakePartial() {
  const std::lock_guard<std::mutex> hold(FPartialLock);
  return std::move(FPartial);
}

search::ArchiveIndexResult BackgroundIndexer::TakeResult() {
  if (!Finished()) return {};
  if (FThread.joinable()) FThread.join();
  return std::move(FResult);
}

std::unique_ptr<search::Searcher> BackgroundIndexer::TakeSearcher() {
  if (!Finished()) return nullptr;
  if (FThread.joinable()) FThread.join();
  return std::move(FSearcher);
}

}  // namespace norlo
