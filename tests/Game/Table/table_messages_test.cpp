// The table's game messages at their exact sizes (and at wrong sizes), through the room
// client as the server sends them: chairs to seats, the hands, draws, discards, melds,
// wins, trustee, start-up wins and the scene snapshot of a returning player.
#include "tests/Game/Table/table_fixture.h"

using namespace Zelmo;
using tabletest::Bytes;
using tabletest::TableFixture;

namespace {
// Thirteen cards, out of order on purpose (0x29 first, 0x05 last) so that sorting shows. The tests
// rely on its contents: exactly two 0x11 for a pung, single 0x05 and 0x29 to discard, and no 0x19,
// which serves as the drawn card.
const std::vector<BYTE> kHand = {0x29, 0x01, 0x02, 0x03, 0x11, 0x11, 0x15, 0x16, 0x17, 0x21, 0x22, 0x25, 0x05};

CMD_S_OutCard outCard(word chair, BYTE card) { return CMD_S_OutCard{chair, card}; }
// The record holds the card first and the chair third, while the helper takes the chair first, as
// the other helpers do.
CMD_S_SendCard sendCard(word chair, BYTE card, dword actions = 0) { return CMD_S_SendCard{card, actions, chair, 0}; }
CMD_S_OperateResult operate(word chair, word provider, dword code, BYTE card) {
  return CMD_S_OperateResult{chair, provider, code, card};
}
}  // namespace

// SetUp replaces the fixture's own, which would seat the local user at chair 0. With chair 0,
// views 0 and 2 equal their chair numbers, so a mix-up of chair and view could pass unseen there.
class TableAtChair2 : public TableFixture {
 protected:
  void SetUp() override { build(2); }
};

TEST_F(TableAtChair2, ChairsMapToViewSeatsCountedFromTheLocalPlayer) {
  // The view is (local chair - chair + 4) % 4. With the local user at chair 2, chair 3 gives (2 -
  // 3 + 4) % 4 = 3 and chair 0 gives 2. With the local user at chair 0, as in the tests below,
  // chairs 1, 2 and 3 sit at views 3, 2 and 1.
  EXPECT_EQ(table->getPlayerByChairID(2), seat(0));
  EXPECT_EQ(table->getPlayerByChairID(3), seat(3));
  EXPECT_EQ(table->getPlayerByChairID(1), seat(1));
  EXPECT_EQ(table->getPlayerByChairID(0), seat(2));
  for (int view = 0; view < 4; view++) EXPECT_EQ(seat(view)->GetChairID(), table->chairOfView(view)) << view;
  // Chair 3's discard lands in seat 3, chair 1's in seat 1.
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(3, kHand)));
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(3, 0x05)));
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(1, 0x07)));
  ASSERT_EQ(seat(3)->getOutCards().size(), 1u);
  EXPECT_EQ(seat(3)->getOutCards()[0].nCardDarw, 0x05);
  ASSERT_EQ(seat(1)->getOutCards().size(), 1u);
  // Image names carry the high nibble plus one, then the low nibble, so 0x07 becomes "17". The
  // digit after the "o" is the view, here 1.
  EXPECT_EQ(image(seat(1)->getOutCards()[0].pCardNode), "t/o1_17.png");
}

