// Storage: the schema is versioned, passwords are kept only as salted hashes,
// accounts, balances and records survive a restart of the server on a file database,
// a room-card transfer failing at any step leaves both balances as they were (also when
// the process dies there), an order is credited once, and the log of a file database is
// checkpointed by passes of its own.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_SellItem.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/Fixtures.h"
#include "server/store/RecordStore.h"
#include "server/store/TradeStore.h"
#include "server/store/WalCheckpointer.h"
#include "tests/server/RunningServer.h"

using namespace servertest;
using namespace server;

namespace {

using engine::testing_support::TempDir;

// Reads the balance through a fresh AccountStore, so the number comes from the database and not
// from an object a test still holds. The lookup's result is not checked, so pass only ids that a
// test has created.
long long cardsOf(Database& db, uint32_t id) {
  Account a;
  AccountStore(db).findById(id, a);
  return a.roomCards;
}

}  // namespace

TEST(StorageTest, SchemaIsVersionedAndPasswordsAreSaltedHashes) {
  TempDir dir;
  std::string path = dir.file("a.db");
  {
    // The block ends this connection before the file is opened again below, so the second open
    // sees only what reached the disk.
    Database db;
    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(db.schemaVersion(), Database::latestSchemaVersion());
    AccountStore accounts(db);
    uint32_t a = accounts.create("WeiXinone", "secret", "n", 1);
    uint32_t b = accounts.create("WeiXintwo", "secret", "n", 1);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(accounts.create("WeiXinone", "other", "n", 1), 0u);  // taken
    EXPECT_TRUE(accounts.checkPassword(a, "secret"));
    EXPECT_FALSE(accounts.checkPassword(a, "Secret"));
    // The query has no ORDER BY, so either account's hash may come first. The checks below hold in
    // both orders: they need two rows, a difference between them and no plain password in the
    // first.
    Statement s = db.prepare("SELECT password_hash FROM accounts WHERE id IN (?, ?)");
    s.bind(1, a).bind(2, b);
    std::vector<std::string> hashes;
    while (s.step()) hashes.push_back(s.text(0));
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_NE(hashes[0], hashes[1]);  // salted
    EXPECT_EQ(hashes[0].find("secret"), std::string::npos);
  }
  Database again;
  ASSERT_TRUE(again.open(path));  // migrations already applied: nothing to do
  EXPECT_EQ(again.schemaVersion(), Database::latestSchemaVersion());
}

TEST(StorageTest, AccountsBalancesAndRecordsSurviveARestart) {
  TempDir dir;
  std::string path = dir.file("server.db");
  const char* password = "KivmjWeiXinPwd";
  LoggedOn agent, player;
  {
    // The first server lives only inside this block. It has to be gone before the second one
    // starts on the same path, otherwise the test would show two servers sharing a file and not a
    // restart.
    RunningServer first;
    ASSERT_TRUE(first.start(testConfig(), path, true));
    TestClient client(testCipher()), other(testCipher());
    ASSERT_TRUE(client.connect(first.loginPort()));
    ASSERT_TRUE(other.connect(first.loginPort()));
    ASSERT_TRUE(logonOrRegister(client, "WeiXinfixture1", password, "", agent));
    ASSERT_TRUE(logonOrRegister(other, "WeiXinnewcomer", "pw", "new", player));
    CMD_GP_SellItem sale;
    sale.dwUserID = agent.userId;
    sale.kPassword = password;
    sale.dwTargetUserID = player.userId;
    sale.dwItemType = 1;
    sale.dwItemCount = 25;
    ASSERT_TRUE(client.sendStream(MDM_GP_USER_SERVICE, SUB_GP_SELL_ITEM, sale));
    ReceivedPacket p;
    ASSERT_TRUE(client.receive(p));
    ASSERT_EQ(p.wSubCmdID, SUB_GP_OPERATE_SUCCESS);
  }
  RunningServer second;
  ASSERT_TRUE(second.start(testConfig(), path, true));  // seeding again changes nothing
  TestClient client(testCipher());
  ASSERT_TRUE(client.connect(second.loginPort()));
  LoggedOn again;
  ASSERT_TRUE(logonOrRegister(client, "WeiXinnewcomer", "pw", "", again));  // no registration needed
  EXPECT_EQ(again.userId, player.userId);
  // The newcomer's whole balance is the 25 cards of the sale, so this fails if the credit, the
  // account or the id is lost over the restart.
  EXPECT_EQ(again.roomCards, 25);
  LoggedOn agentAgain;
  TestClient agentClient(testCipher());
  ASSERT_TRUE(agentClient.connect(second.loginPort()));
  ASSERT_TRUE(logonOrRegister(agentClient, "WeiXinfixture1", password, "", agentAgain));
  // The seeded agent held 500 cards and sold 25. A second seeding that reset the balance would
  // show 500 here.
  EXPECT_EQ(agentAgain.roomCards, 475);

  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, CMD_GP_GetGameRecordList{agent.userId}));
  ReceivedPacket p;
  ASSERT_TRUE(client.receive(p));
  // No game is played in this test, so both rooms come from the seed data. More than two would
  // mean that the second start had seeded them again.
  EXPECT_EQ(readStream<tagPrivateRandTotalRecordList>(p).kList.size(), 2u);
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_SELL_ODER_LIST, CMD_GP_GetSellOderList{int(agent.userId)}));
  ASSERT_TRUE(client.receive(p));
  EXPECT_EQ(readStream<CMD_GP_BackSellOderList>(p).kList.size(), 1u);
}

