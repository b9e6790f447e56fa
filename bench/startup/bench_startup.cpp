// Cold start to the first frame: the desktop host run as a process showing the UI-test
// viewer of the sample screen (`kivmj SCENE --screenshot DIR --frames 1`) beside
// startup_anchor, a process that starts SDL and only parses the same XML files and
// decodes the same PNG files. Both are run in turn in each iteration (from the source
// tree, where the host finds its assets and settings); each line reads the host's
// milliseconds, the anchor's and their ratio (medians of the iterations).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/support/bench_support.h"

namespace {

// What the viewer of the sample screen reads at start-up.
const char* const kFiles[] = {
    "config/kivmj.xml", "assets/Script/KivWidgetSkin.xml", "assets/Script/KivScriptValue.xml",
    "assets/Script/KivScriptValueStr.xml", "assets/Script/KivScriptValueSame.xml", "assets/Script/SampleScence.xml",
    "assets/Script/SampleSkin.xml", "assets/public/star_anim.xml", "assets/Point.png", "assets/loginBg.png",
    "assets/progress_n.png", "assets/progress_y.png", "assets/public/FullEmpty.png", "assets/public/btn_blue.png",
    "assets/public/btn_blue_press.png", "assets/public/btn_disable.png", "assets/public/btn_yellow.png",
    "assets/public/btn_yellow_press.png", "assets/public/check_off.png", "assets/public/check_on.png",
    "assets/public/edit_bg.png", "assets/public/num_atlas.png", "assets/public/panel_bg.png",
    "assets/public/panel_dark.png", "assets/public/progress_bar.png", "assets/public/progress_bg.png",
    "assets/public/slider_knob.png", "assets/public/slider_track.png", "assets/public/star_anim.png",
    "assets/public/white.png",
};

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  if (chdir(KIV_SOURCE_DIR) != 0) {
    state.SkipWithError("cannot enter the source tree");
    return;
  }
  const std::string shotDir = bench::makeShotFolder("kiv_startup");
  if (shotDir.empty()) {
    state.SkipWithError("cannot make a screenshot folder");
    return;
  }
  std::vector<std::string> host = {KIVMJ_PATH, "Script/SampleScence.xml", "--screenshot", shotDir, "--frames", "1"};
  std::vector<std::string> anchor = {ANCHOR_PATH};
  for (const char* file : kFiles) anchor.emplace_back(file);
  std::vector<double> hostMs, anchorMs;
  for (auto _ : state) {
    bench::ProgramRun a = bench::runProgram(host), b = bench::runProgram(anchor);
    if (!a.ok() || !b.ok()) {
      state.SkipWithError("a program failed");
      break;
    }
    hostMs.push_back(a.millis);
    anchorMs.push_back(b.millis);
  }
  bench::removeShotFolder(shotDir);
  bench::reportBesideAnchor(state, "kivmj_ms", bench::median(hostMs), "anchor_ms", bench::median(anchorMs),
                            "x_anchor");
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
