/*
 * Fills a ServerConfig from XML while a SAX parser reports its elements. loadFile reads the file
 * into memory and passes it to loadText, which runs a ConfigReader over it; a start tag is matched
 * by its name alone, not by its place in the tree. Blocks of plain settings go through tables that
 * pair an attribute with a member, the rest through text, number and numbers. An absent attribute
 * leaves its target as it was, so the structs' defaults survive, while repeated list elements such
 * as kind or gameServer are appended.
 */
#include "server/core/ServerConfig.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/sax_parser.h"

namespace server {
namespace {

// An integer attribute and the setting it fills; a value below `least` becomes
// `fallback` (most settings take any value).
template <class Owner>
struct IntSetting {
  const char* attribute;
  // A pointer to member, so one table works on whichever Owner object read() is given.
  int Owner::*member;
  int least = INT_MIN;
  int fallback = 0;
};

// A text attribute and the setting it fills.
template <class Owner>
struct TextSetting {
  const char* attribute;
  std::string Owner::*member;
};

const IntSetting<ServerConfig> kLoginNumbers[] = {
    {"port", &ServerConfig::loginPort},
    {"heartMs", &ServerConfig::heartMs},
    {"heartMisses", &ServerConfig::heartMisses},
    {"maxConnections", &ServerConfig::maxConnections},
    {"packetsPerTurn", &ServerConfig::packetsPerTurn},
    {"maxQueuedBytes", &ServerConfig::maxQueuedBytes},
};
// maxConnections is not in this table: the login element's value goes to
// ServerConfig::maxConnections through kLoginNumbers.
const IntSetting<AdmissionSetting> kLoginAdmission[] = {
    {"maxPerAddress", &AdmissionSetting::maxPerAddress},
    {"logonDeadlineMs", &AdmissionSetting::deadlineMs},
    {"shedMargin", &AdmissionSetting::shedMargin},
    {"acceptBackoffMs", &AdmissionSetting::acceptBackoffMs},
};
const TextSetting<ServerConfig> kLoginTexts[] = {
    {"host", &ServerConfig::loginHost},
    {"cipherFile", &ServerConfig::cipherFile},
};

const IntSetting<ServerConfig> kHttpNumbers[] = {
    {"port", &ServerConfig::httpPort},
    {"codeSeconds", &ServerConfig::codeSeconds},
    {"tokenSeconds", &ServerConfig::tokenSeconds},
    {"maxCodes", &ServerConfig::maxCodes},
    {"maxTokens", &ServerConfig::maxTokens},
    {"headerLimit", &ServerConfig::httpHeaderLimit},
    {"bodyLimit", &ServerConfig::httpBodyLimit},
};
const IntSetting<AdmissionSetting> kHttpAdmission[] = {
    {"maxConnections", &AdmissionSetting::maxConnections},
    {"maxPerAddress", &AdmissionSetting::maxPerAddress},
    {"requestDeadlineMs", &AdmissionSetting::deadlineMs},
    {"shedMargin", &AdmissionSetting::shedMargin},
    {"acceptBackoffMs", &AdmissionSetting::acceptBackoffMs},
};
const TextSetting<ServerConfig> kHttpTexts[] = {
    {"publicHost", &ServerConfig::publicHost},
    {"tlsCertificate", &ServerConfig::httpTlsCertificate},
    {"tlsKey", &ServerConfig::httpTlsKey},
};

const IntSetting<ThrottleSetting> kThrottle[] = {
    {"slowAfter", &ThrottleSetting::slowAfter},
    {"delayMs", &ThrottleSetting::delayMs},
    {"maxDelayMs", &ThrottleSetting::maxDelayMs},
    {"lockAfter", &ThrottleSetting::lockAfter},
    {"addressLockAfter", &ThrottleSetting::addressLockAfter},
    {"lockSeconds", &ThrottleSetting::lockSeconds},
    {"windowSeconds", &ThrottleSetting::windowSeconds},
    {"registrations", &ThrottleSetting::registrations},
    {"registrationSeconds", &ThrottleSetting::registrationSeconds},
    {"maxTracked", &ThrottleSetting::maxTracked},
};

// Iterations below 1 fall back to the struct's default, 100000; negative workers, cacheSeconds or
// cacheEntries become 0.
const IntSetting<PasswordSetting> kPasswords[] = {
    {"iterations", &PasswordSetting::iterations, 1, PasswordSetting().iterations},
    {"workers", &PasswordSetting::workers, 0, 0},
    {"cacheSeconds", &PasswordSetting::cacheSeconds, 0, 0},
    {"cacheEntries", &PasswordSetting::cacheEntries, 0, 0},
};

class ConfigReader : public engine::SAXDelegator {
 public:
  explicit ConfigReader(ServerConfig& config) : c_(config) {}

