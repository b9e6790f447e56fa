// The WeChat logon: the code text check, the profile mapping, failures from the host,
// the answers' handling (tokens kept, an error code starting a fresh SDK logon), the
// sharing calls, and the whole chain against the reference server's OAuth services
// with the desktop host's logon standing in for the phone's SDK: a fresh
// authorisation, then the stored token, then a fresh authorisation once the server no
// longer knows the stored token (the server keeps tokens in memory, so a restart
// expires them all).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLib/GameNet/MCWebReq.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"
#include "tests/GameLib/Platform/PFKernel/plaza_fake_host.h"
#include "tests/GameLib/Platform/PFKernel/plaza_server.h"
#ifdef KIV_HAVE_DESKTOP_BRIDGE
#include "bridge/desktop/DesktopWeiXinLogon.h"
#endif

namespace {

using plazatest::countCalls;

struct RecordingWxSink : IWeiXinMissionSink {
  std::vector<WxUserInfo> successes;
  std::vector<std::string> failures;
  void onWxLoginSuccess(WxUserInfo info) override { successes.push_back(info); }
  void onWxLoginFail(std::string error) override { failures.push_back(error); }
};

// An empty result doesn't tell a missing key from one stored as empty, which is why a test that
// cares also asks hasKey().
std::string store(const char* key) { return engine::UserDefault::getInstance()->getStringForKey(key); }

bool parse(rapidjson::Document& doc, const char* json) {
  doc.Parse(json);
  return !doc.HasParseError();
}

class MissionWeiXinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    // mkdtemp() replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/kiv-weixin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // The path is changed before the instance is reset, so the next UserDefault works in the
    // temporary folder and tokens stored by one test don't reach another.
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::UserDefault::resetInstance();
    // Nothing is expected to answer on port 1, so requests made under this fixture fail unless a
    // derived fixture sets another host.
    engine::Settings::instance().set("WeiXinApiHost", "http://127.0.0.1:1");
    // Receivers are cleared before the mission registers its own; the other way round its
    // registration would be lost.
    bridge::NativeCallbacks::clearReceivers();
    // The mission is a singleton that outlives the test, so its sink is set here and taken away
    // again in TearDown.
    mission = MissionWeiXin::Instance();
    MissionWeiXin::registerNativeCallbacks();
    mission->setMissionSink(&sink);
    installHost({});
  }
  void TearDown() override {
    // Requests are finished first, while the sink, the host and the folder still exist. A late
    // answer would otherwise arrive in the middle of the teardown or in the next test.
    drainRequests();
    mission->setMissionSink(nullptr);
    bridge::JniFun::setHostCalls(nullptr);
    engine::UserDefault::resetInstance();
    engine::FileUtils::getInstance()->resetForTests();
    std::string command = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(command.c_str()), 0);
  }
  // The map ties the name of a host call to a function to run when that call arrives; with an
  // empty map calls are only recorded. A new host replaces the old one but goes on writing to the
  // same hostCalls.
  void installHost(std::map<std::string, std::function<void()>> reactions) {
    bridge::JniFun::setHostCalls(std::make_unique<plazatest::FakeHost>(&hostCalls, std::move(reactions)));
  }
  static void drainRequests() {
    plazatest::stepUntil([] { return MCWebReq::instance().requestsUnderWay() == 0; });
  }

  std::string folder;
  MissionWeiXin* mission = nullptr;
  RecordingWxSink sink;
  std::vector<std::string> hostCalls;
};

// The text is split at colons: three parts, five, none and one are all refused with a logged
// condition and no request.
TEST_F(MissionWeiXinTest, CodeTextWithOtherThanFourPartsSendsNothing) {
  for (const char* text : {"a:b:c", "a:b:c:d:e", "", "abcd"}) {
    engine::LogCapture capture;
    size_t before = MCWebReq::instance().requestsUnderWay();
    mission->Req_Access_token(text);
    EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), before) << text;
    EXPECT_TRUE(capture.contains("if (kVector.size() != 4)")) << text;
  }
  engine::LogCapture capture;
  // The parts are application id, secret, code and grant type. The request is counted before any
  // frame is stepped, and the logged address must not show the secret.
  mission->Req_Access_token("wxapp:sec:code1:authorization_code");
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 1u);
  EXPECT_EQ(mission->getAppId(), "wxapp");
  EXPECT_TRUE(capture.contains("/sns/oauth2/access_token?appid=wxapp&secret="));
  EXPECT_FALSE(capture.contains("sec&"));
}

