// The room-card selling screen: buttons by selling right, the keypads, the id and
// count checks (no request on an error), the one delayed list request, and the whole
// flows against the seeded reference server: a sale by the top agent that moves cards
// (both balances read back), the agent change shown on the summary, and the transfer
// list with its search.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "Scene/NorvSellItemScence.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "engine/core/log_capture.h"
#include "engine/net/http_client.h"
#include "engine/ui/list_view.h"
#include "lobby_scene_fixture.h"

namespace {

const char* const kSold = "\xE8\xB5\xA0\xE9\x80\x81\xE6\x88\x90\xE5\x8A\x9F";  // the server's sale text

// Fixture for the selling screen. The tests set the player's right and cards locally, drive the
// screen through its widgets, and then either count the calls waiting in its missions, with no
// server started, or start the server and step until the answers show. Each test builds its own
// screen, after the server where it uses one.
class SellItemSceneTest : public lobbytest::LobbySceneTest {
 protected:
  // The logged-on player's selling right and room cards as the last refresh left them.
  void setSeller(dword spreader, long long cards) {
    // Only the stored data changes here. The buttons keep their state until upPlayerInfo()
    // announces it, while the checks made on a press read the new values at once.
    CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwSpreaderID = spreader;
    CGlobalUserInfo::GetInstance()->setUserInsure(cards);
  }
  // The result must be assigned to the member below before any helper is used, since they all work
  // on that pointer.
  NorvSellItemScence* makeScreen() { return addScreen(NorvSellItemScence::create()); }
  std::string text(const std::string& name) { return WidgetFun::getText(screen, name); }
  // Counts the requests for a player's records. With no server to answer them they stay queued, so
  // the number shows what a press has asked for.
  size_t waiting() { return screen->individualMission().waitingCalls(); }
  // Opens the panel in the mode of the button, types the id and goes on.
  void enterTarget(const std::string& button, const std::string& id) {
    // The button decides the path after the id: Button_SellItem leads to the count, Button_DaiLi
    // straight to the summary. A failed assertion leaves only this helper, and the calling test
    // runs on.
    ASSERT_TRUE(press(screen, button));
    type(screen, "StepIDPlane_Button_JoinNum", id);
    ASSERT_TRUE(press(screen, "StepIDPlane_Button_Next"));
  }
  bool summaryShown() { return shown(screen, "StepSurePlane"); }

