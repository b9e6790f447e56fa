/*
 * Builds a table on a wall file, sends it requests as clients would and keeps its answers for the
 * tests to read. Discards and operations are packed into bytes and go through send, which hands
 * them to the table and then checks the table's invariants; the table answers into the sink, where
 * the lookups search. Failures inside the helpers are non-fatal gtest expectations, so a helper
 * still returns a value and the test runs on.
 */
#include "tests/server/mahjong/table_fixture.h"

#include <gtest/gtest.h>

#include "server/mahjong/Wall.h"

namespace mahjong_test {

void RecordingSink::sendToChair(word chair, word sub, const void* data, size_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  sent.push_back({chair, sub, std::vector<uint8_t>(p, p + size)});
}

// A message to all is one entry, so count sees it once and not four times.
void RecordingSink::sendToAll(word sub, const void* data, size_t size) { sendToChair(kAll, sub, data, size); }

void RecordingSink::sendScene(word, BYTE status, const void* data, size_t size) {
  sceneStatus = status;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  scene.assign(p, p + size);
}

void RecordingSink::onDealEnd(int, const SCORE scores[4]) { dealScores.push_back({scores[0], scores[1], scores[2], scores[3]}); }

void RecordingSink::onRoomEnd(const SCORE totals[4]) {
  roomEnded = true;
  for (int i = 0; i < 4; ++i) roomTotals[i] = totals[i];
}

std::string wallPath(const std::string& name) {
  const char* root = getenv("KIV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tests/server/mahjong/walls/" + name;
}

std::vector<BYTE> cards(const std::string& notation) {
  std::vector<BYTE> out;
  std::string error;
  EXPECT_TRUE(server::mahjong::parseCards(notation, out, &error)) << error;
  return out;
}

BYTE card(const std::string& notation) {
  const std::vector<BYTE> list = cards(notation);
  return list.empty() ? 0 : list[0];
}

// The sink is declared before the table, so it exists when the table is built and is destroyed
// after it.
TableFixture::TableFixture(const std::string& wallFile, dword ruleBits, int deals) {
  server::mahjong::MahjongWall wall;
  std::string error;
  EXPECT_TRUE(server::mahjong::MahjongWall::fromFile(wallPath(wallFile), wall, &error)) << error;
  TableRules rules;
  rules.ruleBits = ruleBits;
  rules.dealCount = deals;
  table.reset(new MahjongTable(rules, 4, wall, sink));
}

bool TableFixture::discard(word chair, const std::string& notation) { return send(chair, Zelmo::SUB_C_OUT_CARD, {card(notation)}); }

// The request is five bytes: the code, lowest byte first, then the card, which is 0 when no
// notation is given.
bool TableFixture::operate(word chair, dword code, const std::string& notation) {
  const BYTE c = notation.empty() ? 0 : card(notation);
  return send(chair, Zelmo::SUB_C_OPERATE_CARD,
              {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code >> 16),
               static_cast<uint8_t>(code >> 24), c});
}

bool TableFixture::send(word chair, word sub, std::vector<uint8_t> bytes) {
  const bool taken = table->onGameMessage(chair, sub, bytes.data(), bytes.size());
  // Checked after refused requests too, since a refusal must leave the table consistent.
  EXPECT_TRUE(invariants());
  return taken;
}

void TableFixture::passAllBut(std::initializer_list<word> keep) {
  for (word chair = 0; chair < 4; ++chair) {
    bool kept = false;
    for (word k : keep) kept = kept || k == chair;
    // The phase is read anew for each chair: a pass may close the claim and start a turn, and the
    // offer that comes with that draw must not be passed as well.
    if (!kept && table->pendingActions(chair) && table->phase() != server::mahjong::TablePhase::Turn) {
      EXPECT_TRUE(operate(chair, 0));
    }
  }
}

int TableFixture::count(word sub) const {
  int n = 0;
  for (const Sent& s : sink.sent) n += s.sub == sub ? 1 : 0;
  return n;
}

Zelmo::CMD_S_GameEnd TableFixture::gameEnd() const {
  Zelmo::CMD_S_GameEnd end = {};
  EXPECT_TRUE(last(0, Zelmo::SUB_S_GAME_END, end));
  return end;
}

bool TableFixture::invariants() const {
  std::string why;
  const bool ok = table->checkInvariants(&why);
  EXPECT_TRUE(ok) << why;
  return ok;
}

}  // namespace mahjong_test
