/*
 * Turns the command line into a BotOptions, refusing anything malformed with a message that names
 * the option. Small helpers check one value each and write it into the options; parseBotOptions
 * picks the helper for each option, then checks the rules that span several options and fills in
 * defaults. The helpers may have written part of a value before they fail, so the options are only
 * meaningful after a true result.
 */
#include "bot/BotOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bot {
namespace {

// Accepts plain decimal digits only, from 0 to max. The digit check comes first because strtoull
// alone would skip leading spaces and take a sign, turning "-1" into a huge value.
bool parseNumber(const char* text, unsigned long long max, unsigned long long& out) {
  if (!text || !*text) return false;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  // strtoull sets errno on overflow but never clears it, so an older error would otherwise reject
  // a good number.
  errno = 0;
  out = std::strtoull(text, nullptr, 10);
  return errno == 0 && out <= max;
}

// Leaves out untouched on failure. The cast does not check the range: max must fit in T, as 65535
// does in the int port.
template <class T>
bool number(const char* text, unsigned long long max, T& out) {
  unsigned long long v = 0;
  if (!parseNumber(text, max, v)) return false;
  out = static_cast<T>(v);
  return true;
}

bool parseServer(const std::string& text, BotOptions& out) {
  // The last colon separates the port, so a host may hold colons itself: "::1:8600" gives host
  // "::1" and port 8600. An empty host and port 0 are refused.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  out.host = text.substr(0, colon);
  return number(text.c_str() + colon + 1, 65535, out.port) && out.port > 0;
}

// "0:12" gives playIndex 0 and ruleBits 12. Both numbers are needed: an empty side fails in
// parseNumber.
bool parseCreate(const std::string& text, BotOptions& out) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  out.create = true;
  return number(text.substr(0, colon).c_str(), 255, out.playIndex) &&
         number(text.c_str() + colon + 1, 0xFFFFFFFFull, out.ruleBits);
}

bool parseVote(const std::string& text, BotOptions& out) {
  if (text == "agree") out.vote = BotOptions::VoteAnswer::Agree;
  else if (text == "refuse") out.vote = BotOptions::VoteAnswer::Refuse;
  else if (text == "ignore") out.vote = BotOptions::VoteAnswer::Ignore;
  else return false;
  return true;
}

// A decimal number filling the whole text, within [-limit, limit].
bool decimal(const std::string& text, double limit) {
  if (text.empty() || text.size() > 32) return false;
  // Keeps out forms strtod would accept, such as "nan", "inf", exponents, hexadecimal and leading
  // spaces.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.2.3" leaves end at the second point
  // and is refused, as is a lone "-".
  return end && *end == 0 && v >= -limit && v <= limit;
}

}  // namespace

// Splits at the first comma: "116.4,39.9" passes with 116.4 within 180 and 39.9 within 90. A
// second comma stays in the latitude part and fails there.
bool isPositionText(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  return decimal(text.substr(0, comma), 180.0) && decimal(text.substr(comma + 1), 90.0);
}

const char* botUsage() {
  return "usage: kivmj-bot --account NAME (--create PLAYS:RULES | --join NUMBER) [options]\n"
         "  --server HOST:PORT   login server (default 127.0.0.1:8600)\n"
         "  --password TEXT      password (default: $KIVMJ_BOT_PASSWORD)\n"
         "  --nickname TEXT      nickname for the registration (default: the account)\n"
         "  --create PLAYS:RULES create a private room (deal-count index, rule bits)\n"
         "  --join NUMBER        join the private room with this number\n"
         "  --seed N             seed of the bot's own choices\n"
         "  --rooms N            rooms to play (default 1)\n"
         "  --delay MS           pause before each move (default 200)\n"
         "  --timeout S          give up after S seconds (default: never)\n"
         "  --cipher FILE        cipher constants (default config/cipher.json)\n"
         "  --show-hands         print every chair's final hand after each deal\n"
         "  --trace              print a \"move\" line for each request sent in a deal\n"
         "  --latency            time each discard from request to broadcast\n"
         "  --nap-ms MS          pause between frames (default 2)\n"
         "  --chat N             say a quick phrase after about one in N own discards (default: never)\n"
         "  --assets DIR         the client's assets, for the phrases (default assets)\n"
         "  --vote ANSWER        answer to a dismiss vote: agree, refuse or ignore (default agree)\n"
         "  --gps LONG,LAT       the position the bot reports (default none)\n"
         "  --tables N           play N whole tables of four in this process (with --create;\n"
         "                       --account and --password are prefixes, lines start \"T.S \")\n"
         "  --first-table T      number of the first of those tables (default 0)\n"
         "Prints \"room N\" when seated, one \"deal\" line per deal with the scores and an\n"
         "\"end\" line with the totals of each room; \"say I\" for each phrase it says, \"heard\n"
         "CHAIR TYPE TEXT\" for each talk of another chair, \"vote agree|refuse\" when it votes,\n"
         "\"position TEXT\" once its position is set.\n";
}

