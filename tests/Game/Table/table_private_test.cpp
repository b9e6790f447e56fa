// The private room on the table, built from the shipped table files: the room state,
// dismiss vote and final totals records through the room client at their wire forms,
// and the panels they fill (room line, owner marks, room scores, vote rows and
// countdown, the totals with the big winner and best shooter).
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "engine/render/label_atlas.h"
#include "tests/Game/Table/private_records.h"
#include "tests/Game/Table/table_fixture.h"

using tabletest::Bytes;
using tabletest::TableFixture;
using tabletest::streamBytes;

namespace {

// Feeds private room records to a table with four players and the local user at chair 0. Records
// name chairs while widgets are numbered by view, so the tests convert with chairOfView; view 1 is
// chair 3.
class TablePrivate : public TableFixture {
 protected:
  void SetUp() override {
    realAssets = true;
    build(0);
  }
  // A room of eight deals numbered 123456, owned by the local player unless another owner is
  // given. Each bit of rules switches on one rule name.
  CMD_GF_Private_Room_Info room(dword played, bool started, dword owner = kMe, unsigned rules = 0) {
    CMD_GF_Private_Room_Info info;
    info.bGameRuleIdex = rules;
    info.bStartGame = started ? 1 : 0;
    info.dwPlayCout = played;
    info.dwRoomNum = 123456;
    info.dwCreateUserID = owner;
    info.dwPlayTotal = 8;
    return info;
  }
  // The room state and the totals hold lists and travel as streams, while the dismiss vote is sent
  // as the plain bytes of a fixed record. The helpers must keep to these forms, or the room client
  // gets bytes it cannot read.
  bool roomInfo(const CMD_GF_Private_Room_Info& info) {
    return read(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, streamBytes(info));
  }
  bool dismiss(const CMD_GF_Private_Dismiss_Info& info) {
    return read(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, tabletest::bytesOf(info));
  }
  bool privateEnd(const CMD_GF_Private_End_Info& info) {
    return read(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END, streamBytes(info));
  }
  // The vote's countdown: a number label.
  std::string voteTime() {
    auto* label = dynamic_cast<engine::LabelAtlas*>(w("DissPrivateStateWaiteTime"));
    // A missing or different widget gives a readable mismatch in the test instead of a null
    // access.
    return label ? label->getString() : "no label";
  }
  engine::Node* endRow(int view) { return w("PrivateEndPlayer" + std::to_string(view)); }
  // The four rows use the same child names, so the lookup starts from the row and not from the
  // table.
  std::string endText(int view, const std::string& name) { return WidgetFun::getText(endRow(view), name); }
  bool endShown(int view, const std::string& name) { return WidgetFun::isWidgetVisble(endRow(view), name); }
  std::string seatText(int view, const std::string& name) {
    // Seats repeat their child names too, so the search is limited to one seat's node.
    return WidgetFun::getText(seat(view)->getSeatNode(), name);
  }
  bool seatShown(int view, const std::string& name) {
    return WidgetFun::isWidgetVisble(seat(view)->getSeatNode(), name);
  }
};

TEST_F(TablePrivate, RoomLineShowsTheNextDealBeforeItStartsAndTheRulesOfTheMask) {
  // Bits 1 (wild card) and 3, 4, 5: the first three names shown, the wild-card box on.
  ASSERT_TRUE(roomInfo(room(3, false, kMe, 0x3A)));
  EXPECT_TRUE(shown("PrivateInfo"));
  EXPECT_FALSE(shown("GoldRoomInfo"));
  EXPECT_EQ(text("RoomID"), "123456");
  // Three deals were played and the next has not started, so the line shows 3 + 1 = 4, while
  // getPlayCount below keeps the 3 that was received.
  EXPECT_EQ(text("RoomNum"), "4/8局");
  EXPECT_EQ(table->getPlayCount(), 3);
  // Bit n selects MJRule n, and the labels are filled without gaps: 0x3A is bits 1, 3, 4 and 5, so
  // the second label shows rule 3.
  const char* expected[] = {"MJRule1", "MJRule3", "MJRule4"};
  for (int i = 0; i < 3; i++) {
    EXPECT_TRUE(shown("RoomGameRule" + std::to_string(i))) << i;
    EXPECT_EQ(text("RoomGameRule" + std::to_string(i)), utility::getScriptString(expected[i])) << i;
  }
  EXPECT_TRUE(shown("MagicCardBg"));

  // Started, or at the last deal: the counter is the deals played.
  ASSERT_TRUE(roomInfo(room(3, true, kMe, 0x04)));
  EXPECT_EQ(text("RoomNum"), "3/8局");
  EXPECT_TRUE(shown("RoomGameRule0"));
  // 0x04 is bit 2 alone, which fills one label. The labels left from the earlier mask have to be
  // hidden again, and so does the wild-card box.
  EXPECT_FALSE(shown("RoomGameRule1"));
  EXPECT_FALSE(shown("MagicCardBg"));
  ASSERT_TRUE(roomInfo(room(8, false)));
  // With all eight deals played there is no next one, so the counter stays at 8 and does not
  // become 9.
  EXPECT_EQ(text("RoomNum"), "8/8局");
}

TEST_F(TablePrivate, DismissButtonFollowsTheStartAndTheOwner) {
  struct Case {
    dword played;
    bool started;
    dword owner;
    bool shown;
  };
  // Once a deal has started, the button is shown to everyone. Before that it is shown only to the
  // owner, and only while no deal has been played, so the owner between deals (2 played, not
  // started) does not see it.
  const Case cases[] = {
      {0, false, kMe, true},           {2, false, kMe, false}, {2, true, kMe, true},
      {0, false, userOf(1), false},    {2, true, userOf(1), true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(roomInfo(room(c.played, c.started, c.owner)));
    EXPECT_EQ(shown("Button_DismissPrivate"), c.shown) << c.played << " " << c.started << " " << c.owner;
  }
  // Four players at the table: no invitation.
  EXPECT_FALSE(shown("Button_PrivateWeiXinFriend"));
}

TEST_F(TablePrivate, OwnerMarkAndRoomScoresGoToTheSeatsOfTheirChairs) {
  CMD_GF_Private_Room_Info info = room(1, true, userOf(2));
  // Indexed by chair and all different, so a score placed by view would be caught: view 1 must
  // show chair 3's -14.
  info.kWinLoseScore = {5, -3, 12, -14};
  ASSERT_TRUE(roomInfo(info));
  for (int view = 0; view < 4; view++) {
    EXPECT_EQ(seatShown(view, "FangZhu"), table->chairOfView(view) == 2) << view;
    EXPECT_EQ(seatText(view, "GoldTxt"), std::to_string(info.kWinLoseScore[table->chairOfView(view)])) << view;
  }
}

TEST_F(TablePrivate, DismissVoteRowsNameAgreedRefusedAndWaitingChairs) {
  ASSERT_TRUE(dismiss(tabletest::dismissVotes({1}, {3})));
  EXPECT_TRUE(shown("PrivateDismissPlane"));
  // Rows list those who agreed, then those who refused, then the undecided in chair order. With
  // chair 1 for and chair 3 against, chairs 0 and 2 come last with an empty state.
  const std::pair<const char*, const char*> rows[] = {{"p1", "已同意"}, {"p3", "已拒绝"}, {"me", ""}, {"p2", ""}};
  for (int row = 0; row < 4; row++) {
    EXPECT_EQ(text("DissPrivateName" + std::to_string(row)), rows[row].first) << row;
    EXPECT_EQ(text("DissPrivateState" + std::to_string(row)), rows[row].second) << row;
  }
  // The local player has not voted: the vote buttons are shown; the countdown runs.
  EXPECT_TRUE(shown("PrivateDismissAction"));
  run(2.0f);
  // The countdown starts at 120, so two seconds leave 118.
  EXPECT_EQ(voteTime(), "118");

  // The local player among those who agreed: no more buttons; the countdown goes on.
  ASSERT_TRUE(dismiss(tabletest::dismissVotes({1, 0}, {})));
  EXPECT_FALSE(shown("PrivateDismissAction"));
  run(1.0f);
  // A further vote record must not restart the clock: one more second gives 117, not 119.
  EXPECT_EQ(voteTime(), "117");

  // Nobody agrees any more: the panel goes 3 s later.
  ASSERT_TRUE(dismiss(tabletest::dismissVotes({}, {})));
  // The panel stays up for a while so that the result can be read. 2.9 s is just before the 3 s
  // delay ends, and the next 0.2 s passes it.
  run(2.9f);
  EXPECT_TRUE(shown("PrivateDismissPlane"));
  run(0.2f);
  EXPECT_FALSE(shown("PrivateDismissPlane"));
}

TEST_F(TablePrivate, DismissVoteOfAWrongSizeIsRefusedByTheRoomClient) {
  Bytes bytes = tabletest::bytesOf(tabletest::dismissVotes({1}, {}));
  bytes.pop_back();
  // One byte too few makes the room client itself report failure, so the record never reaches the
  // table and no panel opens.
  EXPECT_FALSE(read(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, bytes));
  EXPECT_FALSE(shown("PrivateDismissPlane"));
}

TEST_F(TablePrivate, DismissVoteWithChairsOutsideTheTableLeavesTheirNamesEmpty) {
  // Chairs run from 0 to 3, so 7 and 99 have no player to name. The row still shows the vote's
  // state, with an empty name.
  CMD_GF_Private_Dismiss_Info info = tabletest::dismissVotes({7, 99}, {});
  info.dwDissUserCout = 0xFFFFFFFF;  // a count past the record: only the record is read
  ASSERT_TRUE(dismiss(info));
  EXPECT_EQ(text("DissPrivateName0"), "");
  EXPECT_EQ(text("DissPrivateState0"), "已同意");
  EXPECT_EQ(text("DissPrivateName1"), "");
}

TEST_F(TablePrivate, FinalTotalsNameEveryPlayerAndMarkTheWinnerAndTheBestShooter) {
  // The totals do not say who owns the room; the owner mark in the rows comes from this earlier
  // room state.
  ASSERT_TRUE(roomInfo(room(8, true, userOf(3))));
  // An open vote, so that the check below shows the totals closing it.
  ASSERT_TRUE(dismiss(tabletest::dismissVotes({1}, {})));
  // Chairs 1 and 3 share the highest third statistic: view 1 (chair 3) is the lower view.
  ASSERT_TRUE(privateEnd(tabletest::privateEndInfo({-20, 5, 30, -15}, {0, 4, 1, 4})));
  EXPECT_FALSE(shown("PrivateDismissPlane"));
  EXPECT_TRUE(shown("PrivateEndPlane"));
  for (int view = 0; view < 4; view++) {
    const int chair = table->chairOfView(view);
    EXPECT_EQ(endText(view, "Name"), chair == 0 ? "me" : "p" + std::to_string(chair)) << view;
    EXPECT_EQ(endText(view, "ID"), std::to_string(chair == 0 ? kMe : userOf(chair))) << view;
    // The expected numbers differ by chair and by statistic, so a row filled from a neighbouring
    // chair or slot would not match.
    EXPECT_EQ(endText(view, "ActionTxt0"), "x" + std::to_string(chair)) << view;
    EXPECT_EQ(endText(view, "ActionTxt4"), "x" + std::to_string(chair + 4)) << view;
    EXPECT_EQ(endShown(view, "FangZhu"), chair == 3) << view;
    // Chair 2 has the highest total, 30.
    EXPECT_EQ(endShown(view, "DaYingJia"), chair == 2) << view;
    // Only one row is marked even though two chairs tie at 4; the lower view wins the tie.
    EXPECT_EQ(endShown(view, "ZuiJiaPaoShou"), view == 1) << view;
  }
  EXPECT_EQ(endText(2, "TotalScore"), "30");
  // Option 18 of the table: back home, no second room.
  EXPECT_TRUE(shown("Button_PrivateReturnHome"));
  EXPECT_FALSE(shown("Button_PrivateAgagin"));
}

TEST_F(TablePrivate, FinalTotalsWithoutAWinnerMarkNobody) {
  // Everyone is level at zero here, and a shared best of zero must not count as a win or as a best
  // shooter.
  ASSERT_TRUE(privateEnd(tabletest::privateEndInfo({0, 0, 0, 0}, {0, 0, 0, 0})));
  for (int view = 0; view < 4; view++) {
    EXPECT_FALSE(endShown(view, "DaYingJia")) << view;
    EXPECT_FALSE(endShown(view, "ZuiJiaPaoShou")) << view;
  }
}

TEST_F(TablePrivate, FinalTotalsOfTheWrongShapeOnlyResetTheVote) {
  ASSERT_TRUE(dismiss(tabletest::dismissVotes({1}, {})));
  // Three scores for four chairs. The record is still a valid stream, so the room client accepts
  // it and read returns true; the table is what rejects it, after closing the vote panel.
  CMD_GF_Private_End_Info info = tabletest::privateEndInfo({1, 2, 3}, {0, 0, 0, 0});
  ASSERT_TRUE(privateEnd(info));
  EXPECT_FALSE(shown("PrivateDismissPlane"));
  EXPECT_FALSE(shown("PrivateEndPlane"));
  EXPECT_TRUE(capture.contains("pNetInfo->lPlayerWinLose.size() != MAX_PLAYER"));
  info = tabletest::privateEndInfo({1, 2, 3, 4}, {0, 0, 0, 0});
  // The scores are right this time, but 31 statistics cannot be split evenly among four players.
  info.lPlayerAction.resize(31);
  ASSERT_TRUE(privateEnd(info));
  EXPECT_FALSE(shown("PrivateEndPlane"));
}

TEST_F(TablePrivate, FinalTotalsWaitForTheSettlementToShowFirst) {
  engine::Node* jieSuan = w("GameJieSuanNode");
  ASSERT_NE(jieSuan, nullptr);
  // A settlement still on screen holds the totals back, so that the last deal's result can be seen
  // first.
  jieSuan->setVisible(true);
  WidgetFun::setWidgetUserInfo(jieSuan, "Time", "2");
  ASSERT_TRUE(privateEnd(tabletest::privateEndInfo({10, -10, 0, 0}, {0, 0, 0, 0})));
  EXPECT_FALSE(shown("PrivateEndPlane"));
  // With a Time of 2 on the settlement, the totals come up between 4.9 and 5.1 s after the record.
  run(4.9f);
  EXPECT_FALSE(shown("PrivateEndPlane"));
  run(0.2f);
  EXPECT_TRUE(shown("PrivateEndPlane"));
}

}  // namespace

namespace {

// ---- distance warning ----

class TableDistanceWarning : public TablePrivate {
 protected:
  // The room is made known first, since warnings are given once per room. NoticeMsg is a
  // singleton, so text left by an earlier test is cleared.
  void SetUp() override {
    TablePrivate::SetUp();
    ASSERT_TRUE(roomInfo(room(1, true)));
    clearNotice();
  }
  void position(dword userId, const std::string& gps, const std::string& ip = "") {
    TAG_UserIndividual record;
    record.dwUserID = userId;
    record.kUserGps = gps;
    // Without an address given, each user gets a different one built from the user id, so the
    // shared-address warning cannot mix with the distance tests.
    record.kUserIP = ip.empty() ? "10." + std::to_string(userId) : ip;
    record.kHeadHttp = "http://127.0.0.1/h.png";
    table->onGPAccountInfoHttpIP(&record);
  }
  std::string notice() { return WidgetFun::getText(NoticeMsg::Instance(), "TopMsg"); }
  void clearNotice() { WidgetFun::setText(NoticeMsg::Instance(), "TopMsg", ""); }
};

TEST_F(TableDistanceWarning, TwoPlayersFiftyMetresApartAreNamedOncePerRoom) {
  // A single known position makes no pair, so there is nothing to warn about yet.
  position(userOf(1), "113.0,28.2");
  EXPECT_EQ(notice(), "");
  // Longitude comes first, then latitude. A difference of 0.00045 degrees of latitude, at about
  // 111 km per degree, is 50 m.
  position(userOf(2), "113.0,28.20045");
  EXPECT_EQ(notice(), "注意：p1与p2相距仅50米");
  clearNotice();
  // Neither the same position again nor another state of the same room repeats the warning.
  position(userOf(2), "113.0,28.20045");
  ASSERT_TRUE(roomInfo(room(2, true)));
  EXPECT_EQ(notice(), "");
  // A new room warns again.
  CMD_GF_Private_Room_Info next = room(0, false);
  // Only the room number makes this a new room. No position is sent again, so the table must have
  // kept the earlier ones and compared them anew.
  next.dwRoomNum = 654321;
  ASSERT_TRUE(roomInfo(next));
  EXPECT_EQ(notice(), "注意：p1与p2相距仅50米");
}

TEST_F(TableDistanceWarning, FiveHundredMetresOrMissingPositionsGiveNoWarning) {
  position(userOf(1), "113.0,28.2");
  // 0.0045 degrees of latitude is about 500 m, which is already too far for a warning.
  position(userOf(2), "113.0,28.2045");
  position(userOf(3), "");
  // No comma separates the two numbers, so this does not count as a position, just as the empty
  // one above does not.
  position(kMe, "28.2;113.0");
  EXPECT_EQ(notice(), "");
}

TEST_F(TableDistanceWarning, ASharedAddressIsNamed) {
  // Positions are left empty, so the address is the only thing these two players can have in
  // common.
  position(userOf(1), "", "192.168.1.9");
  position(userOf(3), "", "192.168.1.9");
  EXPECT_EQ(notice(), "注意：p1与p3的IP地址相同");
}

}  // namespace
