// The load program's work: kivmj-server started on free loopback ports with a settings
// file of its own (see loadSettings), then
// many tables of four kivmj-bot processes, each table a private room of its own, all
// playing at once. It reads every bot's lines as they come, and reports the deals
// played, the server's CPU time per deal, its memory per table (resident size after
// the run less before it, over the tables) and the time from a discard's request to
// its broadcast as the bots measure it (p50, p99). Only loopback addresses are used;
// the run ends by itself at its time limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bot {

struct LoadOptions {
  std::string serverProgram;
  std::string botProgram;
  std::string configFile = "config/server.xml";
  int tables = 10;
  int delayMs = 0;
  uint64_t seed = 1;
  int timeoutSeconds = 600;
};

struct LoadReport {
  int tables = 0;
  int tablesDone = 0;
  int deals = 0;
  double seconds = 0;
  double serverCpuMsPerDeal = 0;
  long long serverKbPerTable = 0;
  long long latencyP50Us = 0;
  long long latencyP99Us = 0;
  size_t latencySamples = 0;
  std::string error;  // empty when the run went through
};

LoadReport runLoad(const LoadOptions& options);

// The settings text for a load run: private rooms free of room cards (fresh accounts
// create them), a thousand tables per game server, and no per-address limits on
// connections and registrations (every bot comes from 127.0.0.1).
std::string loadSettings(const std::string& settingsXml);
// The p-th percentile (0-100) of the samples (0 for none).
long long percentile(std::vector<long long> samples, double p);

}  // namespace bot
