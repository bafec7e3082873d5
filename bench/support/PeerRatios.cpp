#include "bench/support/PeerRatios.h"

#include "bench/support/RecordingReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace norlo::bench {

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs,
                      const Notes& notes) {
  // Repetitions of ours and of the peer's run in a random order rather than
  // all of one side and then all of the other, so that a slow phase of the
  // machine does not fall on one side only. A flag given on the command line,
  // which comes later, still decides.
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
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