  // Null until the test assigns makeScreen() to it.
  NorvSellItemScence* screen = nullptr;
};

TEST_F(SellItemSceneTest, TheButtonsFollowTheSellingRight) {
  screen = makeScreen();
  struct Case {
    dword spreader;
    bool sell, agents;
  };
  // Right 0 sells nothing, 1 is the top agent with both selling and agent management, and 7 stands
  // for an ordinary agent, who sells but gets no agent button.
  const Case cases[] = {{0, false, false}, {1, true, true}, {7, true, false}};
  for (const Case& c : cases) {
    setSeller(c.spreader, 10);
    // Sends the new right to the screen; without it the buttons would still show the state of the
    // case before.
    user->upPlayerInfo();
    EXPECT_EQ(shown(screen, "Button_SellItem"), c.sell) << c.spreader;
    EXPECT_EQ(shown(screen, "Button_SellItemRecord"), c.sell) << c.spreader;
    EXPECT_EQ(shown(screen, "Button_DaiLi"), c.agents) << c.spreader;
    // An empty list still has to set the total to 0 and decide about the note, so the reply is
    // handled even when it brings no rows.
    CMD_GP_BackSellOderList none;
    screen->onGPBackSellOderList(&none);
    EXPECT_EQ(WidgetFun::isWidgetVisble(screen, "FangKa2"), c.agents) << "the top agent's note on the list";
    EXPECT_EQ(text("FangKaRecordListTotal"), "0");
  }
}

TEST_F(SellItemSceneTest, WithoutASellingRightNothingOpens) {
  screen = makeScreen();
  setSeller(0, 10);
  // The callbacks are called by name because the buttons are hidden for this player; what is
  // tested is the handlers' own check of the right.
  WidgetManager::callButtonCB("Button_SellItem", nullptr, nullptr);
  WidgetManager::callButtonCB("Button_DaiLi", nullptr, nullptr);
  EXPECT_FALSE(shown(screen, "SellItemPlane"));
  setSeller(7, 10);
  WidgetManager::callButtonCB("Button_DaiLi", nullptr, nullptr);
  EXPECT_TRUE(shown(screen, "SellItemPlane")) << "an agent's own check is the right, not the level";
  // Mode 1 is the agent mode opened by Button_DaiLi.
  EXPECT_EQ(screen->getMode(), 1);
  screen->hideAll();
  EXPECT_FALSE(shown(screen, "SellItemPlane"));
}

TEST_F(SellItemSceneTest, TheKeypadsTypeDeleteAndClear) {
  screen = makeScreen();
  setSeller(1, 10);
  ASSERT_TRUE(press(screen, "Button_SellItem"));
  EXPECT_TRUE(shown(screen, "StepIDPlane"));
  EXPECT_FALSE(shown(screen, "StepSocrePlane"));
  type(screen, "StepIDPlane_Button_JoinNum", "1234567");
  EXPECT_EQ(screen->getUserIDText(), "123456") << "a seventh digit is ignored";
  // The id is kept once and written to the labels of all three steps, so that each step shows the
  // same target.
  for (const char* label : {"StepIDPlane_UserIDTxt", "StepSocrePlane_UserIDTxt", "StepSurePlane_UserIDTxt"}) {
    EXPECT_EQ(text(label), "123456") << label;
  }
  press(screen, "StepIDPlane_Button_JoinNumDel");
  EXPECT_EQ(text("StepIDPlane_UserIDTxt"), "12345");
  press(screen, "StepIDPlane_Button_JoinNumReset");
  EXPECT_EQ(text("StepIDPlane_UserIDTxt"), "");
  press(screen, "StepIDPlane_Button_JoinNumDel");
  EXPECT_EQ(screen->getUserIDText(), "") << "deleting with no digits keeps none";

  // The count keypad keeps its own digits apart from the id, and works here while its step is
  // still hidden. Each change is written to the count step and to the summary.
  type(screen, "StepSocrePlane_Button_JoinNum", "90");
  EXPECT_EQ(text("StepSocrePlane_SocreTxt"), "90");
  EXPECT_EQ(text("StepSurePlane_Score"), "90");
  press(screen, "StepSocrePlane_Button_JoinNumDel");
  EXPECT_EQ(text("StepSurePlane_Score"), "9");

  // A key without its digit is reported and types nothing.
  engine::LogCapture log;
  // The user info has no digit under Idex, so the handler must stop before it touches the count.
  // The capture begins just above, so the one assert counted belongs to this call.
  WidgetManager::callButtonCB("StepSocrePlane_Button_JoinNum", nullptr, WidgetUserInfo::create("x"));
  EXPECT_EQ(log.assertCount(), 1);
  EXPECT_EQ(screen->getCountText(), "9");

  // Opening again clears both.
  press(screen, "Button_DaiLi");
  EXPECT_EQ(screen->getCountText(), "");
  EXPECT_EQ(text("StepSurePlane_Score"), "");
}

TEST_F(SellItemSceneTest, BadIdsAndCountsGiveTheirNoticesAndNoRequest) {
  screen = makeScreen();
  setSeller(1, 5);
  press(screen, "Button_SellItem");
  press(screen, "StepIDPlane_Button_Next");
  EXPECT_EQ(topText(), utility::getScriptString("Error1"));
  // Three digits with the value 0: the check is on the number and not on whether something was
  // typed, hence Error2 and not Error1.
  type(screen, "StepIDPlane_Button_JoinNum", "000");
  press(screen, "StepIDPlane_Button_Next");
  EXPECT_EQ(topText(), utility::getScriptString("Error2"));
  EXPECT_TRUE(shown(screen, "StepIDPlane"));
  press(screen, "StepIDPlane_Button_JoinNumReset");
  type(screen, "StepIDPlane_Button_JoinNum", "100002");
  press(screen, "StepIDPlane_Button_Next");
  EXPECT_FALSE(shown(screen, "StepIDPlane"));
  EXPECT_TRUE(shown(screen, "StepSocrePlane")) << "selling asks for the count next";
  // In selling mode the target is not looked up yet; that waits until the count has been accepted
  // as well.
  EXPECT_EQ(waiting(), 0u);

  // With 5 cards in hand, an empty count gives Error1, a zero Error2, and 6, one more than the
  // balance, Error3.
  const std::pair<const char*, const char*> counts[] = {{"", "Error1"}, {"0", "Error2"}, {"6", "Error3"}};
  for (const auto& [count, error] : counts) {
    // Keys append to what is there, so every case has to begin with an empty count.
    press(screen, "StepSocrePlane_Button_JoinNumReset");
    type(screen, "StepSocrePlane_Button_JoinNum", count);
    press(screen, "StepSocrePlane_Button_Next");
    EXPECT_EQ(topText(), utility::getScriptString(error)) << count;
    EXPECT_EQ(waiting(), 0u) << count;
  }
  // Without the reset the 5 would follow the 6 and read 65, which is over the balance.
  press(screen, "StepSocrePlane_Button_JoinNumReset");
  type(screen, "StepSocrePlane_Button_JoinNum", "5");
  press(screen, "StepSocrePlane_Button_Next");
  EXPECT_EQ(waiting(), 2u) << "the whole balance may go: the target's two records are asked for";
}

TEST_F(SellItemSceneTest, ASaleNeedsASellingRightAndAKindOfOneOrTwo) {
  screen = makeScreen();
  struct Case {
    dword spreader;
    const char* kind;
    bool sent;
  };
  // Both conditions are needed: right 0 fails even with a valid kind, and right 1 fails with the
  // kinds 3 and 0 on either side of the range.
  const Case cases[] = {{0, "1", false}, {1, "3", false}, {1, "0", false}, {7, "2", true}, {1, "1", true}};
  for (const Case& c : cases) {
    setSeller(c.spreader, 10);
    // Removes the call a previous case may have queued, so that the count below is of this case
    // alone.
    screen->sellMission().clearCall();
    WidgetUserInfo* button = WidgetUserInfo::create("StepSurePlane_Button_Sure1");
    button->kUserInfo["Idex"] = c.kind;
    // Opened again for each case, since a sale that goes closes it and the last check reads
    // whether it is still open.
    WidgetFun::setVisible(screen, "SellItemPlane", true);
    // The handler takes the kind from the user info alone, so no widget is passed.
    screen->StepSurePlane_Button_Sure(nullptr, button);
    EXPECT_EQ(screen->sellMission().waitingCalls(), c.sent ? 1u : 0u) << c.spreader << " kind " << c.kind;
    EXPECT_EQ(shown(screen, "SellItemPlane"), !c.sent) << "the panel closes when the sale goes";
  }
}

TEST_F(SellItemSceneTest, TheTargetsHeadIsCachedUnderTheTimeInSeconds) {
  screen = makeScreen();
  // A reference to the live queue, so its size follows later calls. Other downloads may be waiting
  // already, hence the comparison with the size at the start.
  const auto& downloads = ImagicDownManager::Instance()->waiting();
  const size_t waitingBefore = downloads.size();
  TAG_UserIndividual target;
  screen->onGPAccountInfoHttpIP(&target);
  EXPECT_EQ(downloads.size(), waitingBefore) << "no address, no download";
  target.kHeadHttp = "http://127.0.0.1:1/head/100002/0";
  // Taken before the call, to bound the time in the file name from below. The upper bound allows
  // one second more, in case the clock moves on between the two readings.
  const long long before = static_cast<long long>(std::time(nullptr));
  screen->onGPAccountInfoHttpIP(&target);
  ASSERT_EQ(downloads.size(), waitingBefore + 1);
  const std::string path = downloads.back().kImagicName;
  const std::string file = path.substr(path.rfind('/') + 1);
  // The conversion stops at the first character that is no digit. The comparison with the rebuilt
  // name then proves that nothing but .png follows the seconds.
  const long long seconds = std::atoll(file.c_str());
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, before + 1);
  EXPECT_EQ(file, std::to_string(seconds) + ".png");
  // The refused download is answered before the test ends.
  EXPECT_TRUE(plazatest::stepUntil([] { return engine::HttpClient::getInstance()->requestsUnderWay() == 0; }));
}

