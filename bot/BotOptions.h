// The command line of kivmj-bot:
//   --server HOST:PORT   the login server (default 127.0.0.1:8600)
//   --account NAME       the account, registered on first logon (required)
//   --password TEXT      its password (default: the KIVMJ_BOT_PASSWORD environment value)
//   --nickname TEXT      the nickname a registration gives (default: the account)
//   --create PLAYS:RULES create a private room: the deal-count choice (index) and the
//                        rule bits, e.g. 0:12 for 8 deals of the bird game with 2 birds
//   --join NUMBER        join the private room with this number
//   --seed N             the seed of the bot's own choices (ties between discards)
//   --rooms N            rooms to play before the bot ends (default 1; a creator makes
//                        each next room itself)
//   --delay MS           the pause before each move (default 200)
//   --timeout S          give up after this many seconds (default 0: never)
//   --cipher FILE        the cipher constants (default config/cipher.json)
//   --show-hands         print every chair's final hand after each deal
//   --trace              print "move ..." for each request the bot sends in a deal
//   --latency            time each discard from request to broadcast (a "latency" line)
//   --nap-ms MS          the pause between frames (default 2)
//   --chat N             say a quick phrase after about one in N own discards (default 0:
//                        never); the phrases' words come from the assets folder
//   --assets DIR         the client's assets, for the phrases (default assets)
//   --vote agree|refuse|ignore  the answer to a dismiss vote (default agree)
//   --gps TEXT           the position the bot reports, "longitude,latitude" (default none)
//   --tables N           play N whole tables in this process (BotTables): seat 0 of
//                        each creates the room (--create), seats 1-3 join it; --account
//                        and --password are then prefixes: table T's seat S plays the
//                        account ACCOUNT T "x" S with the password PASSWORD "-" T "-" S,
//                        and its choices are seeded with seed + 4 T + S
//   --first-table T      the number of the first of those tables (default 0)
// Exactly one of --create and --join (--create with --tables).
#pragma once

#include <cstdint>
#include <string>

namespace bot {

struct BotOptions {
  std::string host = "127.0.0.1";
  int port = 8600;
  std::string account;
  std::string password;
  std::string nickname;
  bool create = false;
  int playIndex = 0;
  uint32_t ruleBits = 0;
  uint32_t roomNumber = 0;
  uint64_t seed = 1;
  int rooms = 1;
  int delayMs = 200;
  int timeoutSeconds = 0;
  std::string cipherFile = "config/cipher.json";
  bool showHands = false;
  bool trace = false;
  bool latency = false;
  int napMs = 2;
  int chatEvery = 0;
  std::string assetsDir = "assets";
  enum class VoteAnswer { Agree, Refuse, Ignore };
  VoteAnswer vote = VoteAnswer::Agree;
  std::string gps;
  int tables = 0;  // 0: one player; N: N tables of four in this process
  int firstTable = 0;
  bool help = false;
};

// Whether a text is a position in the form the table reads: "longitude,latitude", two
// decimal numbers within their ranges.
bool isPositionText(const std::string& text);

// False with a message in error for an unknown option, a bad value or a missing one.
bool parseBotOptions(int argc, char** argv, BotOptions& out, std::string& error);
const char* botUsage();

}  // namespace bot
