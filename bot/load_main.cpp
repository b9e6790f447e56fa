// kivmj-load: many tables of four bots against one kivmj-server on loopback. Usage:
//   kivmj-load [--tables N] [--rooms N] [--delay MS] [--seed N] [--timeout S] [--config FILE]
//              [--server-program PATH] [--bot-program PATH] [--server-log FILE] [--db PATH]
//              [--bot-processes N (0: a process per player)] [--server-cpus N (0: no pinning)]
// The programs default to kivmj-server and kivmj-bot beside this one. Prints the
// report; exit 0 when every table played its room, 1 otherwise, 2 for a bad line.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot/LoadRun.h"

namespace {

std::string besideThisProgram(const char* name) {
  char self[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  dir = dir.substr(0, dir.rfind('/') + 1);
  return dir + name;
}

// A whole number in min .. max.
bool number(const char* text, long long min, long long max, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return *text && !*end && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  bot::LoadOptions o;
  o.serverProgram = besideThisProgram("kivmj-server");
  o.botProgram = besideThisProgram("kivmj-bot");
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long n = 0;
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = v != nullptr;
    if (!ok) {
    } else if (a == "--tables") {
      ok = number(v, 1, 1000, n);
      o.tables = static_cast<int>(n);
    } else if (a == "--rooms") {
      ok = number(v, 1, 100000, n);
      o.rooms = static_cast<int>(n);
    } else if (a == "--delay") {
      ok = number(v, 0, 60000, n);
      o.delayMs = static_cast<int>(n);
    } else if (a == "--seed") {
      ok = number(v, 0, LLONG_MAX, n);
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--timeout") {
      ok = number(v, 1, 86400, n);
      o.timeoutSeconds = static_cast<int>(n);
    } else if (a == "--config") {
      o.configFile = v;
    } else if (a == "--server-program") {
      o.serverProgram = v;
    } else if (a == "--server-log") {
      o.serverLog = v;
    } else if (a == "--db") {
      o.dbPath = v;
    } else if (a == "--bot-processes") {
      ok = number(v, 0, 1000, n);
      o.botProcesses = static_cast<int>(n);
    } else if (a == "--server-cpus") {
      ok = number(v, 0, 1024, n);
      o.serverCpus = static_cast<int>(n);
    } else if (a == "--bot-program") {
      o.botProgram = v;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "bad option %s\n", a.c_str());
      return 2;
    }
    ++i;
  }
  const bot::LoadReport r = bot::runLoad(o);
  std::printf("tables %d done %d deals %d seconds %.1f\n", r.tables, r.tablesDone, r.deals, r.seconds);
  std::printf("server cpu per deal %.2f ms (over %d deals), memory per table %lld KiB\n", r.serverCpuMsPerDeal,
              r.dealsMeasured, r.serverKbPerTable);
  std::printf("server memory after the 100th deal %lld KiB, at the end %lld KiB\n", r.serverKbAtSettled,
              r.serverKbAtEnd);
  std::printf("server: move read to answer written p50 %lld us p99 %lld us (%lld moves)\n", r.serverP50Us,
              r.serverP99Us, r.serverMoves);
  std::printf("bots: discard sent to broadcast received p50 %lld us p99 %lld us (%zu samples)\n", r.latencyP50Us,
              r.latencyP99Us, r.latencySamples);
  if (!r.error.empty()) std::printf("error %s\n", r.error.c_str());
  return r.error.empty() && r.tablesDone == r.tables ? 0 : 1;
}
