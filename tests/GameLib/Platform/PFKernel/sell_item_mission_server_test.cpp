// The room-card selling mission against the seeded reference server: a sale followed
// at once by a record query on one connection, the balance read back, and refusals.
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGSellItemMission.h"
#include "mission_server_fixture.h"

namespace {

// aliveAtResult runs parallel to results and records whether the mission was still running inside
// each callback. The mission pointer has to be set before the first result arrives, because the
// callback reads through it.
struct Sink : CGSellItemMissionSink {
  CGSellItemMission* mission = nullptr;
  std::vector<std::pair<int, std::string>> results;
  std::vector<bool> aliveAtResult;
  std::vector<CMD_GP_BackSellOderList> lists;
  void onGPSellTimeResoult(int code, std::string text) override {
    results.push_back({code, text});
    aliveAtResult.push_back(mission->isAlive());
  }
  void onGPBackSellOderList(CMD_GP_BackSellOderList* p) override { lists.push_back(*p); }
};

class SellItemMissionServerTest : public missiontest::MissionServerTest {
 protected:
  // Id and password come from the logged-on user, so the sale is valid unless a test changes a
  // field afterwards, as the wrong-password case does.
  CMD_GP_SellItem sale(unsigned int count) {
    CMD_GP_SellItem s;
    s.dwUserID = CGlobalUserInfo::GetInstance()->getUserID();
    s.kPassword = CGlobalUserInfo::GetInstance()->getPassword();
    s.dwTargetUserID = missiontest::kFixture2;
    s.dwItemType = 1;
    s.dwItemCount = count;
    return s;
  }
};

TEST_F(SellItemMissionServerTest, SaleThenRecordQueryOnOneConnection) {
  Sink sink;
  CGSellItemMission mission("127.0.0.1", port());
  sink.mission = &mission;
  mission.setMissionSink(&sink);
  mission.sellItem(sale(5));
  mission.GetSellRecordList(static_cast<int>(missiontest::kFixture1));
  // The record query was made last, so its list marks the end of both requests, and the sale's
  // result must already be there.
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.lists.empty() && !mission.isAlive(); }));
  ASSERT_EQ(sink.results.size(), 1u);
  EXPECT_EQ(sink.results[0], (std::pair<int, std::string>{0, "\xE8\xB5\xA0\xE9\x80\x81\xE6\x88\x90\xE5\x8A\x9F"}));
  EXPECT_TRUE(sink.aliveAtResult[0]);  // the query follows on the same connection
  ASSERT_EQ(sink.lists[0].kList.size(), 1u);
  const CMD_GP_BackSellOderItem& item = sink.lists[0].kList[0];
  EXPECT_EQ(item.iDestUserID, static_cast<int>(missiontest::kFixture2));
  EXPECT_EQ(item.iItemCount, 5);
  EXPECT_EQ(item.kDestNickName, "Player2");
  EXPECT_GE(missiontest::value(item.kTime.wYear), 2024);

  // The hand-overs to the target, and the seller's new balance.
  mission.GetSellRecordList(-static_cast<int>(missiontest::kFixture2));
  IGPIndividualMissionSink none;
  CGPIndividualMission individual("127.0.0.1", port());
  individual.setMissionSink(&none);
  individual.queryAccountInfo(-1);
  // Two missions run at once here, so both must have ended. The sink given to the account query is
  // the plain base, so its answer is seen only through the global user info, where 0 is taken as
  // not yet fetched.
  ASSERT_TRUE(plazatest::stepUntil([&] { return sink.lists.size() == 2 && !mission.isAlive() && !individual.isAlive() &&
                                                CGlobalUserInfo::GetInstance()->getUserInsure() != 0; }));
  EXPECT_EQ(sink.lists[1].kList.size(), 1u);
  // 495 after a sale of 5 fits a starting balance of 500.
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserInsure(), 495);
}

TEST_F(SellItemMissionServerTest, RefusedSalesReportTheServersText) {
  Sink sink;
  CGSellItemMission mission("127.0.0.1", port());
  sink.mission = &mission;
  mission.setMissionSink(&sink);
  mission.sellItem(sale(100000));  // more than the seller holds
  CMD_GP_SellItem wrong = sale(1);
  wrong.kPassword = "wrong";
  mission.sellItem(wrong);
  // Neither refusal may hold up the queue: this query is still answered, and its empty list shows
  // that no refused sale was recorded.
  mission.GetSellRecordList(static_cast<int>(missiontest::kFixture1));
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.lists.empty() && !mission.isAlive(); }));
  ASSERT_EQ(sink.results.size(), 2u);
  EXPECT_NE(sink.results[0].first, 0);
  EXPECT_FALSE(sink.results[0].second.empty());
  EXPECT_EQ(sink.results[1].first, 1);
  EXPECT_TRUE(sink.lists[0].kList.empty());
}

}  // namespace
