/*
 * Exercises seat finding, sitting down, standing up and looking on in a game room, with the
 * server's side played by messages fed in through the fixture. A test first brings the room into
 * service, seats other users with enter messages, performs an action on the room item, and then
 * inspects the packets recorded by the engine, the captured log and the prompt events. Log checks
 * show which seat the search chose, while packet checks show what was really requested, and the
 * two can differ. The last test drives a table frame directly, without a room.
 */
#include "room_test_support.h"

namespace roomtest {
namespace {

// A sit-down payload is a table word, a chair word and a 33-byte password field, 4 + 33 = 37
// bytes. Here both words are 0xFFFF and the password is all zero.
const Bytes kSitDownAnywhere = [] {
  Bytes b{0xFF, 0xFF, 0xFF, 0xFF};
  b.resize(37, 0);
  return b;
}();

class TableSeatsFixture : public RoomFixture {
 protected:
  void seat(dword userID, word table, word chair) {
    // A fatal assertion inside a helper only leaves the helper, so the calling test runs on with
    // the user unseated.
    ASSERT_TRUE(read(3, 100, userEnter(userID, table, chair, US_SIT)));
  }
  size_t sitDowns() const {
    size_t n = 0;
    for (const auto& p : engine->sent) n += (p.main == 3 && p.sub == 3);
    return n;
  }
};

TEST_F(TableSeatsFixture, QuickSitDownPrefersATableWithSomeoneAndNamesNoSeat) {
  inService(4, 4);
  seat(50, 2, 0);
  EXPECT_TRUE(item.PerformQuickSitDown());
  // Chair 0 of table 2 is taken, so the search settles on chair 1. That seat shows only in the
  // log, as the packet below carries 0xFFFF twice.
  EXPECT_TRUE(capture.contains("wTableID =2  wCharID =1"));
  ASSERT_EQ(engine->sent.size(), 1u);
  EXPECT_EQ(engine->sent[0].main, 3);
  EXPECT_EQ(engine->sent[0].sub, 3);
  EXPECT_EQ(engine->sent[0].bytes, kSitDownAnywhere);
  EXPECT_EQ(item.GetRequestTableID(), 0);
  EXPECT_EQ(item.GetRequestChairID(), 0);
  EXPECT_EQ(item.GetFindTableID(), INVALID_TABLE);
}

TEST_F(TableSeatsFixture, EmptyRoomIsFoundBySecondSearchAndASecondRequestIsWithheld) {
  inService(3, 4);
  EXPECT_TRUE(item.PerformQuickSitDown());
  EXPECT_TRUE(capture.contains("wTableID =0  wCharID =0"));
  EXPECT_EQ(sitDowns(), 1u);
  // The server has not answered: the search finds (0, 0) again and the request is withheld.
  EXPECT_TRUE(item.PerformQuickSitDown());
  EXPECT_EQ(sitDowns(), 1u);
}

TEST_F(TableSeatsFixture, TwoChairTablesFirstAcceptOnlyOneFreeChair) {
  inService(3, 2);
  seat(51, 2, 1);
  EXPECT_TRUE(item.PerformQuickSitDown());
  EXPECT_TRUE(capture.contains("wTableID =2  wCharID =0"));
}

TEST_F(TableSeatsFixture, FullRoomReportsNoTableAndStillSucceeds) {
  inService(1, 2);
  seat(52, 0, 0);
  seat(53, 0, 1);
  EXPECT_TRUE(item.PerformQuickSitDown());
  EXPECT_TRUE(sinks.has("InsertPromptString No Table 1"));
  EXPECT_EQ(sitDowns(), 0u);
  word chair = 0;
  EXPECT_EQ(item.GetTableFrame().GetNullChairCount(0, chair, 53), 0);
  // With no chair free, the output is still written: it becomes 1, the chair of user 53, whose ID
  // was passed in.
  EXPECT_EQ(chair, 1);
  EXPECT_EQ(item.GetSpaceTableId(), INVALID_TABLE);
  EXPECT_EQ(item.GetSpaceChairId(0), INVALID_CHAIR);
  EXPECT_EQ(item.GetSpaceChairId(5), INVALID_CHAIR);
}

TEST_F(TableSeatsFixture, PlayingOwnUserIsToldInGameAndTheRequestIsWithheld) {
  inService(3, 4, 0, 0, US_PLAYING);
  EXPECT_TRUE(item.PerformQuickSitDown());
  int inGame = 0;
  for (const auto& e : sinks.events) inGame += e == "InsertPromptString InGame 1";
  // The prompt must come exactly twice for one call, which a plain presence check would not
  // notice.
  EXPECT_EQ(inGame, 2);
  EXPECT_EQ(sitDowns(), 0u);
  EXPECT_EQ(item.GetRequestTableID(), 0);
  EXPECT_TRUE(item.IsPlayingMySelf());
}

TEST_F(TableSeatsFixture, SeatActionsNeedAServingRoomAndTheOwnUser) {
  EXPECT_FALSE(item.PerformQuickSitDown());
  EXPECT_FALSE(item.PerformStandUpAction());
  EXPECT_FALSE(item.PerformLookonAction(0, 0));
  EXPECT_FALSE(item.PerformSitDownAction(0, 0, false, nullptr));
  EXPECT_FALSE(item.PerformBuyProperty(0, "", 0, 0));
  connect();
  ASSERT_TRUE(read(2, 101, configServer(2, 4)));
  ASSERT_TRUE(read(1, 102, {}));  // in service, but no own user was announced
  // Drops whatever was sent while connecting, so the emptiness checks below concern the seat
  // actions alone.
  engine->sent.clear();
  EXPECT_FALSE(item.PerformQuickSitDown());
  EXPECT_FALSE(item.PerformStandUpAction());
  EXPECT_TRUE(engine->sent.empty());
  // Unlike the seat actions, this succeeds without an own user once the room is in service, yet it
  // sends nothing.
  EXPECT_TRUE(item.PerformBuyProperty(0, "", 0, 0));
  EXPECT_TRUE(engine->sent.empty());
}

TEST_F(TableSeatsFixture, StandUpSendsTheOwnSeat) {
  inService(4, 4, 3, 2, US_SIT);
  EXPECT_TRUE(item.PerformStandUpAction());
  ASSERT_EQ(engine->sent.size(), 1u);
  EXPECT_EQ(engine->sent[0].sub, 4);
  // Table 3 and chair 2 as low-byte-first words, then one zero byte.
  EXPECT_EQ(engine->sent[0].bytes, (Bytes{3, 0, 2, 0, 0}));
}

TEST_F(TableSeatsFixture, SitDownPacketCopiesThePassword) {
  inService();
  EXPECT_TRUE(item.SendSitDownPacket(1, 2, "pw"));
  Bytes expected{1, 0, 2, 0, 'p', 'w'};
  expected.resize(37, 0);
  EXPECT_EQ(engine->sent.at(0).bytes, expected);
}

TEST_F(TableSeatsFixture, LookonChecksAndBookkeeping) {
  inService(4, 4);
  EXPECT_FALSE(item.PerformLookonAction(INVALID_TABLE, 0));
  EXPECT_TRUE(item.PerformLookonAction(1, 2));
  EXPECT_EQ(item.GetRequestTableID(), 1);
  EXPECT_EQ(item.GetRequestChairID(), 2);
  EXPECT_FALSE(item.PerformLookonAction(1, 2));  // already requested
  EXPECT_TRUE(engine->sent.empty());             // the look-on request sends nothing
  EXPECT_TRUE(capture.contains("CServerItem::PerformLookonAction send"));
}

TEST_F(TableSeatsFixture, LookonRefusedWhilePlaying) {
  inService(4, 4, 0, 0, US_PLAYING);
  EXPECT_FALSE(item.PerformLookonAction(1, 1));
  EXPECT_TRUE(sinks.has("InsertPromptString >=US_PLAYING 1"));
}

TEST(TableViewFrame, ViewsAndOutOfRangeIds) {
  CTableViewFrame frame;
  ASSERT_TRUE(frame.ConfigTableFrame(2, 4, 0));
  CClientUserItem user;
  user.m_UserInfo.dwUserID = 9;
  EXPECT_TRUE(frame.SetClientUserItem(1, 3, &user));
  EXPECT_EQ(frame.GetClientUserItem(1, 3), &user);
  // IDs count from zero: with 2 tables of 4 chairs, table 1 chair 3 is the last seat, so chair 4
  // and table 2 both give null.
  EXPECT_EQ(frame.GetClientUserItem(1, 4), nullptr);
  EXPECT_EQ(frame.GetClientUserItem(2, 0), nullptr);
  EXPECT_TRUE(frame.SetClientUserItem(5, 0, &user));  // a missing table changes nothing
  EXPECT_EQ(frame.GetTableViewItem(INVALID_TABLE), nullptr);
  // The table itself reports a bad chair with false, whereas the frame above returned true for a
  // missing table.
  EXPECT_FALSE(frame.GetTableViewItem(0)->SetClientUserItem(4, &user));
  word chair = 0;
  EXPECT_EQ(frame.GetNullChairCount(1, chair, 9), 3);
  EXPECT_EQ(chair, 0);
  frame.SetTableStatus(0, true, true);
  EXPECT_TRUE(frame.GetPlayFlag(0));
  EXPECT_TRUE(frame.GetLockerFlag(0));
  EXPECT_FALSE(frame.GetPlayFlag(7));
  EXPECT_TRUE(frame.VisibleTable(1));
  EXPECT_FALSE(frame.VisibleTable(2));
  EXPECT_FALSE(frame.UpdateTableView(2));
  EXPECT_FALSE(frame.ConfigTableFrame(2, 101, 0));
  // A refused configuration also discards the two existing tables, so this check has to come last.
  EXPECT_EQ(frame.GetTableCount(), 0);
}

}  // namespace
}  // namespace roomtest
