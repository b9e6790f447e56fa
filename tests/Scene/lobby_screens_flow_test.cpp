// The record, selling and private-room screens inside the whole lobby, against the
// in-process reference servers: their places among the screens and when they show;
// the seeded top agent logs on through the logon screen, the home screen's records button lists the seeded rooms with their totals,
// a sale moves cards (both balances read back), and the back key leaves the records
// for home, closes an open private-room panel, and only then asks to exit.
#include <gtest/gtest.h>

#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivHelpScence.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "Scene/KivPrivateScenceSC.h"
#include "Scene/NorvSellItemScence.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/ui/list_view.h"
#include "tests/Scene/lobby_screens_support.h"

namespace lobbytest {
namespace {

// Drives the started lobby by widget name and judges it by what is visible, by list rows and by
// card balances. Each test builds the lobby and logs the agent on, since the screens reached
// through pInstance() come with the lobby's first frame. Results that depend on the servers are
// awaited with stepUntil, while panels that a press opens directly are checked at once. The back
// key goes through the engine's event dispatcher instead of a widget.
class LobbyScreensFlowTest : public LobbyScreensTest {
 protected:
  static void backKey() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
    // 18 frames of 1/60 s let whatever the key set off run on before the caller looks at the
    // screens.
    stepSeconds(0.3f);
  }
};

// Position in the root's children (drawing order among screens of one z-order).
int childIndex(engine::Node* root, engine::Node* screen) {
  const auto& children = root->getChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] == screen) return static_cast<int>(i);
  }
  // -1 sorts below every real index, so a missing first screen would still pass an EXPECT_LT; a
  // caller must check the parent as well, as the placement test does just before comparing.
  return -1;
}

TEST_F(LobbyScreensFlowTest, TheScreensAreBuiltInTheirPlacesAndShownWithHome) {
  KivScenceManager* manager = startLobby();
  ASSERT_NE(manager, nullptr);
  engine::Node* root = manager->getRootNode();
  // Expected order from back to front. Only neighbours in this array are compared, so other
  // screens may lie between them.
  engine::Node* order[] = {KivLogonScence::pInstance(), NorvSellItemScence::pInstance(),
                           KivPrivateScenceSC::pInstance(), KivGameRecord::pInstance(), KivHelpScence::pInstance()};
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_NE(order[i], nullptr) << i;
    EXPECT_EQ(order[i]->getParent(), root) << i;
    // Child position decides the drawing order only among equal z-orders, so the index comparison
    // below rests on this.
    EXPECT_EQ(order[i]->getLocalZOrder(), 0) << i;
    if (i > 0) {
      EXPECT_LT(childIndex(root, order[i - 1]), childIndex(root, order[i])) << i;
    }
  }
  EXPECT_FALSE(NorvSellItemScence::pInstance()->isVisible()) << "hidden with the logon screen";
  EXPECT_FALSE(KivGameRecord::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("CreateRoomPlane"));
  EXPECT_FALSE(visibleInTree("JoinRoomPlane"));

  ASSERT_TRUE(logOnSeededAgent());
  EXPECT_TRUE(NorvSellItemScence::pInstance()->isVisible()) << "its buttons sit on the home screen";
  EXPECT_FALSE(visibleInTree("SellItemPlane"));
  EXPECT_FALSE(visibleInTree("FangKaRecordListPlane"));
  // Both screens are opened without closing the first, so HideAll has to close the two together.
  press("Button_SellItem");
  press("Button_zhanji");
  EXPECT_TRUE(visibleInTree("SellItemPlane"));
  manager->HideAll();
  EXPECT_FALSE(visibleInTree("SellItemPlane"));
  EXPECT_FALSE(KivGameRecord::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("RecordListPlane"));
}

