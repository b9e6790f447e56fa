// The scene snapshot of a returning chair and the card panel of privileged users.
#include <gtest/gtest.h>

#include "Game/Protocol/ZelmoStreamRecords.h"
#include "tests/server/mahjong/table_fixture.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace mahjong_test {
namespace {

// With no deal started, the table answers a returning chair with a short free record instead of
// the 431-byte playing one checked below.
TEST(Scene, FreeTableSendsTheFourteenByteRecord) {
  TableFixture t("claims.wall", kPlainRules);
  t.table->chairReturned(2);
  EXPECT_EQ(t.sink.sceneStatus, Zelmo::GS_MJ_FREE);
  EXPECT_EQ(t.sink.scene.size(), 14u);
}

TEST(Scene, APlayingChairGetsItsOwnHandAndTheOpenOffer) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.discard(0, "5m"));
  t.table->chairReturned(2);
  EXPECT_EQ(t.sink.sceneStatus, Zelmo::GS_MJ_PLAY);
  // The length is settled before the copy below, which reads sizeof(scene) bytes from the buffer
  // without checking how many are there.
  ASSERT_EQ(t.sink.scene.size(), 431u);
  Zelmo::CMD_S_StatusPlay scene;
  std::memcpy(&scene, t.sink.scene.data(), sizeof(scene));
  EXPECT_EQ(wire::fieldValue(scene.wBankerUser), 0);
  EXPECT_EQ(wire::fieldValue(scene.wCurrentUser), INVALID_CHAIR);  // a claim is open
  // Chair 2 holds a pair of 5m and does not sit next after chair 0, so it is offered the pung and
  // no chow. Equality also rules out extra bits.
  EXPECT_EQ(wire::fieldValue(scene.dwActionMask), Zelmo::kActPung);
  EXPECT_EQ(wire::fieldValue(scene.cbActionCard), card("5m"));
  EXPECT_EQ(wire::fieldValue(scene.wOutCardUser), 0);
  EXPECT_EQ(wire::fieldValue(scene.cbOutCardData), card("5m"));
  EXPECT_EQ(wire::fieldValue(scene.cbDiscardCount[0]), 1);
  EXPECT_EQ(wire::fieldValue(scene.cbDiscardCard[0][0]), card("5m"));
  EXPECT_EQ(wire::fieldValue(scene.cbCardCount), 13);
  const std::vector<BYTE> hand = t.table->hand(2);
  // Compares as many entries as the hand has, 13 here; what cbCardData holds after them is not
  // looked at.
  EXPECT_TRUE(std::equal(hand.begin(), hand.end(), scene.cbCardData));
  EXPECT_EQ(wire::fieldValue(scene.cbLeftCardCount), t.table->wallLeft());
  // Byte offsets the client reads.
  EXPECT_EQ(t.sink.scene[30], 0);
  // A copy into the struct follows any field moved in its declaration, so the checks above would
  // still pass; fixed offsets would not.
  EXPECT_EQ(t.sink.scene[32], card("5m"));
  EXPECT_EQ(t.sink.scene[277], 13);

  // After the pung the chair is current and holds 14 - 3 cards.
  ASSERT_TRUE(t.operate(1, 0));
  // Chair 1 had an offer on the same 5m, so its pass goes in first and this pung is the last
  // answer awaited.
  ASSERT_TRUE(t.operate(2, Zelmo::kActPung));
  // The sink still holds the snapshot taken during the claim, so a new one has to be requested
  // before copying again.
  t.table->chairReturned(2);
  std::memcpy(&scene, t.sink.scene.data(), sizeof(scene));
  EXPECT_EQ(wire::fieldValue(scene.wCurrentUser), 2);
  EXPECT_EQ(wire::fieldValue(scene.cbCardCount), 11);
  EXPECT_EQ(wire::fieldValue(scene.cbWeaveCount[2]), 1);
  EXPECT_EQ(wire::fieldValue(scene.wOutCardUser), INVALID_CHAIR);  // the claimed discard left the row
}

