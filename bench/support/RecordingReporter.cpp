/*
 * Passes each batch of runs to the console, then files CPU seconds by benchmark name, medians
 * apart from single runs. Seconds reads them back, so it has an answer only once the runs are
 * reported.
 */
#include "bench/support/RecordingReporter.h"

#include <algorithm>

namespace norlo::bench {

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // The adjusted time is in the run's own unit: 250 ms divided by 1000 gives 0.25.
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

double RecordingReporter::Seconds(const std::string& name) const {
  if (const auto it = medians_.find(name); it != medians_.end()) return it->second;
  const auto it = samples_.find(name);
  if (it == samples_.end() || it->second.empty()) return -1;
  std::vector<double> sorted = it->second;
  std::sort(sorted.begin(), sorted.end());
  // With an even count this is the upper middle one, the third of four.
  return sorted[sorted.size() / 2];
}

}  // namespace norlo::bench