TEST_F(TableFixture, GameStartDealsTheLocalHandFaceUpAndTheOthersFaceDown) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand, 55)));
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_PLAYING);
  EXPECT_EQ(text("LastCardCout"), "55");
  EXPECT_TRUE(shown("TimeNode"));
  EXPECT_TRUE(shown("LastCardNode"));
  // Sorted: suit 0 first, then 1 and 2.
  std::vector<std::string> expected;
  for (BYTE card : {0x01, 0x02, 0x03, 0x05, 0x11, 0x11, 0x15, 0x16, 0x17, 0x21, 0x22, 0x25, 0x29}) {
    expected.push_back("t/h0_" + std::to_string((card >> 4) + 1) + std::to_string(card & 0x0F) + ".png");
  }
  EXPECT_EQ(handImages(0), expected);
  for (int view = 1; view < 4; view++) {
    // The start message brings cards for the receiver alone, so each other seat must draw 13 backs
    // without knowing any card.
    EXPECT_EQ(handImages(view), std::vector<std::string>(13, "t/back" + std::to_string(view) + ".png")) << view;
  }
  // Banker chair 1 sits at view 3; the clock points at chair 1.
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "Zhuang")->isVisible());
  EXPECT_FALSE(WidgetFun::getChildWidget(seat(0)->getSeatNode(), "Zhuang")->isVisible());
  // The pointers are numbered by chair and not by view: chair 1 sits at view 3, yet "TimePoint1"
  // lights up.
  EXPECT_TRUE(shown("TimePoint1"));
  EXPECT_FALSE(shown("TimePoint0"));
  // The hand runs from the hand start in steps of "HandAddPos".
  std::vector<engine::Node*> cards = seat(0)->handCardNodes();
  EXPECT_EQ(cards[0]->getPosition(), engine::Vec2(200, 70));
  EXPECT_EQ(cards[12]->getPosition(), engine::Vec2(200 + 12 * 60, 70));
}

// A message of a wrong size still counts as handled, so game() returns true; only the unchanged
// table shows that it was dropped. The sizes lie close to the real ones, such as 71 and 73 for the
// game start, so that a check for "at least" or "at most" the right size would fail.
TEST_F(TableFixture, MessagesOfAWrongLengthChangeNothing) {
  struct Case {
    word sub;
    size_t size;
  };
  const Case cases[] = {{SUB_S_GAME_START, 71},  {SUB_S_GAME_START, 73}, {SUB_S_OUT_CARD, 2},
                        {SUB_S_SEND_CARD, 7},    {SUB_S_SEND_CARD, 9},   {SUB_S_OPERATE_NOTIFY, 6},
                        {SUB_S_OPERATE_RESULT, 8}, {SUB_S_GAME_END, 404}, {SUB_S_TRUSTEE, 4},
                        {SUB_S_CHI_HU, 14},      {SUB_S_XIAO_HU, 20},    {SUB_S_OUT_CARD_CSGANG, 3}};
  // The wall of 40 tells a dropped message from a taken one: a draw would make it 39, and a start
  // read from these bytes would not leave 40.
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 40)));
  std::vector<std::string> before = handImages(0);
  for (const Case& c : cases) {
    // Bytes that would change the table if they were taken: chair 0, card 0x05.
    Bytes bytes(c.size, 0);
    bytes[0] = 0x05;
    // The shortest case has two bytes, so index 2 exists only in the longer ones.
    if (c.size > 2) bytes[2] = 0x05;
    EXPECT_TRUE(game(c.sub, bytes)) << c.sub;
    EXPECT_EQ(handImages(0), before) << c.sub << " " << c.size;
    EXPECT_EQ(text("LastCardCout"), "40") << c.sub;
    EXPECT_TRUE(seat(0)->getOutCards().empty()) << c.sub;
    EXPECT_EQ(table->getGameState(), ZELMO_STATE_PLAYING) << c.sub;
    EXPECT_FALSE(shown("SelfActionNode")) << c.sub;
    EXPECT_FALSE(shown("TuoGuanStateNode")) << c.sub;
  }
}

TEST_F(TableFixture, ADrawAddsTheNewCardApartAndLowersTheWall) {
  // The last argument is the start-up win tag. It holds the table in the start-up win state until
  // the first draw moves it to playing.
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 55, 1)));
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_XIAOHU);
  ASSERT_TRUE(game(SUB_S_SEND_CARD, sendCard(0, 0x19)));
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_PLAYING);
  EXPECT_EQ(text("LastCardCout"), "54");
  std::vector<engine::Node*> cards = seat(0)->handCardNodes();
  ASSERT_EQ(cards.size(), 14u);
  // 0x19 would sort before 0x21, so its place at the end shows that a draw does not sort the hand.
  // The discard that follows does.
  EXPECT_EQ(image(cards[13]), "t/h0_29.png");  // the drawn card stays last, unsorted
  EXPECT_EQ(cards[13]->getPositionX() - cards[12]->getPositionX(), 80);  // "NewInAddPos"
  // Another chair's draw: a face-down card for it, the wall lower, the clock on it.
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(0, 0x19)));
  // The local player is not told another chair's card, so 0xFF stands in its place. It still
  // counts as a draw: the hand goes from 13 to 14 and the wall from 54 to 53.
  ASSERT_TRUE(game(SUB_S_SEND_CARD, sendCard(1, 0xFF)));
  EXPECT_EQ(seat(3)->handCardNodes().size(), 14u);
  EXPECT_EQ(text("LastCardCout"), "53");
  EXPECT_TRUE(shown("TimePoint1"));
  // Card 0: the turn moves, the wall stays.
  ASSERT_TRUE(game(SUB_S_SEND_CARD, sendCard(2, 0)));
  EXPECT_EQ(table->getCurrentChair(), 2);
  EXPECT_TRUE(shown("TimePoint2"));
  EXPECT_EQ(text("LastCardCout"), "53");
}

