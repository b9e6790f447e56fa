// The settlement at the end of a deal: the panel's delayed appearance, names and scores,
// winner and banker marks, the win texts, the title by the local score, the bird row
// with its hits by the banker's position, the bird reveal, and the final hands.
#include "tests/Game/Table/table_fixture.h"

using namespace Zelmo;
using tabletest::Bytes;
using tabletest::TableFixture;

namespace {
// Dealt to the local player at the start, and copied into all four chairs as the final hand. It
// ends in two 0x21, so the 0x21 that wins is the third of its kind and is recognisable as the
// extra card.
const std::vector<BYTE> kHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x11, 0x11, 0x15, 0x16, 0x17, 0x21, 0x21};

// Drives a whole deal through the table's message handlers. winEnd builds a settlement message,
// each test changes its own copy where needed, and dealAndEnd sends start, win and end in that
// order. The panel is then read through info and infoText, which take a view number, not a chair
// number.
class TableSettlement : public TableFixture {
 protected:
  // Chair 2 wins on chair 0's discard; chair 3 is the banker.
  CMD_S_GameEnd winEnd() {
    // Zeroing the message matters: chairs 1 and 3 get no score below, so they settle at 0, and
    // cbLiuJu stays 0, so the deal does not count as drawn.
    CMD_S_GameEnd end{};
    for (int c = 0; c < 4; c++) {
      end.cbCardCount[c] = 13;
      for (int i = 0; i < 13; i++) end.cbCardData[c][i] = kHand[i];
    }
    // The winner holds one card more than the others. The extra 0x21 goes into slot 13, the last
    // one, which is where the row test expects the winning card.
    end.cbCardCount[2] = 14;
    end.cbCardData[2][13] = 0x21;
    // The two low bits come out as [ping][qidui] in the winner's text. The high bit on chair 0
    // comes out as [fang], the mark of the player who fed the win, and must not light the winner's
    // mark.
    end.dwChiHuRight[2] = 0x1 | 0x4;
    end.dwChiHuRight[0] = 0x1000000;
    end.lGameScore[0] = -8;
    end.lGameScore[2] = 8;
    end.lHuScore[2] = 6;
    end.lGangScore[2] = 0;
    end.cbBaoCount[2] = 1;
    end.cbWeaveCount[2] = 1;
    // This meld is behind both the [an] at the front of the winner's text and the ZELMO_GANG_0
    // group in the winner's row.
    end.WeaveItemArray[2][0] = CMD_WeaveItem{kActKong, 0x09, 0, 2};
    end.cbNiaoCount = 4;
    end.cbNiaoCard[0] = 0x02;
    end.cbNiaoCard[1] = 0x16;
    end.cbNiaoCard[2] = 0x21;
    end.cbNiaoCard[3] = 0x00;  // not a card: still laid out, as card 0
    // The count quoted in the text as niao2ge. It is separate from the colouring of the bird row,
    // which follows the banker's position.
    end.cbNiaoPick = 2;
    return end;
  }
  // May be called several times in one test, since each call starts a new deal. A failed ASSERT
  // here leaves this helper but not the calling test, so later checks can then fail as a
  // consequence.
  void dealAndEnd(const CMD_S_GameEnd& end, word banker = 3) {
    ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(banker, kHand)));
    CMD_S_ChiHu hu{};
    hu.wChiHuUser = 2;
    hu.wProviderUser = 0;
    hu.cbChiHuCard = 0x21;
    ASSERT_TRUE(game(SUB_S_CHI_HU, hu));
    ASSERT_TRUE(game(SUB_S_GAME_END, end));
  }
  // The child names are the same in each player's panel, so the search has to begin at the panel
  // of one view.
  engine::Node* info(int view, const std::string& name) {
    return WidgetFun::getChildWidget(w("JieSuanInfo" + std::to_string(view)), name);
  }
  std::string infoText(int view, const std::string& name) {
    return WidgetFun::getText(w("JieSuanInfo" + std::to_string(view)), name);
  }
};
}  // namespace