TEST_F(SellItemSceneTest, TheRecordButtonTwiceWithinASecondAsksOnce) {
  screen = makeScreen();
  setSeller(1, 5);
  press(screen, "Button_SellItemRecord");
  EXPECT_TRUE(shown(screen, "FangKaRecordListPlane"));
  // The first press would be due at 1.0 s, but the second at 0.5 s moves that to 1.5 s. At 1.4 s
  // nothing is queued, at 1.6 s there is one call, and two seconds later there is still only one.
  run(0.5f);
  press(screen, "Button_SellItemRecord");
  run(0.9f);
  EXPECT_EQ(screen->sellMission().waitingCalls(), 0u) << "the second press restarted the second";
  run(0.2f);
  EXPECT_EQ(screen->sellMission().waitingCalls(), 1u);
  run(2.0f);
  EXPECT_EQ(screen->sellMission().waitingCalls(), 1u);

  // A search for 0 sends nothing.
  WidgetFun::setEditeText(screen, "Edit_FindUserID", "0");
  press(screen, "FangKaRecordList_Find");
  EXPECT_EQ(screen->sellMission().waitingCalls(), 1u);
  WidgetFun::setEditeText(screen, "Edit_FindUserID", "1234");
  press(screen, "FangKaRecordList_Find");
  // The search is not delayed: its call is queued by the press itself, without any time being run.
  EXPECT_EQ(screen->sellMission().waitingCalls(), 2u);
}