TEST_F(TableFixture, ADiscardMovesTheCardToTheRowAndSpeaksIt) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  ASSERT_TRUE(game(SUB_S_SEND_CARD, sendCard(0, 0x19)));
  // Drop the sounds made so far, so that the list below holds the discard's sound alone.
  audio->clear();
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(0, 0x05)));
  EXPECT_EQ(seat(0)->getHandCardCount(), 13);
  ASSERT_EQ(seat(0)->getOutCards().size(), 1u);
  EXPECT_EQ(seat(0)->getOutCards()[0].pCardNode->getPosition(), engine::Vec2(300, 200));
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(0)->getSeatNode(), "BigOutNode")->isVisible());
  EXPECT_EQ(image(WidgetFun::getChildWidget(seat(0)->getSeatNode(), "BigOutNode")), "t/big_15.png");
  EXPECT_EQ(sounds(), std::vector<std::string>{"GameZelmo/sound/putong/woman/mjt2_5.mp3"});
  // The hand is the 13 left, sorted again, and the drawn card is among them.
  EXPECT_EQ(handImages(0).back(), "t/h0_39.png");
  // After 0x05 leaves, the order is 01 02 03 11 11 15 16 17 19 21 22 25 29, which puts the drawn
  // 0x19 at index 8 and 0x29 last.
  EXPECT_EQ(handImages(0)[8], "t/h0_29.png");
  EXPECT_EQ(handImages(0).size(), 13u);
}

TEST_F(TableFixture, DiscardRowsWrapAtTheirRowLength) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  // The cards go straight into the rows, with no messages, because only the layout matters here.
  // View 0 gets 17 and view 3 gets 8, one more than a full row each.
  for (int i = 0; i < 17; i++) {
    seat(0)->addHandOutCard(0x01);
    if (i < 8) seat(3)->addHandOutCard(0x01);
  }
  // View 0: 16 per row, the 17th starts the second row; view 3 (chair 1): 7 per row.
  EXPECT_EQ(seat(0)->getOutCards()[15].pCardNode->getPosition(), engine::Vec2(300 + 15 * 40, 200));
  EXPECT_EQ(seat(0)->getOutCards()[16].pCardNode->getPosition(), engine::Vec2(300, 150));
  // View 3 fills downwards, 35 per card, so its seventh card is at y = 560 - 210 = 350. The eighth
  // goes back to y = 560 in a new column 45 to the right.
  EXPECT_EQ(seat(3)->getOutCards()[6].pCardNode->getPosition(), engine::Vec2(280, 560 - 6 * 35));
  EXPECT_EQ(seat(3)->getOutCards()[7].pCardNode->getPosition(), engine::Vec2(280 + 45, 560));
}

