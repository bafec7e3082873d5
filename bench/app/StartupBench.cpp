// Start-up as a user meets it: from the start of a process to the first paint
// of the page pane, with the navigation pane painted too, on the sample archive.
// Each run starts this program anew as a child that builds the real window
// (offscreen) the way the browser's main does; the child tells the time of each
// step on a pipe and ends at the first paint of the page pane. The time is the
// parent's, from just before the child starts; the steps of the child are
// reported as counters (milliseconds from the start, averaged over the runs).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr const char* kChildFlag = "--startup-child";

// The steps the child reports, in order.
enum Step { kMain, kApplication, kWindow, kShown, kNavPainted, kPagePainted, kStepCount };
constexpr std::array<const char*, kStepCount> kStepNames = {"main",  "app",       "window",
                                                            "shown", "nav_paint", "page_paint"};

std::int64_t NowNs() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return std::int64_t{T.tv_sec} * 1'000'000'000 + T.tv_nsec;
}

// --- the child -------------------------------------------------------------------------

// Notes the end of each paint of either pane (the paint itself included).
class ProbeApplication : public QApplication {
 public:
  using QApplication::QApplication;
  norlo::TMainForm* Form = nullptr;
  std::array<std::int64_t, kStepCount>* Times = nullptr;

  bool notify(QObject* Receiver, QEvent* Event) override {
    const bool Result = QApplication::notify(Receiver, Event);
    if (Event->type() == QEvent::Paint && Form && Receiver->isWidgetType()) {
      auto* W = static_cast<QWidget*>(Receiver);
      auto Within = [W](QWidget* Pane) { return Pane == W || Pane->isAncestorOf(W); };
      if ((*Times)[kNavPainted] == 0 && Within(Form->NavViewer())) (*Times)[kNavPainted] = NowNs();
      if ((*Times)[kPagePainted] == 0 && Within(Form->PageViewer()))
        (*Times)[kPagePainted] = NowNs();
      if ((*Times)[kNavPainted] != 0 && (*Times)[kPagePainted] != 0) exit(0);
    }
    return Result;
  }
};

int RunChild(int argc, char** argv, int Fd, const std::string& WorkFolder) {
  std::array<std::int64_t, kStepCount> Times{};
  Times[kMain] = NowNs();
  // The times go out when the child ends, at the paint or otherwise.
  static int OutFd = Fd;
  static std::array<std::int64_t, kStepCount>* Out = &Times;
  std::atexit([] {
    const ssize_t Written = write(OutFd, Out->data(), sizeof(*Out));
    (void)Written;
  });
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ProbeApplication Application(argc, argv);
  norlo::platform::qt::QtPlatform Platform;
  Times[kApplication] = NowNs();
  norlo::TMainForm::Options Options;
  Options.exeFolder = WorkFolder + "/";
  Options.libraryFolder = u"" NORLO_BENCH_BIN_DIR;
  Options.archivePath = std::string(NORLO_BENCH_BIN_DIR) + "/Norlo_API.zip";
  Options.unattended = true;
  Options.searchCacheFolder = WorkFolder + "/cache";
  norlo::TMainForm Form(Options);
  Application.Times = &Times;
  Application.Form = &Form;
  Times[kWindow] = NowNs();
  Form.showMaximized();
  Times[kShown] = NowNs();
  return Application.exec();
}

// --- the parent ------------------------------------------------------------------------

std::string SelfPath() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

// One start of the child; false when it did not paint both panes.
bool StartOnce(const std::string& Self, const std::string& WorkFolder, std::int64_t& Started,
               std::array<std::int64_t, kStepCount>& Times) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return false;
  Started = NowNs();
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    const std::string FdText = std::to_string(Pipe[1]);
    execl(Self.c_str(), Self.c_str(), kChildFlag, FdText.c_str(), WorkFolder.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(Pipe[1]);
  Times.fill(0);
  std::size_t Got = 0;
  auto* Bytes = reinterpret_cast<char*>(Times.data());
  while (Got < sizeof(Times)) {
    const ssize_t N = read(Pipe[0], Bytes + Got, sizeof(Times) - Got);
    if (N <= 0) break;
    Got += static_cast<std::size_t>(N);
  }
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  return Got == sizeof(Times) && Times[kPagePainted] != 0 && Times[kNavPainted] != 0;
}

void BM_StartUpToBothPanesPainted(benchmark::State& State) {
  const std::string Self = SelfPath();
  char Template[] = "/tmp/norlo-startup-XXXXXX";
  const char* Folder = mkdtemp(Template);
  if (!Folder) {
    State.SkipWithError("no work folder");
    return;
  }
  const std::string WorkFolder = Folder;
  std::array<double, kStepCount> Sums{};
  int Runs = 0;
  for (auto _ : State) {
    std::int64_t Started = 0;
    std::array<std::int64_t, kStepCount> Times{};
    if (!StartOnce(Self, WorkFolder, Started, Times)) {
      State.SkipWithError("the child did not paint both panes");
      break;
    }
    const std::int64_t Painted = std::max(Times[kNavPainted], Times[kPagePainted]);
    State.SetIterationTime(static_cast<double>(Painted - Started) / 1e9);
    for (int S = 0; S < kStepCount; ++S) Sums[S] += static_cast<double>(Times[S] - Started) / 1e6;
    ++Runs;
  }
  for (int S = 0; S < kStepCount && Runs > 0; ++S) State.counters[kStepNames[S]] = Sums[S] / Runs;
  std::filesystem::remove_all(WorkFolder);
}
BENCHMARK(BM_StartUpToBothPanesPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
    return RunChild(1, argv, std::atoi(argv[2]), argv[3]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
