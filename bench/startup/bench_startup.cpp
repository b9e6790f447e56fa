// Cold start to the first frame: the desktop host run as a process showing the UI-test
// viewer of the sample screen (`kivmj SCENE --screenshot DIR --frames 1`) beside
// startup_anchor, a process that starts SDL and only parses the same XML files and
// decodes the same PNG files. Both are run in turn in each iteration (from the source
// tree, where the host finds its assets and settings); each line reads the host's
// milliseconds, the anchor's and their ratio (medians of the iterations).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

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

// Milliseconds from spawning the program to its exit; negative when it failed.
double runMillis(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  if (chdir(KIV_SOURCE_DIR) != 0) {
    state.SkipWithError("cannot enter the source tree");
    return;
  }
  char shotDir[] = "/tmp/kiv_startup_XXXXXX";
  if (!mkdtemp(shotDir)) {
    state.SkipWithError("cannot make a screenshot folder");
    return;
  }
  std::vector<std::string> host = {KIVMJ_PATH, "Script/SampleScence.xml", "--screenshot", shotDir, "--frames", "1"};
  std::vector<std::string> anchor = {ANCHOR_PATH};
  for (const char* file : kFiles) anchor.emplace_back(file);
  std::vector<double> hostMs, anchorMs;
  for (auto _ : state) {
    double a = runMillis(host), b = runMillis(anchor);
    if (a < 0 || b < 0) {
      state.SkipWithError("a program failed");
      break;
    }
    hostMs.push_back(a);
    anchorMs.push_back(b);
  }
  std::string shot = std::string(shotDir) + "/screen.png";
  unlink(shot.c_str());
  rmdir(shotDir);
  double h = median(hostMs), b = median(anchorMs);
  state.counters["kivmj_ms"] = h;
  state.counters["anchor_ms"] = b;
  state.counters["x_anchor"] = b > 0 ? h / b : 0;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