TEST_F(LobbyScreensFlowTest, TheRecordsButtonListsTheSeededRoomsAndTheBackKeyReturnsHome) {
  ASSERT_TRUE(logOnAgent());
  KivGameRecord* records = KivGameRecord::pInstance();
  ASSERT_NE(records, nullptr);
  EXPECT_FALSE(records->isVisible());
  press("Button_zhanji");
  engine::ui::ListView* list = WidgetFun::getListViewWidget(records, "RecordList0");
  ASSERT_TRUE(stepUntil([&] { return list->getItems().size() == 2; }));
  // The seeded rooms, newest first: the agent lost 2 in one and won 8 in the other.
  EXPECT_EQ(WidgetFun::getText(list->getItems()[0], "PlayerTxt0"), std::string(kAgentNickname) + ":-2");
  EXPECT_EQ(WidgetFun::getText(list->getItems()[1], "PlayerTxt0"), std::string(kAgentNickname) + ":+8");
  EXPECT_EQ(WidgetFun::getText(list->getItems()[1], "PlayerTxt3"), "Player4:+12");
  EXPECT_TRUE(visibleInTree("RecordListPlane"));

  backKey();
  EXPECT_FALSE(records->isVisible());
  EXPECT_TRUE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("AccessPlane")) << "the records are left without the exit confirmation";
}

TEST_F(LobbyScreensFlowTest, ASaleByTheSeededAgentMovesCards) {
  ASSERT_TRUE(logOnAgent());
  // logOnSeededAgent() succeeds only once a balance above 0 is there, so this is the account's
  // real figure and not an unset one.
  const long long before = UserInfo::Instance()->getUserInsure();
  EXPECT_TRUE(visibleInTree("Button_SellItem"));
  EXPECT_TRUE(visibleInTree("Button_DaiLi"));
  press("Button_SellItem");
  EXPECT_TRUE(visibleInTree("StepIDPlane"));
  // typeKeys finds keys by name and digit without regard to visibility; the id and count steps
  // have differently named keys, which keeps the digits in the right keypad.
  typeKeys("StepIDPlane_Button_JoinNum", "100002");
  press("StepIDPlane_Button_Next");
  typeKeys("StepSocrePlane_Button_JoinNum", "7");
  press("StepSocrePlane_Button_Next");
  ASSERT_TRUE(stepUntil([] { return visibleInTree("StepSurePlane"); }));
  NorvSellItemScence* sell = NorvSellItemScence::pInstance();
  EXPECT_EQ(WidgetFun::getText(sell, "StepSurePlane_UserName"), "Player2");
  // Kept as the text on screen; the second summary must show it raised by the 7 cards, for example
  // 50 becoming 57.
  const std::string targetBefore = WidgetFun::getText(sell, "StepSurePlane_FangkaTxt");
  press("StepSurePlane_Button_Sure1");
  ASSERT_TRUE(stepUntil([&] { return UserInfo::Instance()->getUserInsure() == before - 7; }));
  EXPECT_FALSE(topNotice().empty());

  // A second pass for the same id reads the recipient's new balance; it stops at the summary, so
  // no further cards move.
  press("Button_DaiLi");
  typeKeys("StepIDPlane_Button_JoinNum", "100002");
  press("StepIDPlane_Button_Next");
  ASSERT_TRUE(stepUntil([] { return visibleInTree("StepSurePlane"); }));
  EXPECT_EQ(WidgetFun::getText(sell, "StepSurePlane_FangkaTxt"), std::to_string(std::stoll(targetBefore) + 7));
}

TEST_F(LobbyScreensFlowTest, TheBackKeyClosesAPrivateRoomPanelBeforeAskingToExit) {
  ASSERT_TRUE(logOnAgent());
  press("Button_Show_Create_Private");
  EXPECT_TRUE(visibleInTree("CreateRoomPlane"));
  // The open panel must use up the key: it closes and the confirmation stays away.
  backKey();
  EXPECT_FALSE(visibleInTree("CreateRoomPlane"));
  EXPECT_FALSE(visibleInTree("AccessPlane"));
  press("Button_Show_Join_Private");
  EXPECT_TRUE(visibleInTree("JoinRoomPlane"));
  backKey();
  EXPECT_FALSE(visibleInTree("JoinRoomPlane"));
  EXPECT_FALSE(visibleInTree("AccessPlane"));
  backKey();
  EXPECT_TRUE(visibleInTree("AccessPlane")) << "home with no panel open: the exit confirmation";
}

}  // namespace
}  // namespace lobbytest