TEST_F(TableSettlement, ThePanelAppearsAfterTheBirdsWithNamesScoresAndMarks) {
  table->setPlayCount(3);
  dealAndEnd(winEnd());
  // The table is already free when the end message has been handled, although the panel is still
  // hidden.
  EXPECT_EQ(table->getGameState(), ZELMO_STATE_FREE);
  EXPECT_FALSE(shown("GameJieSuanNode"));
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(w("GameJieSuanNode"), "Time"), "4");
  // The two runs add up to 4.1 seconds, just past the 4 kept in "Time". At 2.1 the birds are on
  // show, and at 4.1 the panel has taken their place.
  run(2.1f);
  EXPECT_TRUE(shown("GameEndNiaoCardAni"));
  EXPECT_FALSE(shown("GameJieSuanNode"));
  run(2.0f);
  EXPECT_TRUE(shown("GameJieSuanNode"));
  EXPECT_FALSE(shown("GameEndNiaoCardAni"));
  EXPECT_EQ(text("JieSuan_JuShu"), "第3局");
  // View 0 is chair 0 (the local player), view 2 is chair 2 (the winner), view 1 chair 3.
  EXPECT_EQ(infoText(0, "Jiesuan_Nicke"), "me");
  EXPECT_EQ(infoText(0, "Jiesuan_GoldNum"), "-8");
  EXPECT_EQ(infoText(2, "Jiesuan_GoldNum"), "+8");
  // View 3 is chair 1, because views count against the chair order: (0 - 1) mod 4 = 3. A score of
  // zero is written with a plus sign.
  EXPECT_EQ(infoText(3, "Jiesuan_GoldNum"), "+0");
  EXPECT_TRUE(info(2, "JieSuan_Hu")->isVisible());
  EXPECT_FALSE(info(0, "JieSuan_Hu")->isVisible());  // fed the win: not a winner
  EXPECT_TRUE(info(1, "JieSuan_Zhuang")->isVisible());
  EXPECT_FALSE(info(2, "JieSuan_Zhuang")->isVisible());
  // Kong text, hu rights in order, wild cards discarded (score left over), birds hit.
  EXPECT_EQ(infoText(2, "Jiesuan_HuType"), "[an][ping][qidui]bao1zniao2ge");
  EXPECT_EQ(infoText(0, "Jiesuan_HuType"), "[fang]");
  EXPECT_TRUE(info(2, "Jiesuan_HuType")->isVisible());
  // The local player lost.
  EXPECT_EQ(image(w("JieSuan_Title")), "t/lose.png");
  EXPECT_EQ(image(w("JieSuan_NPC")), "t/cry.png");
}

TEST_F(TableSettlement, TheWinnersRowShowsMeldsHandAndTheWinningCardLast) {
  dealAndEnd(winEnd());
  engine::Node* row = info(2, "JieSuanCardNode");
  ASSERT_NE(row, nullptr);
  std::vector<std::string> cards;
  engine::Vec2 last;
  // Tag 1 marks the cards of the hand. The kong group sits in the same row and must stay out of
  // the count, so 14 is the hand alone.
  for (engine::Node* node : row->getChildren()) {
    if (node->getTag() == 1) {
      cards.push_back(image(node));
      last = node->getPosition();
    }
  }
  ASSERT_EQ(cards.size(), 14u);
  // Picture numbers are the suit digit plus one, then the value: 0x21 gives 31, and the kong's
  // 0x09 gives 19 below.
  EXPECT_EQ(cards.back(), "t/m_31.png");
  // Kong step 3 x 40 + 10, then 13 cards of 40, the winning card 20 further.
  EXPECT_EQ(last, engine::Vec2(130 + 13 * 40 + 20, 0));
  engine::Node* kong = WidgetFun::getChildWidget(row, "ZELMO_GANG_0");
  ASSERT_NE(kong, nullptr);
  EXPECT_EQ(image(WidgetFun::getChildWidget(kong, "Card3")), "t/w0_19.png");
}

