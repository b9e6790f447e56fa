// The replay record: read back, its steps re-enact the deal and reach the final hands
// of the game-end message; the same seed gives the same bytes; the statistics counted
// from it agree with the win and the melds of the game-end message. Whole deals are played
// by trustee seats from seeded walls, checking the table's invariants all the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "Game/Logic/CChiHuRight.h"
#include "Game/Logic/CGameLogic.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "server/mahjong/DealStatistics.h"
#include "server/mahjong/HandJudge.h"
#include "tests/server/mahjong/replay_reader.h"
#include "tests/server/mahjong/table_fixture.h"

namespace mahjong_test {
namespace {

using server::mahjong::MahjongTable;
using server::mahjong::TablePhase;

// A simple player for every chair: takes every win, kong, pung and chow it is offered
// and discards its most isolated card, so seeded deals see claims and wins.
bool greedyStep(TableFixture& t) {
  MahjongTable& table = *t.table;
  if (table.phase() == TablePhase::Claim || table.phase() == TablePhase::StartUp) {
    for (word chair = 0; chair < 4; ++chair) {
      const dword offer = table.pendingActions(chair);
      if (!offer) continue;
      dword code = 0;
      for (dword bit : {Zelmo::kActHu, Zelmo::kActHuOther, Zelmo::kActKong, Zelmo::kActPung, Zelmo::kActChowLow,
                        Zelmo::kActChowMiddle, Zelmo::kActChowHigh}) {
        if (offer & bit) {
          code = bit == Zelmo::kActHuOther ? Zelmo::kActHu : bit;
          break;
        }
      }
      Zelmo::CMD_S_OperateNotify notify = {};
      t.last(chair, Zelmo::SUB_S_OPERATE_NOTIFY, notify);
      const BYTE c = code == Zelmo::kActKong ? notify.cbActionCard : 0;
      const uint8_t bytes[5] = {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8), 0, 0, c};
      return table.onGameMessage(chair, Zelmo::SUB_C_OPERATE_CARD, bytes, 5);
    }
    return false;
  }
  if (table.phase() != TablePhase::Turn) return false;
  const word chair = table.current();
  const std::vector<BYTE> hand = table.hand(chair);
  const dword offer = table.pendingActions(chair);
  if (offer & (Zelmo::kActHu | Zelmo::kActKong)) {
    BYTE c = 0;
    if (!(offer & Zelmo::kActHu)) {
      for (BYTE h : hand) {
        if (std::count(hand.begin(), hand.end(), h) == 4) c = h;
        for (int m = 0; m < table.meldCount(chair); ++m) {
          if (table.melds(chair)[m].dwKind == Zelmo::kActPung && table.melds(chair)[m].cbCard == h) c = h;
        }
      }
    }
    const dword code = (offer & Zelmo::kActHu) ? Zelmo::kActHu : Zelmo::kActKong;
    const uint8_t bytes[5] = {static_cast<uint8_t>(code), 0, 0, 0, c};
    if (table.onGameMessage(chair, Zelmo::SUB_C_OPERATE_CARD, bytes, 5)) return true;
  }
  BYTE worst = hand.empty() ? 0 : hand.back();
  int worstScore = 1000;
  for (BYTE h : hand) {
    if (h == table.wildCard()) continue;
    int score = 0;
    for (BYTE o : hand) {
      if (o == h) score += 3;
      if ((o >> 4) == (h >> 4) && std::abs((o & 15) - (h & 15)) <= 2 && o != h) score += 1;
    }
    if (score < worstScore) {
      worstScore = score;
      worst = h;
    }
  }
  const bool ok = table.onGameMessage(chair, Zelmo::SUB_C_OUT_CARD, &worst, 1);
  if (!ok) ADD_FAILURE() << "discard refused " << int(worst) << " chair " << chair << " hand " << hand.size() << " offer " << offer;
  return ok;
}

// Plays one deal to its end with the greedy player.
void playGreedy(TableFixture& t) {
  for (int i = 0; i < 600 && t.table->phase() != TablePhase::Free; ++i) {
    ASSERT_TRUE(greedyStep(t));
    ASSERT_TRUE(t.invariants());
  }
  ASSERT_EQ(t.table->phase(), TablePhase::Free);
}

// Plays one deal to its end by trustee seats.
void playOut(TableFixture& t) {
  for (word chair = 0; chair < 4; ++chair) t.table->setTrustee(chair, true);
  for (int i = 0; i < 400 && t.table->phase() != TablePhase::Free; ++i) {
    t.table->advanceTime(500);
    ASSERT_TRUE(t.invariants());
  }
  ASSERT_EQ(t.table->phase(), TablePhase::Free);
}

TEST(Replay, KongDealReplaysToTheFinalHands) {
  TableFixture t("kongs.wall", kPlainRules);
  t.table->setPlayer(2, 1002, "chair two");
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.operate(0, Zelmo::kActKong, "1m"));
  ASSERT_TRUE(t.discard(0, "5s"));
  t.passAllBut({1});
  ASSERT_TRUE(t.operate(1, Zelmo::kActKong, "5s"));
  playOut(t);
  const Zelmo::ZelmoGameRecord record = readRecord(t.sink.replay);
  ASSERT_EQ(record.kPlayers.size(), 4u);
  EXPECT_EQ(record.kPlayers[2].dwUserID, 1002u);
  EXPECT_EQ(record.kPlayers[2].kNickName, "chair two");
  EXPECT_EQ(record.kPlayers[0].kHandCard.size(), 14u);
  EXPECT_EQ(record.kPlayers[0].kHandCard[13], 0);
  const auto hands = replayHands(record);
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  for (int chair = 0; chair < 4; ++chair) {
    std::multiset<BYTE> final(end.cbCardData[chair], end.cbCardData[chair] + end.cbCardCount[chair]);
    EXPECT_EQ(hands[chair], final) << "chair " << chair;
  }
  EXPECT_EQ(t.sink.replay, t.table->replayBytes());
}