TEST_F(TableFixture, APungTakesTheDiscardAndTurnsTheProvidersCardDown) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  // Chair 2 discards 0x11; chair 1 (view 3) pungs it. Provider = chair + 1: "Card0" down.
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(2, 0x11)));
  ASSERT_EQ(seat(2)->getOutCards().size(), 1u);
  // The provider, chair 2, loses the card from its discard row and the melding chair 1 gets the
  // turn. Both must happen in this one message, since no other follows it.
  ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, operate(1, 2, kActPung, 0x11)));
  EXPECT_TRUE(seat(2)->getOutCards().empty());
  ASSERT_EQ(seat(3)->getWeaveCount(), 1);
  EXPECT_EQ(seat(3)->getHandCardCount(), 11);  // 14 - 3 x 1: it must discard now
  // The meld node's name ends in the view number, 3 here, and its card images use the same view in
  // their prefix "w3_".
  engine::Node* meld = WidgetFun::getChildWidget(seat(3)->getSeatNode(), "ZELMO_PENG_3");
  ASSERT_NE(meld, nullptr);
  EXPECT_EQ(image(WidgetFun::getChildWidget(meld, "Card0")), "t/w3_00.png");
  EXPECT_EQ(image(WidgetFun::getChildWidget(meld, "Card1")), "t/w3_21.png");
  EXPECT_EQ(image(WidgetFun::getChildWidget(meld, "Card2")), "t/w3_21.png");
  EXPECT_EQ(table->getCurrentChair(), 1);
  EXPECT_FALSE(shown("SelfActionNode"));
  // The local seat's own pung removes the two cards it used.
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(1, 0x11)));
  ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, operate(0, 1, kActPung, 0x11)));
  // Thirteen cards less the two 0x11 from the hand leave 11; the third card of the meld is the
  // discard. The count below scans just these 11, the cards still held.
  EXPECT_EQ(seat(0)->getHandCardCount(), 11);
  EXPECT_EQ(std::count(seat(0)->getHandCards(), seat(0)->getHandCards() + 11, 0x11), 0);
}

TEST_F(TableFixture, KongsConvertAPungAndConcealedOnesKeepEveryDiscard) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(1, 0x11)));
  ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, operate(0, 1, kActPung, 0x11)));
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(0, 0x29)));
  // An added kong from the own turn: the pung becomes a kong, no fifth meld, rows kept.
  ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, operate(0, 0, kActKong, 0x11)));
  EXPECT_EQ(seat(0)->getWeaveCount(), 1);
  dword kind = seat(0)->getWeaveItems()[0].dwKind;  // a copy: the record is packed
  EXPECT_EQ(kind, kActKong);
  EXPECT_EQ(seat(0)->getOutCards().size(), 1u);
  // 13 dealt, less two for the pung and one discarded, leaves 10. No draw was sent, so the hand
  // holds no fourth 0x11 for the kong to remove.
  EXPECT_EQ(seat(0)->getHandCardCount(), 10);
  // A concealed kong on view 2 (chair 2) shows four backs; discards untouched.
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(2, 0x07)));
  ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, operate(2, 2, kActKong, 0x23)));
  // The 0x07 stays in the row: chair 2 provided its own kong, so no discard may be taken back.
  EXPECT_EQ(seat(2)->getOutCards().size(), 1u);
  engine::Node* kong = WidgetFun::getChildWidget(seat(2)->getSeatNode(), "ZELMO_GANG_2");
  ASSERT_NE(kong, nullptr);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(image(WidgetFun::getChildWidget(kong, "Card" + std::to_string(i))), "t/w2_00.png") << i;
  }
  // The local seat's concealed kong shows its fourth card face up.
  CMD_WeaveItem own[1] = {{kActKong, 0x02, 0, 0}};
  // Put the meld in directly instead of by message, then redraw. It replaces the kong of 0x11, so
  // "Card3" must show 12 (0x02) and not 21.
  seat(0)->setWeaveItem(own, 1);
  seat(0)->showHandCard();
  engine::Node* ownKong = WidgetFun::getChildWidget(seat(0)->getSeatNode(), "ZELMO_GANG_0");
  EXPECT_EQ(image(WidgetFun::getChildWidget(ownKong, "Card0")), "t/w0_00.png");
  EXPECT_EQ(image(WidgetFun::getChildWidget(ownKong, "Card3")), "t/w0_12.png");
}

