// The end of a deal (birds, scores, the game-end message), the scene snapshots, the
// card panel's views, the replay record and the table's invariants.
#include <algorithm>
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "server/mahjong/HandJudge.h"
#include "server/mahjong/MahjongTable.h"

namespace server {
namespace mahjong {

namespace {

// One instance serves all callers, so methods here open a CardLogicScope with this table's wild
// and pi cards before using it.
Zelmo::CGameLogic& logic() { return *Zelmo::CGameLogic::Instance(); }
// Turns a card into its slot in the 34-entry count arrays: 0 to 26 are suited cards, 27 to 33
// honours.
BYTE indexOf(BYTE card) { return logic().SwitchToCardIndex(card); }

}  // namespace

// A winner of 4 or more means a drawn game: no birds are turned and the banker stays, but scores
// already collected, such as those for kongs, are still totalled and added to the room's.
void MahjongTable::endDeal(word winner, word provider, BYTE winCard, dword rights) {
  clearWaits();
  std::memset(offer_, 0, sizeof(offer_));
  std::memset(answered_, 0, sizeof(answered_));
  Zelmo::CMD_S_GameEnd end = {};
  int hits = 0;
  if (winner < 4) {
    // A count set in birdOverride_ takes precedence over the rules. Fewer birds are turned if the
    // wall runs out first.
    const int wanted = birdOverride_ != Zelmo::NIAO_COUNT_NONE ? birdOverride_ : rules_.birdCount();
    for (int i = 0; i < wanted && !wall_.empty(); ++i) birds_.push_back(wall_.draw());
    // banker_ is still this deal's banker here; it passes to the winner only further down, after
    // the birds are judged.
    for (BYTE bird : birds_) hits += birdHits(bird, winner, banker_) ? 1 : 0;
    for (word payer = 0; payer < 4; ++payer) {
      // With winner equal to provider the win was self-drawn and the other three chairs pay;
      // otherwise only the provider does. Two hits cost each payer 4 points.
      const bool pays = winner == provider ? payer != winner : payer == provider;
      if (pays && hits) pay(extraScore_, payer, winner, 2 * hits);
    }
    Zelmo::CMD_S_ChiHu chiHu = {};
    chiHu.wChiHuUser = winner;
    chiHu.wProviderUser = provider;
    chiHu.cbChiHuCard = winCard;
    chiHu.dwChiHuRight = rights;
    toAll(Zelmo::SUB_S_CHI_HU, chiHu);
    end.dwChiHuRight[winner] = rights;
    if (provider != winner) end.dwChiHuRight[provider] = kRightFangPao;
  }
  SCORE totals[4] = {};
  for (word chair = 0; chair < 4; ++chair) {
    const std::vector<BYTE> cards = hand(chair);
    end.cbCardCount[chair] = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), end.cbCardData[chair]);
    totals[chair] = huScore_[chair] + gangScore_[chair] + extraScore_[chair];
    end.lHuScore[chair] = huScore_[chair];
    end.lGangScore[chair] = gangScore_[chair];
    end.lGameScore[chair] = totals[chair];
    end.cbWeaveCount[chair] = meldCount_[chair];
    std::memcpy(end.WeaveItemArray[chair], melds_[chair], sizeof(melds_[chair]));
    end.cbBaoCount[chair] = baoCount_[chair];
    end.cbHuaCount[chair] = huaCount_[chair];
    roomScore_[chair] += totals[chair];
  }
  end.cbLiuJu = winner < 4 ? 0 : 1;
  std::copy(birds_.begin(), birds_.end(), end.cbNiaoCard);
  end.cbNiaoCount = static_cast<BYTE>(birds_.size());
  end.cbNiaoPick = static_cast<BYTE>(hits);
  toAll(Zelmo::SUB_S_GAME_END, end);
  // Recorded before onDealEnd, so the last replay published for the deal includes the win.
  if (winner < 4) record(Zelmo::RECORD_STEP_WIN, winner, provider, Zelmo::kActHu, winCard);

