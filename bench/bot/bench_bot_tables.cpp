// Tables of four kivmj-bot processes against one kivmj-server on loopback (the load
// program's run): the server's CPU time per deal, its memory per table, and the time
// from a discard's request to its broadcast as the bots measure it (p50, p99; goal at
// 100 tables: p99 under 5 ms). One iteration is one whole run of 8-deal rooms.
#include <benchmark/benchmark.h>

#include "bot/LoadRun.h"

namespace {

void BM_BotTables(benchmark::State& state) {
  bot::LoadOptions options;
  options.serverProgram = KIVMJ_SERVER_PATH;
  options.botProgram = KIVMJ_BOT_PATH;
  options.tables = static_cast<int>(state.range(0));
  options.timeoutSeconds = 600;
  bot::LoadReport report;
  for (auto _ : state) report = bot::runLoad(options);
  if (!report.error.empty()) state.SkipWithError(report.error.c_str());
  state.counters["deals"] = report.deals;
  state.counters["server_cpu_ms_per_deal"] = report.serverCpuMsPerDeal;
  state.counters["server_kib_per_table"] = static_cast<double>(report.serverKbPerTable);
  state.counters["p50_us"] = static_cast<double>(report.latencyP50Us);
  state.counters["p99_us"] = static_cast<double>(report.latencyP99Us);
}
BENCHMARK(BM_BotTables)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