// Seeded deals of each game: every deal sums to zero, the replay reaches the final
// hands, and the same seed gives the same replay bytes and messages.
TEST(Replay, SeededDealsOfEveryGameAreReproducibleAndSumToZero) {
  for (dword rules : {kPlainRules, kWildRules, kBirdRules, kBirdRules | (1u << 5)}) {
    int won = 0, withBirds = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      std::vector<uint8_t> replays[2];
      size_t messages[2] = {};
      for (int run = 0; run < 2; ++run) {
        TableFixture t("claims.wall", rules);
        TableRules r;
        r.ruleBits = rules;
        r.dealCount = 2;
        t.table.reset(new server::mahjong::MahjongTable(r, 4, seed, t.sink));
        for (int deal = 0; deal < 2; ++deal) {
          ASSERT_TRUE(t.table->startDeal());
          playGreedy(t);
          const Zelmo::CMD_S_GameEnd end = t.gameEnd();
          EXPECT_EQ(end.lGameScore[0] + end.lGameScore[1] + end.lGameScore[2] + end.lGameScore[3], 0);
          won += end.cbLiuJu ? 0 : 1;
          // Every hu-right flag set is one the client has a text for.
          for (dword right : end.dwChiHuRight) {
            EXPECT_EQ(Zelmo::CChiHuRight::getHuRightKeys(right).size(),
                      static_cast<size_t>(__builtin_popcount(right))) << std::hex << right;
          }
          withBirds += end.cbNiaoCount ? 1 : 0;
          const auto hands = replayHands(readRecord(t.sink.replay));
          for (int chair = 0; chair < 4; ++chair) {
            std::multiset<BYTE> final(end.cbCardData[chair], end.cbCardData[chair] + end.cbCardCount[chair]);
            EXPECT_EQ(hands[chair], final) << "rules " << rules << " seed " << seed << " chair " << chair;
          }
        }
        EXPECT_TRUE(t.sink.roomEnded);
        replays[run] = t.sink.replay;
        messages[run] = t.sink.sent.size();
      }
      EXPECT_EQ(replays[0], replays[1]) << "seed " << seed;
      EXPECT_EQ(messages[0], messages[1]);
    }
    // The greedy players complete hands, so seeded deals end in wins too.
    EXPECT_GT(won, 0) << "rules " << rules;
    if (rules & (1u << 2)) {
      EXPECT_GT(withBirds, 0) << "rules " << rules;
    }
  }
}

TEST(Replay, OtherSeedsGiveOtherDeals) {
  std::vector<uint8_t> replays[2];
  for (int i = 0; i < 2; ++i) {
    TableFixture t("claims.wall", kPlainRules);
    t.table.reset(new server::mahjong::MahjongTable(TableRules{}, 4, 100 + i, t.sink));
    ASSERT_TRUE(t.table->startDeal());
    replays[i] = t.sink.replay;
  }
  EXPECT_NE(replays[0], replays[1]);
}

