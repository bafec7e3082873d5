#pragma once
// A console reporter that also keeps each benchmark's CPU time per
// iteration, so that a program can print figures computed from several
// benchmarks of the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace norlo::bench {

class RecordingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // Seconds per iteration (the median aggregate when there is one, else the
  // median of the runs), or a negative value when the benchmark did not run.
  double Seconds(const std::string& name) const;

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
};

}  // namespace norlo::bench
