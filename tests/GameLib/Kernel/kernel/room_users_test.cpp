/*
 * Feeds user messages to a room in service and checks what becomes of the users: how they are
 * created, updated, seated, scored and removed, and which events the sinks hear. Messages go
 * through read() as main command 3, where sub command 100 is an enter, 101 a score and 102 a
 * status. Tests that expect game events call attachKernel() after inService(), since that also
 * clears the record. The last tests leave the room out and drive the user manager and a single
 * user item directly.
 */
#include "room_test_support.h"

#include <set>

#include "GameLib/Kernel/kernel/user/CPlazaUserManager.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"

namespace roomtest {
namespace {

using RoomUsers = RoomFixture;

TEST_F(RoomUsers, EnterForAKnownUserUpdatesItInPlace) {
  inService();
  ASSERT_TRUE(read(3, 100, userEnter(7, INVALID_TABLE, INVALID_CHAIR, US_FREE, {{10, "first"}})));
  IClientUserItem* user = item.SearchUserByUserID(7);
  ASSERT_TRUE(user);
  // The second enter carries the same user id, so the existing item is rewritten. The pointer held
  // by the caller stays good and the count does not grow.
  ASSERT_TRUE(read(3, 100, userEnter(7, INVALID_TABLE, INVALID_CHAIR, US_FREE, {{10, "again"}})));
  EXPECT_EQ(item.SearchUserByUserID(7), user);
  EXPECT_STREQ(user->GetNickName(), "again");
  // Two users: the own one entered by inService() and user 7.
  EXPECT_EQ(item.GetActiveUserCount(), 2u);
  EXPECT_EQ(item.SearchUserByGameID(1007), user);
  EXPECT_EQ(item.SearchUserByNickName("again"), user);
  // A nickname must match as a whole; a leading part finds nobody.
  EXPECT_EQ(item.SearchUserByNickName("agai"), nullptr);
}

TEST_F(RoomUsers, DescribedTextItemsAreBoundedAndCut) {
  inService();
  const std::string exact(32, 'n');
  // Four items in one message: a nickname of 40 bytes, a group name of exactly 32, a short
  // signature and an unknown type 99. A skipped item must not stop the ones after it from being
  // read.
  ASSERT_TRUE(read(3, 100, userEnter(8, INVALID_TABLE, INVALID_CHAIR, US_FREE,
                                     {{10, std::string(40, 'x')}, {11, exact}, {12, "sign"}, {99, "other"}})));
  IClientUserItem* user = item.SearchUserByUserID(8);
  ASSERT_TRUE(user);
  EXPECT_STREQ(user->GetNickName(), "");                     // 40 bytes: skipped
  EXPECT_EQ(std::string(user->GetGroupName()), exact.substr(0, 31));  // 32 bytes: 31 and a terminator
  EXPECT_STREQ(user->GetUnderWrite(), "sign");
  // A GBK nickname is never cut inside a character.
  std::string gbk;
  // Sixteen characters of two bytes each make 32 bytes. A cut at 31 would split the last
  // character, so 30 bytes, or fifteen characters, are kept.
  for (int i = 0; i < 16; ++i) gbk += "\xD6\xD0";
  ASSERT_TRUE(read(3, 100, userEnter(9, INVALID_TABLE, INVALID_CHAIR, US_FREE, {{10, gbk}})));
  EXPECT_EQ(std::string(item.SearchUserByUserID(9)->GetNickName()), gbk.substr(0, 30));
}

TEST_F(RoomUsers, HeadFieldsAreTakenByOffset) {
  inService();
  // The bytes set below are the low bytes of little-endian fields in the 78-byte head; the rest of
  // each field is already zero.
  Bytes enter = userEnter(12, 3, 2, US_READY);
  enter[12] = 5;                           // face id
  enter[18] = 1;                           // gender
  enter[50] = 6, enter[54] = 2;            // win and lost counts
  enter[70] = 40, enter[74] = 9;           // experience, love liness
  ASSERT_TRUE(read(3, 100, enter));
  IClientUserItem* user = item.SearchUserByUserID(12);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->GetFaceID(), 5);
  EXPECT_EQ(user->GetGender(), 1);
  EXPECT_EQ(user->GetTableID(), 3);
  EXPECT_EQ(user->GetChairID(), 2);
  EXPECT_EQ(user->GetUserScore(), 100);
  EXPECT_EQ(user->GetUserInsure(), 50);
  // The play count is 6 won plus 2 lost, with the other counts at zero, and the rate is 6 of 8, or
  // 75 percent.
  EXPECT_EQ(user->GetUserPlayCount(), 8u);
  EXPECT_FLOAT_EQ(user->GetUserWinRate(), 75.0f);
  EXPECT_EQ(user->GetUserExperience(), 40u);
  EXPECT_EQ(user->GetUserLoveLiness(), 9u);
  EXPECT_EQ(item.GetTableFrame().GetClientUserItem(3, 2), user);  // seated (ready)
  // One byte less than the head is refused.
  EXPECT_FALSE(read(3, 100, Bytes(77, 0)));
}

TEST_F(RoomUsers, StatusZeroRemovesTheUserAndKeepsItsPointerValid) {
  inService();
  // Needed for the OnEventUserLeave line below, which comes from the kernel sink.
  attachKernel();
  ASSERT_TRUE(read(3, 100, userEnter(20, 1, 0, US_SIT, {{10, "gone"}})));
  IClientUserItem* user = item.SearchUserByUserID(20);
  ASSERT_TRUE(user);
  EXPECT_EQ(item.GetTableFrame().GetClientUserItem(1, 0), user);
  // The message names the seat the user already has; it is the status US_NULL that removes the
  // user.
  ASSERT_TRUE(read(3, 102, userStatus(20, 1, 0, US_NULL)));
  EXPECT_EQ(item.SearchUserByUserID(20), nullptr);
  EXPECT_TRUE(sinks.has("OnGRUserDelete 20"));
  EXPECT_TRUE(sinks.has("OnEventUserLeave 20 0"));
  EXPECT_EQ(user->GetUserID(), 0u);  // parked and cleared, still readable
  EXPECT_STREQ(user->GetNickName(), "");
  // Its seat is free again.
  EXPECT_EQ(item.GetTableFrame().GetClientUserItem(1, 0), nullptr);
}

TEST_F(RoomUsers, MalformedAndUnknownUserMessages) {
  inService();
  // One byte short: a status message holds the user id (4), table (2), chair (2) and status (1),
  // nine bytes in all.
  EXPECT_FALSE(read(3, 102, Bytes(8, 0)));
  EXPECT_FALSE(read(3, 101, Bytes(55, 0)));
  // A well-formed message about a user who is not in the room is accepted and changes nothing, so
  // it does not cost the connection.
  EXPECT_TRUE(read(3, 102, userStatus(555, 1, 1, US_SIT)));
  CMD_GR_UserScore score{};
  score.dwUserID = 555;
  EXPECT_TRUE(read(3, 101, wire::recordBytes(score)));
  // These sub commands are accepted whatever their payload, here two bytes, and produce no event.
  for (int sub : {201, 202, 203, 204, 301, 302, 303, 304, 305, 400}) EXPECT_TRUE(read(3, sub, {1, 2}));
  EXPECT_TRUE(sinks.events.empty());
}

TEST_F(RoomUsers, OwnScoreChangeMovesTheGlobalTotals) {
  inService();
  CGlobalUserInfo* global = CGlobalUserInfo::GetInstance();
  // Set after inService(), so the totals start from known numbers when the score message arrives.
  global->GetUserInsureInfo()->lUserScore = 1000;
  global->GetUserInsureInfo()->lUserInsure = 10;
  CMD_GR_UserScore score{};
  score.dwUserID = kMe;
  // The message carries new absolute amounts, and the global totals move by the difference: 130 -
  // 100 adds 30 to 1000, and 45 - 50 takes 5 from 10.
  score.UserScore.lScore = 130;   // was 100
  score.UserScore.lInsure = 45;   // was 50
  score.UserScore.dwWinCount = 3;
  ASSERT_TRUE(read(3, 101, wire::recordBytes(score)));
  EXPECT_EQ(global->GetUserInsureInfo()->lUserScore, 1030);
  EXPECT_EQ(global->GetUserInsureInfo()->lUserInsure, 5);
  EXPECT_EQ(global->getUserScore(), 1030);
  EXPECT_EQ(global->getUserInsure(), 5);
  // The room's own user item takes the count as sent, not as a difference.
  EXPECT_EQ(item.GetMeUserItem()->GetUserWinCount(), 3u);
  EXPECT_TRUE(sinks.has("OnGRUserUpdate 100001"));
}

TEST_F(RoomUsers, OwnUserSittingDownStartsTheGameAndLeavingClosesIt) {
  inService();
  attachKernel();
  // Moving from no table to a seat makes the item ask the manager for StartGame. As that returns
  // true here, the room stays in service.
  ASSERT_TRUE(read(3, 102, userStatus(kMe, 2, 1, US_SIT)));
  EXPECT_TRUE(sinks.has("StartGame"));
  EXPECT_EQ(item.GetTableFrame().GetClientUserItem(2, 1), item.GetMeUserItem());
  EXPECT_TRUE(item.IsService());
  // Another player sits down at the own table: the game scene hears of it.
  ASSERT_TRUE(read(3, 100, userEnter(30, INVALID_TABLE, INVALID_CHAIR, US_FREE)));
  sinks.events.clear();
  // User 30 first entered without a seat, so this status is the moment of sitting down and reaches
  // the scene as an enter. The trailing 0 means not looking on.
  ASSERT_TRUE(read(3, 102, userStatus(30, 2, 3, US_SIT)));
  EXPECT_TRUE(sinks.has("OnEventUserEnter 30 0"));
  ASSERT_TRUE(read(3, 102, userStatus(30, 2, 3, US_READY)));  // same seat: a status change
  EXPECT_TRUE(sinks.has("OnEventUserStatus 30 0"));
  // The own user stands up: the game closes and the room is reset.
  sinks.events.clear();
  ASSERT_TRUE(read(3, 102, userStatus(kMe, INVALID_TABLE, INVALID_CHAIR, US_FREE)));
  EXPECT_TRUE(sinks.has("CloseGameClient"));
  EXPECT_EQ(item.GetServiceStatus(), ServiceStatus_NetworkDown);
  // The reset also forgets the table that was asked for, so no old request is carried into the
  // next connection.
  EXPECT_EQ(item.GetRequestTableID(), INVALID_TABLE);
}

TEST_F(RoomUsers, RefusedGameStartClosesTheGame) {
  inService();
  attachKernel();
  // Must be set before the status message, since StartGame is called while that message is
  // handled.
  sinks.startGame = false;
  ASSERT_TRUE(read(3, 102, userStatus(kMe, 0, 0, US_SIT)));
  EXPECT_TRUE(sinks.has("StartGame"));
  EXPECT_TRUE(sinks.has("CloseGameClient"));
  EXPECT_TRUE(capture.contains("flow->OnGFGameClose 1"));
}

TEST_F(RoomUsers, MatchRoomKeepsTheGameWhenTheOwnUserMoves) {
  // Set before inService(), because that connects with this server entry. The own user then enters
  // already seated at table 1, chair 1.
  server.m_GameServer.wServerType = GAME_GENRE_MATCH;
  inService(4, 4, 1, 1, US_SIT);
  attachKernel();
  ASSERT_TRUE(read(3, 102, userStatus(kMe, INVALID_TABLE, INVALID_CHAIR, US_FREE)));
  EXPECT_FALSE(sinks.has("CloseGameClient"));
  EXPECT_TRUE(item.IsService());
  // The seat is given up as usual; only the closing of the game and the room is left out for a
  // match.
  EXPECT_EQ(item.GetTableFrame().GetClientUserItem(1, 1), nullptr);
}

TEST(PlazaUserManager, ResetParksEveryUserAndDeleteRefusesStrangers) {
  engine::LogCapture capture;
  CPlazaUserManager manager;
  tagUserInfo info{};
  tagCustomFaceInfo face{};
  info.dwUserID = 1;
  IClientUserItem* a = manager.ActiveUserItem(info, face);
  info.dwUserID = 2;
  manager.ActiveUserItem(info, face);
  // Users are numbered from zero in the order they became active, so index 1 is the second one and
  // index 2, one past the end, gives null.
  EXPECT_EQ(manager.EnumUserItem(1)->GetUserID(), 2u);
  EXPECT_EQ(manager.EnumUserItem(2), nullptr);
  manager.ResetUserItem();
  EXPECT_EQ(manager.GetActiveUserCount(), 0u);
  // The pointer still refers to a parked item, but it is no longer among the active ones, so the
  // delete is refused with one assertion.
  EXPECT_FALSE(manager.DeleteUserItem(a));
  EXPECT_EQ(capture.assertCount(), 1);
}

TEST(PlazaUserManager, ParkedItemsAreReusedSoALongSessionDoesNotGrow) {
  CPlazaUserManager manager;
  tagUserInfo info{};
  tagCustomFaceInfo face{};
  std::set<IClientUserItem*> seen;
  for (dword room = 0; room < 20; ++room) {
    for (dword seat = 0; seat < 4; ++seat) {
      // The ids run from 1 to 80 without repeating (room 19, seat 3 gives 76 + 3 + 1), so an item
      // cannot come back merely because its user is known.
      info.dwUserID = room * 4 + seat + 1;
      IClientUserItem* user = manager.ActiveUserItem(info, face);
      // Leaves a mark on the item that must be gone when the item is handed out again.
      user->SetUserCompanion(7);
      seen.insert(user);
    }
    manager.ResetUserItem();
  }
  // Eighty activations used four addresses: each round after the first drew on the items the reset
  // had parked.
  EXPECT_EQ(seen.size(), 4u);
  info.dwUserID = 999;
  IClientUserItem* reused = manager.ActiveUserItem(info, face);
  EXPECT_EQ(reused->GetUserID(), 999u);
  EXPECT_EQ(reused->GetUserCompanion(), 0);
  EXPECT_STREQ(reused->GetUserNoteInfo(), "");
}

TEST(ClientUserItem, OrderRatesAndNote) {
  CClientUserItem user;
  // Without any games played the rate is zero rather than the result of a division by zero.
  EXPECT_EQ(user.GetUserWinRate(), 0.0f);
  user.SetUserCompanion(1);
  user.m_UserInfo.cbMemberOrder = 2;
  user.m_UserInfo.cbMasterOrder = 1;
  // The three settings add up, giving 11200.
  EXPECT_EQ(user.GetImportOrder(), 1000 + 200 + 10000);
  user.SetUserNoteInfo(std::string(40, 'z').c_str());
  // The note keeps 32 characters of the 40, one more than the group name keeps.
  EXPECT_EQ(std::string(user.GetUserNoteInfo()), std::string(32, 'z'));
  EXPECT_TRUE(CUserRight::IsGameCheatUser(0x20000000));
  // Rights of zero allow looking on and the bit 2 takes it away, so that bit is a ban rather than
  // a permission.
  EXPECT_TRUE(CUserRight::CanLookon(0));
  EXPECT_FALSE(CUserRight::CanLookon(2));
}

}  // namespace
}  // namespace roomtest
