// The lobby's start-up and idle frames.
//   BM_LobbyColdStart: the desktop host run as a process into the lobby (every lobby
//     screen and the table built, the logon screen drawn once: `kivmj --screenshot DIR
//     --frames 1`) beside startup_anchor, which only starts SDL, parses the same layout,
//     skin and value files and decodes every PNG they name; medians of the runs, their
//     ratio, and the host's peak resident memory.
//   BM_IdleLogonFrame / BM_IdleHomeFrame: the lobby built in this process as the host
//     builds it, one director step and one drawn frame of the logon screen (nothing
//     moves) and of the home screen with its ticker running, each beside an empty frame
//     (the surface's clear and present alone) timed in the same run.
// Runs from the source tree, where the host finds its assets and settings.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scene/AppDelegate.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivScenceManager.h"
#include "bench/support/bench_support.h"
#include "bridge/desktop/DesktopHostCalls.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;

// The lobby's and the table's layout, skin and value files, the settings file, and every
// PNG those XML files name (that exists under assets/).
std::vector<std::string> startUpFiles() {
  std::vector<std::string> files = {"config/kivmj.xml", "assets/loginBg.png"};
  std::set<std::string> images;
  const std::regex png(R"(([A-Za-z0-9_./]+\.png))");
  for (const char* folder : {"assets/Script", "assets/GameZelmo/xml"}) {
    DIR* dir = opendir(folder);
    if (!dir) continue;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0 || name.rfind("Sample", 0) == 0) continue;
      std::string path = std::string(folder) + "/" + name;
      files.push_back(path);
      std::ifstream in(path);
      std::stringstream text;
      text << in.rdbuf();
      std::string body = text.str();
      for (std::sregex_iterator it(body.begin(), body.end(), png), end; it != end; ++it) {
        std::string image = "assets/" + (*it)[1].str();
        if (access(image.c_str(), R_OK) == 0) images.insert(image);
      }
    }
    closedir(dir);
  }
  files.insert(files.end(), images.begin(), images.end());
  return files;
}

void BM_LobbyColdStart(benchmark::State& state) {
  if (chdir(KIV_SOURCE_DIR) != 0) {
    state.SkipWithError("cannot enter the source tree");
    return;
  }
  const std::string shotDir = bench::makeShotFolder("kiv_lobby_start");
  if (shotDir.empty()) {
    state.SkipWithError("cannot make a screenshot folder");
    return;
  }
  std::vector<std::string> host = {KIVMJ_PATH, "--screenshot", shotDir, "--frames", "1"};
  std::vector<std::string> anchor = {ANCHOR_PATH};
  for (const std::string& file : startUpFiles()) anchor.push_back(file);
  std::vector<double> hostMs, anchorMs, peakMb;
  for (auto _ : state) {
    bench::ProgramRun a = bench::runProgram(host), b = bench::runProgram(anchor);
    if (!a.ok() || !b.ok()) {
      state.SkipWithError("a program failed");
      break;
    }
    hostMs.push_back(a.millis);
    anchorMs.push_back(b.millis);
    peakMb.push_back(a.peakKb / 1024.0);
  }
  bench::removeShotFolder(shotDir);
  bench::reportBesideAnchor(state, "kivmj_ms", bench::median(hostMs), "anchor_ms", bench::median(anchorMs),
                            "x_anchor");
  state.counters["kivmj_peak_mb"] = bench::median(peakMb);
  state.counters["anchor_files"] = static_cast<double>(anchor.size() - 1);
}
BENCHMARK(BM_LobbyColdStart)->Iterations(11)->Unit(benchmark::kMillisecond);

// The lobby, started once for the process as the desktop host starts it.
engine::Renderer* lobby() {
  static std::unique_ptr<engine::Renderer> renderer = [] {
    engine::setLogToStderr(false);
    if (chdir(KIV_SOURCE_DIR) != 0) return std::unique_ptr<engine::Renderer>();
    engine::Settings::instance().loadFile("config/kivmj.xml");
    engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
    bridge::installDesktopBridge();
    auto made = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    made->makeCurrent();
    static AppDelegate application;
    if (!application.applicationDidFinishLaunching()) return std::unique_ptr<engine::Renderer>();
    for (int i = 0; i < 5; ++i) {  // the first frame builds the lobby, the next load images
      engine::Director::getInstance()->step(kDt);
      made->drawFrame();
    }
    return made;
  }();
  return renderer.get();
}

void timeBesideEmpty(benchmark::State& state, engine::Renderer* renderer) {
  if (!renderer) {
    state.SkipWithError("the lobby did not start");
    return;
  }
  double empty = bench::bareFrameMicros();
  auto start = Clock::now();
  long frames = 0;
  for (auto _ : state) {
    engine::Director::getInstance()->step(kDt);
    renderer->drawFrame();
    ++frames;
  }
  double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / std::max(1L, frames);
  bench::reportBesideAnchor(state, "frame_us", micros, "empty_us", empty, "x_empty");
}

void BM_IdleLogonFrame(benchmark::State& state) {
  engine::Renderer* renderer = lobby();
  if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->InLogonScence();
  timeBesideEmpty(state, renderer);
}
BENCHMARK(BM_IdleLogonFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleHomeFrame(benchmark::State& state) {
  engine::Renderer* renderer = lobby();
  KivScenceManager* manager = KivScenceManager::pInstance();
  KivHomeScence* home = KivHomeScence::pInstance();
  if (manager && home) {
    manager->InHomeScence();
    home->onGPPublicNoticeResult("KIV_SC_NOTICE", 0, "ticker one|ticker two");
  }
  timeBesideEmpty(state, renderer);
}
BENCHMARK(BM_IdleHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
