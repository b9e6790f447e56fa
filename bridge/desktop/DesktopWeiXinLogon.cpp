/*
 * Asks an OAuth host for a logon code over HTTP and turns the answer into a native callback.
 * start() builds the address from the settings with authorizeUrl() and sends it; the response
 * callback copies the body into a string for onAnswer(), which checks it step by step. Each
 * refusal returns through fail(), so one onAnswer() call delivers exactly one callback, success or
 * failure. No state is kept between the calls: the settings are read for the request and again
 * when the answer arrives.
 */
#include "bridge/desktop/DesktopWeiXinLogon.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "bridge/NativeCallbacks.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url_encode.h"
#include "engine/platform/settings.h"

namespace bridge {
namespace {

const char* kTag = "DesktopHost";
const char* kDefaultAuthorizePath = "/connect/oauth2/authorize";

// USER may be unset or set to an empty text; both give "player", so the user parameter is not left
// blank.
std::string defaultUser() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "player";
}

void fail(const std::string& reason) {
  engine::logError(kTag, "WeiXin logon failed: %s", reason.c_str());
  NativeCallbacks::deliver(CallbackKind::WxLoginGetFailToken, reason);
}

// A missing member and one that is not a string both give "", so callers need a single test.
// Passing the length keeps a text with an embedded NUL whole.
std::string textMember(const rapidjson::Document& d, const char* name) {
  auto it = d.FindMember(name);
  return it != d.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                     : std::string();
}

}  // namespace

std::string DesktopWeiXinLogon::authorizeUrl() {
  const engine::Settings& s = engine::Settings::instance();
  std::string path = s.get("WeiXinAuthorizePath");
  std::string user = s.get("WeiXinUser");
  std::string url = s.get("WeiXinApiHost") + (path.empty() ? kDefaultAuthorizePath : path) +
                    "?appid=" + engine::urlEncode(s.get("WeiXinAppId")) + "&user=" + engine::urlEncode(user.empty() ? defaultUser() : user);
  if (!s.get("WeiXinNickname").empty()) url += "&nickname=" + engine::urlEncode(s.get("WeiXinNickname"));
  if (!s.get("WeiXinSex").empty()) url += "&sex=" + engine::urlEncode(s.get("WeiXinSex"));
  return url;
}

void DesktopWeiXinLogon::start() {
  if (engine::Settings::instance().get("WeiXinApiHost").empty()) return fail("no WeiXinApiHost set");
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setUrl(authorizeUrl());
  request->setTag("WeiXinAuthorize");
  request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse* response) {
    const std::vector<char>& body = response->body();
    onAnswer(response->isSucceed(), response->getResponseCode(), std::string(body.begin(), body.end()));
  });
  engine::HttpClient::getInstance()->send(request);
}

void DesktopWeiXinLogon::onAnswer(bool succeeded, long status, const std::string& body) {
  if (!succeeded) return fail("no answer from the OAuth host (status " + std::to_string(status) + ")");
  rapidjson::Document answer;
  answer.Parse(body.c_str(), body.size());
  if (answer.HasParseError() || !answer.IsObject()) return fail("bad answer from the OAuth host");
  auto errcode = answer.FindMember("errcode");
  // An errcode of 0 counts as success, and so does one that is absent or not an int. With errcode
  // 5 and errmsg "busy" the reason becomes "errcode 5 busy".
  if (errcode != answer.MemberEnd() && errcode->value.IsInt() && errcode->value.GetInt() != 0) {
    std::string message = textMember(answer, "errmsg");
    return fail("errcode " + std::to_string(errcode->value.GetInt()) + (message.empty() ? "" : " " + message));
  }
  const engine::Settings& s = engine::Settings::instance();
  std::string parts[] = {s.get("WeiXinAppId"), s.get("WeiXinAppSecret"), textMember(answer, "code")};
  if (parts[2].empty()) return fail("no code in the answer");
  // The receiver gets four fields joined by ':', so a colon inside one would shift the rest: a
  // code of "ab:c" would make five fields.
  for (const std::string& part : parts)
    if (part.find(':') != std::string::npos) return fail("a logon part holds ':'");
  NativeCallbacks::deliver(CallbackKind::WxLoginGetAccessToken,
                           parts[0] + ":" + parts[1] + ":" + parts[2] + ":authorization_code");
}

}  // namespace bridge
