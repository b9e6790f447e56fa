// Logon conversation over loopback: a new account fails with code 1, registers, logs
// on; the reply carries the account, then the server list and the finish.
#include <gtest/gtest.h>

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_ServerList.h"
#include "server/core/GbkText.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/PasswordHash.h"
#include "tests/server/RunningServer.h"
#include "tests/support/temp_dir.h"

using namespace servertest;

namespace {

// The record is zeroed first, so fields not set here hold zeros instead of whatever was on the
// stack.
CMD_GP_LogonAccounts logonRecord(const std::string& account, const std::string& password) {
  CMD_GP_LogonAccounts r;
  std::memset(&r, 0, sizeof(r));
  r.dwPlazaVersion = 2000;
  wire::copyTextField(r.szAccounts, account, wire::TextEncoding::Utf8);
  wire::copyTextField(r.szPassword, password, wire::TextEncoding::Utf8);
  r.wLogonKind = 3;
  return r;
}

CMD_GP_RegisterAccounts registerRecord(const std::string& account, const std::string& password, const std::string& nick) {
  CMD_GP_RegisterAccounts r;
  std::memset(&r, 0, sizeof(r));
  r.dwPlazaVersion = 2000;
  wire::copyTextField(r.szAccounts, account, wire::TextEncoding::Utf8);
  wire::copyTextField(r.szPassword, password, wire::TextEncoding::Utf8);
  wire::copyTextField(r.szNickName, nick, wire::TextEncoding::Utf8);
  r.cbRegisterKind = 3;
  return r;
}

// A fatal failure in SetUp keeps the test body from running. The client is declared after the
// server and so is destroyed before it.
class LogonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start(testConfig()));
    ASSERT_TRUE(client.connect(server.loginPort()));
  }
  RunningServer server;
  TestClient client{testCipher()};
};

}  // namespace

TEST_F(LogonTest, NewAccountFailsRegistersAndGetsTheListAndFinish) {
  ASSERT_TRUE(client.sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logonRecord("WeiXinabc", "pw")));
  ReceivedPacket p;
  ASSERT_TRUE(client.receive(p));
  EXPECT_EQ(p.wMainCmdID, MDM_GP_LOGON);
  ASSERT_EQ(p.wSubCmdID, SUB_GP_LOGON_FAILURE);
  EXPECT_EQ(replyCode(p), 1u);
  EXPECT_FALSE(replyText(p).empty());

  // Registration on the same connection, nickname in UTF-8 as the client holds it.
  ASSERT_TRUE(client.sendRecord(MDM_GP_LOGON, SUB_GP_REGISTER_ACCOUNTS, registerRecord("WeiXinabc", "pw", "小明")));
  ASSERT_TRUE(client.receive(p));
  ASSERT_EQ(p.wSubCmdID, SUB_GP_LOGON_SUCCESS);
  // The size is checked before the copy below, which would otherwise read past a short payload.
  // Extra bytes after the record are accepted.
  ASSERT_GE(p.payload.size(), sizeof(CMD_GP_LogonSuccess));
  CMD_GP_LogonSuccess success;
  std::memcpy(&success, p.payload.data(), sizeof(success));
  // The plus makes a temporary value, so gtest's reference parameters do not bind to the record's
  // field itself. The same holds for the other fields read this way.
  EXPECT_GT(+success.dwUserID, 0u);
  EXPECT_STREQ(success.szAccounts, "WeiXinabc");
  // The nickname went out as UTF-8 but comes back as GBK, so it is converted before comparing.
  EXPECT_EQ(server::gbkToUtf8(wire::fieldText(success.szNickName, sizeof(success.szNickName))), "小明");

  std::vector<std::pair<int, int>> sequence;
  std::vector<tagGameServer> servers;
  // Ends at the finish message, or when nothing more arrives. In the second case the sequence
  // lacks its tail and the comparison below fails.
  while (client.receive(p)) {
    sequence.push_back({p.wMainCmdID, p.wSubCmdID});
    if (p.wSubCmdID == SUB_GP_LIST_SERVER && p.wMainCmdID == MDM_GP_SERVER_LIST) {
      // One packet may carry several server records back to back, so its size must be a whole
      // multiple of the record. Two records are read at offsets 0 and sizeof(tagGameServer).
      ASSERT_EQ(p.payload.size() % sizeof(tagGameServer), 0u);
      for (size_t at = 0; at < p.payload.size(); at += sizeof(tagGameServer)) {
        tagGameServer s;
        std::memcpy(&s, p.payload.data() + at, sizeof(s));
        servers.push_back(s);
      }
    }
    if (p.wMainCmdID == MDM_GP_LOGON && p.wSubCmdID == SUB_GP_LOGON_FINISH) break;
  }
  // Pairs of main and sub command in order of arrival, ending with the finish that breaks the
  // loop. The success reply was read earlier and is not among them. Each pair occurs once, so both
  // servers came in a single packet.
  std::vector<std::pair<int, int>> expected = {
      {2, 101}, {2, 104}, {2, 105}, {2, 200}, {1, 102}};
  EXPECT_EQ(sequence, expected);
  ASSERT_EQ(servers.size(), 2u);
  EXPECT_EQ(+servers[0].wKindID, 308);
  EXPECT_TRUE(+servers[0].wServerType & GAME_GENRE_PRIVATE);
  EXPECT_STREQ(servers[0].szServerAddr, "127.0.0.1");

  // A second logon of the new account succeeds.
  TestClient again(testCipher());
  ASSERT_TRUE(again.connect(server.loginPort()));
  LoggedOn user;
  ASSERT_TRUE(logonOrRegister(again, "WeiXinabc", "pw", "", user));
  // The same user id shows that the existing account was found and no second one was made.
  EXPECT_EQ(user.userId, +success.dwUserID);
}