TEST(StorageTest, TransferInterruptedAtEachStepLeavesBalancesConsistent) {
  // The steps are listed by hand, here and in the process-death test. A step added to TransferStep
  // is tried by neither test until it is put in both lists.
  const TransferStep steps[] = {TransferStep::Begin, TransferStep::DebitSeller, TransferStep::CreditTarget,
                                TransferStep::WriteRecord, TransferStep::Commit};
  for (TransferStep failing : steps) {
    // Each step gets its own in-memory database, so every run starts from 50 and 5 cards and
    // nothing carries over from the run before.
    Database db;
    ASSERT_TRUE(db.open(":memory:"));
    AccountStore accounts(db);
    uint32_t seller = accounts.create("WeiXinseller", "pw", "s", 1, 50);
    uint32_t target = accounts.create("WeiXintarget", "pw", "t", 1, 5);
    TradeStore trade(db);
    // The injector is asked at each step, and returning true makes the transfer fail there. It
    // captures the step by value, so it does not depend on the loop variable.
    trade.setFaultInjector([failing](TransferStep step) { return step == failing; });
    EXPECT_EQ(trade.transfer(seller, target, 1, 20, 100), TransferResult::Failed) << int(failing);
    EXPECT_EQ(cardsOf(db, seller), 50) << int(failing);
    EXPECT_EQ(cardsOf(db, target), 5) << int(failing);
    EXPECT_TRUE(trade.transfersBySeller(seller).empty()) << int(failing);

    // Using the same store again also shows that the failure left no transaction open: SQLite
    // refuses a BEGIN inside another one. The 20 cards then move once, 50 - 20 = 30 and 5 + 20 =
    // 25, with a single record.
    trade.setFaultInjector(nullptr);  // the same transfer then goes through whole
    EXPECT_EQ(trade.transfer(seller, target, 1, 20, 100), TransferResult::Done);
    EXPECT_EQ(cardsOf(db, seller), 30);
    EXPECT_EQ(cardsOf(db, target), 25);
    EXPECT_EQ(trade.transfersBySeller(seller).size(), 1u);
  }
}

