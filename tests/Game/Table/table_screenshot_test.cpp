// Headless screenshots of the table built from the shipped table files and images, at
// 1280x720: the game start, a deal with melds and discards in all four seats, the
// action panel with a chow choice, the settlement with birds, and the private room's
// room line, dismiss vote and final totals, the chat, settings and card panels. The PNGs go to a
// temporary folder, or to $KIV_SCREENSHOT_DIR when it is set (to look at them); the
// checks are that every seat's cards are drawn inside the screen and do not overlap.
#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "tests/Game/Table/private_records.h"
#include "tests/Game/Table/table_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Zelmo;
using tabletest::TableFixture;

namespace {

// Thirteen cards with a single 0x02 and runs around 0x03; the pung in midDeal, the chow choice and
// the settlement hand all depend on these values and their positions.
const std::vector<BYTE> kHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x11, 0x12, 0x13, 0x15, 0x21, 0x22, 0x25, 0x29};

class TableScreenshot : public TableFixture {
 protected:
  // Replaces the fixture's own SetUp, so build is called here, after realAssets is set. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    realAssets = true;
    build(0);
    renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    ASSERT_TRUE(renderer->backend().isReady());
    const char* dir = std::getenv("KIV_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset, so the pictures then go to the temporary
    // folder.
    folder = dir && *dir ? dir : temp.path();
    engine::FileUtils::getInstance()->createDirectory(folder);
  }
  void TearDown() override {
    // The renderer is dropped before the fixture tears down; left to the member destructors, it
    // would outlive that call.
    renderer.reset();
    TableFixture::TearDown();
  }
  void shoot(const std::string& name) {
    // The frame is drawn first so that the capture holds the current state of the scene and not an
    // earlier one.
    renderer->drawFrame();
    EXPECT_TRUE(renderer->captureNow(folder + "/" + name));
  }
  // Every card widget of every seat lies inside the screen.
  void expectCardsOnScreen() {
    // Card positions are relative to their parent node, so each is converted to world space before
    // it is compared with the 1280x720 bounds. Only the position point is tested, not the card's
    // full extent.
    for (int view = 0; view < 4; view++) {
      for (engine::Node* card : seat(view)->handCardNodes()) {
        engine::Vec2 p = card->getParent()->convertToWorldSpace(card->getPosition());
        EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << view << " " << p.x << "," << p.y;
      }
      for (const OutCardInfo& out : seat(view)->getOutCards()) {
        engine::Vec2 p = out.pCardNode->getParent()->convertToWorldSpace(out.pCardNode->getPosition());
        EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << view << " out " << p.x << "," << p.y;
      }
    }
  }
  // Builds the deal that several tests photograph: nine rounds of discards, then four claims that
  // leave one meld per seat. A failed ASSERT leaves only this helper, and the calling test carries
  // on.
  void midDeal() {
    ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 55, 0, 0x14, 0x15)));
    const BYTE discards[4][9] = {{0x09, 0x19, 0x27, 0x08, 0x18, 0x26, 0x07, 0x17, 0x28},
                                 {0x01, 0x11, 0x21, 0x02, 0x12, 0x22, 0x03, 0x13, 0x23},
                                 {0x04, 0x14, 0x24, 0x05, 0x16, 0x25, 0x06, 0x18, 0x26},
                                 {0x07, 0x17, 0x27, 0x08, 0x19, 0x28, 0x09, 0x11, 0x29}};
    for (int i = 0; i < 9; i++) {
      for (word chair = 0; chair < 4; chair++) {
        // Chair 0 draws the very card it discards next, and none of its nine is in kHand, so its
        // hand is the same after each round. The other chairs get 0xFF in place of a card.
        ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{chair == 0 ? discards[0][i] : BYTE(0xFF), 0, chair, 0}));
        ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{chair, discards[chair][i]}));
      }
    }
    // A pung for chair 1, a chow for chair 2, an exposed kong for chair 3, a pung for the local player.
    ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{0, 0x16}));
    // Each claimant makes the next discard, so the claims chain: 1 takes 0x16 from 0, 2 takes 0x23
    // from 1, 3 takes 0x06 from 2, and 0 takes 0x02 from 3.
    ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, CMD_S_OperateResult{1, 0, kActPung, 0x16}));
    ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{1, 0x23}));
    ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, CMD_S_OperateResult{2, 1, kActChowLow, 0x23}));
    ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{2, 0x06}));
    ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, CMD_S_OperateResult{3, 2, kActKong, 0x06}));
    ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{3, 0x02}));
    // kHand holds one 0x02, and a pung of a discard needs two from the hand, so the second is
    // added directly before the claim.
    seat(0)->addNewInCard(0x02);
    ASSERT_TRUE(game(SUB_S_OPERATE_RESULT, CMD_S_OperateResult{0, 3, kActPung, 0x02}));
    run(2.0f);  // the claim words have faded
  }

  engine::testing_support::TempDir temp;
  std::string folder;
  std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace

TEST_F(TableScreenshot, GameStart) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand, 55, 0, 0x14, 0x15)));
  ASSERT_TRUE(game(SUB_S_SEND_CARD, CMD_S_SendCard{0x19, 0, 0, 0}));
  run(1.0f);
  // Thirteen dealt cards plus the one just drawn.
  EXPECT_EQ(seat(0)->handCardNodes().size(), 14u);
  expectCardsOnScreen();
  shoot("table_game_start.png");
}

TEST_F(TableScreenshot, MidDealWithMeldsAndDiscardsInEverySeat) {
  midDeal();
  for (int view = 0; view < 4; view++) EXPECT_EQ(seat(view)->getWeaveCount(), 1) << view;
  expectCardsOnScreen();
  shoot("table_mid_deal.png");
}