TEST_F(LogonTest, WrongPasswordAndTakenNameFailWithTheirCodes) {
  LoggedOn user;
  // Creates the account that both cases below run into, one with a wrong password and one by
  // registering its name again.
  ASSERT_TRUE(logonOrRegister(client, "WeiXinxyz", "right", "n", user));

  // sub and registerIt must agree: the flag picks the record type that is sent under that command.
  struct Case {
    uint16_t sub;
    bool registerIt;
    const char* password;
    uint32_t code;
  } cases[] = {{SUB_GP_LOGON_ACCOUNTS, false, "wrong", LOGON_RESULT_WRONG_PASSWORD},
               {SUB_GP_REGISTER_ACCOUNTS, true, "other", LOGON_RESULT_ACCOUNT_EXISTS}};
  for (const Case& c : cases) {
    // A connection for each case keeps the second answer independent of the first failure.
    TestClient other(testCipher());
    ASSERT_TRUE(other.connect(server.loginPort()));
    if (c.registerIt) other.sendRecord(MDM_GP_LOGON, c.sub, registerRecord("WeiXinxyz", c.password, "n"));
    else other.sendRecord(MDM_GP_LOGON, c.sub, logonRecord("WeiXinxyz", c.password));
    ReceivedPacket p;
    ASSERT_TRUE(other.receive(p));
    EXPECT_EQ(p.wSubCmdID, SUB_GP_LOGON_FAILURE);
    EXPECT_EQ(replyCode(p), c.code);
    EXPECT_FALSE(replyText(p).empty());
  }
}