  void startElement(void*, const char* name, const char** atts) override {
    // The helpers below read from atts_, so it must be set before a branch runs.
    atts_ = atts;
    if (!std::strcmp(name, "login")) {
      read(kLoginNumbers, c_);
      read(kLoginAdmission, c_.loginAdmission);
      read(kLoginTexts, c_);
    } else if (!std::strcmp(name, "http")) {
      read(kHttpNumbers, c_);
      read(kHttpAdmission, c_.httpAdmission);
      read(kHttpTexts, c_);
    } else if (!std::strcmp(name, "throttle")) {
      read(kThrottle, c_.throttle);
    } else if (!std::strcmp(name, "passwords")) {
      read(kPasswords, c_.passwords);
    } else if (!std::strcmp(name, "log")) {
      std::string level;
      text("level", level);
      engine::LogLevel parsed;
      // Replaced only when parseLogLevel accepts the word, so a mistyped level keeps the earlier
      // one; the text is stored, not the parsed value.
      if (engine::parseLogLevel(level, parsed)) c_.logLevel = level;
    } else if (!std::strcmp(name, "oauth")) {
      text("appid", c_.oauthAppId);
      text("secret", c_.oauthSecret);
    } else if (!std::strcmp(name, "channelQuery")) {
      text("appid", c_.channelAppId);
      text("appkey", c_.channelAppKey);
    } else if (!std::strcmp(name, "channel")) {
      std::string code;
      text("code", code);
      if (!code.empty()) c_.channels.push_back(code);
    } else if (!std::strcmp(name, "kind")) {
      GameKindSetting k;
      number("id", k.id);
      number("sort", k.sort);
      text("name", k.name);
      c_.kinds.push_back(k);
    } else if (!std::strcmp(name, "gameServer")) {
      readGameServer();
    } else if (!std::strcmp(name, "privateRoom")) {
      // Edited in place, unlike the list elements: what the tag leaves out keeps its earlier
      // value.
      PrivateRoomSetting& r = c_.privateRoom;
      number("voteSeconds", r.voteSeconds);
      number("absentReadySeconds", r.absentReadySeconds);
      // number() fills an int, so the flag passes through one that starts at its present value; 0
      // turns it off, any other number on.
      int silence = r.silenceAgrees ? 1 : 0;
      number("silenceAgrees", silence);
      r.silenceAgrees = silence != 0;
      numbers("playCounts", r.playCounts);
      numbers("cardCosts", r.cardCosts);
    } else if (!std::strcmp(name, "match")) {
      MatchSetting m;
      int id = 0;
      number("server", m.server);
      number("id", id);
      m.id = static_cast<unsigned int>(id);
      c_.matches.push_back(m);
    } else if (!std::strcmp(name, "shopItem")) {
      ShopItemSetting s;
      number("type", s.type);
      number("price", s.price);
      number("cards", s.cards);
      text("name", s.name);
      text("text", s.text);
      c_.shopItems.push_back(s);
    } else if (!std::strcmp(name, "seed")) {
      text("password", c_.seedPassword);
    } else if (!std::strcmp(name, "registration")) {
      if (const char* v = engine::findAttribute(atts_, "cards")) c_.newAccountCards = std::max(0LL, std::atoll(v));
    } else if (!std::strcmp(name, "deals")) {
      if (const char* v = engine::findAttribute(atts_, "seed")) {
        // The attribute's presence turns seeding on, so seed="0" is a fixed seed too and differs
        // from leaving it out.
        c_.deals.seeded = true;
        c_.deals.seed = std::strtoull(v, nullptr, 10);
      }
      text("wallFile", c_.deals.wallFile);
    } else if (!std::strcmp(name, "notice")) {
      NoticeSetting n;
      text("key", n.key);
      text("text", n.text);
      if (!n.key.empty()) c_.notices.push_back(n);
    }
  }
  void endElement(void*, const char*) override {}

 private:
  void readGameServer() {
    GameServerSetting s;
    number("id", s.id);
    number("kind", s.kind);
    number("sort", s.sort);
    number("type", s.type);
    number("port", s.port);
    // cellScore is a long long, which number() cannot fill directly; an absent attribute gives 0.
    int cell = 0;
    number("cellScore", cell);
    s.cellScore = cell;
    number("tables", s.tables);
    text("address", s.address);
    text("name", s.name);
    c_.gameServers.push_back(s);
  }
  // N is deduced from the array, so a row added to a table is picked up without a count to
  // maintain.
  template <class Owner, size_t N>
  void read(const IntSetting<Owner> (&table)[N], Owner& owner) {
    for (const IntSetting<Owner>& setting : table) {
      int& value = owner.*setting.member;
      number(setting.attribute, value);
      // The check runs on the present value, whether or not the attribute was there. With
      // iterations="0" the 0 is below 1 and becomes 100000.
      if (value < setting.least) value = setting.fallback;
    }
  }
  template <class Owner, size_t N>
  void read(const TextSetting<Owner> (&table)[N], Owner& owner) {
    for (const TextSetting<Owner>& setting : table) text(setting.attribute, owner.*setting.member);
  }
  void text(const char* name, std::string& out) {
    if (const char* v = engine::findAttribute(atts_, name)) out = v;
  }
  void number(const char* name, int& out) {
    // atoi gives 0 for text that does not start with a number, so port="abc" sets 0 and does not
    // keep the default.
    if (const char* v = engine::findAttribute(atts_, name)) out = std::atoi(v);
  }

  // A comma-separated list of numbers; an absent attribute keeps the defaults.
  void numbers(const char* name, std::vector<int>& out) {
    const char* v = engine::findAttribute(atts_, name);
    if (!v) return;
    // Cleared only once the attribute is known to exist. "8,16" gives 8 and 16, "8,,16" gives 8,
    // 0, 16, a trailing comma adds nothing, and an empty attribute leaves an empty list.
    out.clear();
    for (const char* p = v; *p;) {
      out.push_back(std::atoi(p));
      while (*p && *p != ',') ++p;
      if (*p == ',') ++p;
    }
  }

  ServerConfig& c_;
  // Borrowed from the startElement call in progress; not to be read outside it.
  const char** atts_ = nullptr;
};

}  // namespace

// The reader writes straight into this object, so settings taken before a parse failure stay in
// place although the result is false. Loading a second text into the same object adds to its lists
// and does not replace them.
bool ServerConfig::loadText(const std::string& xml, const std::string& sourceName) {
  ConfigReader reader(*this);
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&reader);
  return parser.parse(xml.data(), xml.size(), sourceName);
}

bool ServerConfig::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::logError("server", "settings file %s not found; using defaults", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The path serves as the source name handed to the parser.
  return loadText(text.str(), path);
}

}  // namespace server
