/*
 * Parses the server's command line into ServerOptions in one pass and holds the usage text. Each
 * option that needs a value takes the following argument, and the first bad or unknown one ends
 * the parse with a message. Options before it have already been written to the result, so a caller
 * should drop that result on failure. When an option is repeated, the last one wins.
 */
#include "server/app/ServerOptions.h"

#include <cstdlib>
#include <cstring>

namespace server {
namespace {

bool parsePort(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // Refuses empty text, trailing characters as in "80a" and anything outside 0 to 65535. Zero
  // passes because it asks for a free port; out stays untouched on refusal.
  if (!*text || *end || v < 0 || v > 65535) return false;
  out = int(v);
  return true;
}

// Digits only, so signs, blanks and the empty string are refused.
bool isNumber(const char* text) {
  if (!*text) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  return true;
}

}  // namespace

const char* serverUsage() {
  return "usage: kivmj-server [options]\n"
         "  --help            this text\n"
         "  --login-port N    login server port (0: a free port)\n"
         "  --http-port N     HTTP services port (0: a free port)\n"
         "  --game-port N     first game server's port, the others follow (0: free ports)\n"
         "  --db PATH         SQLite database file, or :memory:\n"
         "  --config FILE     settings file (default config/server.xml)\n"
         "  --seed [N]        load fixture accounts, notices and finished rooms; with N\n"
         "                    every deal is shuffled reproducibly from N\n"
         "  --new-account-cards N  room cards a newly registered account starts with\n"
         "  --move-stats FILE time each game request to the write of its answer; the\n"
         "                    summary goes to FILE when the server stops\n"
         "When ready the chosen ports are printed once: login=N http=N game=N[,N...]\n";
}

bool parseServerOptions(int argc, char** argv, ServerOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      out.help = true;
    } else if (!std::strcmp(a, "--seed")) {
      out.seed = true;
      // The number is optional, so the next argument is taken only if it is all digits: "--seed
      // 42" uses 42, while "--seed --db x" leaves --db for the next round.
      if (i + 1 < argc && isNumber(argv[i + 1])) {
        out.dealSeeded = true;
        out.dealSeed = std::strtoull(argv[++i], nullptr, 10);
      }
    } else if (!std::strcmp(a, "--login-port")) {
      // The comma expression sets the message and then returns false.
      if (!value(v) || !parsePort(v, out.loginPort)) return error = "bad --login-port", false;
    } else if (!std::strcmp(a, "--http-port")) {
      if (!value(v) || !parsePort(v, out.httpPort)) return error = "bad --http-port", false;
    } else if (!std::strcmp(a, "--game-port")) {
      if (!value(v) || !parsePort(v, out.gamePort)) return error = "bad --game-port", false;
    } else if (!std::strcmp(a, "--new-account-cards")) {
      // At most nine digits, so the value cannot overflow in the conversion below.
      if (!value(v) || !isNumber(v) || std::strlen(v) > 9) return error = "bad --new-account-cards", false;
      out.newAccountCards = std::atoll(v);
    } else if (!std::strcmp(a, "--db")) {
      if (!value(v)) return error = "missing --db path", false;
      out.dbPath = v;
    } else if (!std::strcmp(a, "--move-stats")) {
      // An empty name is refused because an empty moveStatsPath means that moves are not timed.
      if (!value(v) || !*v) return error = "missing --move-stats file", false;
      out.moveStatsPath = v;
    } else if (!std::strcmp(a, "--config")) {
      if (!value(v)) return error = "missing --config file", false;
      out.configPath = v;
    } else {
      error = std::string("unknown option ") + a;
      return false;
    }
  }
  return true;
}

}  // namespace server
