// Discarding by touch and the action panel: lifting and playing cards, dragging, the
// buttons an offer lights (in order, each "AddPos" further), the operate messages the
// buttons send, and the chow and kong choices.
#include "engine/ui/button.h"
#include "tests/Game/Table/table_fixture.h"

using namespace Zelmo;
using tabletest::Bytes;
using tabletest::TableFixture;

namespace {
// The order matters, since tests address cards by index: 0x06 is at 4 and the first 0x11 at 5.
// Three 0x11 leave one kong candidate when a fourth is offered, and 3, 4 and 6 around an offered 5
// allow chows on both sides.
const std::vector<BYTE> kHand = {0x01, 0x02, 0x03, 0x04, 0x06, 0x11, 0x11, 0x11, 0x15, 0x21, 0x21, 0x21, 0x29};

// Builds the expected body with the same record writer as the wire, so the tests compare whole
// packets and not single fields.
Bytes operateBytes(dword code, BYTE card) { return wire::recordBytes(CMD_C_OperateCard{code, card}); }

// Plays the local player's side: server messages set up a turn or an offer, then taps, drags or
// button presses follow, and the packets caught by the fake connection are compared. Tests clear
// the sent list after the setup, so that what remains was caused by the player's action.
class TableTouch : public TableFixture {
 protected:
  // The local player's turn with a 14th card drawn.
  void ownTurn() {
    // Chair 0 is both banker and local player. The 0x19 drawn next becomes card 13, the last in
    // the hand.
    ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
    ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{0x19, 0, 0, 0}));
    fake->sent.clear();
  }
  // Returns "?" for a node that is not a button, so a wrong widget fails as a plain text mismatch
  // and not as a null access.
  static std::string buttonImage(engine::Node* node) {
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    return button ? image(button->getRendererNormal()) : "?";
  }
  // Fetched anew on each call, because a redraw of the hand replaces the card nodes and a kept
  // pointer would go stale.
  engine::Node* card(int i) { return seat(0)->handCardNodes().at(i); }
  engine::Vec2 at(int i) { return card(i)->getPosition(); }
  std::vector<missiontest::SentPacket> discards() {
    std::vector<missiontest::SentPacket> out;
    for (const auto& p : sentGame())
      if (p.sub == SUB_C_OUT_CARD) out.push_back(p);
    return out;
  }
};
}  // namespace

TEST_F(TableTouch, ATouchLiftsACardAndASecondTouchPlaysIt) {
  ownTurn();
  tap(at(2));
  EXPECT_EQ(card(2)->getPositionY(), ZelmoPlayer::kLiftY);
  tap(at(4));  // another card: the first goes down, this one up
  EXPECT_EQ(card(2)->getPositionY(), ZelmoPlayer::kRestY);
  EXPECT_EQ(card(4)->getPositionY(), ZelmoPlayer::kLiftY);
  EXPECT_TRUE(discards().empty());
  // The position is read again, so this touch falls on the card where it now stands, lifted.
  tap(at(4));
  ASSERT_EQ(discards().size(), 1u);
  // The body is one byte, the card's value and not its index: slot 4 of kHand holds 0x06.
  EXPECT_EQ(discards()[0].bytes, Bytes{0x06});
  // The seat changes only with the server's broadcast.
  EXPECT_EQ(seat(0)->getHandCardCount(), 14);
  ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{0, 0x06}));
  EXPECT_EQ(seat(0)->getHandCardCount(), 13);
}

TEST_F(TableTouch, ACardDraggedHighIsPlayedAndGoesBackUntilTheBroadcast) {
  ownTurn();
  engine::Vec2 start = at(13);
  touchBegan(start);
  touchMoved(start + engine::Vec2(0, 60));
  touchMoved(start + engine::Vec2(10, 180));  // the card is now at y 110 + 180 - 40
  touchEnded(start + engine::Vec2(10, 180));
  ASSERT_EQ(discards().size(), 1u);
  EXPECT_EQ(discards()[0].bytes, Bytes{0x19});
  // The played card returns to its place and stays in the hand, as the discard still waits for the
  // server.
  EXPECT_EQ(card(13)->getPosition(), start);
  // A short drag puts it back without playing.
  touchBegan(at(0));
  touchMoved(at(0) + engine::Vec2(0, 30));
  // at(0) is evaluated again here, so the end point is measured from wherever the move has already
  // taken the card.
  touchEnded(at(0) + engine::Vec2(0, 30));
  // Cards are 60 apart and the drawn card stands another 20 to the right, so card 0 lies 13 * 60 +
  // 20 = 800 left of card 13.
  EXPECT_EQ(card(0)->getPosition(), start - engine::Vec2(13 * 60 + 20, 0));
  // Still the one discard from the long drag.
  EXPECT_EQ(discards().size(), 1u);
}

