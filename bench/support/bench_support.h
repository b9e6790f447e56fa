// Helpers the benches share: spawning a program and timing it to its exit (with its peak
// resident memory), medians of a run's samples, a bare SDL frame as the floor a frame is
// read against, and the counters that print a figure beside its anchor and their ratio.
#ifndef KIV_BENCH_SUPPORT_BENCH_SUPPORT_H
#define KIV_BENCH_SUPPORT_BENCH_SUPPORT_H

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

// One run of a spawned program: its wall time (negative when it could not start or did
// not exit with 0) and its peak resident memory.
struct ProgramRun {
  double millis = -1;
  long peakKb = 0;
  bool ok() const { return millis >= 0; }
};

// Spawns args[0] with args (stdout and stderr to /dev/null) and waits for it.
ProgramRun runProgram(const std::vector<std::string>& args);

// The middle sample (0 when there is none).
double median(std::vector<double> samples);

// Microseconds of a bare frame on a 1280x720 software surface (clear and present alone):
// the best of a few batches.
double bareFrameMicros();

// Sets the counters `valueName` and `anchorName` and `ratioName` (value / anchor, 0 when
// the anchor is 0).
void reportBesideAnchor(benchmark::State& state, const char* valueName, double value, const char* anchorName,
                        double anchor, const char* ratioName);

// A fresh folder under /tmp (empty string when none could be made), and its removal with
// the screenshot the host writes into it.
std::string makeShotFolder(const char* prefix);
void removeShotFolder(const std::string& folder);

}  // namespace bench

#endif  // KIV_BENCH_SUPPORT_BENCH_SUPPORT_H
