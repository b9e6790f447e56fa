// HTTP services over loopback: the OAuth code, token and profile steps with their
// checks and expiry, the channel query, head images, and malformed requests.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

// gtest builds a new fixture for each test, so each one talks to a server started for it, and a
// spent code or a moved clock does not carry over.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start(testConfig())); }

  // The services report a refusal in the body under status 200, so callers must look at errcode as
  // well. The checks here are non-fatal, and the document goes back to the test even after a
  // failure.
  rapidjson::Document getJson(const std::string& target) {
    HttpAnswer a = httpGet(server.httpPort(), target);
    EXPECT_EQ(a.status, 200) << target;
    rapidjson::Document d;
    d.Parse(a.body.c_str());
    EXPECT_FALSE(d.HasParseError()) << a.body;
    return d;
  }
  // Gives 0 when errcode is absent or is not an integer, so 0 means only that no error was
  // reported.
  static int errcode(const rapidjson::Document& d) {
    return d.IsObject() && d.HasMember("errcode") && d["errcode"].IsInt() ? d["errcode"].GetInt() : 0;
  }
  // An answer without a code gives an empty string, so the failure shows at the token step.
  std::string code(const std::string& user) {
    rapidjson::Document d = getJson("/connect/oauth2/authorize?appid=wxkivmjdesktop&user=" + user + "&nickname=Bob&sex=2");
    return d.HasMember("code") ? d["code"].GetString() : "";
  }
  std::string tokenQuery(const std::string& code, const char* secret = "kivmj-desktop-secret") {
    return std::string("/sns/oauth2/access_token?appid=wxkivmjdesktop&secret=") + secret + "&code=" + code +
           "&grant_type=authorization_code";
  }

  RunningServer server;
};

}  // namespace

TEST_F(HttpTest, CodeTokenAndProfile) {
  rapidjson::Document token = getJson(tokenQuery(code("bob")));
  // This has to be fatal, since reading a missing member below would trip an assertion inside
  // RapidJSON.
  ASSERT_EQ(errcode(token), 0);
  std::string access = token["access_token"].GetString();
  std::string openid = token["openid"].GetString();
  EXPECT_FALSE(std::string(token["refresh_token"].GetString()).empty());
  EXPECT_FALSE(std::string(token["unionid"].GetString()).empty());

  rapidjson::Document profile = getJson("/sns/userinfo?access_token=" + access + "&openid=" + openid);
  ASSERT_EQ(errcode(profile), 0);
  EXPECT_STREQ(profile["nickname"].GetString(), "Bob");
  EXPECT_EQ(profile["sex"].GetInt(), 2);
  EXPECT_STREQ(profile["openid"].GetString(), openid.c_str());
  std::string head = profile["headimgurl"].GetString();
  EXPECT_EQ(head.substr(head.size() - 2), "/0");

  // The same user gets the same openid on a second authorisation.
  rapidjson::Document second = getJson(tokenQuery(code("bob")));
  EXPECT_STREQ(second["openid"].GetString(), openid.c_str());
}

TEST_F(HttpTest, BadCodesSecretsAndTokensGiveAnErrcode) {
  std::string c = code("carol");
  // The wrong secret comes first because the refusal must not use up the code, which the next line
  // still exchanges.
  EXPECT_NE(errcode(getJson(tokenQuery(c, "wrong"))), 0);
  EXPECT_EQ(errcode(getJson(tokenQuery(c))), 0);
  EXPECT_NE(errcode(getJson(tokenQuery(c))), 0);  // single use
  EXPECT_NE(errcode(getJson(tokenQuery("unknown"))), 0);
  EXPECT_NE(errcode(getJson("/sns/userinfo?access_token=nope&openid=x")), 0);
  EXPECT_NE(errcode(getJson("/connect/oauth2/authorize?appid=other&user=x")), 0);
}

