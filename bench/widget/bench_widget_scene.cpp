// The time to build the sample screen (its scene file and the skin file it loads)
// beside a bare SAX parse of the same two files (read into memory first) timed in the
// same run: the build's line reads "bare_us", "build_us" and "x_bare" (build / parse).
// Both figures are medians of single runs, so that a busy machine's slow moments move
// neither.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "GameLib/Game/Widget/WidgetManager.h"
#include "bench/support/bench_support.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace {

const char* kScene = "Script/SampleScence.xml";
const char* kSkin = "Script/SampleSkin.xml";

// Only start tags are counted, so an element counts once. The callbacks do next to nothing, which
// leaves the parser itself as the measured cost.
class CountingDelegator : public engine::SAXDelegator {
 public:
  void startElement(void*, const char*, const char**) override { ++elements; }
  void endElement(void*, const char*) override {}
  long elements = 0;
};

void prepare() {
  engine::setLogToStderr(false);
  // The static makes the shared skin load once per process, whichever benchmark runs first, and
  // outside both timed loops.
  static bool once = [] {
    WidgetSkinXMLparse("Script/KivWidgetSkin.xml");
    return true;
  }();
  (void)once;
}

// One bare parse of the files' texts; returns the elements seen.
long bareParse(const std::vector<std::string>& files) {
  CountingDelegator counter;
  for (const std::string& text : files) {
    engine::SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&counter);
    parser.parse(text.data(), text.size());
  }
  return counter.elements;
}

std::vector<std::string> sceneFiles() {
  std::vector<std::string> files;
  for (const char* name : {kScene, kSkin}) {
    files.push_back(engine::FileUtils::getInstance()->getStringFromFile(name));
  }
  return files;
}

// Microseconds of one bare parse: the median of many.
double bareParseMicros() {
  std::vector<std::string> files = sceneFiles();
  std::vector<double> runs;
  for (int i = 0; i < 1000; ++i) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bareParse(files));
    runs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  return bench::median(runs);
}

void BM_BareParseOfTheSameFiles(benchmark::State& state) {
  prepare();
  std::vector<std::string> files = sceneFiles();
  long elements = 0;
  for (auto _ : state) {
    elements = bareParse(files);
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}

void BM_BuildSampleScene(benchmark::State& state) {
  prepare();
  const double bare = bareParseMicros();
  size_t nodes = 0;
  std::vector<double> builds;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine::RefPtr<engine::Node> root(engine::Node::create());
    WidgetScenceXMLparse scene(kScene, root.get());
    nodes = root->getChildrenCount();
    benchmark::DoNotOptimize(nodes);
    builds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    root->removeAllChildren();
    engine::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  state.counters["top_widgets"] = static_cast<double>(nodes);
  bench::reportBesideAnchor(state, "build_us", bench::median(builds), "bare_us", bare, "x_bare");
}

BENCHMARK(BM_BuildSampleScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareParseOfTheSameFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