TEST_F(TableFixture, AWinOnADiscardOpensTheHandAndTakesTheCard) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  ASSERT_TRUE(game(SUB_S_OUT_CARD, outCard(3, 0x24)));
  audio->clear();
  // The record starts as all zeros and only the winner, the provider and the card are filled in.
  CMD_S_ChiHu hu{};
  hu.wChiHuUser = 1;
  hu.wProviderUser = 3;
  hu.cbChiHuCard = 0x24;
  ASSERT_TRUE(game(SUB_S_CHI_HU, hu));
  EXPECT_TRUE(seat(1)->getOutCards().empty());  // chair 3 sits at view 1
  EXPECT_EQ(seat(3)->getChiHuCard(), 0x24);
  EXPECT_EQ(image(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "ReadyState")), "t/hu.png");
  std::vector<std::string> hand = handImages(3);
  // Thirteen cards plus the winning one. The "m_" images are the opened hand; unknown cards use
  // number 00.
  ASSERT_EQ(hand.size(), 14u);
  EXPECT_EQ(hand.front(), "t/m_00.png");
  ASSERT_EQ(sounds().size(), 1u);
  // rfind with position 0 tests whether the name starts with this text; the rest of the file name
  // is left open.
  EXPECT_EQ(sounds()[0].rfind("GameZelmo/sound/putong/woman/hu", 0), 0u) << sounds()[0];
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "THJActionAni") != nullptr);
}

TEST_F(TableFixture, TrusteeFollowsTheFlagForTheLocalPlayer) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand)));
  // The members are the flag, then the chair. Any chair's flag switches the mark in its own seat,
  // but "TuoGuanStateNode" belongs to the local player, so it has to go when chair 0's flag drops
  // even though chair 2 is still on trustee.
  ASSERT_TRUE(game(SUB_S_TRUSTEE, CMD_S_Trustee{1, 0}));
  EXPECT_TRUE(shown("TuoGuanStateNode"));
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(0)->getSeatNode(), "TuoGuanImagic")->isVisible());
  ASSERT_TRUE(game(SUB_S_TRUSTEE, CMD_S_Trustee{1, 2}));
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(2)->getSeatNode(), "TuoGuanImagic")->isVisible());
  ASSERT_TRUE(game(SUB_S_TRUSTEE, CMD_S_Trustee{0, 0}));
  EXPECT_FALSE(shown("TuoGuanStateNode"));
  press("ZelmoButton_QuXiaoTuoGuan");
  ASSERT_EQ(sentGame().size(), 1u);
  EXPECT_EQ(sentGame()[0].sub, SUB_C_TRUSTEE);
  // Cancelling sends a single zero byte, the "off" value of the flag.
  EXPECT_EQ(sentGame()[0].bytes, Bytes{0});
}

TEST_F(TableFixture, AStartUpWinShowsItsCardsForThreeSeconds) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 55, 1)));
  CMD_S_XiaoHu xiaoHu{};
  xiaoHu.wXiaoHuUser = 0;
  xiaoHu.dwXiaoHuKind = 1;
  xiaoHu.cbCardCount = 3;
  xiaoHu.cbCardData[0] = 0x11;
  xiaoHu.cbCardData[1] = 0x11;
  xiaoHu.cbCardData[2] = 0x15;
  ASSERT_TRUE(game(SUB_S_XIAO_HU, xiaoHu));
  std::vector<std::string> open = handImages(0);
  // The shown cards come first (0x11 gives 21, 0x15 gives 25), and the rest of the hand is covered
  // by 00 images.
  EXPECT_EQ(open[0], "t/m_21.png");
  EXPECT_EQ(open[2], "t/m_25.png");
  EXPECT_EQ(open[3], "t/m_00.png");
  // 2.9 s is just inside the three seconds and 3.1 s just past them. Then the normal sorted hand
  // returns, with 0x01 (image 11) in front.
  run(2.9f);
  EXPECT_EQ(handImages(0)[0], "t/m_21.png");
  run(0.2f);
  EXPECT_EQ(handImages(0)[0], "t/h0_11.png");
}

