// Whole deals of the reference server's mahjong table fed into the table scene: the
// local chair's messages go to the scene through the room client, what the scene sends
// goes back to the table, and the three other chairs are played by the table (trustee).
// The local chair is played by the table's automatic player, through the same touches
// a person uses. The screen is checked against the table's own state after every step.
#include <algorithm>

#include "Game/Table/ZelmoAutoPlay.h"
#include "server/mahjong/MahjongTable.h"
#include "tests/Game/Table/table_fixture.h"

using namespace Zelmo;
using server::mahjong::MahjongTable;
using server::mahjong::TableRules;
using tabletest::Bytes;
using tabletest::TableFixture;

namespace {

constexpr word kLocal = 0;

struct Message {
  word sub;
  Bytes bytes;
};

// Keeps what the table sends to the local chair (and to all), in order.
class LocalChairSink : public server::mahjong::ITableSink {
 public:
  void sendToChair(word chair, word sub, const void* data, size_t size) override {
    if (chair == kLocal) add(sub, data, size);
  }
  void sendToAll(word sub, const void* data, size_t size) override { add(sub, data, size); }
  void sendScene(word chair, BYTE status, const void* data, size_t size) override {
    if (chair != kLocal) return;
    sceneStatus = status;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    scene.assign(p, p + size);
  }
  void onDealEnd(int, const SCORE scores[4]) override {
    ended = true;
    std::copy(scores, scores + 4, lastScores);
  }
  void onReplay(const std::vector<uint8_t>&) override {}

  std::vector<Message> pending;
  BYTE sceneStatus = 0;
  Bytes scene;
  bool ended = false;
  SCORE lastScores[4] = {};

 private:
  void add(word sub, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    pending.push_back(Message{sub, Bytes(p, p + size)});
  }
};

class TableServerDeal : public TableFixture {
 protected:
  void startTable(dword rules, uint64_t seed) {
    TableRules tableRules;
    tableRules.ruleBits = rules;
    tableRules.dealCount = 8;
    mahjong = std::make_unique<MahjongTable>(tableRules, 4, seed, sink);
    for (word chair = 0; chair < 4; chair++) {
      mahjong->setPlayer(chair, chair == kLocal ? kMe : userOf(chair), "p");
      if (chair != kLocal) mahjong->setTrustee(chair, true);
    }
  }

  // Delivers the table's messages to the scene, then the scene's requests to the table.
  void exchange() {
    for (int round = 0; round < 8; round++) {
      std::vector<Message> messages;
      messages.swap(sink.pending);
      for (const Message& m : messages) ASSERT_TRUE(game(m.sub, m.bytes)) << m.sub;
      std::vector<missiontest::SentPacket> requests = sentGame();
      fake->sent.clear();
      for (const auto& r : requests) {
        if (r.sub == SUB_C_OUT_CARD) ++screenDiscards;
        mahjong->onGameMessage(kLocal, static_cast<word>(r.sub), r.bytes.empty() ? nullptr : r.bytes.data(),
                               r.bytes.size());
      }
      if (sink.pending.empty()) return;
    }
  }

  void expectLocalHandMatchesTable() {
    std::vector<BYTE> shownHand(seat(0)->getHandCards(), seat(0)->getHandCards() + seat(0)->getHandCardCount());
    std::vector<BYTE> real = mahjong->hand(kLocal);
    std::sort(shownHand.begin(), shownHand.end());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(shownHand, real);
    EXPECT_EQ(seat(0)->handCardNodes().size(), real.size());
    for (word chair = 0; chair < 4; chair++) {
      ZelmoPlayer* player = table->getPlayerByChairID(chair);
      EXPECT_EQ(player->getWeaveCount(), mahjong->meldCount(chair)) << chair;
      EXPECT_EQ(player->getOutCards().size(), mahjong->discards(chair).size()) << chair;
    }
  }

  // Plays until the deal ends (or a time limit), the local seat by the automatic
  // player; checks the screen along the way.
  void playDeal(int returnAtStep = -1) {
    ZelmoAutoPlay::setEnabled(true);
    for (int stepCount = 0; stepCount < 20000 && !sink.ended; stepCount++) {
      exchange();
      if (sink.ended) break;
      if (stepCount == returnAtStep) returnToTable();
      if (mahjong->phase() == server::mahjong::TablePhase::Turn && table->getGameState() == ZELMO_STATE_PLAYING) {
        expectLocalHandMatchesTable();
      }
      mahjong->advanceTime(100);
      step(0.1f);
    }
    exchange();
    ZelmoAutoPlay::setEnabled(false);
  }

  // The local player drops out and comes back: the scene snapshot restores the table.
  void returnToTable() {
    table->EnterScence();
    mahjong->chairReturned(kLocal);
    sceneMessage(sink.sceneStatus, sink.scene);
    expectLocalHandMatchesTable();
    returned = true;
  }

  // The settlement on screen shows the deal's totals of the table.
  void expectSettlementMatches() {
    for (int view = 0; view < 4; view++) {
      SCORE total = sink.lastScores[table->chairOfView(view)];
      std::string shownTotal = WidgetFun::getText(w("JieSuanInfo" + std::to_string(view)), "Jiesuan_GoldNum");
      EXPECT_EQ(shownTotal, total < 0 ? std::to_string(total) : "+" + std::to_string(total)) << view;
    }
  }

  LocalChairSink sink;
  std::unique_ptr<MahjongTable> mahjong;
  bool returned = false;
  int screenDiscards = 0;  // discards the local seat made through the screen
};

}  // namespace

