// Runs the registered benchmarks and then prints, for each pair named, our
// time beside the peer's from the same run: the ratio of their CPU times per
// iteration (the median when the run has repetitions). One run on one
// loaded machine gives both sides the same conditions, which two separate
// runs would not.
#pragma once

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

}  // namespace norlo::bench
