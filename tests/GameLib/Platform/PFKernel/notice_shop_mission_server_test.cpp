// The notice, shop and in-game-server missions against the seeded reference server:
// notices asked in a row answered with their own keys, the in-game server answer, the
// shop list, and order reports credited (the new balance fetched again) or refused.
#include <string>
#include <vector>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"
#include "engine/core/log_capture.h"
#include "mission_server_fixture.h"

namespace {

// The three vectors run in parallel: index i in each belongs to the same answer, and the indices
// follow the order in which answers came in. The text goes through utility::a_u8 before it is
// kept, so expectations compare against the converted string.
struct NoticeSink : CGPublicNoticMissionSink {
  std::vector<std::string> keys;
  std::vector<int> codes;
  std::vector<std::string> texts;
  void onGPPublicNoticeResult(std::string key, int code, const char* text) override {
    keys.push_back(key);
    codes.push_back(code);
    texts.push_back(utility::a_u8(text));
  }
};

using NoticeShopMissionServerTest = missiontest::MissionServerTest;

// All three requests are made before a single frame is stepped, so they pile up in one mission.
// The unknown key sits in the middle on purpose: it must come back with a non-zero code under its
// own name, and must not stop the third from being answered or shift the keys by one.
TEST_F(NoticeShopMissionServerTest, NoticesInARowAreAnsweredWithTheirOwnKeys) {
  NoticeSink sink;
  CGPublicNoticMission mission("127.0.0.1", port());
  mission.setMissionSink(&sink);
  mission.PublicNotice("SystemNotice");
  mission.PublicNotice("NoSuchNotice");
  mission.PublicNotice("ShopTitle");
  ASSERT_TRUE(plazatest::stepUntil([&] { return sink.keys.size() == 3 && !mission.isAlive(); }));
  EXPECT_EQ(sink.keys, (std::vector<std::string>{"SystemNotice", "NoSuchNotice", "ShopTitle"}));
  EXPECT_EQ(sink.codes[0], 0);
  EXPECT_FALSE(sink.texts[0].empty());
  EXPECT_NE(sink.codes[1], 0);
  EXPECT_EQ(sink.codes[2], 0);
  EXPECT_EQ(sink.texts[2], "Room cards");
}

struct InGameSink : ICGUserInGameServerInfoSink {
  std::vector<CMD_GP_InGameSeverID> answers;
  void onUserInGameServerID(CMD_GP_InGameSeverID* p) override { answers.push_back(*p); }
};

// The answer carries LockServerID 0, so a zero must be passed on as a real answer and not dropped
// as if nothing had arrived. That is why the wait looks at the number of answers and not at the
// value.
TEST_F(NoticeShopMissionServerTest, InGameServerAnswerOfZeroReachesTheSink) {
  InGameSink sink;
  CGUserInGameServerInfo mission("127.0.0.1", port());
  mission.setMissionSink(&sink);
  mission.PerformInGameServerID(static_cast<int>(missiontest::kFixture1));
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.answers.empty() && !mission.isAlive(); }));
  EXPECT_EQ(missiontest::value(sink.answers[0].LockServerID), 0u);
}

struct ShopSink : CGShopInfoMissionSink {
  std::vector<CMD_GP_BackShopInfo> lists;
  void onGPShopInfoListResult(CMD_GP_BackShopInfo* p) override { lists.push_back(*p); }
};

class ShopOrderServerTest : public missiontest::MissionServerTest {
 protected:
  // setResultHooks is static, so the hooks belong to the class and serve whichever shop mission
  // gets a result. The second hook uses individual, which therefore has to exist before an order
  // can succeed.
  void SetUp() override {
    MissionServerTest::SetUp();
    individual = std::make_unique<CGPIndividualMission>("127.0.0.1", port());
    individual->setMissionSink(&accountSink);
    CGPShopInfoMission::setResultHooks({[this](const std::string& text) { notices.push_back(text); },
                                        [this] { individual->queryAccountInfo(-1); }});
  }
  // The hooks go first because their lambdas hold this and reach through individual. Left in
  // place, they would point into a destroyed fixture when a later test's order is answered.
  void TearDown() override {
    CGPShopInfoMission::setResultHooks({});
    individual.reset();
    MissionServerTest::TearDown();
  }
  // The first text is built from the amount, so order(600) carries "order-600" and order(1)
  // carries "order-1". The two reports in the test thus never share that text.
  CMD_GP_UpShopOder order(unsigned int amount) {
    CMD_GP_UpShopOder o;
    o.dwUserID = missiontest::kFixture1;
    o.dwItemType = 1;
    o.dwAmount = amount;
    o.kOderText1 = "order-" + std::to_string(amount);
    o.kOderText2 = "paid";
    o.kOderText3 = "signature";
    return o;
  }

