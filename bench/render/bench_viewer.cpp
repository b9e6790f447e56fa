// The UI-test viewer of the sample screen (the shell started as the desktop host starts
// it, on the 1280x720 software surface) one frame at a time: a director step and a drawn
// frame, each beside a bare SDL frame (the surface's clear and present alone) timed in
// the same run; each line reads "bare_us", "frame_us" and "x_bare". The sample screen
// animates forever (a picture spinning in its clipper, a frame animation, a pulsing dot,
// a sliding check mark), so its idle state is the screen after its intro with those
// stopped (nothing on screen changes), and a second line runs the animations (their
// rectangles redrawn each frame). A third draws the whole frame each time, as a window
// does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Scene/AppDelegate.h"
#include "bench/support/bench_support.h"
#include "bridge/desktop/DesktopHostCalls.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

// The viewer, started once for the process (the shell builds its screens once).
engine::Renderer* viewer() {
  static std::unique_ptr<engine::Renderer> renderer = [] {
    engine::setLogToStderr(false);
    if (chdir(KIV_SOURCE_DIR) != 0) return std::unique_ptr<engine::Renderer>();
    engine::Settings& settings = engine::Settings::instance();
    settings.loadFile("config/kivmj.xml");
    settings.set("UITest", "Script/SampleScence.xml");
    engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
    bridge::installDesktopBridge();
    auto made = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    made->makeCurrent();
    static AppDelegate application;
    if (!application.applicationDidFinishLaunching()) return std::unique_ptr<engine::Renderer>();
    for (int i = 0; i < 5; ++i) {  // the first frames build the screen and load images
      engine::Director::getInstance()->step(kDt);
      made->drawFrame();
    }
    return made;
  }();
  return renderer.get();
}

template <typename Frame>
void timeBesideBare(benchmark::State& state, Frame frame) {
  engine::Renderer* renderer = viewer();
  if (!renderer) {
    state.SkipWithError("the viewer did not start");
    return;
  }
  double bare = bench::bareFrameMicros();
  auto start = Clock::now();
  long frames = 0, drawn = 0, overLayer = 0;
  double drawnPixels = 0;
  for (auto _ : state) {
    frame(*renderer);
    ++frames;
    if (renderer->lastUsedLayer()) ++overLayer;
    if (renderer->lastChange() == engine::FrameDiff::Change::None) continue;
    ++drawn;
    if (renderer->lastChange() == engine::FrameDiff::Change::Full) drawnPixels += 1280.0 * 720;
    for (const engine::PixelRect& r : renderer->lastRegions()) drawnPixels += double(r.w) * r.h;
  }
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(1L, frames);
  // How much of the screen the frames drew again (an idle screen should draw none).
  state.counters["drawn_frames"] = double(drawn) / std::max(1L, frames);
  state.counters["drawn_px"] = drawnPixels / std::max(1L, frames);
  state.counters["over_layer"] = double(overLayer) / std::max(1L, frames);
  bench::reportBesideAnchor(state, "frame_us", micros, "bare_us", bare, "x_bare");
  state.counters["of_16.7ms"] = micros / 16667.0;
}

// Pauses or resumes every node of the running scene (its actions and timers).
void setAnimating(engine::Node* node, bool on) {
  if (on) node->resume();
  else node->pause();
  for (engine::Node* child : node->getChildren()) setAnimating(child, on);
}

void runViewer(benchmark::State& state, bool animating, bool whole) {
  engine::Renderer* renderer = viewer();
  if (renderer) {
    engine::Node* screen = engine::Director::getInstance()->getRunningScene();
    if (screen) setAnimating(screen, animating);
    for (int i = 0; i < 300; ++i) {  // the intro (the score rolling up) ends
      engine::Director::getInstance()->step(kDt);
      renderer->drawFrame();
    }
  }
  timeBesideBare(state, [whole](engine::Renderer& r) {
    engine::Director::getInstance()->step(kDt);
    if (whole) r.invalidate();
    r.drawFrame();
  });
}

// Nothing on screen changes: the step, the visit and the comparison.
void BM_IdleViewerFrame(benchmark::State& state) { runViewer(state, false, false); }
BENCHMARK(BM_IdleViewerFrame)->Unit(benchmark::kMicrosecond);

// The sample's endless animations run: their rectangles are redrawn.
void BM_ViewerFrameAnimating(benchmark::State& state) { runViewer(state, true, false); }
BENCHMARK(BM_ViewerFrameAnimating)->Unit(benchmark::kMicrosecond);

// The same frame drawn whole, as a window draws each frame.
void BM_ViewerFrameDrawnWhole(benchmark::State& state) { runViewer(state, true, true); }
BENCHMARK(BM_ViewerFrameDrawnWhole)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