TEST_F(TableServerDeal, EightDealsOfARoomShowTheTablesSettlements) {
  startTable((1u << 2) | (1u << 4), 20261231);
  for (int deal = 0; deal < 8; deal++) {
    sink.ended = false;
    ASSERT_TRUE(mahjong->startDeal()) << deal;
    playDeal();
    ASSERT_TRUE(sink.ended) << deal;
    run(5.0f);
    EXPECT_TRUE(shown("GameJieSuanNode")) << deal;
    expectSettlementMatches();
    // The automatic player presses "continue": the table is cleared and ready is sent.
    fake->sent.clear();
    ZelmoAutoPlay::setEnabled(true);
    run(1.0f);
    ZelmoAutoPlay::setEnabled(false);
    EXPECT_FALSE(shown("GameJieSuanNode")) << deal;
    bool ready = false;
    for (const auto& p : fake->sent) ready = ready || (p.main == MDM_GF_FRAME && p.sub == SUB_GF_USER_READY);
    EXPECT_TRUE(ready) << deal;
  }
  EXPECT_TRUE(mahjong->roomEnded());
  // The local seat played its own cards (the table's turn clock never had to).
  EXPECT_GT(screenDiscards, 8 * 4);
  EXPECT_FALSE(mahjong->trustee(kLocal));
}

TEST_F(TableServerDeal, AReturnInTheMiddleOfADealRestoresTheHands) {
  startTable(1u << 1, 77);
  ASSERT_TRUE(mahjong->startDeal());
  playDeal(300);
  EXPECT_TRUE(returned);
  ASSERT_TRUE(sink.ended);
  run(5.0f);
  expectSettlementMatches();
}

// The same with the shipped table files: the automatic player finds the real layout's
// buttons and cards where a person would touch them.
class TableServerDealShippedLayout : public TableServerDeal {
 protected:
  void SetUp() override {
    realAssets = true;
    build(0);
  }
};

TEST_F(TableServerDealShippedLayout, TwoDealsPlayedThroughTheShippedLayout) {
  startTable((1u << 2) | (1u << 4), 424242);
  for (int deal = 0; deal < 2; deal++) {
    sink.ended = false;
    ASSERT_TRUE(mahjong->startDeal()) << deal;
    playDeal();
    ASSERT_TRUE(sink.ended) << deal;
    run(5.0f);
    expectSettlementMatches();
    ZelmoAutoPlay::setEnabled(true);
    run(1.0f);
    ZelmoAutoPlay::setEnabled(false);
    EXPECT_FALSE(shown("GameJieSuanNode")) << deal;
  }
  EXPECT_GT(screenDiscards, 2 * 4);
  EXPECT_FALSE(mahjong->trustee(kLocal));
}

// The card panel against the reference table: the hands and wall it sends, the next
// card chosen on the grid and drawn next, and nothing for a chair without the right.
class TableServerCardPanel : public TableServerDealShippedLayout {
 protected:
  bool pendingHas(word sub) const {
    for (const Message& m : sink.pending) {
      if (m.sub == sub) return true;
    }
    return false;
  }
  static int countOf(const std::vector<BYTE>& hand, BYTE card) {
    return static_cast<int>(std::count(hand.begin(), hand.end(), card));
  }
};

TEST_F(TableServerCardPanel, ThePrivilegedChairSeesEveryHandAndChoosesTheNextCard) {
  startTable(1u << 2, 9001);
  mahjong->setPrivileged(kLocal, true);
  ASSERT_TRUE(mahjong->startDeal());
  exchange();
  press("Button_Master");
  exchange();
  for (int view = 1; view < 4; view++) {
    const word chair = static_cast<word>(table->chairOfView(view));
    std::vector<BYTE> shown(seat(view)->getHandCards(), seat(view)->getHandCards() + seat(view)->getHandCardCount());
    std::vector<BYTE> real = mahjong->hand(chair);
    std::sort(shown.begin(), shown.end());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(shown, real) << view;
  }
  // The first card kind the wall still holds.
  engine::Node* chosen = nullptr;
  for (engine::Node* button : w("MasterCardNode")->getChildren()) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(button);
    if (widget && widget->isEnabled()) {
      chosen = button;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr);
  const BYTE card = static_cast<BYTE>(std::stoi(WidgetFun::getWidgetUserInfo(chosen, "MasterCardData")));
  WidgetManager::callButtonCB("QUOLB_MASTER_LEFTCARD", chosen, WidgetFun::getUserInfo(chosen));
  exchange();
  EXPECT_TRUE(shown("MasterCheakCard"));

  // Play on until the next draw: the drawer's hand gains the chosen card.
  ZelmoAutoPlay::setEnabled(true);
  bool drawn = false;
  for (int i = 0; i < 2000 && !drawn && !sink.ended; i++) {
    const int left = mahjong->wallLeft();
    int before[4];
    for (word c = 0; c < 4; c++) before[c] = countOf(mahjong->hand(c), card);
    mahjong->advanceTime(50);
    if (mahjong->wallLeft() == left - 1) {
      const word drawer = mahjong->current();
      EXPECT_EQ(countOf(mahjong->hand(drawer), card), before[drawer] + 1);
      drawn = true;
    }
    exchange();
    step(0.05f);
  }
  ZelmoAutoPlay::setEnabled(false);
  EXPECT_TRUE(drawn);
}

TEST_F(TableServerCardPanel, AChairWithoutTheRightGetsNothing) {
  startTable(1u << 2, 9002);
  ASSERT_TRUE(mahjong->startDeal());
  exchange();
  sink.pending.clear();
  press("Button_Master");
  std::vector<missiontest::SentPacket> requests = sentGame();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(mahjong->onGameMessage(kLocal, static_cast<word>(requests[0].sub), nullptr, 0));
  EXPECT_FALSE(pendingHas(SUB_S_MASTER_HANDCARD));
  EXPECT_FALSE(pendingHas(SUB_S_MASTER_LEFTCARD));
}
