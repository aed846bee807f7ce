#pragma once
// A console reporter that also keeps each benchmark's real time, so a program can print the
// ratios its goals are stated in.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TimingCapture : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Benchmarks here report in microseconds; keep nanoseconds.
      times_.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime() * 1000.0);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Real time per iteration of the benchmark whose name starts with `name`, in
  // nanoseconds; 0 when it did not run.
  double ns(std::string_view name) const {
    for (const auto& [n, t] : times_)
      if (std::string_view(n).substr(0, name.size()) == name) return t;
    return 0.0;
  }

 private:
  std::vector<std::pair<std::string, double>> times_;
};
