// The time to build the sample screen (its scene file and the skin file it loads)
// beside a bare SAX parse of the same two files, in one run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GameLib/Game/Widget/WidgetManager.h"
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

void BM_BuildSampleScene(benchmark::State& state) {
  prepare();
  size_t nodes = 0;
  for (auto _ : state) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    WidgetScenceXMLparse scene(kScene, root.get());
    // Counts the direct children only, and must come before the removal below. The counter reports
    // the value of the last pass.
    nodes = root->getChildrenCount();
    benchmark::DoNotOptimize(nodes);
    // Teardown is not timed. Emptying the root and draining the pool here keeps the nodes of one
    // pass from piling up into the next.
    state.PauseTiming();
    root->removeAllChildren();
    engine::AutoreleasePool::instance().drain();
    state.ResumeTiming();
  }
  state.counters["top_widgets"] = static_cast<double>(nodes);
}

void BM_BareParseOfTheSameFiles(benchmark::State& state) {
  prepare();
  std::vector<std::string> files;
  for (const char* name : {kScene, kSkin}) {
    // The texts are read before the loop, so this benchmark times parsing without file access.
    files.push_back(engine::FileUtils::getInstance()->getStringFromFile(name));
  }
  long elements = 0;
  for (auto _ : state) {
    // A fresh counter per pass makes the result the elements of both files together, independent
    // of how many passes run.
    CountingDelegator counter;
    for (const std::string& text : files) {
      engine::SAXParser parser;
      parser.init("UTF-8");
      parser.setDelegator(&counter);
      parser.parse(text.data(), text.size());
    }
    elements = counter.elements;
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}

BENCHMARK(BM_BuildSampleScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareParseOfTheSameFiles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