TEST_F(MissionWeiXinTest, QueryValuesCannotAddParameters) {
  engine::LogCapture capture;
  // The code part is "c&grant_type=x". Pasted in raw it would add a second grant_type parameter,
  // so it has to be percent-encoded.
  mission->Req_Access_token("wxapp:sec:c&grant_type=x:authorization_code");
  // The code itself is hidden in log lines; unencoded, its "&" would show the added parameter.
  EXPECT_TRUE(capture.contains("code=***&grant_type=authorization_code"));
  EXPECT_FALSE(capture.contains("&grant_type=x"));
}

// Only the number 2 maps to 0. The values 1 and 0, a missing member and the string "2" all map to
// 1, so the type is checked before the value is read.
TEST(WxUserInfoMapping, SexAndMissingMembers) {
  struct Case {
    const char* json;
    int sex;
  } cases[] = {{"{\"sex\":1}", 1}, {"{\"sex\":2}", 0}, {"{\"sex\":0}", 1}, {"{}", 1}, {"{\"sex\":\"2\"}", 1}};
  for (const Case& c : cases) {
    rapidjson::Document doc;
    ASSERT_TRUE(parse(doc, c.json));
    EXPECT_EQ(MissionWeiXin::userInfoFromProfile(doc).sex, c.sex) << c.json;
  }
  rapidjson::Document doc;
  ASSERT_TRUE(parse(doc, "{\"openid\":\"o1\",\"nickname\":\"玩家\",\"province\":\"p\",\"city\":\"c\","
                         "\"country\":\"CN\",\"headimgurl\":\"http://h/0\",\"unionid\":\"u1\",\"sex\":2}"));
  WxUserInfo info = MissionWeiXin::userInfoFromProfile(doc);
  EXPECT_EQ(info.openid, "o1");
  EXPECT_EQ(info.nickname, "玩家");
  EXPECT_EQ(info.province, "p");
  EXPECT_EQ(info.city, "c");
  EXPECT_EQ(info.country, "CN");
  EXPECT_EQ(info.headimgurl, "http://h/0");
  EXPECT_EQ(info.unionid, "u1");
  // A member of the wrong type counts as missing: the number 7 gives an empty openid.
  ASSERT_TRUE(parse(doc, "{\"openid\":7}"));
  EXPECT_EQ(MissionWeiXin::userInfoFromProfile(doc).openid, "");
}

TEST_F(MissionWeiXinTest, HostFailureReachesTheSinkThroughTheBridge) {
  bridge::NativeCallbacks::deliver(bridge::CallbackKind::WxLoginGetFailToken, "user cancelled");
  // Frames are stepped between the delivery and the checks, so a callback queued for the frame
  // loop has run by then.
  plazatest::stepFrames(2);
  EXPECT_EQ(sink.failures, (std::vector<std::string>{"user cancelled"}));
  EXPECT_TRUE(sink.successes.empty());
}

TEST_F(MissionWeiXinTest, NoStoredTokenStartsTheSdkLogon) {
  mission->logonWeiXin();
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"LoginWX '' ''"}));
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 0u);
}

// With both values stored the logon skips the SDK and asks for the profile directly. The request
// fails here, and that leads neither to a host call nor to a success.
TEST_F(MissionWeiXinTest, StoredTokenAndOpenIdMakeOneProfileRequestAndNoSdkCall) {
  engine::UserDefault::getInstance()->setStringForKey("access_token", "tok");
  engine::UserDefault::getInstance()->setStringForKey("openid", "o1");
  mission->logonWeiXin();
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 1u);
  EXPECT_TRUE(hostCalls.empty());
  drainRequests();
  EXPECT_TRUE(hostCalls.empty());  // a failed request ends the chain silently
  EXPECT_TRUE(sink.successes.empty());
}

// The answer has an error code and no tokens. The old token is overwritten with an empty one
// rather than kept, hence the hasKey() check, and the profile is requested all the same.
TEST_F(MissionWeiXinTest, AnswerWithoutTokensStoresEmptyTokensAndAsksForTheProfile) {
  engine::UserDefault::getInstance()->setStringForKey("access_token", "old");
  rapidjson::Document doc;
  ASSERT_TRUE(parse(doc, "{\"errcode\":40029}"));
  mission->Rsp_Access_token(&doc);
  EXPECT_TRUE(engine::UserDefault::getInstance()->hasKey("access_token"));
  EXPECT_EQ(store("access_token"), "");
  EXPECT_EQ(store("refresh_token"), "");
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 1u);
}

