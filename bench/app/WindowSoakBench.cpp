// A soak of the real window offscreen: link clicks in both panes and Back and
// Forward steps over the sample archive (pages with pictures and tables), with
// resident memory, open file descriptors, live Qt objects and timers sampled
// every 1,000 steps. The curve goes to standard output; the counters give the
// first and last samples and the growth after the first 1,000 steps, which a
// window that frees what each page used keeps near zero.
//
//   QT_QPA_PLATFORM=offscreen bench/norlo_window_soak_bench [--steps=N]
//
// Links to web or mail addresses are never followed (they would start the
// desktop's browser).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"

namespace {

// Every QObject made or destroyed, through the hooks Qt keeps for tools that
// inspect a running program (the layout of qtHookData is stable since Qt 5.4).
extern "C" {
extern Q_CORE_EXPORT quintptr qtHookData[];
}
constexpr int kHookAddQObject = 3;
constexpr int kHookRemoveQObject = 4;

std::mutex gObjectsMutex;
std::unordered_set<QObject*> gObjects;

void ObjectAdded(QObject* o) {
  std::lock_guard<std::mutex> lock(gObjectsMutex);
  gObjects.insert(o);
}

void ObjectRemoved(QObject* o) {
  std::lock_guard<std::mutex> lock(gObjectsMutex);
  gObjects.erase(o);
}

void InstallObjectHooks() {
  qtHookData[kHookAddQObject] = reinterpret_cast<quintptr>(&ObjectAdded);
  qtHookData[kHookRemoveQObject] = reinterpret_cast<quintptr>(&ObjectRemoved);
}

void RemoveObjectHooks() {
  qtHookData[kHookAddQObject] = 0;
  qtHookData[kHookRemoveQObject] = 0;
}

struct Sample {
  int step = 0;
  double rssMiB = 0;
  int fds = 0;
  int objects = 0;
  int timers = 0;        // QTimer objects alive
  int activeTimers = 0;  // of which running
};

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

int OpenFileDescriptors() {
  std::error_code error;
  int count = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error))
    ++count;
  return count;
}

void Print(const Sample& s) {
  std::printf("%8d %10.1f %6d %9d %7d %7d\n", s.step, s.rssMiB, s.fds, s.objects, s.timers,
              s.activeTimers);
  std::fflush(stdout);
}

Sample Take(int step) {
  Sample s;
  s.step = step;
  s.rssMiB = ResidentMiB();
  s.fds = OpenFileDescriptors();
  std::lock_guard<std::mutex> lock(gObjectsMutex);
  s.objects = static_cast<int>(gObjects.size());
  for (QObject* o : gObjects) {
    if (const auto* timer = qobject_cast<QTimer*>(o)) {
      ++s.timers;
      if (timer->isActive()) ++s.activeTimers;
    }
  }
  return s;
}

// Lets the window's posted calls and idle handlers run: the loop blocks for a
// moment, which is when idle work happens.
void Settle() {
  QEventLoop loop;
  QTimer::singleShot(1, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsOutsideLink(const std::u16string& url) {
  return url.find(u"://") != std::u16string::npos || url.rfind(u"mailto:", 0) == 0;
}

// Moves the keyboard focus a few links on (going round the page) and follows
// the focused link as a click does; false when the page has no link to an
// archive page within reach.
bool ClickALink(norlo::TPageViewer& viewer, int hops) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    for (int i = 0; i <= hops; ++i)
      if (!viewer.FocusNextLink(false) && !viewer.FocusNextLink(false)) return false;
    const auto link = viewer.FocusedLink();
    if (link && !link->URL.empty() && !IsOutsideLink(link->URL)) return viewer.FollowFocusedLink();
    hops = 0;
  }
  return false;
}

void BM_WindowSoak(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  const std::string archive = ReadFile(NORLO_SAMPLE_ARCHIVE);
  if (archive.empty()) {
    state.SkipWithError("the sample archive is missing");
    return;
  }
  InstallObjectHooks();
  std::vector<Sample> curve;
  int clicks = 0, backs = 0, forwards = 0;
  for (auto _ : state) {
    norlo::testing::OffscreenMainWindow window(archive);
    norlo::TMainForm& form = window.Form();
    form.resize(1000, 700);
    form.show();
    for (int i = 0; i < 5; ++i) Settle();
    std::mt19937 random(20);
    // The curve is printed as it is taken, so that a long run shows progress.
    std::printf("%8s %10s %6s %9s %7s %7s\n", "step", "RSS MiB", "fds", "QObjects", "timers",
                "active");
    curve.push_back(Take(0));
    Print(curve.back());
    for (int step = 1; step <= steps; ++step) {
      const unsigned roll = random() % 100;
      bool done = false;
      if (roll >= 80 && form.ForwardButton()->isEnabled()) {
        form.ForwardButton()->click();
        ++forwards;
        done = true;
      } else if (roll >= 55 && form.BackButton()->isEnabled()) {
        form.BackButton()->click();
        ++backs;
        done = true;
      }
      if (!done) {
        norlo::ViewerPageView* pane = roll % 3 == 0 ? form.NavViewer() : form.PageViewer();
        const int hops = static_cast<int>(random() % 12);
        if (ClickALink(pane->Viewer(), hops) || ClickALink(form.NavViewer()->Viewer(), hops))
          ++clicks;
      }
      Settle();
      if (step % 1000 == 0) {
        curve.push_back(Take(step));
        Print(curve.back());
      }
    }
    form.close();
    Settle();
  }
  RemoveObjectHooks();

  std::printf("clicks %d, back %d, forward %d\n", clicks, backs, forwards);
  std::fflush(stdout);

  if (curve.size() >= 2) {
    const Sample& level = curve.size() > 2 ? curve[1] : curve[0];
    const Sample& last = curve.back();
    state.counters["rss_first_MiB"] = level.rssMiB;
    state.counters["rss_last_MiB"] = last.rssMiB;
    state.counters["rss_growth_pct"] = 100.0 * (last.rssMiB - level.rssMiB) / level.rssMiB;
    state.counters["fd_growth"] = last.fds - level.fds;
    state.counters["qobject_growth"] = last.objects - level.objects;
    state.counters["timer_growth"] = last.timers - level.timers;
  }
  state.counters["steps"] = steps;
}

int StepsFromArguments(int& argc, char** argv) {
  int steps = 20000;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--steps=", 8) != 0) continue;
    steps = std::max(1, std::atoi(argv[i] + 8));
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  return steps;
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = StepsFromArguments(argc, argv);
  benchmark::RegisterBenchmark("WindowSoak", BM_WindowSoak)
      ->Arg(steps)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