TEST_F(TableTouch, ADragWhoseCardWasRedrawnMeanwhileDoesNothing) {
  ownTurn();
  // Kept as a value, because the node it was read from will not survive the redraw.
  engine::Vec2 start = at(3);
  touchBegan(start);
  // The hand is redrawn under the finger (a broadcast): the held widget is gone.
  seat(0)->showHandCard();
  touchMoved(start + engine::Vec2(0, 200));
  touchEnded(start + engine::Vec2(0, 200));
  EXPECT_TRUE(discards().empty());
  // Every new card must be at rest too: the drag may not pass over to the node that took the old
  // one's place.
  for (engine::Node* node : seat(0)->handCardNodes()) EXPECT_EQ(node->getPositionY(), ZelmoPlayer::kRestY);
}

TEST_F(TableTouch, TouchesOutsideTheTurnOrWithAChoiceOpenDoNothing) {
  // Start-up wins pending (state 2): no discard yet.
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 55, 1)));
  // Two taps on the same card, since the first would lift it and the second would play it if the
  // turn were open.
  tap(at(0));
  tap(at(0));
  EXPECT_EQ(card(0)->getPositionY(), ZelmoPlayer::kRestY);
  // Another chair's turn.
  ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{0xFF, 0, 1, 0}));
  tap(at(0));
  EXPECT_EQ(card(0)->getPositionY(), ZelmoPlayer::kRestY);
  // The own turn with an action offered: the panel must be answered first.
  ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{0x11, kActKong, 0, 0}));
  EXPECT_TRUE(shown("SelfActionNode"));
  tap(at(0));
  EXPECT_EQ(card(0)->getPositionY(), ZelmoPlayer::kRestY);
  // A second finger is ignored.
  w("SelfActionNode")->setVisible(false);
  // With the panel hidden and the turn still the player's own, the finger id 1 is what remains to
  // refuse this touch.
  engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(1, at(0));
  EXPECT_EQ(card(0)->getPositionY(), ZelmoPlayer::kRestY);
  EXPECT_TRUE(discards().empty());
}

TEST_F(TableTouch, AnOfferLightsItsButtonsInOrderFromTheStart) {
  struct Case {
    dword actions;
    std::vector<std::string> buttons;
  };
  // The masks combine single offers: 0x09 is 0x01 chow plus 0x08 pung, and 0x38 is 0x08 pung, 0x10
  // kong and 0x20 win. 0x40 lights the win button as well, and 0x200 the chow button.
  const Case cases[] = {
      {0x09, {"ZelmoButton_GuoAction", "ZelmoButton_ChiAction", "ZelmoButton_PengAction"}},
      {0x40, {"ZelmoButton_GuoAction", "ZelmoButton_HuAction"}},
      {0x38, {"ZelmoButton_GuoAction", "ZelmoButton_PengAction", "ZelmoButton_GangAction", "ZelmoButton_HuAction"}},
      {0x200, {"ZelmoButton_GuoAction", "ZelmoButton_ChiAction"}},
  };
  // Listed in the order of the layout, so the lit buttons can be compared with the expected list
  // directly.
  const char* all[] = {"ZelmoButton_GuoAction", "ZelmoButton_ChiAction", "ZelmoButton_PengAction",
                       "ZelmoButton_GangAction", "ZelmoButton_HuAction"};
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand)));
  // One table takes the offers one after another, so each offer must also put out the buttons of
  // the one before: the second case has to lose the chow and pung lit by the first.
  for (const Case& c : cases) {
    ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, c.actions, 0x05}));
    EXPECT_TRUE(shown("SelfActionNode"));
    std::vector<std::string> lit;
    for (const char* name : all)
      if (shown(name)) lit.push_back(name);
    EXPECT_EQ(lit, c.buttons) << c.actions;
    for (size_t i = 0; i < c.buttons.size(); i++) {
      // Positions depend on the place among the lit buttons, not on the button itself: x is 780
      // for the first, then 660, 540 and 420, without gaps for missing actions.
      EXPECT_EQ(w(c.buttons[i])->getPosition(), engine::Vec2(900 - 120.0f * (i + 1), 200)) << c.buttons[i];
    }
    for (const std::string& button : c.buttons) {
      EXPECT_TRUE(shown(button + "_Card")) << button;
      EXPECT_EQ(image(w(button + "_Card")), "t/btn_15.png") << button;
    }
    // The offered card is kept on the table as a decimal string.
    EXPECT_EQ(WidgetFun::getWidgetUserInfo(table, "NotifyCard"), "5");
  }
}