// The process dies (no rollback, no close) right after each step of a transfer on a file
// database; the database opened again holds both balances as before and no record.
// A process that dies right after the transfer returned has lost nothing of it.
TEST(StorageTest, TransferCutByAProcessDeathAtEachStepLeavesBalancesConsistent) {
  const TransferStep steps[] = {TransferStep::Begin, TransferStep::DebitSeller, TransferStep::CreditTarget,
                                TransferStep::WriteRecord, TransferStep::Commit};
  // The loop runs one time more than there are steps. Runs 0 to 4 die at steps[run]; run 5 sets no
  // injector and lets the transfer finish, which covers the death right after it returned.
  for (int run = 0; run <= int(sizeof(steps) / sizeof(steps[0])); ++run) {
    bool completes = run == int(sizeof(steps) / sizeof(steps[0]));
    TempDir dir;
    std::string path = dir.file("crash.db");
    uint32_t seller = 0, target = 0;
    {
      // The accounts are created and this connection is closed before the fork, because an SQLite
      // connection must not be carried into a child process. Parent and child each open the file
      // for themselves afterwards.
      Database db;
      ASSERT_TRUE(db.open(path));
      AccountStore accounts(db);
      seller = accounts.create("WeiXinseller", "pw", "s", 1, 50);
      target = accounts.create("WeiXintarget", "pw", "t", 1, 5);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // only _exit from here: no test framework code runs in the child
      Database db;
      // The exit codes tell the parent what happened: 3 for a database that did not open, 4 for a
      // transfer that was not done, 0 for a death at the chosen step or a completed transfer.
      if (!db.open(path)) _exit(3);
      TradeStore trade(db);
      if (!completes) {
        TransferStep dying = steps[run];
        trade.setFaultInjector([dying](TransferStep step) {
          // _exit runs no destructors, so the Database is neither rolled back nor closed. For the
          // Commit step the parent still expects 50 and 5, so the injector has to be called before
          // the commit takes effect.
          if (step == dying) _exit(0);
          return false;
        });
      }
      _exit(trade.transfer(seller, target, 1, 20, 100) == TransferResult::Done ? 0 : 4);
    }
    int status = 0;
    // The child must be gone before the file is opened again: its locks are then released, and its
    // status can be told apart from a crash by a signal, which WIFEXITED reports as false.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << run;
    ASSERT_EQ(WEXITSTATUS(status), 0) << run;

    Database db;
    ASSERT_TRUE(db.open(path));
    TradeStore trade(db);
    // If the injector were never called for a step, the child would complete the transfer and
    // still exit with 0. These balances catch that, since they would read 30 and 25 where 50 and 5
    // are expected.
    EXPECT_EQ(cardsOf(db, seller), completes ? 30 : 50) << run;
    EXPECT_EQ(cardsOf(db, target), completes ? 25 : 5) << run;
    EXPECT_EQ(trade.transfersBySeller(seller).size(), completes ? 1u : 0u) << run;
  }
}

TEST(StorageTest, TransferRefusalsChangeNothing) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  AccountStore accounts(db);
  uint32_t seller = accounts.create("WeiXinseller", "pw", "s", 1, 5);
  uint32_t target = accounts.create("WeiXintarget", "pw", "t", 1, 0);
  TradeStore trade(db);
  // Each row breaks one rule: 6 cards asked of a seller holding 5, a count of zero, a transfer to
  // oneself, and an id that no account has on either side. All rows run on one database, so the
  // balances checked at the end cover them together.
  struct Case {
    uint32_t from, to;
    int count;
    TransferResult result;
  } cases[] = {{seller, target, 6, TransferResult::NotEnoughCards}, {seller, target, 0, TransferResult::BadCount},
               {seller, seller, 1, TransferResult::SameAccount},    {seller, 999, 1, TransferResult::NoTarget},
               {999, target, 1, TransferResult::NoSeller}};
  for (const Case& c : cases) EXPECT_EQ(trade.transfer(c.from, c.to, 1, c.count, 1), c.result);
  EXPECT_EQ(cardsOf(db, seller), 5);
  EXPECT_EQ(cardsOf(db, target), 0);
}

TEST(StorageTest, OrderIsCreditedOncePerOrderText) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  uint32_t user = AccountStore(db).create("WeiXinbuyer", "pw", "b", 1);
  TradeStore trade(db);
  EXPECT_EQ(trade.creditOrder("order-1", user, 1, 600, 6, 1), OrderResult::Credited);
  // Only the order text and the last argument matter here: the text is the same and the last
  // argument differs, so the text alone decides that the order was credited before.
  EXPECT_EQ(trade.creditOrder("order-1", user, 1, 600, 6, 2), OrderResult::AlreadyCredited);
  EXPECT_EQ(trade.creditOrder("order-2", user, 1, 600, 6, 3), OrderResult::Credited);
  EXPECT_EQ(trade.creditOrder("order-3", 4242, 1, 600, 6, 3), OrderResult::NoAccount);
  // Two orders of 6 cards were credited, order-1 once and order-2 once. The repeat would have made
  // it 18.
  EXPECT_EQ(cardsOf(db, user), 12);
}