  // dealIndex is the zero-based number of this deal, while roomEnded() below already counts it as
  // played.
  const int dealIndex = dealsPlayed_++;
  if (winner < 4) banker_ = winner;
  // The table is put back to Free before the sink is told, so a phase() query from within
  // onDealEnd finds no running deal.
  phase_ = TablePhase::Free;
  current_ = INVALID_CHAIR;
  sink_.onDealEnd(dealIndex, totals);
  if (roomEnded()) sink_.onRoomEnd(roomScore_);
}

void MahjongTable::record(BYTE kind, word actor, word provider, dword code, BYTE card) {
  Zelmo::ZelmoGameRecordOperateResult step;
  step.cbActionType = kind;
  step.wOperateUser = actor;
  step.wProvideUser = provider;
  step.dwOperateCode = code;
  step.cbOperateCard = card;
  record_.kAction.push_back(step);
  publishReplay();
}

// The whole record is serialized again after each step, so the newest bytes replace the earlier
// ones and a deal cut short still has a replay up to its last step. The table keeps a copy for
// replayBytes().
void MahjongTable::publishReplay() {
  datastream stream;
  record_.StreamValue(stream, true);
  replayBytes_.assign(stream.data(), stream.data() + stream.size());
  sink_.onReplay(replayBytes_);
}

void MahjongTable::chairReturned(word chair) {
  if (!valid() || chair >= 4) return;
  CardLogicScope scope(wildCard_, piCard_);
  if (phase_ == TablePhase::Free) {
    Zelmo::CMD_S_StatusFree scene = {};
    scene.lCellScore = 1;
    scene.wBankerUser = banker_;
    scene.dwGameRule = rules_.ruleBits;
    sink_.sendScene(chair, Zelmo::GS_MJ_FREE, &scene, sizeof(scene));
    return;
  }
  // Left uninitialised because buildScene clears the whole struct first.
  Zelmo::CMD_S_StatusPlay scene;
  buildScene(chair, scene);
  const BYTE status = phase_ == TablePhase::StartUp ? Zelmo::GS_MJ_XIAOHU : Zelmo::GS_MJ_PLAY;
  sink_.sendScene(chair, status, &scene, sizeof(scene));
}

void MahjongTable::buildScene(word chair, Zelmo::CMD_S_StatusPlay& scene) const {
  std::memset(&scene, 0, sizeof(scene));
  scene.lCellScore = 1;
  scene.wBankerUser = banker_;
  // During claims and start-up wins no chair has to discard, so INVALID_CHAIR is sent.
  scene.wCurrentUser = phase_ == TablePhase::Turn ? current_ : INVALID_CHAIR;
  scene.dwActionMask = pendingActions(chair);
  // The action card is the chair's own newest card in its turn, or the discard on offer while it
  // still has a claim to answer. Otherwise it stays 0.
  if (phase_ == TablePhase::Turn && chair == current_) scene.cbActionCard = newest_[chair];
  if (phase_ == TablePhase::Claim && scene.dwActionMask) scene.cbActionCard = claimCard_;
  scene.cbLeftCardCount = static_cast<BYTE>(wall_.left());
  scene.wOutCardUser = INVALID_CHAIR;
  // The last discard is shown only while its chair's pile still ends with that card, which is no
  // longer so once a claim has taken it away.
  if (lastDiscardChair_ < 4 && !discards_[lastDiscardChair_].empty() &&
      discards_[lastDiscardChair_].back() == lastDiscard_) {
    scene.wOutCardUser = lastDiscardChair_;
    scene.cbOutCardData = lastDiscard_;
  }
  for (word c = 0; c < 4; ++c) {
    scene.cbTrustee[c] = trustee_[c] ? 1 : 0;
    // A longer pile is cut to the message's array, keeping the earliest discards.
    const size_t n = std::min<size_t>(discards_[c].size(), Zelmo::MAX_DISCARDS);
    scene.cbDiscardCount[c] = static_cast<BYTE>(n);
    std::copy(discards_[c].begin(), discards_[c].begin() + n, scene.cbDiscardCard[c]);
    scene.cbWeaveCount[c] = meldCount_[c];
    std::memcpy(scene.WeaveItemArray[c], melds_[c], sizeof(melds_[c]));
  }
  // Only the returning chair's own hand goes into the scene; of the others it shows melds,
  // discards and trustee state.
  const std::vector<BYTE> cards = hand(chair);
  scene.cbCardCount = static_cast<BYTE>(cards.size());
  std::copy(cards.begin(), cards.end(), scene.cbCardData);
  scene.cbSendCardData = phase_ == TablePhase::Turn && chair == current_ ? newest_[chair] : 0;
  scene.cbPiCard = piCard_;
  scene.cbMagicCard = wildCard_;
}