TEST_F(TableTouch, TheButtonsSendTheirOperateCodes) {
  struct Case {
    const char* button;
    dword actions;
    Bytes sent;
  };
  // An offer of 0x40 is answered with 0x20, the same code as a 0x20 offer. Of these answers the
  // kong is the one that names a card, 0x11, while the others send 0. A single chow bit is sent
  // back at once.
  const Case cases[] = {
      {"ZelmoButton_GuoAction", 0x08, operateBytes(0, 0)},
      {"ZelmoButton_PengAction", 0x08, operateBytes(0x08, 0)},
      {"ZelmoButton_HuAction", 0x40, operateBytes(0x20, 0)},
      {"ZelmoButton_HuAction_Card", 0x20, operateBytes(0x20, 0)},
      {"ZelmoButton_GangAction", 0x10, operateBytes(0x10, 0x11)},
      {"ZelmoButton_ChiAction", 0x02, operateBytes(0x02, 0)},
  };
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand)));
  for (const Case& c : cases) {
    fake->sent.clear();
    ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, c.actions, 0x11}));
    press(c.button);
    ASSERT_EQ(sentGame().size(), 1u) << c.button;
    EXPECT_EQ(sentGame()[0].sub, SUB_C_OPERATE_CARD) << c.button;
    EXPECT_EQ(sentGame()[0].bytes, c.sent) << c.button;
    // Each answer closes the panel, so an offer cannot be answered twice.
    EXPECT_FALSE(shown("SelfActionNode")) << c.button;
  }
  // Passing on start-up wins sends sub 5.
  fake->sent.clear();
  ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, 0x08, 0}));
  // The mark on the pass button turns the same press into a SUB_C_XIAOHU message in place of an
  // operate code.
  WidgetFun::setWidgetUserInfo(w("ZelmoButton_GuoAction"), "IsXiaoHu", "XiaoHu");
  press("ZelmoButton_GuoAction");
  ASSERT_EQ(sentGame().size(), 1u);
  EXPECT_EQ(sentGame()[0].sub, SUB_C_XIAOHU);
  // Round brackets make five zero bytes; braces would make the two bytes 5 and 0.
  EXPECT_EQ(sentGame()[0].bytes, Bytes(5, 0));
}

TEST_F(TableTouch, TwoChowOptionsAreOfferedAsChoices) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand)));
  // 0x05 is two chow bits on card 5: 0x01 takes it as the lowest of 5 6 7, and 0x04 as the highest
  // of 3 4 5.
  ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, 0x05, 0x05}));
  press("ZelmoButton_ChiAction");
  // With more than one chow possible the press opens the choice, and the message waits for the
  // pick.
  EXPECT_TRUE(sentGame().empty());
  EXPECT_TRUE(shown("ChiCardBg"));
  // Reads the three pictures of one choice from left to right. The offered card is in the middle,
  // so 5 6 7 appears as 16, 15, 17.
  auto faces = [&](int item) {
    std::vector<std::string> out;
    engine::Node* node = w("Chi_Card_Temp" + std::to_string(item));
    for (int k = 0; k < 3; k++) {
      out.push_back(buttonImage(WidgetFun::getChildWidget(node, "ZelmoButton_ChiCard" + std::to_string(k))));
    }
    return out;
  };
  EXPECT_TRUE(shown("Chi_Card_Temp0"));
  EXPECT_TRUE(shown("Chi_Card_Temp1"));
  EXPECT_FALSE(shown("Chi_Card_Temp2"));
  EXPECT_EQ(faces(0), (std::vector<std::string>{"GameZelmo/2/mingmah_16.png", "GameZelmo/2/mingmah_15.png",
                                                "GameZelmo/2/mingmah_17.png"}));
  EXPECT_EQ(faces(1), (std::vector<std::string>{"GameZelmo/2/mingmah_13.png", "GameZelmo/2/mingmah_15.png",
                                                "GameZelmo/2/mingmah_14.png"}));
  // Pressing a card of the second item sends its chow bit.
  engine::Node* pick = WidgetFun::getChildWidget(w("Chi_Card_Temp1"), "ZelmoButton_ChiCard2");
  WidgetManager::callButtonCB("ZelmoButton_ChiCard2", pick, WidgetFun::getUserInfo(pick));
  ASSERT_EQ(sentGame().size(), 1u);
  EXPECT_EQ(sentGame()[0].bytes, operateBytes(0x04, 0));
}

