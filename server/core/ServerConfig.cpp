#include "server/core/ServerConfig.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/sax_parser.h"

namespace server {
namespace {

class ConfigReader : public engine::SAXDelegator {
 public:
  explicit ConfigReader(ServerConfig& config) : c_(config) {}

  void startElement(void*, const char* name, const char** atts) override {
    atts_ = atts;
    if (!std::strcmp(name, "login")) {
      text("host", c_.loginHost);
      number("port", c_.loginPort);
      number("heartMs", c_.heartMs);
      number("heartMisses", c_.heartMisses);
      number("maxConnections", c_.maxConnections);
      text("cipherFile", c_.cipherFile);
      number("maxPerAddress", c_.loginAdmission.maxPerAddress);
      number("logonDeadlineMs", c_.loginAdmission.deadlineMs);
      number("shedMargin", c_.loginAdmission.shedMargin);
      number("acceptBackoffMs", c_.loginAdmission.acceptBackoffMs);
      number("packetsPerTurn", c_.packetsPerTurn);
      number("maxQueuedBytes", c_.maxQueuedBytes);
    } else if (!std::strcmp(name, "http")) {
      number("port", c_.httpPort);
      text("publicHost", c_.publicHost);
      number("codeSeconds", c_.codeSeconds);
      number("tokenSeconds", c_.tokenSeconds);
      number("maxCodes", c_.maxCodes);
      number("maxTokens", c_.maxTokens);
      number("maxConnections", c_.httpAdmission.maxConnections);
      number("maxPerAddress", c_.httpAdmission.maxPerAddress);
      number("requestDeadlineMs", c_.httpAdmission.deadlineMs);
      number("shedMargin", c_.httpAdmission.shedMargin);
      number("acceptBackoffMs", c_.httpAdmission.acceptBackoffMs);
      number("headerLimit", c_.httpHeaderLimit);
      number("bodyLimit", c_.httpBodyLimit);
      text("tlsCertificate", c_.httpTlsCertificate);
      text("tlsKey", c_.httpTlsKey);
    } else if (!std::strcmp(name, "throttle")) {
      ThrottleSetting& t = c_.throttle;
      number("slowAfter", t.slowAfter);
      number("delayMs", t.delayMs);
      number("maxDelayMs", t.maxDelayMs);
      number("lockAfter", t.lockAfter);
      number("addressLockAfter", t.addressLockAfter);
      number("lockSeconds", t.lockSeconds);
      number("windowSeconds", t.windowSeconds);
      number("registrations", t.registrations);
      number("registrationSeconds", t.registrationSeconds);
      number("maxTracked", t.maxTracked);
    } else if (!std::strcmp(name, "passwords")) {
      PasswordSetting& p = c_.passwords;
      number("iterations", p.iterations);
      number("workers", p.workers);
      number("cacheSeconds", p.cacheSeconds);
      number("cacheEntries", p.cacheEntries);
      if (p.iterations < 1) p.iterations = PasswordSetting().iterations;
      if (p.workers < 0) p.workers = 0;
    } else if (!std::strcmp(name, "log")) {
      std::string level;
      text("level", level);
      engine::LogLevel parsed;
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
      PrivateRoomSetting& r = c_.privateRoom;
      number("voteSeconds", r.voteSeconds);
      number("absentReadySeconds", r.absentReadySeconds);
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
    int cell = 0;
    number("cellScore", cell);
    s.cellScore = cell;
    number("tables", s.tables);
    text("address", s.address);
    text("name", s.name);
    c_.gameServers.push_back(s);
  }
  void text(const char* name, std::string& out) {
    if (const char* v = engine::findAttribute(atts_, name)) out = v;
  }
  void number(const char* name, int& out) {
    if (const char* v = engine::findAttribute(atts_, name)) out = std::atoi(v);
  }

  // A comma-separated list of numbers; an absent attribute keeps the defaults.
  void numbers(const char* name, std::vector<int>& out) {
    const char* v = engine::findAttribute(atts_, name);
    if (!v) return;
    out.clear();
    for (const char* p = v; *p;) {
      out.push_back(std::atoi(p));
      while (*p && *p != ',') ++p;
      if (*p == ',') ++p;
    }
  }

  ServerConfig& c_;
  const char** atts_ = nullptr;
};

}  // namespace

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
  return loadText(text.str(), path);
}

}  // namespace server