TEST(StorageTest, RoomRecordsKeepReplayDataByteForByte) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  RecordStore records(db);
  RoomRecord room;
  room.roomNum = 654321;
  room.time = 1000;
  room.players = {{7, "a", 3}, {8, "b", -3}};
  DealRecord deal;
  deal.index = 1;
  deal.scores = {3, -3};
  // The zero bytes and the values above 0x7F are there on purpose: storage that handled the replay
  // as text could cut it at a zero or alter the high bytes.
  deal.replay = {4, 0, 0, 0, 7, 0, 0, 0, 0x00, 0xFF, 0x80, 0x11, 0x29};
  room.deals = {deal};
  long long id = records.addRoom(room);
  ASSERT_GT(id, 0);
  RoomRecord back;
  ASSERT_TRUE(records.room(id, back));
  ASSERT_EQ(back.deals.size(), 1u);
  EXPECT_EQ(back.deals[0].replay, deal.replay);
  EXPECT_EQ(back.deals[0].scores, deal.scores);
  EXPECT_EQ(records.roomsOfPlayer(8).size(), 1u);
  EXPECT_TRUE(records.roomsOfPlayer(9).empty());
}

TEST(StorageTest, LongRecordListIsCutToTheNewestRoomsThatFitOnePacket) {
  TempDir dir;
  std::string path = dir.file("busy.db");
  uint32_t userId = 0;
  {
    Database db;
    ASSERT_TRUE(db.open(path));
    userId = AccountStore(db).create("WeiXinbusy", "pw", "busy", 1);
    RecordStore records(db);
    // Room number and time rise together, from 100000 and 1000 to 100049 and 1049, so the newest
    // room can be recognised in the reply by its number.
    for (int r = 0; r < 50; ++r) {  // 50 rooms of 16 deals: far more than one packet holds
      RoomRecord room;
      room.roomNum = 100000 + r;
      room.time = 1000 + r;
      room.players = {{userId, "player-with-a-long-name-1", 1}, {2, "player-with-a-long-name-2", -1},
                      {3, "player-with-a-long-name-3", 0}, {4, "player-with-a-long-name-4", 0}};
      for (int d = 0; d < 16; ++d) room.deals.push_back(DealRecord{0, d + 1, 1000 + r, {1, -1, 0, 0}, {1, 2, 3}, {}, true});
      ASSERT_GT(records.addRoom(room), 0);
    }
  }
  RunningServer server;
  ASSERT_TRUE(server.start(testConfig(), path, false));
  TestClient client(testCipher());
  ASSERT_TRUE(client.connect(server.loginPort()));
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, CMD_GP_GetGameRecordList{userId}));
  ReceivedPacket p;
  ASSERT_TRUE(client.receive(p));  // answered, not closed for an oversized reply
  EXPECT_LE(p.payload.size(), kClientSafePayload);
  auto list = readStream<tagPrivateRandTotalRecordList>(p);
  ASSERT_FALSE(list.kList.empty());
  // Together with the check for a non-empty list, this proves that the reply was cut and not just
  // small. The exact count is left open, as it depends on the encoded size of a room.
  EXPECT_LT(list.kList.size(), 50u);
  EXPECT_EQ(list.kList.front().iRoomNum, 100049);  // newest first
}