TEST_F(TableTouch, SeveralKongCandidatesAreOfferedAsChoices) {
  // Four 0x11 and three 0x21 in hand, the fourth 0x21 drawn: two concealed kongs.
  const std::vector<BYTE> fours = {0x01, 0x02, 0x03, 0x04, 0x06, 0x11, 0x11, 0x11, 0x11, 0x21, 0x21, 0x21, 0x29};
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, fours)));
  ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{0x21, kActKong, 0, 0}));
  fake->sent.clear();
  press("ZelmoButton_GangAction");
  EXPECT_TRUE(sentGame().empty());
  EXPECT_TRUE(shown("ZelmoButton_GangAction_Card0"));
  EXPECT_TRUE(shown("ZelmoButton_GangAction_Card1"));
  EXPECT_FALSE(shown("ZelmoButton_GangAction_Card2"));
  // The order of the candidates is not assumed. The button's own card is read as a decimal string,
  // so 0x21 would be "33", and the message must name that card.
  std::string second = WidgetFun::getWidgetUserInfo(w("ZelmoButton_GangAction_Card1"), "Card");
  press("ZelmoButton_GangAction_Card1");
  ASSERT_EQ(sentGame().size(), 1u);
  EXPECT_EQ(sentGame()[0].bytes, operateBytes(0x10, static_cast<BYTE>(std::stoi(second))));
  // No candidate: nothing is sent.
  fake->sent.clear();
  // Puts back a hand with a single 0x29, so an offer of 0x29 finds nothing to make a kong of.
  seat(0)->setHandCard(kHand.data(), 13);
  ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, kActKong, 0x29}));
  press("ZelmoButton_GangAction");
  EXPECT_TRUE(sentGame().empty());
}

TEST_F(TableTouch, GreyedCardsCannotBeLifted) {
  ownTurn();
  // The card panel greys every card not in its list.
  seat(0)->setMaskHandCard({0x11});
  EXPECT_EQ(card(5)->getColor(), engine::Color3B(255, 255, 255));  // 0x11
  EXPECT_EQ(card(0)->getColor(), engine::Color3B(128, 128, 128));
  tap(at(0));
  EXPECT_EQ(card(0)->getPositionY(), ZelmoPlayer::kRestY);
  // The same touch on a card in the list does lift it, which shows that the grey and not the turn
  // stopped the first one.
  tap(at(5));
  EXPECT_EQ(card(5)->getPositionY(), ZelmoPlayer::kLiftY);
}

TEST_F(TableTouch, TheDiceShowBothThrowsAndMarkTheBanker) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand)));
  WidgetFun::setVisible(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "Zhuang"), false);
  // One byte per die, highest first: 3 and 4 are the first throw, and the low half 0x0506 is kept
  // as "1286" for the second.
  table->showSaiZi(0x03040506);
  EXPECT_EQ(image(w("SaiZi0")), "t/dice_3.png");
  EXPECT_EQ(image(w("SaiZi1")), "t/dice_4.png");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(w("SaiZiNode"), "NextValue"), std::to_string(0x0506));
  // The banker's mark waits for the second throw. It was hidden by hand above so that its return
  // can be seen, and view 3 is where chair 1 sits.
  EXPECT_FALSE(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "Zhuang")->isVisible());
  press("ZelmoButtonAction_ShowNext");
  EXPECT_EQ(image(w("SaiZi0")), "t/dice_5.png");
  EXPECT_EQ(image(w("SaiZi1")), "t/dice_6.png");
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "Zhuang")->isVisible());  // banker chair 1
}
