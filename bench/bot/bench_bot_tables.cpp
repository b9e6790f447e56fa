// Tables of four bots against one kivmj-server on loopback (the load program's run):
// the time from a move's request to its broadcast as the server measures it (read of
// the request to the write of its answer) and as the bots see it (p50, p99; goal at
// 100 tables: server p99 under 5 ms), the server's CPU time per deal and its memory
// per table. The bots play in a few processes of whole tables on other CPUs than the
// server's, and think 100 ms before each move (a quick human takes seconds); the last
// run has them answer at once, which saturates the server (its latency is then the
// queue of a hundred tables' requests: a throughput figure, not the goal's). One
// iteration is one whole run of 8-deal rooms; the one-table run comes first and is the
// anchor: every later run also reports its figures over the anchor's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bot/LoadRun.h"

namespace {

bot::LoadReport anchor;  // the one-table run of this process

double over(double value, double base) { return base > 0 ? value / base : 0; }

// A database file of the run's own: the durable deals write as a deployed server does.
std::string databaseFile(int tables) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/bench-bot-tables-" + std::to_string(getpid()) + "-" +
         std::to_string(tables) + ".db";
}

void removeDatabase(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

void BM_BotTables(benchmark::State& state) {
  bot::LoadOptions options;
  options.serverProgram = KIVMJ_SERVER_PATH;
  options.botProgram = KIVMJ_BOT_PATH;
  options.tables = static_cast<int>(state.range(0));
  options.delayMs = static_cast<int>(state.range(1));
  options.timeoutSeconds = 600;
  options.dbPath = databaseFile(options.tables);
  bot::LoadReport report;
  for (auto _ : state) {
    removeDatabase(options.dbPath);
    report = bot::runLoad(options);
  }
  removeDatabase(options.dbPath);
  if (!report.error.empty()) state.SkipWithError(report.error.c_str());
  if (options.tables == 1 && anchor.deals == 0) anchor = report;
  state.counters["deals"] = report.deals;
  state.counters["server_p50_us"] = static_cast<double>(report.serverP50Us);
  state.counters["server_p99_us"] = static_cast<double>(report.serverP99Us);
  state.counters["bot_p50_us"] = static_cast<double>(report.latencyP50Us);
  state.counters["bot_p99_us"] = static_cast<double>(report.latencyP99Us);
  state.counters["server_cpu_ms_per_deal"] = report.serverCpuMsPerDeal;
  state.counters["server_kib_per_table"] = static_cast<double>(report.serverKbPerTable);
  if (options.tables != 1 || options.delayMs != 100) {
    state.counters["server_p99_x_anchor"] = over(static_cast<double>(report.serverP99Us), static_cast<double>(anchor.serverP99Us));
    state.counters["cpu_per_deal_x_anchor"] = over(report.serverCpuMsPerDeal, anchor.serverCpuMsPerDeal);
  }
  std::printf("tables %d, think %d ms: server p50 %lld us p99 %lld us (%lld moves); bots p50 %lld us p99 %lld us; "
              "server cpu %.2f ms/deal; %lld KiB/table; anchor (1 table) server p99 %lld us, cpu %.2f ms/deal\n",
              options.tables, options.delayMs, report.serverP50Us, report.serverP99Us, report.serverMoves, report.latencyP50Us,
              report.latencyP99Us, report.serverCpuMsPerDeal, report.serverKbPerTable, anchor.serverP99Us,
              anchor.serverCpuMsPerDeal);
}
BENCHMARK(BM_BotTables)
    ->Args({1, 100})
    ->Args({10, 100})
    ->Args({100, 100})
    ->Args({100, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