// Found when sixteen real deals of one room outgrew what the client receives in one packet.
TEST(StorageTest, OneRoomReplyCarriesTheReplaysThatFitAndEveryDealItsOwn) {
  TempDir dir;
  std::string path = dir.file("long-room.db");
  long long roomId = 0;
  std::vector<long long> dealIds;
  {
    Database db;
    ASSERT_TRUE(db.open(path));
    RecordStore records(db);
    RoomRecord room;
    room.roomNum = 110123;
    room.time = 1000;
    room.players = {{7, "a", 0}, {8, "b", 0}, {9, "c", 0}, {10, "d", 0}};
    // The replays alone come to 16 * 3072 = 49152 bytes. Each is filled with its own deal number.
    for (int d = 0; d < 16; ++d)  // sixteen replays of 3 KiB: more than one packet
      room.deals.push_back(DealRecord{0, d, 1000, {1, -1, 0, 0}, std::vector<uint8_t>(3072, uint8_t(d)), {}, true});
    roomId = records.addRoom(room);
    ASSERT_GT(roomId, 0);
    RoomRecord back;
    ASSERT_TRUE(records.room(roomId, back));
    // addRoom returns only the room's id, so the ids of the deals are read back from the stored
    // room. The request for a single deal further down needs them.
    for (const DealRecord& d : back.deals) dealIds.push_back(d.id);
  }
  RunningServer server;
  ASSERT_TRUE(server.start(testConfig(), path, false));
  TestClient client(testCipher());
  ASSERT_TRUE(client.connect(server.loginPort()));
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_TOTAL,
                                CMD_GP_GetGameRecord{0, static_cast<dword>(roomId)}));
  ReceivedPacket p;
  ASSERT_TRUE(client.receive(p));
  EXPECT_LE(p.payload.size(), kClientSafePayload);
  auto total = readStream<tagPrivateRandTotalRecord>(p);
  // All sixteen deals must be listed even when their replays do not fit. A deal whose replay was
  // left out arrives with an empty kRecordGame, which the count below relies on.
  ASSERT_EQ(total.kRecordChild.size(), 16u);
  size_t withReplay = 0;
  for (const tagPrivateRandRecordChild& child : total.kRecordChild) withReplay += child.kRecordGame.size() > 0;
  EXPECT_GT(withReplay, 0u);
  EXPECT_LT(withReplay, 16u);
  // The last deal's own request brings its replay whole.
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_CHILD,
                                CMD_GP_GetGameRecord{0, static_cast<dword>(dealIds.back())}));
  ASSERT_TRUE(client.receive(p));
  auto child = readStream<tagPrivateRandRecordChild>(p);
  EXPECT_EQ(child.kRecordGame.size(), 3072u);
}

TEST(StorageTest, RoomInPlayIsUnlistedUntilClosedAndKeepsOnlyFinishedDeals) {
  Database db;
  ASSERT_TRUE(db.open(":memory:"));
  RecordStore records(db);
  RoomRecord room;
  room.roomNum = 110001;
  room.time = 500;
  room.players = {{7, "a", 0}, {8, "b", 0}};
  // The room goes through its life in order: openRoom, then beginDeal, saveProgress and finishDeal
  // for a deal, then closeRoom. The listing and lookup calls must not show it before the last of
  // these.
  const long long id = records.openRoom(room);
  ASSERT_GT(id, 0);
  const long long first = records.beginDeal(id, 0, 510);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(records.saveProgress(first, {1, 2}, 99, {5}));
  // The scores and the replay given here are the ones read back after closing. The second deal
  // never gets this call, which makes it the unfinished one.
  EXPECT_TRUE(records.finishDeal(first, {2, -2}, {1, 2, 3}));
  const long long second = records.beginDeal(id, 1, 520);
  EXPECT_TRUE(records.saveProgress(second, {4}, 100, {6, 7}));
  const std::vector<RoomRecord> open = records.openRooms(0);  // what a restart takes up
  ASSERT_EQ(open.size(), 1u);
  ASSERT_EQ(open[0].deals.size(), 2u);
  EXPECT_TRUE(open[0].deals[0].finished);
  EXPECT_FALSE(open[0].deals[1].finished);
  EXPECT_EQ(open[0].deals[1].moves, (std::vector<uint8_t>{6, 7}));
  EXPECT_EQ(open[0].players.size(), 2u);
  EXPECT_TRUE(records.openRooms(1).empty());
  DealRecord deal;
  EXPECT_FALSE(records.deal(second, deal));  // unfinished
  EXPECT_TRUE(records.roomsOfPlayer(7).empty());  // open
  RoomRecord back;
  EXPECT_FALSE(records.room(id, back));

  // The players passed here replace the totals of zero that the room was opened with, so player 7
  // is read back with 2.
  ASSERT_TRUE(records.closeRoom(id, {{7, "a", 2}, {8, "b", -2}}));
  ASSERT_TRUE(records.room(id, back));
  ASSERT_EQ(back.deals.size(), 1u);  // the deal cut off by the end is dropped
  EXPECT_EQ(back.deals[0].replay, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(back.deals[0].scores, (std::vector<int>{2, -2}));
  EXPECT_EQ(back.players.at(0).totalScore, 2);
  EXPECT_EQ(records.roomsOfPlayer(8).size(), 1u);

  // A room ended before any deal finished leaves no record.
  const long long empty = records.openRoom(room);
  // This deal is begun but never finished, so closing drops it and the room has nothing left to
  // keep. Player 7 therefore still has one room in the list, not two.
  records.beginDeal(empty, 0, 600);
  ASSERT_TRUE(records.closeRoom(empty, room.players));
  EXPECT_FALSE(records.room(empty, back));
  EXPECT_EQ(records.roomsOfPlayer(7).size(), 1u);
}

// Found when the database file was created 0644: readable by every local user.
TEST(StorageTest, DatabaseAndItsSideFilesAreCreatedOwnerOnly) {
  TempDir dir;
  std::string path = dir.path() + "/owner-only.db";
  Database db;
  ASSERT_TRUE(db.open(path));
  AccountStore(db).create("WeiXinmode", "pw", "m", 1);  // writes: the WAL and its index exist now
  int checked = 0;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st {};
    // A side file that does not exist is skipped, so the count at the end is needed: without it
    // the loop could pass with no file checked. The database stays open meanwhile, since SQLite
    // normally removes both side files when the last connection closes.
    if (stat((path + suffix).c_str(), &st) != 0) continue;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
    ++checked;
  }
  EXPECT_GE(checked, 2);
}

