// Bad input from the network: game messages and scene snapshots of the right sizes with
// random contents (chairs past 3 and 0xFFFF, cards that are no cards, counts past 14,
// meld counts past 4, discard counts past 60) in random order, interleaved with touches
// and button presses. The table must neither crash nor read or write past any record or
// array (the sanitizer build checks that), and must keep its hands within 14 cards.
#include <random>

#include "tests/Game/Table/table_fixture.h"

using namespace Zelmo;
using tabletest::Bytes;
using tabletest::TableFixture;

TEST_F(TableFixture, RandomMessagesOfTheRightSizesNeverBreakTheTable) {
  struct Kind {
    word sub;
    size_t size;
  };
  const Kind kinds[] = {{SUB_S_GAME_START, sizeof(CMD_S_GameStart)},
                        {SUB_S_OUT_CARD, sizeof(CMD_S_OutCard)},
                        {SUB_S_SEND_CARD, sizeof(CMD_S_SendCard)},
                        {SUB_S_SEND_CARD_CSGANG, 5},
                        {SUB_S_OPERATE_NOTIFY, sizeof(CMD_S_OperateNotify)},
                        {SUB_S_OPERATE_RESULT, sizeof(CMD_S_OperateResult)},
                        {SUB_S_GAME_END, sizeof(CMD_S_GameEnd)},
                        {SUB_S_TRUSTEE, sizeof(CMD_S_Trustee)},
                        {SUB_S_CHI_HU, sizeof(CMD_S_ChiHu)},
                        {SUB_S_GANG_SCORE, sizeof(CMD_S_GangScore)},
                        {SUB_S_OUT_CARD_CSGANG, sizeof(CMD_S_OutCard_CSGang)},
                        {SUB_S_XIAO_HU, sizeof(CMD_S_XiaoHu)}};
  const char* buttons[] = {
      "ZelmoButton_GuoAction",        "ZelmoButton_ChiAction",    "ZelmoButton_PengAction",
      "ZelmoButton_GangAction",       "ZelmoButton_HuAction",     "ZelmoButton_ChiCard0",
      "ZelmoButton_GangAction_Card1", "ZelmoButton_JieSuanStart", "ZelmoButton_Ready"};
  // Bytes drawn mostly from values that mean something, so the handlers go deep.
  const uint8_t telling[] = {0,    1,    2,    3,    4,    5,  0x11, 0x19, 0x21, 0x29, 0x31,
                             0x45, 0x08, 0x10, 0x20, 0x40, 14, 15,   60,   61,   0xFF};
  for (unsigned seed : {1u, 7u, 20261231u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto byte = [&]() -> uint8_t {
      return random() % 3 ? telling[random() % sizeof(telling)] : static_cast<uint8_t>(random());
    };
    for (int i = 0; i < 2000; i++) {
      int what = static_cast<int>(random() % 20);
      if (what < 15) {
        const Kind& kind = kinds[random() % (sizeof(kinds) / sizeof(kinds[0]))];
        Bytes bytes(kind.size);
        for (uint8_t& b : bytes) b = byte();
        ASSERT_TRUE(game(kind.sub, bytes));
      } else if (what == 15) {
        Bytes bytes(random() % 2 ? sizeof(CMD_S_StatusPlay) : sizeof(CMD_S_StatusFree));
        for (uint8_t& b : bytes) b = byte();
        sceneMessage(random() % 2 ? GS_MJ_PLAY : GS_MJ_FREE, bytes);
      } else if (what == 16) {
        press(buttons[random() % (sizeof(buttons) / sizeof(buttons[0]))]);
      } else if (what == 17) {
        std::vector<engine::Node*> cards = seat(0)->handCardNodes();
        if (!cards.empty()) tap(cards[random() % cards.size()]->getPosition());
      } else {
        step(0.5f);
      }
      for (int view = 0; view < 4; view++) {
        ASSERT_LE(seat(view)->getHandCardCount(), 14) << i;
        ASSERT_LE(seat(view)->getWeaveCount(), 4) << i;
        ASSERT_LE(seat(view)->handCardNodes().size(), 14u) << i;
      }
    }
  }
}
