// The demo's whole headless room of 8 deals with no pause for thought anywhere (bots
// at --delay 0, the client's auto-play at --think-ms 0, the tour's clock at 8 times
// the wall clock's): wall time and client CPU time per deal, from four seated to the
// room's totals as scripts/demo reports them (its lines are read every 0.1 s). The
// anchor is the same room played by four bots and no client (kivmj-load, one table):
// its wall time per deal from four seated to the end, measured in the same run; "client_wall_vs_bots" is the
// ratio. One iteration is one whole run of the processes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <regex>
#include <string>

#include "bot/LoadRun.h"

namespace {

constexpr int kDeals = 8;

struct DemoRoom {
  double wallSeconds = 0;
  double clientCpuSeconds = 0;
  bool passed = false;
  std::string lastLine;
};

// Runs scripts/demo headless on this build's programs and reads its room line.
DemoRoom runDemoRoom() {
  const std::string command = std::string("bash ") + KIVMJ_SOURCE_DIR + "/scripts/demo --no-build --build-dir " +
                              KIVMJ_BUILD_DIR + " --headless --rounds 8 --seed 3 --bot-delay 0 --think-ms 0 --speed 8" +
                              " --timeout 600 --work " + KIVMJ_BUILD_DIR + "/bench_demo 2>&1";
  DemoRoom room;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return room;
  const std::regex played("^demo: room 1 played in ([0-9.]+) s, client cpu ([0-9.]+) s");
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, out)) {
    room.lastLine = buffer;
    std::smatch m;
    if (std::regex_search(room.lastLine, m, played)) {
      room.wallSeconds = std::stod(m[1]);
      room.clientCpuSeconds = std::stod(m[2]);
    }
  }
  room.passed = pclose(out) == 0 && room.wallSeconds > 0;
  return room;
}

void BM_DemoRoom(benchmark::State& state) {
  DemoRoom room;
  bot::LoadReport bots;
  for (auto _ : state) {
    room = runDemoRoom();
    bot::LoadOptions options;
    options.serverProgram = KIVMJ_SERVER_PATH;
    options.botProgram = KIVMJ_BOT_PATH;
    options.configFile = std::string(KIVMJ_SOURCE_DIR) + "/config/server.xml";
    options.tables = 1;
    options.seed = 3;
    options.timeoutSeconds = 300;
    bots = bot::runLoad(options);
  }
  if (!room.passed) return state.SkipWithError(("the demo failed: " + room.lastLine).c_str());
  if (!bots.error.empty() || bots.deals != kDeals) return state.SkipWithError(("the bots' room failed: " + bots.error).c_str());
  const double clientWall = room.wallSeconds / kDeals;
  const double botsWall = bots.playSeconds / kDeals;
  state.counters["wall_ms_per_deal"] = clientWall * 1000;
  state.counters["client_cpu_ms_per_deal"] = room.clientCpuSeconds / kDeals * 1000;
  state.counters["anchor_bots_wall_ms_per_deal"] = botsWall * 1000;
  state.counters["client_wall_vs_bots"] = clientWall / botsWall;
}
BENCHMARK(BM_DemoRoom)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