TEST_F(SellItemSceneTest, ASaleByTheTopAgentMovesCards) {
  startServer();
  screen = makeScreen();
  // The local balance starts at 0, so the 500 waited for below can only have come from the server.
  setSeller(1, 0);
  enterTarget("Button_SellItem", "100002");
  // This wait is also needed for the sale: the count is checked against the local balance, and 25
  // against 0 would end in Error3.
  ASSERT_TRUE(plazatest::stepUntil([&] { return user->getUserInsure() == 500; })) << "the panel refreshes the account";
  type(screen, "StepSocrePlane_Button_JoinNum", "25");
  ASSERT_TRUE(press(screen, "StepSocrePlane_Button_Next"));
  // The summary opens only when the target's records have arrived, so it cannot be checked
  // straight after the press.
  ASSERT_TRUE(plazatest::stepUntil([&] { return summaryShown(); }));
  EXPECT_FALSE(shown(screen, "StepSocrePlane"));
  EXPECT_EQ(text("StepSurePlane_UserIDTxt"), "100002");
  EXPECT_EQ(text("StepSurePlane_UserName"), "Player2");
  EXPECT_EQ(text("StepSurePlane_FangkaTxt"), "10");
  EXPECT_EQ(text("StepSurePlane_DaiLiTxt"), "0");
  EXPECT_TRUE(shown(screen, "StepSurePlane_FangKaPlane"));
  EXPECT_FALSE(shown(screen, "StepSurePlane_DaiLiPlane"));
  EXPECT_TRUE(shown(screen, "StepSurePlane_Button_Sure2")) << "the top agent may hand out directly";
  EXPECT_EQ(text("StepSurePlane_Score"), "25");

  // Back to the count and forward again.
  press(screen, "StepSurePlane_UP");
  EXPECT_TRUE(shown(screen, "StepSocrePlane"));
  // Nothing is typed again: the 25 survives the step back, and going forward asks for the target's
  // records once more.
  press(screen, "StepSocrePlane_Button_Next");
  ASSERT_TRUE(plazatest::stepUntil([&] { return summaryShown(); }));

  ASSERT_TRUE(press(screen, "StepSurePlane_Button_Sure1"));
  EXPECT_FALSE(shown(screen, "SellItemPlane"));
  // The notice and the refreshed balance come from separate answers, so the wait is for both. The
  // seller is left with 500 - 25 = 475.
  ASSERT_TRUE(plazatest::stepUntil([&] { return topText() == kSold && user->getUserInsure() == 475; }));

  // The target's balance read back through a fresh summary.
  enterTarget("Button_DaiLi", "100002");
  ASSERT_TRUE(plazatest::stepUntil([&] { return summaryShown(); }));
  EXPECT_EQ(text("StepSurePlane_FangkaTxt"), "35");

  // The transfer list: the seller's own, then the search for the target.
  press(screen, "Button_SellItemRecord");
  // Runs past the one-second delay of the list request, which is not sent on the press.
  run(1.1f);
  engine::ui::ListView* list = WidgetFun::getListViewWidget(screen, "FangKaRecordList");
  ASSERT_TRUE(plazatest::stepUntil([&] { return list->getItems().size() == 1; }));
  engine::Node* row = list->getItems()[0];
  EXPECT_EQ(WidgetFun::getText(row, "DestID"), "100002");
  EXPECT_EQ(WidgetFun::getText(row, "DestName"), "Player2");
  EXPECT_EQ(WidgetFun::getText(row, "Num"), "25");
  EXPECT_NE(WidgetFun::getText(row, "TimeTxt").find('\n'), std::string::npos);
  // The total is the sum of the rows listed, here the single sale of 25.
  EXPECT_EQ(text("FangKaRecordListTotal"), "25");
  EXPECT_TRUE(shown(screen, "FangKa2"));
  WidgetFun::setEditeText(screen, "Edit_FindUserID", "100003");
  press(screen, "FangKaRecordList_Find");
  // The list held one row before the search, so its becoming empty shows that the new answer
  // replaced the rows instead of adding to them.
  ASSERT_TRUE(plazatest::stepUntil([&] { return list->getItems().empty(); })) << "nothing went to player 3";
  EXPECT_EQ(text("FangKaRecordListTotal"), "0");
}

