#pragma once
// The one line per measured thing that scripts/bench collects into its table:
//   BENCH name=road_frame what="..." baseline="..." ratio=1.07 p10=1.05 p90=1.09 ms_p50=9.1
//         ms_p99=12.0 base_ms_p50=8.5 base_ms_p99=11.2 alloc_game=0 alloc_bullet=0
//         alloc_driver=3.1 goal="<=1.1" met=1
// Keys a bench does not measure are left out; times are milliseconds per iteration,
// allocations are per frame (or per step).
#include <cstdio>
#include <string>

#include "support/block_ratio.hpp"
#include "support/heap_counter.hpp"

class BenchLine {
 public:
  BenchLine(const char* name, const char* what, const char* baseline = "") {
    line_ = std::string("BENCH name=") + name + " what=\"" + what + "\"";
    if (*baseline) line_ += std::string(" baseline=\"") + baseline + "\"";
  }
  BenchLine& Ratio(const BlockRatio& r) {
    return Num("ratio", r.median, "%.3f").Num("p10", r.p10, "%.3f").Num("p90", r.p90, "%.3f").Num("blocks", r.blocks, "%.0f");
  }
  // Per-iteration times of both loops, each divided by `per` (iterations of a unit inside one).
  BenchLine& Times(const BlockRatio& r, double per = 1.0, bool baselineToo = true) {
    Num("ms_p50", r.MeasuredMs(0.5) / per, "%.4g").Num("ms_p99", r.MeasuredMs(0.99) / per, "%.4g");
    if (baselineToo && !r.baseline.empty())
      Num("base_ms_p50", r.BaselineMs(0.5) / per, "%.4g").Num("base_ms_p99", r.BaselineMs(0.99) / per, "%.4g");
    return *this;
  }
  BenchLine& Allocs(const HeapRates& a, bool bullet = true, bool driver = true) {
    Num("alloc_game", a.game, "%.3g");
    if (bullet) Num("alloc_bullet", a.bullet, "%.3g");
    if (driver) Num("alloc_driver", a.driver, "%.3g");
    return *this;
  }
  BenchLine& Num(const char* key, double v, const char* format = "%.4g") {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    line_ += std::string(" ") + key + "=" + buf;
    return *this;
  }
  // `goal` as written in the table, e.g. "<=1.1"; returns whether it was met.
  bool Goal(const char* goal, bool met) {
    line_ += std::string(" goal=\"") + goal + "\" met=" + (met ? "1" : "0");
    return met;
  }
  void Print() const {
    std::printf("%s\n", line_.c_str());
    std::fflush(stdout);
  }

 private:
  std::string line_;
};
