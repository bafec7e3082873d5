// Runs the registered benchmarks and then prints, for each pair named, our
// time beside the peer's from the same run: the ratio of their CPU times per
// iteration (the median when the run has repetitions). One run on one
// loaded machine gives both sides the same conditions, which two separate
// runs would not.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace norlo::bench {

struct PeerPair {
  std::string ours;  // benchmark names as registered, with any arguments ("BM_X/800")
  std::string peer;
  std::string goal;  // what the ratio should meet, printed beside it
};

// Notes printed after the ratios (figures measured outside the benchmarks).
using Notes = std::vector<std::string>;

// The machine's load averages over 1, 5 and 15 minutes, as one line.
std::string LoadAverage();

int RunWithPeerRatios(int argc, char** argv, const std::vector<PeerPair>& pairs,
                      const Notes& notes = {});

// A page set measured on our side and on each of several peers.
struct PeerRow {
  std::string label;
  std::string ours;                // benchmark name
  std::vector<std::string> peers;  // one benchmark name per peer column, "" where the peer has none
};

// A peer measured outside the run (another program, its own counters): seconds by row label.
struct RecordedPeer {
  std::string name;
  std::map<std::string, double> seconds;
};

// Runs the registered benchmarks interleaved and then prints one line per row: our
// CPU time, each peer's, each recorded peer's, and ours over the fastest of them.
// PeerNames heads the peer columns; a peer filtered out of the run (or not built, or
// not recorded for the row) shows as "-".
int RunWithPeerTable(int argc, char** argv, const std::vector<std::string>& peerNames,
                     const std::vector<PeerRow>& rows, const std::string& goal,
                     const Notes& notes = {}, const std::vector<RecordedPeer>& recorded = {});

}  // namespace norlo::bench