// An error code in the profile answer means the token was not accepted, so the host is asked for a
// new logon and the sink hears of no success.
TEST_F(MissionWeiXinTest, ProfileWithAnErrorCodeStartsAFreshSdkLogon) {
  rapidjson::Document doc;
  ASSERT_TRUE(parse(doc, "{\"errcode\":40001,\"errmsg\":\"expired\"}"));
  mission->Rsp_UserInfo(&doc);
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"LoginWX '' ''"}));
  EXPECT_TRUE(sink.successes.empty());
}

TEST_F(MissionWeiXinTest, ProfileKeepsOpenIdAndUnionIdAndReachesTheSink) {
  rapidjson::Document doc;
  ASSERT_TRUE(parse(doc, "{\"openid\":\"o9\",\"unionid\":\"u9\",\"nickname\":\"n\",\"sex\":1}"));
  mission->Rsp_UserInfo(&doc);
  ASSERT_EQ(sink.successes.size(), 1u);
  EXPECT_EQ(sink.successes[0].openid, "o9");
  EXPECT_EQ(store("openid"), "o9");
  EXPECT_EQ(store("unionid"), "u9");
  mission->setMissionSink(nullptr);
  // The same answer is handled again without a sink; the handler has to test the pointer before
  // calling it.
  mission->Rsp_UserInfo(&doc);  // no sink: nothing is called
  EXPECT_EQ(sink.successes.size(), 1u);
}

TEST_F(MissionWeiXinTest, SharingCallsPassTheirArgumentsToTheHost) {
  mission->shareUrlWeiXin("http://s", "title", "desc", 1);
  mission->shareTextWeiXin("text", 0);
  // The capture callback is called directly with a success, because no renderer exists in this
  // test to take a picture.
  MissionWeiXin::onScreenCaptured(true, "/tmp/shot.png", 1);
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"ShareUrlWX 'http://s' 'title' 'desc' 1", "ShareTextWX 'text' 0",
                                                  "ShareImageWX '/tmp/shot.png' 1"}));
  hostCalls.clear();
  engine::LogCapture capture;
  mission->shareScreenWeiXin("shot.png", 1);  // no renderer: the capture fails
  // The result of the capture is looked for after two frames; a failed capture must be logged and
  // share nothing.
  plazatest::stepFrames(2);
  EXPECT_TRUE(capture.contains("MissionWeiXin captureScreen failed!"));
  EXPECT_EQ(countCalls(hostCalls, "ShareImageWX"), 0);
}

#if defined(KIV_HAVE_DESKTOP_BRIDGE) && defined(KIVMJ_SERVER_PATH)

class MissionWeiXinServerTest : public MissionWeiXinTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first because it sets the dead address and a host that only records;
    // both are replaced below.
    MissionWeiXinTest::SetUp();
    ASSERT_TRUE(server.start());
    engine::Settings& s = engine::Settings::instance();
    s.set("WeiXinApiHost", server.httpBase());
    s.set("WeiXinAppId", "wxkivmjdesktop");
    s.set("WeiXinAppSecret", "kivmj-desktop-secret");
    s.set("WeiXinUser", "plazawx");
    s.set("WeiXinNickname", "微信玩家");
    // The host's 2 has to come out as sex 0 in the mission's user record.
    s.set("WeiXinSex", "2");
    // Each LoginWX call starts the desktop logon at once, with no user to confirm it, so a chain
    // that keeps asking the host would keep running.
    installHost({{"LoginWX", [] { bridge::DesktopWeiXinLogon::start(); }}});
  }
  void TearDown() override {
    // The base TearDown drains the open requests, so it runs while the server can still answer
    // them.
    MissionWeiXinTest::TearDown();
    server.stop();
    engine::Settings& s = engine::Settings::instance();
    for (const char* key : {"WeiXinUser", "WeiXinNickname", "WeiXinSex"}) s.set(key, "");
  }
  // Waits for a new success or for any failure, then requires exactly one new success. A failure
  // recorded earlier in the test ends the wait at once.
  bool logonAndWait() {
    size_t before = sink.successes.size();
    mission->logonWeiXin();
    return plazatest::stepUntil([&] { return sink.successes.size() > before || !sink.failures.empty(); }) &&
           sink.successes.size() == before + 1;
  }

  plazatest::PlazaServer server;
};

