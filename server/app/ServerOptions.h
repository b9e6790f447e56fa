// The command line of kivmj-server: --help, --login-port N, --http-port N,
// --game-port N (the first game server's; the others follow in settings order), --db PATH
// (":memory:" for an in-memory database), --config FILE, --seed [N] (fixtures; with N
// the deals are shuffled from that seed, overriding the settings), --new-account-cards N
// (room cards a new registration starts with), --move-stats FILE (the time from reading
// each game request to writing the answer it caused, summarised into FILE when the
// server stops). Ports of -1 mean "as the settings say";
// 0 picks a free port.
#pragma once

#include <string>

namespace server {

struct ServerOptions {
  int loginPort = -1;
  int httpPort = -1;
  int gamePort = -1;
  std::string dbPath = "kivmj-server.db";
  std::string configPath = "config/server.xml";
  bool seed = false;
  long long newAccountCards = -1;  // -1: as the settings say
  bool dealSeeded = false;
  unsigned long long dealSeed = 0;
  // The trivial table module instead of the game's rules (room tests in-process).
  bool quickTables = false;
  std::string moveStatsPath;  // empty: moves are not timed
  bool help = false;
};

// False with a message in error for an unknown option or a bad value.
bool parseServerOptions(int argc, char** argv, ServerOptions& out, std::string& error);
const char* serverUsage();

}  // namespace server
