/*
 * Answers each request by its path. A logon takes three steps: authorize stores an identity and
 * issues a code, accessToken trades the code for tokens, and userInfo turns an access token into
 * the profile. Codes and tokens hold only an openid, so they are worth something only while that
 * identity is still in its own table. The channel query, head images and the share page depend on
 * none of these tables.
 */
#include "server/http/WebServices.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "server/core/PngImage.h"
#include "server/core/Sha256.h"

namespace server {
namespace {

// Errors travel in the JSON body with HTTP status 200, so a client has to look at errcode rather
// than at the status.
HttpResponse error(int code, const char* message) {
  return HttpResponse::json("{\"errcode\":" + std::to_string(code) + ",\"errmsg\":" + jsonString(message) + "}");
}

// The same text gives the same id each time, so a user keeps the id across logons and restarts. It
// uses the first 12 bytes of the digest, 24 hex digits after the prefix.
std::string digestId(const std::string& prefix, const std::string& text) {
  auto d = sha256(text.data(), text.size());
  return prefix + toHex(d.data(), 12);
}

// Accepts 1 to 64 ASCII letters, digits, "_" or "-". The ids from digestId and plain account
// numbers both pass.
bool validKey(const std::string& key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-')) return false;
  return true;
}

// 30 days, 2,592,000 seconds.
const long long kRefreshSeconds = 30LL * 24 * 3600;

}  // namespace

// Keeps a reference to config, which therefore has to outlive this object. Table sizes below 1 are
// raised to 1.
WebServices::WebServices(const ServerConfig& config, Clock clock)
    : config_(config),
      clock_(std::move(clock)),
      identities_(size_t(std::max(config.maxTokens, 1))),
      codes_(size_t(std::max(config.maxCodes, 1))),
      tokens_(size_t(std::max(config.maxTokens, 1))),
      refreshTokens_(size_t(std::max(config.maxTokens, 1))) {}

HttpResponse WebServices::handle(const HttpRequest& r) {
  engine::logDebug("http", "%s %s", r.method.c_str(), r.path.c_str());
  if (r.method != "GET" && r.method != "POST") return HttpResponse::text(405, "method not allowed");
  // Done before the dispatch, so expired entries are cleared by whatever request comes next, even
  // one for an unknown path.
  forgetExpired(clock_());
  if (r.path == "/connect/oauth2/authorize") return authorize(r);
  if (r.path == "/sns/oauth2/access_token") return accessToken(r);
  if (r.path == "/sns/userinfo") return userInfo(r);
  if (r.path == "/api/queryweixin") return channelQuery(r);
  if (r.path.compare(0, 6, "/head/") == 0) return headImage(r);
  if (r.path == "/share") return sharePage(r);
  return HttpResponse::text(404, "not found");
}

HttpResponse WebServices::sharePage(const HttpRequest& r) const {
  // Only a six-digit room number is echoed into the page; anything else is left out.
  const std::string room = r.param("room");
  // The room is put into the page unescaped, so this test must stay strict. "012345" passes;
  // "12345" and "12345a" do not.
  const bool roomOk = room.size() == 6 && room.find_first_not_of("0123456789") == std::string::npos;
  std::string body =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>KIV 麻将</title></head>\n<body style=\"background:#0f4a3a;color:#f5e6c0;"
      "font-family:sans-serif;text-align:center;padding:3em 1em\">\n"
      "<h1>KIV 麻将</h1>\n<p>好友邀请你一起打麻将。</p>\n";
  if (roomOk) body += "<p>房间号：<strong id=\"room\">" + room + "</strong></p>\n";
  body += "<p>打开 KIV 麻将，点击“加入房间”，输入房间号即可入座。</p>\n</body></html>\n";
  return HttpResponse::html(body);
}

HttpResponse WebServices::authorize(const HttpRequest& r) {
  std::string user = r.param("user");
  // An empty configured id refuses everyone; otherwise a request with an empty appid would match
  // it.
  if (r.param("appid") != config_.oauthAppId || config_.oauthAppId.empty()) return error(40013, "invalid appid");
  if (user.empty() || user.size() > 64) return error(41001, "missing user");
  Identity id;
  // The openid depends on the app id and the user, the unionid on the user alone, so it stays the
  // same under another app id.
  id.openid = digestId("o", config_.oauthAppId + ":" + user);
  id.unionid = digestId("u", user);
  id.nickname = r.param("nickname").empty() ? user : r.param("nickname");
  id.sex = r.param("sex") == "2" ? 2 : 1;
  long long now = clock_();
  // Copied first, because id is moved into the table on the next line and the openid is needed
  // again for the grant.
  std::string openid = id.openid;
  identities_.put(openid, std::move(id), now + kRefreshSeconds);
  std::string code = randomHex(16);
  codes_.put(code, Grant{openid}, now + config_.codeSeconds);
  return HttpResponse::json("{\"code\":" + jsonString(code) + "}");
}

HttpResponse WebServices::accessToken(const HttpRequest& r) {
  if (r.param("appid") != config_.oauthAppId || config_.oauthAppId.empty() ||
      !sameText(r.param("secret"), config_.oauthSecret))
    return error(40125, "invalid appsecret");
  if (r.param("grant_type") != "authorization_code") return error(40002, "invalid grant_type");
  long long now = clock_();
  std::string codeText = r.param("code");
  const Grant* grant = codes_.find(codeText, now);
  // A valid code whose identity has expired or been pushed out of its table is answered like an
  // unknown code.
  const Identity* id = grant ? identity(grant->openid, now) : nullptr;
  if (!id) return error(40029, "invalid code");
  // Copied because erasing the code below destroys the grant it is read from.
  std::string openid = grant->openid;
  // Erased only after all checks have passed, so a request with a wrong secret does not use the
  // code up.
  codes_.erase(codeText);  // single use
  std::string access = randomHex(24), refresh = randomHex(24);
  tokens_.put(access, Grant{openid}, now + config_.tokenSeconds);
  refreshTokens_.put(refresh, Grant{openid}, now + kRefreshSeconds);
  return HttpResponse::json("{\"access_token\":" + jsonString(access) + ",\"expires_in\":" +
                            std::to_string(config_.tokenSeconds) + ",\"refresh_token\":" + jsonString(refresh) +
                            ",\"openid\":" + jsonString(openid) + ",\"scope\":\"snsapi_userinfo\",\"unionid\":" +
                            jsonString(id->unionid) + "}");
}

HttpResponse WebServices::userInfo(const HttpRequest& r) {
  long long now = clock_();
  const Grant* grant = tokens_.find(r.param("access_token"), now);
  const Identity* id = grant ? identity(grant->openid, now) : nullptr;
  if (!id) return error(40001, "invalid or expired access_token");
  // The token alone is not enough: the openid in the request has to be the one the token was
  // issued for.
  if (grant->openid != r.param("openid")) return error(40003, "invalid openid");
  // The trailing 0 asks for the default size, which headImage turns into 132 pixels. Without a
  // base the address stays empty.
  std::string head = headBase_.empty() ? std::string() : headBase_ + id->openid + "/0";
  return HttpResponse::json("{\"openid\":" + jsonString(id->openid) + ",\"nickname\":" + jsonString(id->nickname) +
                            ",\"sex\":" + std::to_string(id->sex) + ",\"province\":\"\",\"city\":\"\",\"country\":\"CN\"," +
                            "\"headimgurl\":" + jsonString(head) + ",\"privilege\":[],\"unionid\":" + jsonString(id->unionid) + "}");
}

HttpResponse WebServices::channelQuery(const HttpRequest& r) const {
  // An empty configured key turns the channel query off: every request then gets "16".
  bool appOk = !config_.channelAppKey.empty() && r.param("appid") == config_.channelAppId &&
               sameText(r.param("appkey"), config_.channelAppKey);
  std::string channel = r.param("channel");
  bool known = false;
  for (const std::string& c : config_.channels) known = known || c == channel;
  // Every refusal gives the same "16" with status 200, so the answer does not tell which check
  // failed.
  return HttpResponse::text(200, appOk && known && !r.param("u_weixin").empty() ? "0" : "16");
}

HttpResponse WebServices::headImage(const HttpRequest& r) const {
  std::string rest = r.path.substr(6);
  size_t slash = rest.find('/');
  // "/head/abc/64" gives the key "abc" and the size "64". Without a slash, substr takes the whole
  // rest as the key and the size is 132.
  std::string key = rest.substr(0, slash);
  std::string sizeText = slash == std::string::npos ? "132" : rest.substr(slash + 1);
  // At most four digits, so atoi cannot overflow; a further slash fails the digit test.
  if (!validKey(key) || sizeText.empty() || sizeText.size() > 4 || sizeText.find_first_not_of("0123456789") != std::string::npos)
    return HttpResponse::text(404, "not found");
  int size = std::atoi(sizeText.c_str());
  // 0 means the default, and larger sizes are capped, so 9999 draws 640 pixels. This bounds the
  // work per request.
  if (size == 0) size = 132;
  if (size > 640) size = 640;
  // The qualifier is needed: inside the class, plain headImage would name this method.
  std::vector<uint8_t> png = server::headImage(key, size);
  return HttpResponse{200, "image/png", std::string(png.begin(), png.end())};
}

void WebServices::forgetExpired(long long now) {
  codes_.prune(now);
  tokens_.prune(now);
  refreshTokens_.prune(now);
  identities_.prune(now);
}

const WebServices::Identity* WebServices::identity(const std::string& openid, long long now) {
  return identities_.find(openid, now);
}

}  // namespace server
