// Decoding and encoding speed of voice clips, as a multiple of real time on one core
// (seconds of speech handled per second of processor time); the goal is at least 50x
// both ways. After the usual table one line sums it up:
//   voice: decode <N>x real time, encode <M>x real time (goal 50x)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GameLib/Game/Game/AmrClip.h"

namespace {

const double kSeconds = 5.0;  // a clip at the recorder's limit

std::vector<int16_t> speech() {
  std::vector<int16_t> out(static_cast<size_t>(kSeconds * amr_clip::kSampleRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / 8000.0;
    phase += 2 * 3.14159265358979 * (140 + 30 * std::sin(9.4 * t)) / 8000.0;
    out[i] = static_cast<int16_t>(9000 * (0.55 + 0.45 * std::sin(18.8 * t)) *
                                  (0.6 * std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.15 * std::sin(5 * phase)));
  }
  return out;
}

void BM_DecodeClip(benchmark::State& state) {
  std::vector<int16_t> pcm = speech();
  std::vector<uint8_t> clip = amr_clip::encode(pcm.data(), pcm.size());
  for (auto _ : state) {
    std::vector<int16_t> out;
    amr_clip::decode(clip.data(), clip.size(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_realtime"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_EncodeClip(benchmark::State& state) {
  std::vector<int16_t> pcm = speech();
  for (auto _ : state) {
    std::vector<uint8_t> clip = amr_clip::encode(pcm.data(), pcm.size());
    benchmark::DoNotOptimize(clip.data());
  }
  state.counters["x_realtime"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_DecodeClip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeClip)->Unit(benchmark::kMillisecond);

// The console table, and the real-time multiples kept for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto it = run.counters.find("x_realtime");
      if (it != run.counters.end()) multiples[run.benchmark_name()] = it->second.value;
    }
  }
  std::map<std::string, double> multiples;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("voice: decode %.0fx real time, encode %.0fx real time (goal 50x)\n", reporter.multiples["BM_DecodeClip"],
              reporter.multiples["BM_EncodeClip"]);
  benchmark::Shutdown();
  return 0;
}
