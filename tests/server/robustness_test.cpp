// Refusal of malformed input: each bad packet closes its own connection while the
// server keeps serving others; and many connections at once.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_SellItem.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

// Runs a fresh server for each test and checks that bad input costs the sender its connection and
// nobody else. SetUp has to succeed first, because the tests take the login port from the running
// server. One test walks a table of bad packets while a connection logged on earlier stays open;
// the other opens 200 connections and sends on them before reading an answer. Both end by logging
// on through a new connection, which shows that the server still accepts and answers.
class RobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start(testConfig())); }

  // A bystander logged on before the bad input is still served after it.
  void expectStillServing() {
    TestClient other(testCipher());
    ASSERT_TRUE(other.connect(server.loginPort()));
    LoggedOn user;
    EXPECT_TRUE(logonOrRegister(other, "WeiXinbystander", "pw", "b", user));
  }

  RunningServer server;
};

struct BadInput {
  const char* name;
  // Sends the bad input on a fresh connection.
  void (*send)(TestClient& client);
};

// Lambdas without captures convert to the plain function pointer in BadInput, so a new case is one
// more entry here. The name is what tells the cases apart in a failure message.
const BadInput kBadInputs[] = {
    {"wrong cipher kind", [](TestClient& c) {
       // Bytes 2 and 3 hold the size, low byte first. They read 12, the number of bytes sent, so
       // the size is not what gets this packet refused.
       uint8_t head[12] = {7, 0, 12, 0, 1, 0, 2, 0, 0, 0, 0, 0};
       c.sendRaw(head, sizeof(head));
     }},
    {"packet size below the header", [](TestClient& c) {
       uint8_t head[8] = {2, 0, 4, 0, 0, 0, 0, 0};
       c.sendRaw(head, sizeof(head));
     }},
    {"oversized stream", [](TestClient& c) {
       std::vector<uint8_t> junk(40000, 0);
       junk[0] = 2;
       junk[2] = 0x00;
       junk[3] = 0x80;  // 32768: the largest size, then more bytes than fit
       c.sendRaw(junk.data(), junk.size());
     }},
    {"checksum failure", [](TestClient& c) {
       // The size field says 20 and 20 bytes follow, so the packet is complete and cannot be
       // refused for its length.
       uint8_t packet[20] = {2, 0x55, 20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
       c.sendRaw(packet, sizeof(packet));
     }},
    {"unknown command", [](TestClient& c) { c.send(77, 1, "x", 1); }},
    {"logon of the wrong length", [](TestClient& c) {
       uint8_t shortLogon[50] = {};
       c.send(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, shortLogon, sizeof(shortLogon));
     }},
    {"account query of the wrong length", [](TestClient& c) {
       c.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_ACCOUNTINFO, "abc", 3);
     }},
    {"sale stream with trailing bytes", [](TestClient& c) {
       // The sale itself is written whole; the extra integer after it must cause the refusal. A
       // reader that stops at the last field it knows would fail this case.
       datastream s;
       CMD_GP_SellItem sale;
       sale.StreamValue(s, true);
       s.pushValue(1);
       c.send(MDM_GP_USER_SERVICE, SUB_GP_SELL_ITEM, s.data(), s.size());
     }},
    {"modification shorter than its fixed part", [](TestClient& c) {
       c.send(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, "abcdef", 6);
     }},
};

}  // namespace

TEST_F(RobustnessTest, MalformedInputClosesOnlyThatConnection) {
  TestClient bystander(testCipher());
  ASSERT_TRUE(bystander.connect(server.loginPort()));
  LoggedOn before;
  ASSERT_TRUE(logonOrRegister(bystander, "WeiXinearly", "pw", "e", before));
  for (const BadInput& bad : kBadInputs) {
    TestClient client(testCipher());
    ASSERT_TRUE(client.connect(server.loginPort())) << bad.name;
    bad.send(client);
    EXPECT_TRUE(client.waitClosed()) << bad.name;
  }
  // The connection opened before is still answered.
  CMD_GP_QueryIndividual q{before.userId};
  ASSERT_TRUE(bystander.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_QUERY_ACCOUNTINFO, q));
  ReceivedPacket p;
  ASSERT_TRUE(bystander.receive(p));
  EXPECT_EQ(p.wSubCmdID, SUB_GP_QUERY_ACCOUNTINFO);
  expectStillServing();
}

TEST_F(RobustnessTest, TwoHundredConnectionsAtOnce) {
  const int count = 200;
  std::vector<std::unique_ptr<TestClient>> clients;
  for (int i = 0; i < count; ++i) {
    clients.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(clients.back()->connect(server.loginPort())) << i;
  }
  // Every connection sends its logon before any answer is read.
  for (int i = 0; i < count; ++i) {
    // These accounts are not registered by the test, so the expected reply is a logon failure with
    // the unknown-account code.
    CMD_GP_LogonAccounts logon;
    std::memset(&logon, 0, sizeof(logon));
    std::snprintf(logon.szAccounts, sizeof(logon.szAccounts), "WeiXinmany%d", i);
    std::strcpy(logon.szPassword, "pw");
    ASSERT_TRUE(clients[i]->sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logon));
  }
  int answered = 0;
  for (auto& c : clients) {
    ReceivedPacket p;
    // A failed receive or a different reply is just not counted, so the total shows how many of
    // the 200 went wrong.
    if (c->receive(p) && p.wSubCmdID == SUB_GP_LOGON_FAILURE && replyCode(p) == LOGON_RESULT_UNKNOWN_ACCOUNT) ++answered;
  }
  EXPECT_EQ(answered, count);
  expectStillServing();
}
