#include "bench/support/PeerRatios.h"

#include "bench/support/RecordingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

namespace norlo::bench {

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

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