TEST_F(MissionWeiXinServerTest, FreshAuthorisationThenStoredTokenThenFreshAfterExpiry) {
  engine::LogCapture capture;
  ASSERT_TRUE(logonAndWait());
  EXPECT_EQ(countCalls(hostCalls, "LoginWX"), 1);
  // Taken as a copy: later logons append to the vector, which may move its elements and would
  // leave a reference dangling.
  const WxUserInfo first = sink.successes[0];
  EXPECT_FALSE(first.openid.empty());
  EXPECT_FALSE(first.unionid.empty());
  EXPECT_EQ(first.nickname, "微信玩家");
  EXPECT_EQ(first.sex, 0);
  EXPECT_NE(first.headimgurl.find("/head/"), std::string::npos);
  std::string accessToken = store("access_token");
  std::string refreshToken = store("refresh_token");
  EXPECT_FALSE(accessToken.empty());
  EXPECT_FALSE(refreshToken.empty());
  EXPECT_EQ(store("openid"), first.openid);
  EXPECT_EQ(store("unionid"), first.unionid);

  // The stored token is tried first: one profile request, no SDK logon.
  mission->logonWeiXin();
  // Checked before any frame is stepped: a request already under way shows that the stored token
  // was used, since a fresh logon would start with a host call.
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 1u);
  ASSERT_TRUE(plazatest::stepUntil([&] { return sink.successes.size() == 2; }));
  EXPECT_EQ(countCalls(hostCalls, "LoginWX"), 1);
  EXPECT_EQ(sink.successes[1].openid, first.openid);
  EXPECT_EQ(store("access_token"), accessToken);

  // A new server knows no token: the profile answer's error code leads to a fresh
  // authorisation, whose new tokens replace the stored ones.
  server.stop();
  ASSERT_TRUE(server.start());
  // The restarted server may listen on another port, so the address is read again.
  engine::Settings::instance().set("WeiXinApiHost", server.httpBase());
  ASSERT_TRUE(logonAndWait());
  EXPECT_EQ(countCalls(hostCalls, "LoginWX"), 2);
  // The openid stays the same across the restart while the access token changes, so the player is
  // still recognised.
  EXPECT_EQ(sink.successes[2].openid, first.openid);
  EXPECT_NE(store("access_token"), accessToken);
  EXPECT_FALSE(store("access_token").empty());
  EXPECT_TRUE(sink.failures.empty());

  // Tokens never reach the log.
  for (const auto& line : capture.lines()) {
    // find() matches an empty string in any line, so these checks depend on the tokens having been
    // shown non-empty above.
    EXPECT_EQ(line.text.find(accessToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(refreshToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(store("access_token")), std::string::npos) << line.text;
  }
}

TEST_F(MissionWeiXinServerTest, RefusedAuthorisationReachesTheSinkAsAFailure) {
  // The wrong id is set after SetUp wrote the right one. The refusal comes from the authorisation
  // itself, so the sink gets a text with an error code and no success.
  engine::Settings::instance().set("WeiXinAppId", "wrongapp");
  mission->logonWeiXin();
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.failures.empty(); }));
  EXPECT_TRUE(sink.successes.empty());
  EXPECT_NE(sink.failures[0].find("errcode"), std::string::npos);
}


// A refused code exchange (here a wrong application secret) leaves empty tokens, whose
// profile request fails; that ends the chain as a failure instead of asking the host
// again: the desktop host authorises unasked, so asking again would never stop.
TEST_F(MissionWeiXinServerTest, ARefusedCodeExchangeEndsTheChainAsAFailure) {
  engine::Settings::instance().set("WeiXinAppSecret", "wrong-secret");
  mission->logonWeiXin();
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.failures.empty(); }, 200000));
  drainRequests();
  // After the failure the requests are drained and ten frames stepped, so a chain that started
  // again would show up as a second LoginWX call.
  plazatest::stepFrames(10);
  EXPECT_EQ(countCalls(hostCalls, "LoginWX"), 1);
  EXPECT_EQ(sink.failures, (std::vector<std::string>{"errcode 40001"}));
  EXPECT_TRUE(sink.successes.empty());
  EXPECT_EQ(store("access_token"), "");

  // With a stored token the server does not know, the first profile error still asks
  // for a new authorisation; the refused exchange after it ends the chain.
  engine::UserDefault::getInstance()->setStringForKey("access_token", "unknown-token");
  // Both the token and the openid are set, since the pair makes the logon try the stored token
  // before the SDK.
  engine::UserDefault::getInstance()->setStringForKey("openid", "unknown-openid");
  mission->logonWeiXin();
  // The failure from the first part is still in the sink, so the second one brings the count to 2.
  // The same holds for LoginWX: one call from each part.
  ASSERT_TRUE(plazatest::stepUntil([&] { return sink.failures.size() == 2; }, 200000));
  drainRequests();
  plazatest::stepFrames(10);
  EXPECT_EQ(countCalls(hostCalls, "LoginWX"), 2);
  EXPECT_EQ(sink.failures.size(), 2u);
  EXPECT_TRUE(sink.successes.empty());
}

#endif

}  // namespace
