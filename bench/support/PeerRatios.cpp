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

namespace {

// Runs the benchmarks the command line selects into Reporter, with repetitions
// interleaved; returns false on an argument it does not know.
bool RunInterleaved(int argc, char** argv, RecordingReporter& reporter) {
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
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

}  // namespace

int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs,
                      const Notes& notes) {
  const std::string loadBefore = LoadAverage();
  RecordingReporter reporter;
  if (!RunInterleaved(argc, argv, reporter)) return 1;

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

int RunWithPeerTable(int argc, char** argv, const std::vector<std::string>& peerNames,
                     const std::vector<PeerRow>& rows, const std::string& goal, const Notes& notes,
                     const std::vector<RecordedPeer>& recorded) {
  const std::string loadBefore = LoadAverage();
  RecordingReporter reporter;
  if (!RunInterleaved(argc, argv, reporter)) return 1;

  std::printf("\nPeer table (CPU ms per iteration; load average %s before, %s after)\n",
              loadBefore.c_str(), LoadAverage().c_str());
  std::printf("  %-18s %10s", "page set", "ours");
  for (const std::string& name : peerNames) std::printf(" %14s", name.c_str());
  for (const RecordedPeer& peer : recorded) std::printf(" %14s", peer.name.c_str());
  std::printf(" %10s  (goal: %s)\n", "ours/best", goal.c_str());
  for (const PeerRow& row : rows) {
    const double ours = reporter.Seconds(row.ours);
    if (ours <= 0) continue;  // filtered out of this run
    std::printf("  %-18s %10.3f", row.label.c_str(), ours * 1000);
    double best = 0;
    const auto column = [&best](double peer) {
      if (peer > 0) {
        std::printf(" %14.3f", peer * 1000);
        if (best <= 0 || peer < best) best = peer;
      } else {
        std::printf(" %14s", "-");
      }
    };
    for (std::size_t i = 0; i < peerNames.size(); ++i)
      column(i < row.peers.size() && !row.peers[i].empty() ? reporter.Seconds(row.peers[i]) : -1);
    for (const RecordedPeer& peer : recorded) {
      const auto found = peer.seconds.find(row.label);
      column(found != peer.seconds.end() ? found->second : -1);
    }
    if (best > 0)
      std::printf(" %10.3f\n", ours / best);
    else
      std::printf(" %10s\n", "-");
  }
  for (const std::string& note : notes) std::printf("  %s\n", note.c_str());
  return 0;
}

}  // namespace norlo::bench