  struct AccountSink : IGPIndividualMissionSink {
    std::vector<CMD_GP_UserAccountInfo> accounts;
    void onGPAccountInfo(CMD_GP_UserAccountInfo* p) override { accounts.push_back(*p); }
  } accountSink;
  std::unique_ptr<CGPIndividualMission> individual;
  std::vector<std::string> notices;
};

TEST_F(ShopOrderServerTest, ShopListAndOrderReports) {
  ShopSink sink;
  CGPShopInfoMission mission("127.0.0.1", port());
  mission.setMissionSink(&sink);
  mission.GetShopInfoList();
  mission.UpShopOder(order(600));
  // The order was asked for last, so its notice also marks the end of the list query, whose single
  // answer is then asserted without another wait.
  ASSERT_TRUE(plazatest::stepUntil([&] { return notices.size() == 1 && !mission.isAlive(); }));
  ASSERT_EQ(sink.lists.size(), 1u);
  EXPECT_EQ(sink.lists[0].kItemValue[0], (std::vector<int>{1, 2}));
  EXPECT_EQ(sink.lists[0].kItemValue[1], (std::vector<int>{600, 3000}));
  EXPECT_EQ(notices[0], "\xE5\x85\x85\xE5\x80\xBC\xE6\x88\x90\xE5\x8A\x9F");
  // The success fetched the account record again: the credited cards arrive.
  ASSERT_TRUE(plazatest::stepUntil([&] { return !accountSink.accounts.empty() && !individual->isAlive(); }));
  EXPECT_EQ(missiontest::value(accountSink.accounts[0].dwUserID), missiontest::kFixture1);
  // The selling test ends at 495 after handing over 5, which fits a seeded balance of 500; the
  // accepted order then adds 6.
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserInsure(), 506);

  // A wrong amount is refused with the server's text and fetches nothing.
  mission.UpShopOder(order(1));
  ASSERT_TRUE(plazatest::stepUntil([&] { return notices.size() == 2 && !mission.isAlive(); }));
  EXPECT_EQ(notices[1], "\xE8\xAE\xA2\xE5\x8D\x95\xE6\x97\xA0\xE6\x95\x88");
  // Something that must not happen gives no condition to wait for, so 50 more frames are stepped
  // to let an unwanted account query show up before the count is compared.
  plazatest::stepFrames(50);
  EXPECT_EQ(accountSink.accounts.size(), 1u);
}

}  // namespace

namespace {

TEST_F(NoticeShopMissionServerTest, AFailedConnectKeepsTheRequestQueuedForTheNextStart) {
  NoticeSink sink;
  CGPublicNoticMission mission("127.0.0.1", 1);  // nothing listens there
  mission.setMissionSink(&sink);
  engine::LogCapture log;
  mission.PublicNotice("ShopTitle");
  // The sink hears nothing of a failed connect, so the log line is the only sign that the attempt
  // is over. The capture is created before the request so that it cannot miss that line.
  ASSERT_TRUE(plazatest::stepUntil([&] { return log.contains("CGPublicNoticMission:onEventTCPSocketShut"); }));
  EXPECT_TRUE(sink.keys.empty());
  EXPECT_EQ(mission.waitingCalls(), 1u);

  // The new address is set before start(), and PublicNotice is not called again: the answer can
  // only come from the one request still counted by waitingCalls().
  mission.setUrl("127.0.0.1", port());
  mission.start();
  ASSERT_TRUE(plazatest::stepUntil([&] { return !sink.keys.empty() && !mission.isAlive(); }));
  EXPECT_EQ(sink.keys, (std::vector<std::string>{"ShopTitle"}));
  EXPECT_EQ(sink.texts[0], "Room cards");
}

}  // namespace