TEST_F(TableFixture, TheTurnClockCountsDownAndWarnsThreeSecondsBeforeTheEnd) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand)));
  run(0.5f);
  // A turn lasts 30 s and the text drops the fraction: 29.5 s left reads "29".
  EXPECT_EQ(text("ActPlayerLastTime"), "29");
  audio->clear();
  // Up to here 0.5 + 26.4 = 26.9 s have passed, just short of the warning at 27 s; the next 0.2 s
  // cross it.
  run(26.4f);
  EXPECT_TRUE(sounds().empty());
  run(0.2f);
  EXPECT_EQ(sounds(), std::vector<std::string>{"GameZelmo/sound/warning.mp3"});
  // An offer runs for 15 s and shows no pointer.
  CMD_S_OperateNotify notify{0, kActPung, 0x11};
  ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, notify));
  for (int i = 0; i < 4; i++) EXPECT_FALSE(shown("TimePoint" + std::to_string(i))) << i;
  run(5.0f);
  EXPECT_EQ(text("ActPlayerLastTime"), "10");
  // A chair outside 0-4 is refused and changes nothing.
  engine::LogCapture log;
  table->setCurrentPlayer(7, 0, 0);
  // The offer had moved the current chair from the banker, 1, to the local player, 0. The refused
  // 7 must leave that value and the offer's buttons alone.
  EXPECT_EQ(table->getCurrentChair(), 0);
  EXPECT_TRUE(shown("SelfActionNode"));
  EXPECT_TRUE(log.contains("setCurrentPlayer"));
}

TEST_F(TableFixture, AReturningPlayerSeesTheTableAsItWas) {
  // Discards and melds are indexed by chair, not by view, whereas cbCardData holds only the
  // receiver's own hand.
  CMD_S_StatusPlay play{};
  play.wBankerUser = 1;
  play.wCurrentUser = 3;
  play.cbLeftCardCount = 41;
  play.wOutCardUser = 2;
  play.cbOutCardData = 0x27;
  play.cbDiscardCount[2] = 2;
  play.cbDiscardCard[2][0] = 0x01;
  play.cbDiscardCard[2][1] = 0x27;
  play.cbDiscardCount[0] = 1;
  play.cbDiscardCard[0][0] = 0x29;
  play.cbWeaveCount[1] = 1;
  play.WeaveItemArray[1][0] = CMD_WeaveItem{kActPung, 0x13, 1, 0};
  // The count has to agree with the 13 cards of kHand copied in below.
  play.cbCardCount = 13;
  for (size_t i = 0; i < kHand.size(); i++) play.cbCardData[i] = kHand[i];
  play.cbPiCard = 0x14;
  play.cbMagicCard = 0x15;
  sceneMessage(GS_MJ_PLAY, tabletest::bytesOf(play));
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_PLAYING);
  EXPECT_EQ(text("LastCardCout"), "41");
  EXPECT_EQ(handImages(0).size(), 13u);
  EXPECT_EQ(handImages(0)[0], "t/h0_25.png");  // the wild card sorts first
  EXPECT_EQ(seat(3)->getWeaveCount(), 1);     // chair 1
  // The snapshot has no hand sizes for the others, so they follow from the melds: 13 - 3 x 1 = 10.
  // The current chair gets one more.
  EXPECT_EQ(seat(3)->handCardNodes().size(), 10u);
  EXPECT_EQ(seat(2)->getOutCards().size(), 2u);  // chair 2
  EXPECT_EQ(seat(0)->getOutCards().size(), 1u);
  EXPECT_EQ(seat(1)->handCardNodes().size(), 14u);  // chair 3 is current: a face-down new card
  EXPECT_TRUE(shown("TimePoint3"));
  EXPECT_TRUE(WidgetFun::getChildWidget(seat(3)->getSeatNode(), "Zhuang")->isVisible());
  // The marker sits on the newest discard: the second card of chair 2, which wOutCardUser and
  // cbOutCardData name as the last one played.
  EXPECT_EQ(WidgetFun::getChildWidget(seat(2)->getSeatNode(), "MJPoint")->getPosition(),
            seat(2)->getOutCards()[1].pCardNode->getPosition());
  EXPECT_EQ(image(w("MagicCard")), "t/magic_25.png");
  EXPECT_EQ(image(w("MagicCardPi")), "t/magic_24.png");
}