TEST_F(LogonTest, KeepAliveIsSentAndAnUnansweredConnectionIsClosed) {
  // The fixture's server runs with the ordinary timing, so it is stopped and a second one is
  // started with a fast heartbeat.
  server.stop();
  RunningServer fast;
  server::ServerConfig config = testConfig();
  // Three misses at 50 ms come to about 150 ms of silence, while the eight ticks counted below
  // take about 400 ms. The echoing client therefore stays connected well beyond the limit that
  // closes the silent one.
  config.heartMs = 50;
  config.heartMisses = 3;
  ASSERT_TRUE(fast.start(config));
  TestClient echoing(testCipher()), silent(testCipher());
  ASSERT_TRUE(echoing.connect(fast.loginPort()));
  ASSERT_TRUE(silent.connect(fast.loginPort()));
  LoggedOn a, b;
  ASSERT_TRUE(logonOrRegister(echoing, "WeiXinecho", "pw", "e", a));
  ASSERT_TRUE(logonOrRegister(silent, "WeiXinquiet", "pw", "q", b));

  ReceivedPacket p;
  ASSERT_TRUE(silent.receiveAny(p));  // a heart tick, never answered
  EXPECT_EQ(p.wMainCmdID, MDM_KN_COMMAND);
  EXPECT_EQ(p.wSubCmdID, SUB_KN_DETECT_SOCKET);

  // The echoing client answers every tick and stays connected meanwhile.
  int ticks = 0;
  // A lost connection also ends this loop, and then the count checked at the end stays below 8.
  while (ticks < 8 && echoing.receiveAny(p)) {
    if (p.wMainCmdID == MDM_KN_COMMAND) {
      ++ticks;
      echoing.send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, p.payload.data(), p.payload.size());
    }
  }
  EXPECT_TRUE(silent.waitClosed());
  EXPECT_EQ(ticks, 8);
}

// The password check runs off the loop; its answer still comes back in order on the
// session, a wrong password is refused, and a stored hash of the older form is
// replaced by the current one at the good logon.
TEST_F(LogonTest, OlderStoredHashLogsOnOverTheWireAndIsUpgraded) {
  server.stop();
  // Declared before the databases and the server that use its file, so it is destroyed after them.
  engine::testing_support::TempDir dir;
  const std::string dbPath = dir.file("accounts.db");
  const std::string salt = "00112233aabbccdd";
  {
    // The inner block closes this database before the server opens the same file.
    server::Database db;
    ASSERT_TRUE(db.open(dbPath));
    // The row is written directly, because registering through the server would not give the older
    // hash form this test starts from.
    server::Statement s =
        db.prepare("INSERT INTO accounts (account, salt, password_hash, nickname) VALUES ('WeiXinold', ?, ?, 'n')");
    // The salt stored in the row must be the one used for the hash, or the right password would
    // not match either.
    s.bind(1, salt).bind(2, server::legacyPasswordHash(salt, "secret"));
    ASSERT_TRUE(s.run());
  }
  {
    // This block ends the server before the file is opened again to look at what it stored.
    RunningServer withOld;
    ASSERT_TRUE(withOld.start(testConfig(), dbPath));
    // The wrong password goes first, while the older hash is still stored. The right one then logs
    // on and causes the replacement.
    for (const char* password : {"wrong", "secret"}) {
      TestClient c(testCipher());
      ASSERT_TRUE(c.connect(withOld.loginPort()));
      ASSERT_TRUE(c.sendRecord(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, logonRecord("WeiXinold", password)));
      ReceivedPacket p;
      ASSERT_TRUE(c.receive(p));
      const bool right = std::string(password) == "secret";
      EXPECT_EQ(p.wSubCmdID, right ? SUB_GP_LOGON_SUCCESS : SUB_GP_LOGON_FAILURE) << password;
      if (!right) {
        EXPECT_EQ(replyCode(p), LOGON_RESULT_WRONG_PASSWORD);
      }
    }
  }
  server::Database db;
  ASSERT_TRUE(db.open(dbPath));
  server::AccountStore accounts(db);
  server::Account account;
  ASSERT_TRUE(accounts.findByName("WeiXinold", account));
  server::StoredPassword stored;
  ASSERT_TRUE(accounts.storedPassword(account.id, stored));
  // rfind with position 0 can match only at the start, so a result of 0 means that the hash begins
  // with this prefix.
  EXPECT_EQ(stored.hash.rfind("pbkdf2-sha256$", 0), 0u) << stored.hash;
  // The new form must still accept the same password, not merely look different.
  EXPECT_TRUE(server::verifyPassword(stored.hash, stored.legacySalt, "secret").ok);
}