TEST_F(TableSettlement, BirdsHitByTheBankersPositionSeenFromTheWinner) {
  struct Case {
    word banker;
    std::vector<int> hits;  // values that hit
  };
  // The first hit is (banker - winner + 4) % 4 + 1, and further hits follow in steps of 4. With
  // winner 2 and banker 0 that is 3, then 7.
  const Case cases[] = {{2, {1, 5, 9}}, {3, {2, 6}}, {0, {3, 7}}, {1, {4, 8}}};
  for (const Case& c : cases) {
    CMD_S_GameEnd end = winEnd();
    // Overwrites the four birds of winEnd, including the empty one. For i = 3 the sum is 1 + 3 + 3
    // = 7, so both ends of the value range are covered.
    for (int i = 0; i < 6; i++) end.cbNiaoCard[i] = static_cast<BYTE>(0x01 + i + (i > 2 ? 3 : 0));  // 1 2 3 7 8 9
    end.cbNiaoCount = 6;
    dealAndEnd(end, c.banker);
    engine::Node* row = w("JieSuan_CardNiao");
    // Exactly six on each pass also shows that the birds of the previous deal were removed and did
    // not pile up.
    ASSERT_EQ(row->getChildrenCount(), 6u);
    for (engine::Node* card : row->getChildren()) {
      int v = 0;
      std::string file = image(card);
      // Takes the digit just before ".png", so it relies on a four-character extension. A card
      // without a picture counts as 0, which is in no hit list.
      v = file.empty() ? 0 : file[file.size() - 5] - '0';
      bool hit = std::find(c.hits.begin(), c.hits.end(), v) != c.hits.end();
      EXPECT_EQ(card->getColor(), hit ? engine::Color3B(200, 200, 0) : engine::Color3B(255, 255, 255))
          << "banker " << c.banker << " value " << v;
    }
  }
}

TEST_F(TableSettlement, TheBirdRevealSpreadsTheCardsAcrossTheStage) {
  dealAndEnd(winEnd());
  engine::Node* stage = w("NiaoCardAniNode");
  ASSERT_EQ(stage->getChildrenCount(), 4u);
  // w = 60, gap = (700 - 240) / 5 + 60 = 152, x from -380.
  std::vector<float> xs;
  for (engine::Node* holder : stage->getChildren()) xs.push_back(holder->getPositionX());
  // From -380 in steps of 152 the first card lands on -228 and the last on 228, so the row is
  // centred on 0. The values are whole numbers, which makes exact float comparison sound.
  EXPECT_EQ(xs, (std::vector<float>{-228, -76, 76, 228}));
  engine::Node* first = WidgetFun::getChildWidget(stage->getChildren()[0], "ZELMO_NIAO_CARD");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(first, "Pic1"), "GameZelmo/2/handmah_12.png");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(first, "Pic2"), "GameZelmo/2/mingmah_12.png");
  // The fourth bird is 0x00. Its picture number is 00, not 10: the suit digit is not raised by one
  // for an empty card.
  engine::Node* invalid = WidgetFun::getChildWidget(stage->getChildren()[3], "ZELMO_NIAO_CARD");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(invalid, "Pic2"), "GameZelmo/2/mingmah_00.png");
}

TEST_F(TableSettlement, TheTitleFollowsTheLocalScoreAndADrawnGame) {
  CMD_S_GameEnd end = winEnd();
  end.lGameScore[0] = 0;
  // A known picture is set first, so that a score of zero can be seen to leave the title alone.
  WidgetFun::setImagic(w("JieSuan_Title"), "t/img.png");
  dealAndEnd(end);
  EXPECT_EQ(image(w("JieSuan_Title")), "t/img.png");  // zero: unchanged
  end.lGameScore[0] = 5;
  dealAndEnd(end);
  EXPECT_EQ(image(w("JieSuan_Title")), "t/win.png");
  EXPECT_EQ(image(w("JieSuan_NPC")), "t/smile.png");
  // The score is negative as well, so the losing title would appear if the score were looked at
  // before the draw.
  end.cbLiuJu = 1;
  end.lGameScore[0] = -5;
  dealAndEnd(end);
  EXPECT_EQ(image(w("JieSuan_Title")), "t/liuju.png");
  EXPECT_EQ(image(w("JieSuan_NPC")), "t/smile.png");
}

TEST_F(TableSettlement, TheReadyButtonSendsReadyAndClearsTheTable) {
  dealAndEnd(winEnd());
  // Longer than the 4 second delay, so the panel is up before its button is pressed.
  run(5.0f);
  // Drops the packets sent so far, so a ready message found below comes from the press.
  fake->sent.clear();
  press("ZelmoButton_JieSuanStart");
  bool ready = false;
  for (const auto& p : fake->sent) ready = ready || (p.main == MDM_GF_FRAME && p.sub == SUB_GF_USER_READY);
  EXPECT_TRUE(ready);
  EXPECT_FALSE(shown("GameJieSuanNode"));
  EXPECT_TRUE(seat(0)->handCardNodes().empty());
  // A second deal brings the panel back, because the ready button has just closed it.
  dealAndEnd(winEnd());
  run(5.0f);
  press("ZelmoButton_JieSuanClose");
  EXPECT_FALSE(shown("GameJieSuanNode"));
}