TEST_F(TableFixture, APlaySceneWithNoCurrentChairAndNoOfferShowsNoPointer) {
  CMD_S_StatusPlay play{};
  // 0xFFFF means no chair. It must not be used as an index or turned into a view.
  play.wCurrentUser = 0xFFFF;
  play.wOutCardUser = 0xFFFF;
  play.cbCardCount = 13;
  sceneMessage(GS_MJ_PLAY, tabletest::bytesOf(play));
  for (int i = 0; i < 4; i++) EXPECT_FALSE(shown("TimePoint" + std::to_string(i))) << i;
  EXPECT_FALSE(shown("SelfActionNode"));
  // With an offer pending the local player gets its buttons back.
  play.dwActionMask = kActPung;
  play.cbActionCard = 0x11;
  sceneMessage(GS_MJ_PLAY, tabletest::bytesOf(play));
  EXPECT_TRUE(shown("SelfActionNode"));
  EXPECT_TRUE(shown("ZelmoButton_PengAction"));
}

TEST_F(TableFixture, AFreeSceneAsksForReadyOnlyWhenNotReady) {
  CMD_S_StatusFree free{};
  sceneMessage(GS_MJ_FREE, tabletest::bytesOf(free));
  EXPECT_FALSE(shown("FreeStateNode"));  // seated ready (status 3)
  // Take the local user from ready back to merely seated, the one thing that differs between the
  // two free scenes.
  ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_STATUS, roomtest::userStatus(kMe, 0, 0, US_SIT)));
  sceneMessage(GS_MJ_FREE, tabletest::bytesOf(free));
  EXPECT_TRUE(shown("FreeStateNode"));
  // A wrong size is dropped.
  table->setGameState(ZELMO_STATE_PLAYING);
  sceneMessage(GS_MJ_FREE, Bytes(13, 0));
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_PLAYING);
}

TEST_F(TableFixture, TableTalkShowsInTheSpeakersSeat) {
  // Type 1 is plain text, 2 a quick phrase written as "sound:text", 3 an emoji given by its image
  // name. ASSERT_TRUE leaves only the lambda, so after a failed send the test still runs on.
  auto talk = [&](BYTE type, BYTE chair, const std::string& text) {
    CMD_GR_C_TableTalk record{};
    record.cbType = type;
    record.cbChairID = chair;
    // At most size - 1 bytes are copied into a zeroed record, so the text always keeps its ending
    // zero.
    std::memcpy(record.strString, text.data(), std::min(text.size(), sizeof(record.strString) - 1));
    ASSERT_TRUE(read(MDM_GF_FRAME, SUB_GF_TABLE_TALK, tabletest::bytesOf(record)));
  };
  engine::Node* seat3 = seat(3)->getSeatNode();  // chair 1
  talk(1, 1, "hello");
  EXPECT_TRUE(WidgetFun::getChildWidget(seat3, "TalkTxtNode")->isVisible());
  EXPECT_EQ(WidgetFun::getText(seat3, "TalkTxt"), "hello");
  // Just over six seconds, after which the bubble must have hidden itself.
  run(6.1f);
  EXPECT_FALSE(WidgetFun::getChildWidget(seat3, "TalkTxtNode")->isVisible());
  // A quick phrase plays its sound and scrolls its text; one with two ":" is dropped.
  audio->clear();
  talk(2, 1, "GameZelmo/sound/putong/man/fix_msg_3.mp3:quick");
  EXPECT_EQ(sounds(), std::vector<std::string>{"GameZelmo/sound/putong/man/fix_msg_3.mp3"});
  EXPECT_EQ(WidgetFun::getText(seat3, "TalkTxt"), "quick");
  audio->clear();
  talk(2, 1, "a.mp3:b:c");
  EXPECT_TRUE(sounds().empty());
  // The dropped phrase must leave the earlier text as it was, neither cleared nor half replaced.
  EXPECT_EQ(WidgetFun::getText(seat3, "TalkTxt"), "quick");
  // An emoji shows its image for four seconds.
  talk(3, 2, "t/smile.png");
  engine::Node* emoji = WidgetFun::getChildWidget(seat(2)->getSeatNode(), "BiaoQingNode");
  EXPECT_TRUE(emoji->isVisible());
  EXPECT_EQ(image(WidgetFun::getChildWidget(emoji, "BiaoQingPic")), "t/smile.png");
  run(4.1f);
  EXPECT_FALSE(emoji->isVisible());
}