TEST(StorageTest, TheLogIsCheckpointedByPassesOfItsOwnAndStartsOverOnceCopied) {
  TempDir dir;
  const std::string path = dir.path() + "/kivmj.db";
  Database db;
  ASSERT_TRUE(db.open(path));
  WalCheckpointer checkpoints;
  // The bound is 64 * 4096 = 262144 bytes of log.
  ASSERT_TRUE(checkpoints.start(db, path, 0, 64 * 4096));  // passes by hand; restart past 64 pages
  Statement automatic = db.prepare("PRAGMA wal_autocheckpoint");
  ASSERT_TRUE(automatic.step());
  EXPECT_EQ(automatic.integer(0), 0);  // the owner's commits no longer checkpoint
  ASSERT_TRUE(db.exec("CREATE TABLE t (v BLOB)"));
  const std::vector<uint8_t> blob(3000, 7);
  // Each insert is a transaction of its own, so every row adds at least one page to the log. A
  // failed ASSERT leaves only this lambda, not the test; the row count at the end would then show
  // the gap.
  auto write = [&](int rows) {
    for (int i = 0; i < rows; ++i) ASSERT_TRUE(db.prepare("INSERT INTO t (v) VALUES (?)").bindBlob(1, blob).run());
  };
  write(10);
  WalCheckpointer::Pass first = checkpoints.pass();
  EXPECT_TRUE(first.ok);
  EXPECT_GT(first.logFrames, 0);
  EXPECT_EQ(first.copiedFrames, first.logFrames);  // nothing was writing: all copied
  EXPECT_FALSE(first.restarted);
  write(1);  // the copied log starts over from its beginning
  // Every frame had been copied, so the next write could reuse the log from the start. This pass
  // therefore sees the frames of one insert and not those of eleven.
  WalCheckpointer::Pass second = checkpoints.pass();
  EXPECT_LT(second.logFrames, first.logFrames);
  // A hundred commits write at least a hundred pages, well over the 64 of the bound, whereas the
  // pass after ten rows stayed under it and did not restart.
  write(100);  // past the bound: the pass restarts the log
  EXPECT_TRUE(checkpoints.pass().restarted);
  checkpoints.stop();
  // The setting belongs to the connection, so stop has to put it back, or the owner's commits
  // would go on without any checkpoint. 1000 pages is SQLite's default.
  Statement restored = db.prepare("PRAGMA wal_autocheckpoint");
  ASSERT_TRUE(restored.step());
  EXPECT_EQ(restored.integer(0), 1000);
  Statement count = db.prepare("SELECT count(*) FROM t");
  ASSERT_TRUE(count.step());
  // 10 + 1 + 100 rows: neither starting the log over nor restarting it lost a commit.
  EXPECT_EQ(count.integer(0), 111);
}