bool parseBotOptions(int argc, char** argv, BotOptions& out, std::string& error) {
  // BotOptions has a flag for create but none for join, so this local remembers it for the check
  // after the loop.
  bool joined = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Parsing goes on after help, so a later bad option is still an error.
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    if (a == "--show-hands" || a == "--trace" || a == "--latency") {
      (a == "--trace" ? out.trace : a == "--latency" ? out.latency : out.showHands) = true;
      continue;
    }
    // From here on every option takes a value. The comma expression stores the message and returns
    // false; an unknown option in last place is therefore reported as missing its value.
    if (i + 1 >= argc) return error = "missing value of " + a, false;
    // The next argument is taken whatever it looks like: "--account --trace" sets the account to
    // "--trace".
    const char* v = argv[++i];
    bool ok = true;
    // A repeated option overwrites the earlier value. The number limits all fit their fields; the
    // timeout's is 2592000 seconds, 30 days.
    if (a == "--server") ok = parseServer(v, out);
    else if (a == "--account") out.account = v;
    else if (a == "--password") out.password = v;
    else if (a == "--nickname") out.nickname = v;
    else if (a == "--create") ok = parseCreate(v, out);
    else if (a == "--join") ok = joined = number(v, 999999, out.roomNumber) && out.roomNumber > 0;
    else if (a == "--seed") ok = number(v, ~0ull, out.seed);
    else if (a == "--rooms") ok = number(v, 1000000, out.rooms) && out.rooms > 0;
    else if (a == "--delay") ok = number(v, 600000, out.delayMs);
    else if (a == "--timeout") ok = number(v, 86400 * 30, out.timeoutSeconds);
    else if (a == "--cipher") out.cipherFile = v;
    else if (a == "--nap-ms") ok = number(v, 1000, out.napMs);
    else if (a == "--chat") ok = number(v, 1000000, out.chatEvery);
    else if (a == "--assets") ok = *v != 0, out.assetsDir = v;
    else if (a == "--vote") ok = parseVote(v, out);
    else if (a == "--gps") ok = isPositionText(v), out.gps = v;
    else if (a == "--tables") ok = number(v, 10000, out.tables) && out.tables > 0;
    else if (a == "--first-table") ok = number(v, 1000000, out.firstTable);
    else return error = "unknown option " + a, false;
    if (!ok) return error = "bad value of " + a, false;
  }
  // Help wins before the checks below, so it needs no account or password.
  if (out.help) return true;
  if (out.account.empty()) return error = "--account is required", false;
  // Equal flags mean both were given or neither was.
  if (out.create == joined) return error = "give exactly one of --create and --join", false;
  if (out.tables > 0 && !out.create) return error = "--tables plays rooms it creates: give --create", false;
  // The environment is read only when the option left the password empty, so the command line has
  // priority.
  if (out.password.empty()) {
    const char* env = std::getenv("KIVMJ_BOT_PASSWORD");
    out.password = env ? env : "";
  }
  if (out.password.empty()) return error = "no password (--password or KIVMJ_BOT_PASSWORD)", false;
  // The account is known to be filled by now, so the nickname never stays empty.
  if (out.nickname.empty()) out.nickname = out.account;
  return true;
}

}  // namespace bot