// Sends all four hands to one chair, followed by the wall's remaining cards. The hands vary in
// length, so they are streamed instead of sent as a fixed struct.
void MahjongTable::sendMaster(word chair) {
  Zelmo::MasterHandCard hands;
  for (word c = 0; c < 4; ++c) {
    Zelmo::MasterHandCardEntry entry;
    entry.nChairID = c;
    entry.kCards = hand(c);
    hands.kHands.push_back(entry);
  }
  datastream stream;
  hands.StreamValue(stream, true);
  sink_.sendToChair(chair, Zelmo::SUB_S_MASTER_HANDCARD, stream.data(), stream.size());
  sendLeftCards(chair);
}

void MahjongTable::sendLeftCards(word chair) {
  Zelmo::MasterLeftCard left = {};
  wall_.leftCounts(left.cbCardCount);
  left.cbChosenCard = chosenNext_;
  toChair(chair, Zelmo::SUB_S_MASTER_LEFTCARD, left);
}

bool MahjongTable::checkInvariants(std::string* why) const {
  auto fail = [why](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!valid()) return true;
  // Before the first deal no cards are out, so the count below would not add up.
  if (dealsPlayed_ == 0 && phase_ == TablePhase::Free) return true;
  CardLogicScope scope(wildCard_, piCard_);
  int seen[34] = {};
  BYTE left[34];
  wall_.leftCounts(left);
  for (int i = 0; i < 34; ++i) seen[i] += left[i];
  // The pi card and the birds have left the wall without entering a hand, so they are added
  // separately.
  if (piCard_) ++seen[indexOf(piCard_)];
  for (BYTE bird : birds_) ++seen[indexOf(bird)];
  for (word c = 0; c < 4; ++c) {
    for (int i = 0; i < 34; ++i) seen[i] += counts_[c][i];
    for (BYTE card : discards_[c]) ++seen[indexOf(card)];
    for (int m = 0; m < meldCount_[c]; ++m) {
      BYTE cards[4];
      const Zelmo::CMD_WeaveItem& meld = melds_[c][m];
      const BYTE n = logic().GetWeaveCard(meld.dwKind, meld.cbCard, cards);
      if (n == 0) return fail("a meld of an unknown kind");
      for (BYTE k = 0; k < n; ++k) ++seen[indexOf(cards[k])];
    }
  }
  // The wall holds 27 suited kinds four times each, 108 cards. A lost card shows up as 3 and a
  // duplicated one as 5.
  for (int i = 0; i < 27; ++i) {
    if (seen[i] != 4) return fail("a suited card is not accounted for four times");
  }
  for (int i = 27; i < 34; ++i) {
    if (seen[i] != 0) return fail("an honour card appeared");
  }
  const bool playing = phase_ == TablePhase::Turn || phase_ == TablePhase::Claim || phase_ == TablePhase::StartUp;
  if (phase_ == TablePhase::Turn && current_ >= 4) return fail("a turn without a current chair");
  if (phase_ != TablePhase::Turn && current_ != INVALID_CHAIR) return fail("a current chair outside a turn");
  if (playing) {
    for (word c = 0; c < 4; ++c) {
      // Each meld stands for three cards of the hand, even a kong, whose fourth card is made up by
      // an extra draw. A current chair with two melds holds 13 - 6 + 1 = 8.
      const int expected = 13 - 3 * meldCount_[c] + (phase_ == TablePhase::Turn && c == current_ ? 1 : 0);
      if (handCount(c) != expected) return fail("a hand of the wrong size");
    }
  }
  return true;
}

}  // namespace mahjong
}  // namespace server
