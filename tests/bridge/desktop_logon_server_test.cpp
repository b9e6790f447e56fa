// The desktop WeChat logon against the reference server's OAuth stand-in: the code
// text the bridge delivers is the one the server's token step accepts.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/DesktopHostCalls.h"
#include "engine/core/director.h"
#include "engine/net/http_client.h"
#include "engine/platform/settings.h"
#include "tests/engine/net/http_responder.h"
#include "tests/server/RunningServer.h"

namespace {

using bridge::CallbackKind;
using bridge::JniFun;
using bridge::NativeCallbacks;

// The list starts with one empty part, so text with n colons gives n + 1 parts and empty fields
// are kept: "a::b" gives "a", "" and "b", and empty text gives one empty part.
std::vector<std::string> splitColons(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ':') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

TEST(DesktopLogonServerTest, TheDeliveredCodeBuysATokenAtTheServer) {
  servertest::RunningServer server;
  server::ServerConfig config = servertest::testConfig();
  ASSERT_TRUE(server.start(config));
  engine::Director::resetForTests();
  NativeCallbacks::clearReceivers();
  JniFun::setHostCalls(std::make_unique<bridge::DesktopHostCalls>());
  // The port can be asked for once start has succeeded, so the base address is built here and not
  // earlier.
  std::string base = "http://127.0.0.1:" + std::to_string(server.httpPort());
  engine::Settings& s = engine::Settings::instance();
  s.set("WeiXinApiHost", base);
  s.set("WeiXinAuthorizePath", "");
  s.set("WeiXinAppId", config.oauthAppId);
  s.set("WeiXinAppSecret", config.oauthSecret);
  s.set("WeiXinUser", "alice");
  std::string codeText, failText;
  NativeCallbacks::setReceiver(CallbackKind::WxLoginGetAccessToken, [&](const std::string& t) { codeText = t; });
  NativeCallbacks::setReceiver(CallbackKind::WxLoginGetFailToken, [&](const std::string& t) { failText = t; });

  JniFun::longinWX("", "");
  // Either receiver ends the wait, so a refused logon fails on the next line with its own text and
  // not as a timeout.
  ASSERT_TRUE(stepUntil([&] { return !codeText.empty() || !failText.empty(); }));
  ASSERT_EQ(failText, "");
  std::vector<std::string> parts = splitColons(codeText);
  // The count is an ASSERT because the lines below index up to parts[3]. The four fields are app
  // id, secret, code and grant type, in that order.
  ASSERT_EQ(parts.size(), 4u) << codeText;
  EXPECT_EQ(parts[0], config.oauthAppId);
  EXPECT_EQ(parts[3], "authorization_code");

  std::string answer;
  bool done = false;
  engine::HttpRequest* request = engine::HttpRequest::create();
  request->setUrl(base + "/sns/oauth2/access_token?appid=" + parts[0] + "&secret=" + parts[1] + "&code=" + parts[2] +
                  "&grant_type=" + parts[3]);
  // A separate flag marks the end, since an empty body would leave the answer text looking as if
  // no response had come.
  request->setResponseCallback([&](engine::HttpClient*, engine::HttpResponse* r) {
    answer.assign(r->body().begin(), r->body().end());
    done = true;
  });
  engine::HttpClient::getInstance()->send(request);
  ASSERT_TRUE(stepUntil([&] { return done; }));
  rapidjson::Document d;
  d.Parse(answer.c_str());
  ASSERT_TRUE(d.IsObject()) << answer;
  // An error answer can be a JSON object too, so being an object proves nothing; the members tell
  // a token from a refusal.
  EXPECT_TRUE(d.HasMember("access_token")) << answer;
  EXPECT_FALSE(d.HasMember("errcode")) << answer;

  JniFun::setHostCalls(nullptr);
  engine::HttpClient::destroyInstance();
}

}  // namespace