TEST_F(HttpTest, TokensAndCodesExpire) {
  // This code is issued but not exchanged, so its refusal at the end comes from its age and not
  // from earlier use.
  std::string stale = code("dave");
  rapidjson::Document token = getJson(tokenQuery(code("dave")));
  std::string profile = "/sns/userinfo?access_token=" + std::string(token["access_token"].GetString()) +
                        "&openid=" + token["openid"].GetString();
  EXPECT_EQ(errcode(getJson(profile)), 0);
  // Moves the server's clock one second past the token's life without waiting. The jump must also
  // outlast the life of a code, or the last check fails.
  server.clockSeconds += testConfig().tokenSeconds + 1;
  EXPECT_NE(errcode(getJson(profile)), 0);
  EXPECT_NE(errcode(getJson(tokenQuery(stale))), 0);
}

TEST_F(HttpTest, ChannelQueryRefusesUnknownCodesWith16) {
  struct Case {
    // The first row is accepted, and each later row changes one value of it: the channel, then the
    // key.
    const char* query;
    const char* answer;
  } cases[] = {{"appid=101&appkey=k7m2p9x4q1&channel=8001&u_weixin=100001", "0"},
               {"appid=101&appkey=k7m2p9x4q1&channel=9999&u_weixin=100001", "16"},
               {"appid=101&appkey=wrongkey00&channel=8001&u_weixin=100001", "16"}};
  for (const Case& c : cases) {
    HttpAnswer a = httpRequest(server.httpPort(), std::string("POST /api/queryweixin?") + c.query +
                                                      " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, c.answer) << c.query;
  }
}

TEST_F(HttpTest, HeadImagesArePngsOfTheAskedSize) {
  HttpAnswer a = httpGet(server.httpPort(), "/head/100001/132");
  ASSERT_EQ(a.status, 200);
  EXPECT_EQ(a.contentType, "image/png");
  // The PNG signature takes 8 bytes and the first chunk's length and type 8 more, so width sits at
  // 16 to 19 and height at 20 to 23.
  ASSERT_GT(a.body.size(), 24u);
  EXPECT_EQ(a.body.substr(1, 3), "PNG");
  // The uint8_t casts stop sign extension where char is signed: 132 is stored as 00 00 00 84, and
  // 0x84 would otherwise turn negative.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(a.body[at])) << 24) | (uint8_t(a.body[at + 1]) << 16) | (uint8_t(a.body[at + 2]) << 8) |
           uint8_t(a.body[at + 3]);
  };
  EXPECT_EQ(be32(16), 132u);
  EXPECT_EQ(be32(20), 132u);
  EXPECT_EQ(httpGet(server.httpPort(), "/head/../etc/0").status, 404);
  EXPECT_EQ(httpGet(server.httpPort(), "/nothing").status, 404);
}

TEST_F(HttpTest, TheSharePageShowsOnlyASixDigitRoomNumber) {
  HttpAnswer plain = httpGet(server.httpPort(), "/share");
  ASSERT_EQ(plain.status, 200);
  EXPECT_EQ(plain.contentType, "text/html; charset=utf-8");
  EXPECT_NE(plain.body.find("KIV 麻将"), std::string::npos);
  EXPECT_EQ(plain.body.find("id=\"room\""), std::string::npos);
  HttpAnswer room = httpGet(server.httpPort(), "/share?room=110001");
  EXPECT_NE(room.body.find("<strong id=\"room\">110001</strong>"), std::string::npos);
  // The value decodes to a script tag. The page is still served, but with neither the tag nor a
  // room element.
  HttpAnswer hostile = httpGet(server.httpPort(), "/share?room=%3Cscript%3E");
  EXPECT_EQ(hostile.status, 200);
  EXPECT_EQ(hostile.body.find("<script>"), std::string::npos);
  EXPECT_EQ(hostile.body.find("id=\"room\""), std::string::npos);
}

TEST_F(HttpTest, MalformedRequestsAreRefusedAndTheServerGoesOn) {
  EXPECT_EQ(httpRequest(server.httpPort(), "NONSENSE\r\n\r\n").status, 400);
  // No body follows, so the refusal has to come from the declared length alone.
  EXPECT_EQ(httpRequest(server.httpPort(), "GET /x HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n").status, 413);
  EXPECT_EQ(httpRequest(server.httpPort(), "GET /x HTTP/1.1\r\nbadheader\r\n\r\n").status, 400);
  // A well-formed request after the three refusals shows that the server still answers. It lacks
  // the appid and key, hence 16.
  EXPECT_EQ(httpGet(server.httpPort(), "/api/queryweixin?channel=1").body, "16");
}
