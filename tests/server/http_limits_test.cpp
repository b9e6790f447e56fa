// The HTTP services against hostile peers: Beast's parser limits, conflicting
// Content-Length and bare line feeds, the request deadline against trickled bytes, the
// per-address quota, shedding near the cap, and the bounded code and token tables.
// Limits are scaled down through the settings; every wait is bounded.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <vector>

#include "server/core/ExpiringTable.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

const char* kQuery = "GET /api/queryweixin?channel=1 HTTP/1.1\r\nHost: x\r\n\r\n";

server::ServerConfig limitedConfig() {
  server::ServerConfig config = testConfig();
  config.httpAdmission.maxConnections = 8;
  config.httpAdmission.shedMargin = 2;
  config.httpAdmission.maxPerAddress = 4;
  config.httpAdmission.deadlineMs = 200;
  config.httpHeaderLimit = 2048;
  config.httpBodyLimit = 1024;
  config.maxCodes = 4;
  return config;
}

// A raw connection that stays open (an idle or trickling peer).
std::unique_ptr<TestClient> holder(int port, const char* from) {
  auto c = std::make_unique<TestClient>(testCipher());
  EXPECT_TRUE(c->connect(port, from));
  return c;
}

}  // namespace

TEST(HttpLimitsTest, ParserRefusesConflictingLengthsBareLineFeedsAndOversizedParts) {
  RunningServer server;
  ASSERT_TRUE(server.start(limitedConfig()));
  struct Case {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"conflicting Content-Length",
       "POST /api/queryweixin HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nabcde", 400},
      {"bare line feeds", "GET /api/queryweixin?channel=1 HTTP/1.1\nHost: x\n\n", 400},
      {"header over the limit", "GET /x HTTP/1.1\r\nX-Pad: " + std::string(4000, 'a') + "\r\n\r\n", 431},
      {"header far over the limit", "GET /x HTTP/1.1\r\nX-Pad: " + std::string(300000, 'a') + "\r\n\r\n", 431},
      {"body over the limit", "POST /x HTTP/1.1\r\nContent-Length: 2000\r\n\r\n", 413},
      {"target that is not a path", "GET x HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"equal lengths twice",
       "POST /api/queryweixin?channel=1 HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nab", 200},
      {"chunked body", "POST /api/queryweixin?channel=1 HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", 200},
  };
  for (const Case& c : cases) EXPECT_EQ(httpRequest(server.httpPort(), c.request).status, c.status) << c.name;
  EXPECT_EQ(httpRequest(server.httpPort(), kQuery).body, "16");
}

// Found when bodies trickled at a byte per 5 s stayed open for ever: every byte
// restarted the idle clock. Here the deadline is 200 ms and a byte comes every 20 ms.
TEST(HttpLimitsTest, TrickledRequestIsClosedAtTheDeadlineWhileOthersAreServed) {
  RunningServer server;
  ASSERT_TRUE(server.start(limitedConfig()));
  auto slow = holder(server.httpPort(), "127.0.0.2");
  const std::string head = "POST /api/queryweixin HTTP/1.1\r\nContent-Length: 100\r\n\r\n";
  ASSERT_TRUE(slow->sendRaw(head.data(), head.size()));
  auto started = std::chrono::steady_clock::now();
  bool closed = false;
  for (int i = 0; i < 100 && !closed; ++i) {
    if (!slow->sendRaw("a", 1)) break;
    closed = slow->waitClosed(20);
  }
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  EXPECT_TRUE(closed || slow->waitClosed(1000));
  EXPECT_GE(waited.count(), 150);
  EXPECT_LT(waited.count(), 1500);
  EXPECT_EQ(httpRequest(server.httpPort(), kQuery).status, 200);
}

TEST(HttpLimitsTest, QuotaPerAddressAndShedHoldersLeaveRoomForARequest) {
  RunningServer server;
  server::ServerConfig config = limitedConfig();
  config.httpAdmission.deadlineMs = 5000;  // holders are not timed out during the test
  ASSERT_TRUE(server.start(config));
  std::vector<std::unique_ptr<TestClient>> sameAddress;
  for (int i = 0; i < 6; ++i) sameAddress.push_back(holder(server.httpPort(), "127.0.0.2"));
  // The fifth and sixth connection of that address are closed at once.
  EXPECT_TRUE(sameAddress[4]->waitClosed(1000));
  EXPECT_TRUE(sameAddress[5]->waitClosed(1000));
  // Holders from many addresses fill the cap of 8; the oldest are shed for newcomers.
  std::vector<std::unique_ptr<TestClient>> others;
  const char* addresses[] = {"127.0.0.3", "127.0.0.4", "127.0.0.5"};
  for (int i = 0; i < 9; ++i) others.push_back(holder(server.httpPort(), addresses[i % 3]));
  EXPECT_TRUE(sameAddress[0]->waitClosed(1000));  // the oldest holder went first
  EXPECT_EQ(httpRequest(server.httpPort(), kQuery).status, 200);
}

TEST(HttpLimitsTest, CodesAreBoundedTheOldestGoingFirst) {
  RunningServer server;
  ASSERT_TRUE(server.start(limitedConfig()));
  auto code = [&](int i) {
    HttpAnswer a = httpGet(server.httpPort(), "/connect/oauth2/authorize?appid=wxkivmjdesktop&user=u" + std::to_string(i));
    rapidjson::Document d;
    d.Parse(a.body.c_str());
    return std::string(d.HasMember("code") ? d["code"].GetString() : "");
  };
  auto exchange = [&](const std::string& c) {
    HttpAnswer a = httpGet(server.httpPort(), "/sns/oauth2/access_token?appid=wxkivmjdesktop&secret=kivmj-desktop-secret&code=" +
                                                  c + "&grant_type=authorization_code");
    rapidjson::Document d;
    d.Parse(a.body.c_str());
    return d.IsObject() && !d.HasMember("errcode");
  };
  std::vector<std::string> codes;
  for (int i = 0; i < 6; ++i) codes.push_back(code(i));  // the table holds 4
  EXPECT_FALSE(exchange(codes[0]));
  EXPECT_FALSE(exchange(codes[1]));
  EXPECT_TRUE(exchange(codes[5]));
  EXPECT_TRUE(exchange(codes[2]));
}

TEST(ExpiringTableTest, ExpiresFromTheFrontDropsTheOldestWhenFullAndRefreshesOnPut) {
  server::ExpiringTable<int> table(3);
  table.put("a", 1, 100);
  table.put("b", 2, 110);
  table.put("c", 3, 120);
  table.put("a", 10, 130);  // replaced: now the newest
  table.put("d", 4, 140);   // full: "b", the oldest, goes
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table.find("b", 0), nullptr);
  ASSERT_NE(table.find("a", 0), nullptr);
  EXPECT_EQ(*table.find("a", 0), 10);
  EXPECT_EQ(table.find("c", 120), nullptr);  // expired on its time, dropped by the look-up
  EXPECT_EQ(table.size(), 2u);
  table.prune(135);
  EXPECT_EQ(table.size(), 1u);
  EXPECT_NE(table.find("d", 135), nullptr);
  EXPECT_TRUE(table.erase("d"));
  EXPECT_FALSE(table.erase("d"));
}