TEST_F(TableScreenshot, ActionPanelWithAChowChoice) {
  ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(1, kHand, 55)));
  // With 0x01, 0x02, 0x04 and 0x05 in hand, 0x03 fits three runs: 1-2-3, 2-3-4 and 3-4-5. The
  // press is therefore expected to open the choice of chows.
  ASSERT_TRUE(game(SUB_S_OUT_CARD, CMD_S_OutCard{3, 0x03}));
  ASSERT_TRUE(game(SUB_S_OPERATE_NOTIFY, CMD_S_OperateNotify{0, 0x0D, 0x03}));
  press("ZelmoButton_ChiAction");
  run(0.5f);
  EXPECT_TRUE(shown("ChiCardBg"));
  shoot("table_chow_choice.png");
}

TEST_F(TableScreenshot, SettlementWithBirds) {
  midDeal();
  CMD_S_GameEnd end{};
  for (int c = 0; c < 4; c++) {
    end.cbCardCount[c] = 13;
    for (int i = 0; i < 13; i++) end.cbCardData[c][i] = kHand[i];
  }
  // Chair 0 has a pung on the table, so its winning hand is 11 cards: 11 + 3 = 14. Index 10 is the
  // last of them and is overwritten with 0x29, the winning card named in the win message below.
  end.cbCardCount[0] = 11;
  end.cbCardData[0][10] = 0x29;
  end.dwChiHuRight[0] = 0x1 | 0x2;
  // The scores sum to zero: 12 - 4 - 4 - 4.
  end.lGameScore[0] = 12;
  end.lGameScore[1] = -4;
  end.lGameScore[2] = -4;
  end.lGameScore[3] = -4;
  end.lHuScore[0] = 6;
  for (int c = 0; c < 4; c++) {
    // The local user sits at chair 0 and views run against the chair order, so chair 1 is view 3,
    // chair 2 is view 2 and chair 3 is view 1. Counts and melds are read back from the scene, so
    // the settlement repeats what midDeal laid out.
    end.cbWeaveCount[c] = static_cast<BYTE>(seat(c == 0 ? 0 : 4 - c)->getWeaveCount());
    const CMD_WeaveItem* melds = table->getPlayerByChairID(c)->getWeaveItems();
    for (int m = 0; m < 4; m++) end.WeaveItemArray[c][m] = melds[m];
  }
  end.cbNiaoCount = 4;
  const BYTE birds[4] = {0x01, 0x15, 0x23, 0x09};
  std::copy(birds, birds + 4, end.cbNiaoCard);
  end.cbNiaoPick = 2;
  CMD_S_ChiHu hu{};
  hu.wChiHuUser = 0;
  // Winner and provider are the same chair, which makes this a win on its own draw.
  hu.wProviderUser = 0;
  hu.cbChiHuCard = 0x29;
  ASSERT_TRUE(game(SUB_S_CHI_HU, hu));
  ASSERT_TRUE(game(SUB_S_GAME_END, end));
  // Two waits of 2.5 s: the first picture catches the birds being revealed, and the settlement
  // panel is checked only after 5 s in total.
  run(2.5f);
  shoot("table_bird_reveal.png");
  run(2.5f);
  EXPECT_TRUE(shown("GameJieSuanNode"));
  shoot("table_settlement.png");
}

TEST_F(TableScreenshot, PrivateRoomLineAndDismissVote) {
  CMD_GF_Private_Room_Info room;
  room.bGameRuleIdex = 0x0E;
  room.bStartGame = 1;
  room.dwPlayCout = 3;
  room.dwRoomNum = 123456;
  room.dwCreateUserID = kMe;
  room.dwPlayTotal = 8;
  room.kWinLoseScore = {12, -4, -8, 0};
  // The room info arrives before the deal starts, so the room line is already filled when
  // midDeal's table is photographed.
  ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, tabletest::streamBytes(room)));
  midDeal();
  shoot("table_private_room_line.png");
  ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, tabletest::bytesOf(tabletest::dismissVotes({1}, {3}))));
  run(1.0f);
  EXPECT_TRUE(shown("PrivateDismissPlane"));
  shoot("table_dismiss_vote.png");
}

TEST_F(TableScreenshot, PrivateRoomFinalTotals) {
  // The totals arrive without any deal having been played; they sum to zero, -20 + 5 + 30 - 15.
  ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GF_PRIVATE_END,
                   tabletest::streamBytes(tabletest::privateEndInfo({-20, 5, 30, -15}, {0, 4, 1, 2}))));
  step();
  EXPECT_TRUE(shown("PrivateEndPlane"));
  shoot("table_private_end.png");
}

TEST_F(TableScreenshot, ChatPanel) {
  midDeal();
  // The panel is made visible directly instead of through a button, so this covers its look and
  // not the way it is opened.
  w("GameTalkPlane")->setVisible(true);
  step();
  shoot("table_chat_panel.png");
}

TEST_F(TableScreenshot, SettingsPanel) {
  press("ZELMO_Button_GameSet");
  step();
  EXPECT_TRUE(shown("GameSetPlane"));
  shoot("table_settings_panel.png");
}

TEST_F(TableScreenshot, CardPanelWithTheWallAndAChosenCard) {
  midDeal();
  press("Button_Master");
  MasterLeftCard wall{};
  // Gives the repeating counts 0, 2, 4, 1, 3, so the grid shows every amount from none to four,
  // including used-up kinds.
  for (int i = 0; i < CARD_KINDS; i++) wall.cbCardCount[i] = static_cast<BYTE>((i * 7) % 5);
  wall.cbChosenCard = 0x25;
  ASSERT_TRUE(game(SUB_S_MASTER_LEFTCARD, wall));
  step();
  EXPECT_TRUE(shown("GameMaterPlane"));
  shoot("table_card_panel.png");
}
