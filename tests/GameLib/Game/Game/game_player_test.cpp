// The player seat: values read through the bound user, zero and empty text for a
// pooled seat, the star value rounded half up, and rebinding refreshing the seat.
#include <gtest/gtest.h>

#include <cstring>

#include "GameLib/Game/Game/GamePlayer.h"
#include "GameLib/Kernel/kernel/user/CClientUserItem.h"
#include "engine/core/log_capture.h"

namespace {

// The tests bind a seat to a user item and check that its getters read through to that user, fall
// back to zero or empty text without one, and convert stored GBK text to UTF-8. Binding and
// unbinding both go through setUserItem, which calls upPlayerInfo; this seat counts those calls.
// Users are declared before their seats, so they outlive them.
struct CountingSeat : GamePlayer {
  void upPlayerInfo() override { ++infoUpdates; }
  int infoUpdates = 0;
};

// The ratio is value over count: 7/2 = 3.5 gives 4, 10/4 = 2.5 gives 3, and 9/4 = 2.25 gives 2. A
// count of 0 gives 0 instead of dividing.
TEST(GamePlayer, StarValueIsTheRatioRoundedHalfUp) {
  struct Case {
    dword value, count, expected;
  } cases[] = {{7, 2, 4}, {5, 0, 0}, {0, 3, 0}, {5, 2, 3}, {10, 4, 3}, {9, 4, 2}, {1, 3, 0}, {2, 3, 1}};
  for (const Case& c : cases) {
    CClientUserItem user;
    user.GetUserInfo()->dwStarValue = c.value;
    user.GetUserInfo()->dwStarCount = c.count;
    GamePlayer seat(&user);
    EXPECT_EQ(seat.GetUserStarValue(), c.expected) << c.value << "/" << c.count;
  }
}

TEST(GamePlayer, PooledSeatAnswersZeroAndEmptyText) {
  engine::LogCapture capture;
  GamePlayer seat;
  EXPECT_EQ(seat.GetTableID(), 0);
  EXPECT_EQ(seat.GetChairID(), 0);
  EXPECT_EQ(seat.GetUserStatus(), 0);
  EXPECT_EQ(seat.GetUserScore(), 0);
  EXPECT_EQ(seat.GetFaceID(), 0);
  EXPECT_EQ(seat.GetGender(), 0);
  EXPECT_EQ(seat.GetUserID(), 0u);
  EXPECT_EQ(seat.GetGameID(), 0u);
  EXPECT_EQ(seat.GetUserStarValue(), 0u);
  EXPECT_EQ(seat.GetNickName(), "");
  EXPECT_EQ(seat.GetHeadHttp(), "");
  EXPECT_EQ(seat.GetGPS(), "");
  EXPECT_EQ(seat.GetUserInfo(), nullptr);
  EXPECT_EQ(seat.getUserItem(false), nullptr);
  // None of the getters above, nor the optional lookup, may report an assertion, because an
  // unbound seat is a normal state.
  EXPECT_EQ(capture.assertCount(), 0);
  EXPECT_EQ(seat.getUserItem(true), nullptr);  // required: reported
  EXPECT_EQ(capture.assertCount(), 1);
}

TEST(GamePlayer, ReadsTheBoundUserAndConvertsTexts) {
  CClientUserItem user;
  tagUserInfo* info = user.GetUserInfo();
  info->dwUserID = 42;
  // The game id differs from the user id, so a getter that returned the wrong one would fail.
  info->dwGameID = 1042;
  info->wTableID = 3;
  info->wChairID = 2;
  info->cbUserStatus = US_READY;
  info->lScore = -7;
  info->wFaceID = 9;
  info->cbGender = 1;
  std::strcpy(info->szNickName, "\xd5\xc5\xc8\xfd");  // GBK for the name Zhang San
  std::strcpy(info->szHeadHttp, "http://h/1.png");
  // Only the place name needs converting; the ASCII digits and colons before it have the same
  // bytes in both encodings.
  std::strcpy(info->szUserGps, "1:2:\xb3\xa4\xc9\xb3");  // GBK for Changsha
  CountingSeat seat;
  // The fields were filled in before binding, so a single refresh is expected here.
  seat.setUserItem(&user);
  EXPECT_EQ(seat.infoUpdates, 1);
  EXPECT_EQ(seat.GetUserID(), 42u);
  EXPECT_EQ(seat.GetGameID(), 1042u);
  EXPECT_EQ(seat.GetTableID(), 3);
  EXPECT_EQ(seat.GetChairID(), 2);
  EXPECT_EQ(seat.GetUserStatus(), US_READY);
  EXPECT_EQ(seat.GetUserScore(), -7);
  EXPECT_EQ(seat.GetFaceID(), 9);
  EXPECT_EQ(seat.GetGender(), 1);
  EXPECT_EQ(seat.GetNickName(), "张三");
  EXPECT_EQ(seat.GetHeadHttp(), "http://h/1.png");
  EXPECT_EQ(seat.GetGPS(), "1:2:长沙");
  // Unbinding refreshes the seat too, raising the count to 2, and the getters return to their
  // defaults although the user item still exists.
  seat.setUserItem(nullptr);
  EXPECT_EQ(seat.infoUpdates, 2);
  EXPECT_EQ(seat.GetUserID(), 0u);
}

}  // namespace
