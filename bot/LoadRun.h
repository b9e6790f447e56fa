// The load program's work: kivmj-server started on free loopback ports with a settings
// file of its own (see loadSettings), then
// many tables of four kivmj-bot processes, each table a private room of its own, all
// playing at once, each table as many rooms as asked one after another (the creator
// opens the next room itself, and three new guest processes of the same accounts join
// it). It reads every bot's lines as they come, and reports the deals
// played, the server's CPU time per deal, its memory per table (resident size after
// the run less before it, over the tables; and its size after the 100th deal beside
// the size at the end, which should be the same for a long run, with samples every so
// many deals between them for a soak) and the time from a discard's request to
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
  int rooms = 1;  // rooms each table plays one after another (the same four accounts)
  int delayMs = 0;
  uint64_t seed = 1;
  int timeoutSeconds = 600;
  std::string serverLog;  // where the server's error output goes ("": nowhere)
  // The server's database: in memory, or a file (a soak: the records it keeps then
  // stay out of its resident size).
  std::string database = ":memory:";
  int sampleEvery = 100;  // deals between two samples of the server's size, from the 100th deal
};

// The server's resident size when so many deals had ended (deals 0: at the end).
struct MemorySample {
  int deals = 0;
  long long kb = 0;
};

struct LoadReport {
  int tables = 0;
  int tablesDone = 0;
  int deals = 0;
  double seconds = 0;
  double playSeconds = 0;  // from every guest seated to the end (no logons)
  double serverCpuMsPerDeal = 0;
  long long serverKbPerTable = 0;
  long long serverKbAtSettled = 0;  // resident size when the 100th deal ended
  long long serverKbAtEnd = 0;
  std::vector<MemorySample> serverKbSamples;  // the 100th deal, every sampleEvery deals, the end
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