TEST(Scene, StartUpDecisionsReportTheirOwnStatus) {
  TableFixture t("startup.wall", kBirdRules);
  ASSERT_TRUE(t.table->startDeal());
  t.table->chairReturned(1);
  EXPECT_EQ(t.sink.sceneStatus, Zelmo::GS_MJ_XIAOHU);
  Zelmo::CMD_S_StatusPlay scene;
  std::memcpy(&scene, t.sink.scene.data(), sizeof(scene));
  // The offer is told as kActHuOther, but a chair accepts it by answering kActHu.
  EXPECT_EQ(wire::fieldValue(scene.dwActionMask), Zelmo::kActHuOther);
}

TEST(CardPanel, OpenSendsEveryHandAndTheWallToThePrivilegedChairOnly) {
  TableFixture t("claims.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  // Taken before the refused request, so the next count shows that a refusal sends nothing, and
  // later gives the index of the first panel message.
  const size_t sent = t.sink.sent.size();
  EXPECT_FALSE(t.send(1, Zelmo::SUB_C_MASTER_LEFTCARD, {}));
  EXPECT_EQ(t.sink.sent.size(), sent);
  t.table->setPrivileged(1, true);
  EXPECT_FALSE(t.send(1, Zelmo::SUB_C_MASTER_LEFTCARD, {0}));  // carries no data
  ASSERT_TRUE(t.send(1, Zelmo::SUB_C_MASTER_LEFTCARD, {}));
  ASSERT_EQ(t.sink.sent.size(), sent + 2);
  const Sent& hands = t.sink.sent[sent];
  EXPECT_EQ(hands.chair, 1);
  EXPECT_EQ(hands.sub, Zelmo::SUB_S_MASTER_HANDCARD);
  // The hands travel as a stream record of variable length, so they are decoded field by field;
  // the wall counts below are a fixed struct.
  datastream stream(hands.bytes.data(), hands.bytes.size());
  Zelmo::MasterHandCard decoded;
  decoded.StreamValue(stream, false);
  ASSERT_EQ(decoded.kHands.size(), 4u);
  EXPECT_EQ(decoded.kHands[0].kCards.size(), 14u);
  EXPECT_EQ(decoded.kHands[3].nChairID, 3);
  EXPECT_EQ(decoded.kHands[3].kCards, t.table->hand(3));
  Zelmo::MasterLeftCard left = {};
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_MASTER_LEFTCARD, left));
  int total = 0;
  for (BYTE n : left.cbCardCount) total += n;
  EXPECT_EQ(total, t.table->wallLeft());
  // The wall's 108 cards are 27 kinds of four, so a slot as high as 33 stays empty.
  EXPECT_EQ(wire::fieldValue(left.cbCardCount[33]), 0);
}

TEST(CardPanel, TheChosenCardIsTheNextDrawn) {
  TableFixture t("claims.wall", kPlainRules);
  t.table->setPrivileged(3, true);
  EXPECT_FALSE(t.send(3, Zelmo::SUB_C_MASTER_CHEAKCARD, {card("9p")}));  // no deal yet
  ASSERT_TRUE(t.table->startDeal());
  EXPECT_FALSE(t.send(3, Zelmo::SUB_C_MASTER_CHEAKCARD, {0x31}));       // not in this wall
  EXPECT_FALSE(t.send(2, Zelmo::SUB_C_MASTER_CHEAKCARD, {card("9p")}));  // no right
  ASSERT_TRUE(t.send(3, Zelmo::SUB_C_MASTER_CHEAKCARD, {card("9p")}));
  Zelmo::MasterLeftCard left = {};
  ASSERT_TRUE(t.last(3, Zelmo::SUB_S_MASTER_LEFTCARD, left));
  EXPECT_EQ(wire::fieldValue(left.cbChosenCard), card("9p"));
  ASSERT_TRUE(t.discard(0, "9m"));
  // The next card is drawn only once nobody has a claim on the 9m left open.
  t.passAllBut({});
  Zelmo::CMD_S_SendCard draw = {};
  // Chair 1 draws although chair 3 chose: the choice fixes the wall's next card, whoever receives
  // it.
  ASSERT_TRUE(t.last(1, Zelmo::SUB_S_SEND_CARD, draw));
  EXPECT_EQ(wire::fieldValue(draw.cbCardData), card("9p"));
}

}  // namespace
}  // namespace mahjong_test
