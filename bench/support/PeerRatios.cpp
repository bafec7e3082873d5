#include "bench/support/PeerRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace norlo::bench {

namespace {

// Prints as usual and keeps each benchmark's CPU time per iteration, in
// seconds: the median aggregate when there is one, else the median of its
// runs.
class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const double seconds =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = seconds;
      } else {
        samples_[name].push_back(seconds);
      }
    }
  }

  // Seconds per iteration, or a negative value when the benchmark did not run.
  double Seconds(const std::string& name) const {
    if (const auto it = medians_.find(name); it != medians_.end()) return it->second;
    const auto it = samples_.find(name);
    if (it == samples_.end() || it->second.empty()) return -1;
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
};

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs,
                      const Notes& notes) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string loadBefore = LoadAverage();
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nRatios (CPU time per iteration, ours / peer; load average %s before, %s after)\n",
              loadBefore.c_str(), LoadAverage().c_str());
  for (const PeerPair& pair : pairs) {
    const double ours = reporter.Seconds(pair.ours);
    const double peer = reporter.Seconds(pair.peer);
    if (ours <= 0 || peer <= 0) continue;  // filtered out of this run
    std::printf("  %-40s / %-34s %7.3f  (goal: %s)\n", pair.ours.c_str(), pair.peer.c_str(),
                ours / peer, pair.goal.c_str());
  }
  for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
  return 0;
}

}  // namespace norlo::bench