TEST_F(SellItemSceneTest, TheTopAgentMakesAnAgentAndTakesTheRightAway) {
  startServer();
  screen = makeScreen();
  setSeller(1, 0);
  enterTarget("Button_DaiLi", "100003");
  ASSERT_TRUE(plazatest::stepUntil([&] { return summaryShown(); }));
  EXPECT_TRUE(shown(screen, "StepSurePlane_DaiLiPlane"));
  EXPECT_FALSE(shown(screen, "StepSurePlane_FangKaPlane"));
  EXPECT_EQ(text("StepSurePlane_UserName"), "小明");
  EXPECT_EQ(text("StepSurePlane_DaiLiTxt"), "0");

  press(screen, "StepSurePlane_Button_SetDaiLi");
  // The label changes only after the server has answered, so the test steps until it does. The
  // same label going back to 0 later shows the right taken away.
  ASSERT_TRUE(plazatest::stepUntil([&] { return text("StepSurePlane_DaiLiTxt") == "3"; }));
  EXPECT_EQ(topText(), "代理设置成功") << "the server's GBK text shown in UTF-8";
  press(screen, "StepSurePlane_Button_OutDaiLi");
  ASSERT_TRUE(plazatest::stepUntil([&] { return text("StepSurePlane_DaiLiTxt") == "0"; }));

  // Back from the agent summary goes to the id.
  press(screen, "StepSurePlane_UP");
  EXPECT_TRUE(shown(screen, "StepIDPlane"));
  EXPECT_FALSE(summaryShown());

  // An unknown target: the agent change is refused.
  press(screen, "StepIDPlane_Button_JoinNumReset");
  type(screen, "StepIDPlane_Button_JoinNum", "999999");
  // Pressed without going on to the summary: the change is asked for the id as typed at this
  // moment, and the server's refusal comes back as a notice.
  press(screen, "StepSurePlane_Button_SetDaiLi");
  ASSERT_TRUE(plazatest::stepUntil([&] { return topText() == utility::getScriptString("UserID Error"); }));
}

}  // namespace