// The statistics a deal's game end tells: the win of its hu message, the kongs of its
// melds (a concealed one is not open; an open one of the chair's own card was added
// to its pung).
server::DealStats statisticsOfEnd(const TableFixture& t) {
  using namespace server::mahjong;
  server::DealStats out{};
  const Zelmo::CMD_S_GameEnd end = t.gameEnd();
  Zelmo::CMD_S_ChiHu hu = {};
  if (!end.cbLiuJu && t.last(0, Zelmo::SUB_S_CHI_HU, hu)) {
    const word winner = hu.wChiHuUser, provider = hu.wProviderUser;
    if (winner == provider) ++out[winner][kStatSelfDrawn];
    else ++out[winner][kStatWonOnDiscard], ++out[provider][kStatDealtIn];
  }
  for (int chair = 0; chair < 4; ++chair) {
    for (int i = 0; i < end.cbWeaveCount[chair]; ++i) {
      const Zelmo::CMD_WeaveItem meld = end.WeaveItemArray[chair][i];
      if (meld.dwKind == Zelmo::kActKong) ++out[chair][meld.cbOpen ? kStatExposedKong : kStatConcealedKong];
    }
  }
  return out;
}

TEST(Replay, StatisticsOfSeededDealsAgreeWithTheirGameEnds) {
  int wins = 0, kongs = 0;
  for (dword rules : {kPlainRules, kWildRules}) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      TableFixture t("claims.wall", rules);
      TableRules r;
      r.ruleBits = rules;
      r.dealCount = 1;
      t.table.reset(new server::mahjong::MahjongTable(r, 4, seed, t.sink));
      ASSERT_TRUE(t.table->startDeal());
      playGreedy(t);
      server::DealStats counted;
      ASSERT_TRUE(server::mahjong::readDealStatistics(t.sink.replay, counted));
      const server::DealStats expected = statisticsOfEnd(t);
      EXPECT_EQ(counted, expected) << "rules " << rules << " seed " << seed;
      for (const server::ChairStats& chair : expected) {
        wins += chair[server::mahjong::kStatSelfDrawn] + chair[server::mahjong::kStatWonOnDiscard];
        kongs += chair[server::mahjong::kStatConcealedKong] + chair[server::mahjong::kStatExposedKong];
      }
    }
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(kongs, 0);
}

TEST(Replay, StatisticsOfTheThreeKongsAndOfRecordsThatDoNotRead) {
  TableFixture t("kongs.wall", kPlainRules);
  ASSERT_TRUE(t.table->startDeal());
  ASSERT_TRUE(t.operate(0, Zelmo::kActKong, "1m"));  // concealed
  ASSERT_TRUE(t.discard(0, "5s"));
  t.passAllBut({1});
  ASSERT_TRUE(t.operate(1, Zelmo::kActKong, "5s"));  // exposed, on chair 0's discard
  ASSERT_TRUE(t.discard(1, "7p"));
  t.passAllBut({2});
  ASSERT_TRUE(t.operate(2, Zelmo::kActPung));
  ASSERT_TRUE(t.discard(2, "9m"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(3, "1s"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(0, "6p"));
  t.passAllBut({});
  ASSERT_TRUE(t.discard(1, "7m"));
  t.passAllBut({});
  ASSERT_TRUE(t.operate(2, Zelmo::kActKong, "7p"));  // added to its pung
  playOut(t);
  server::DealStats counted;
  ASSERT_TRUE(server::mahjong::readDealStatistics(t.sink.replay, counted));
  EXPECT_EQ(counted[0][server::mahjong::kStatConcealedKong], 1);
  EXPECT_EQ(counted[1][server::mahjong::kStatExposedKong], 1);
  EXPECT_EQ(counted[2][server::mahjong::kStatExposedKong], 1);
  EXPECT_EQ(counted[2][server::mahjong::kStatConcealedKong], 0);
  EXPECT_EQ(counted, statisticsOfEnd(t));

  std::vector<uint8_t> cut(t.sink.replay.begin(), t.sink.replay.begin() + 20);
  for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(), cut}) {
    EXPECT_FALSE(server::mahjong::readDealStatistics(bad, counted));
    EXPECT_EQ(counted, server::DealStats{});
  }
}

}  // namespace
}  // namespace mahjong_test
