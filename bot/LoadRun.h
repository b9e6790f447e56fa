// The load program's work: kivmj-server started on free loopback ports with a settings
// file of its own (see loadSettings), then many tables of four bots, each table a
// private room of its own, all playing at once, each table as many rooms as asked one
// after another (the creator opens the next room itself and three guests of the same
// accounts join it). The bots run as a few kivmj-bot processes of whole tables each
// (--tables), or as one process per player; the server runs on CPUs of its own, the
// bots on the others, so the bots' work does not stand in the server's way.
// It reads every bot's lines as they come, and reports the deals played, the server's
// CPU time per deal (from the moment every player is seated, so logons do not count),
// its memory per table (resident size after the run less at its start, over the tables;
// and its size after the 100th deal beside the size at the end, which should be the
// same for a long run), and the time from a move's request to its broadcast twice: as
// the server measures it (from the read of the request to the write of the answer,
// its --move-stats) and as the bots see it (discard sent to its broadcast received,
// frame steps included). Only loopback addresses are used; the run ends by itself at
// its time limit.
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
  std::string dbPath = ":memory:";  // the server's database
  int botProcesses = 4;   // processes of whole tables; 0: one process per player
  int serverCpus = 2;     // the server runs on CPUs 0 .. N-1, the bots on the rest (0: no pinning)
};

struct LoadReport {
  int tables = 0;
  int tablesDone = 0;
  int deals = 0;
  int dealsMeasured = 0;  // deals ended once every player was seated
  double seconds = 0;
  double serverCpuMsPerDeal = 0;
  long long serverKbPerTable = 0;
  long long serverKbAtSettled = 0;  // resident size when the 100th deal ended
  long long serverKbAtEnd = 0;
  long long latencyP50Us = 0;
  long long latencyP99Us = 0;
  size_t latencySamples = 0;
  // The server's own figure: read of a move's request to the write of its answer.
  long long serverMoves = 0;
  long long serverP50Us = 0;
  long long serverP99Us = 0;
  std::string error;  // empty when the run went through
};

LoadReport runLoad(const LoadOptions& options);

// The settings text for a load run: private rooms free of room cards (fresh accounts
// create them), a thousand tables per game server, no per-address limits on
// connections and registrations (every bot comes from 127.0.0.1), and passwords hashed
// at a light strength (the run measures play, not logons: 400 logons at the shipped
// strength would keep the first tables playing alone for half a minute).
std::string loadSettings(const std::string& settingsXml);
// The p-th percentile (0-100) of the samples (0 for none).
long long percentile(std::vector<long long> samples, double p);

}  // namespace bot
