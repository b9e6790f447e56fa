/*
 * Runs the deals of one table as a state machine over the phases Free, StartUp, Turn and Claim.
 * Player messages and the clock end in the same steps: a draw opens a turn, a discard opens
 * claims, and the claims give either a meld, a win or the next chair's draw. What a chair may do
 * stands in offer_, what it chose in answer_ and answered_, and its remaining time in wait_. Code
 * that judges cards needs the deal's wild card set in the shared card logic, so the entry points
 * open a CardLogicScope first.
 */
#include "server/mahjong/MahjongTable.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "server/mahjong/HandJudge.h"

namespace server {
namespace mahjong {

namespace {

Zelmo::CGameLogic& logic() { return *Zelmo::CGameLogic::Instance(); }
BYTE indexOf(BYTE card) { return logic().SwitchToCardIndex(card); }
word nextChair(word chair) { return static_cast<word>((chair + 1) % 4); }

// The wild card a turned pi card picks: the next value of its suit, 9 wrapping to 1.
BYTE wildAfter(BYTE pi) {
  // The low four bits hold the value and the high four the suit: 0x14 gives 0x15, and 0x19 gives
  // 0x11.
  const BYTE value = pi & 0x0F;
  return static_cast<BYTE>((pi & 0xF0) | (value == 9 ? 1 : value + 1));
}

// The two hand cards a chow of the claimed card c takes.
bool chowPartners(dword code, BYTE c, BYTE out[2]) {
  // For a claimed 0x14, low takes 0x15 and 0x16, middle 0x13 and 0x15, high 0x13 and 0x12. The
  // neighbours are not checked here, so the code must have been offered for this hand.
  switch (code) {
    case Zelmo::kActChowLow: out[0] = c + 1; out[1] = c + 2; return true;
    case Zelmo::kActChowMiddle: out[0] = c - 1; out[1] = c + 1; return true;
    case Zelmo::kActChowHigh: out[0] = c - 1; out[1] = c - 2; return true;
    default: return false;
  }
}

template <class T>
bool exactRecord(const void* data, size_t size, T& record) {
  return wire::readRecord(data, static_cast<long long>(size), record, wire::RecordSize::Exact);
}

}  // namespace

MahjongTable::MahjongTable(const TableRules& rules, int chairCount, uint64_t seed, ITableSink& sink)
    : rules_(rules), chairCount_(chairCount), sink_(sink), random_(seed), fixedWall_(false) {}

// A table built on a given wall deals that same wall in every deal; the generator then only rolls
// the dice.
MahjongTable::MahjongTable(const TableRules& rules, int chairCount, const MahjongWall& wall, ITableSink& sink)
    : rules_(rules), chairCount_(chairCount), sink_(sink), random_(0), fixedWall_(true), dealtWall_(wall) {}

void MahjongTable::setPlayer(word chair, dword userId, const std::string& nickname) {
  if (chair >= 4) return;
  userId_[chair] = userId;
  nickname_[chair] = nickname;
}

void MahjongTable::setPrivileged(word chair, bool privileged) {
  if (chair < 4) privileged_[chair] = privileged;
}

// ---- deal flow ----

bool MahjongTable::startDeal(uint64_t dealSeed) {
  // The conditions are tested before the generator is replaced, so a refused start leaves it as it
  // was.
  if (!valid() || phase_ != TablePhase::Free || roomEnded()) return false;
  random_ = WallRandom(dealSeed);
  return startDeal();
}

// With the clocks at -1 and no offers open, nothing of the broken-off deal can act any more. Hands
// and scores keep their values until the next startDeal resets them.
void MahjongTable::abortDeal() {
  clearWaits();
  std::memset(offer_, 0, sizeof(offer_));
  std::memset(answered_, 0, sizeof(answered_));
  phase_ = TablePhase::Free;
  current_ = INVALID_CHAIR;
}

bool MahjongTable::wellFormed(word sub, size_t size) {
  switch (sub) {
    case Zelmo::SUB_C_OUT_CARD: return size == sizeof(Zelmo::CMD_C_OutCard);
    case Zelmo::SUB_C_OPERATE_CARD: return size == sizeof(Zelmo::CMD_C_OperateCard);
    case Zelmo::SUB_C_TRUSTEE: return size == sizeof(Zelmo::CMD_C_Trustee);
    case Zelmo::SUB_C_XIAOHU: return size == sizeof(Zelmo::CMD_C_XiaoHu);
    case Zelmo::SUB_C_MASTER_LEFTCARD: return size == 0;
    case Zelmo::SUB_C_MASTER_CHEAKCARD: return size == sizeof(Zelmo::CMD_C_MasterCheakCard);
    case Zelmo::SUB_C_MASTER_ZHANIAO: return size == sizeof(Zelmo::CMD_C_MasterZhaNiao);
    default: return false;
  }
}

bool MahjongTable::startDeal() {
  if (!valid() || phase_ != TablePhase::Free || roomEnded()) return false;
  // The wall is shuffled before the dice are rolled from the same generator. Swapping the two
  // would change the deal that a given seed produces.
  wall_ = fixedWall_ ? dealtWall_ : MahjongWall::shuffled(random_);
  // Two dice packed into one number: an upper 3 and a lower 5 give 0x305.
  dice_ = ((random_.below(6) + 1) << 8) | (random_.below(6) + 1);
  std::memset(counts_, 0, sizeof(counts_));
  std::memset(newest_, 0, sizeof(newest_));
  std::memset(melds_, 0, sizeof(melds_));
  std::memset(meldCount_, 0, sizeof(meldCount_));
  for (auto& row : discards_) row.clear();
  lastDiscardChair_ = INVALID_CHAIR;
  lastDiscard_ = 0;
  kongDraw_ = false;
  std::memset(huScore_, 0, sizeof(huScore_));
  std::memset(gangScore_, 0, sizeof(gangScore_));
  std::memset(extraScore_, 0, sizeof(extraScore_));
  std::memset(baoCount_, 0, sizeof(baoCount_));
  std::memset(huaCount_, 0, sizeof(huaCount_));
  std::memset(startUpKinds_, 0, sizeof(startUpKinds_));
  birds_.clear();
  clearWaits();
  // This has to come last, since without start-up wins it goes straight on to the banker's first
  // draw and needs everything above reset.
  dealHands();
  return true;
}

void MahjongTable::dealHands() {
  for (word chair = 0; chair < 4; ++chair) {
    for (int i = 0; i < 13; ++i) ++counts_[chair][indexOf(wall_.draw())];
  }
  // The pi card leaves the wall after the four hands of 13, so the turned card itself is never
  // drawn by a player. 0 in either field means that the deal has no wild card.
  piCard_ = rules_.wildCardGame() ? wall_.draw() : 0;
  wildCard_ = piCard_ ? wildAfter(piCard_) : 0;
  // Opened only now that both cards are known; it also covers the first turn when beginPlay is
  // called below.
  CardLogicScope scope(wildCard_, piCard_);

  record_ = Zelmo::ZelmoGameRecord();
  record_.dwGameRule = rules_.ruleBits;
  record_.dwBanker = banker_;
  record_.cbMagicCard = wildCard_;
  bool anyStartUp = false;
  for (word chair = 0; chair < 4; ++chair) {
    Zelmo::ZelmoGameRecordPlayer player;
    player.dwUserID = userId_[chair];
    player.kNickName = nickname_[chair];
    player.kHandCard = hand(chair);
    player.kHandCard.resize(Zelmo::MAX_HAND, 0);
    record_.kPlayers.push_back(player);
    if (rules_.startUpWins()) startUpKinds_[chair] = startUpKinds(counts_[chair]);
    anyStartUp = anyStartUp || startUpKinds_[chair] != 0;
  }

  // A second loop is needed because each start message tells whether any chair at all has a
  // start-up win, which is known only after all four hands are judged.
  for (word chair = 0; chair < 4; ++chair) {
    Zelmo::CMD_S_GameStart start = {};
    start.lSiceCount = dice_;
    start.wBankerUser = banker_;
    start.wCurrentUser = banker_;
    start.dwUserAction = startUpKinds_[chair] ? Zelmo::kActHuOther : 0;
    const std::vector<BYTE> cards = hand(chair);
    // Only the receiver's own cards are filled in; the message is zeroed first, so nothing of the
    // other hands goes out.
    std::copy(cards.begin(), cards.end(), start.cbCardData[0]);
    start.cbLeftCardCount = static_cast<BYTE>(wall_.left());
    start.cbXiaoHuTag = anyStartUp ? 1 : 0;
    start.cbPiCard = piCard_;
    start.cbMagicCard = wildCard_;
    toChair(chair, Zelmo::SUB_S_GAME_START, start);
  }
  publishReplay();

  if (!anyStartUp) {
    beginPlay();
    return;
  }
  // All chairs with a start-up win decide at the same time. With no current chair, turn requests
  // are refused until the last of them has answered.
  phase_ = TablePhase::StartUp;
  current_ = INVALID_CHAIR;
  for (word chair = 0; chair < 4; ++chair) {
    if (!startUpKinds_[chair]) continue;
    offer_[chair] = Zelmo::kActHuOther;
    Zelmo::CMD_S_OperateNotify notify = {chair, Zelmo::kActHuOther, 0};
    toChair(chair, Zelmo::SUB_S_OPERATE_NOTIFY, notify);
    setWait(chair, kClaimClockMs);
  }
}

// The banker also starts with 13 cards and gets the fourteenth by an ordinary draw, so a win on it
// is handled like any self-drawn win.
void MahjongTable::beginPlay() { drawFor(banker_, false); }

void MahjongTable::drawFor(word chair, bool kongDraw) {
  clearWaits();
  // An empty wall ends the deal here, before any state of the turn is touched.
  if (wall_.empty()) {
    drawnGame();
    return;
  }
  // Moves the card picked in onMasterCard to the front, then forgets it, so the choice serves a
  // single draw, whichever chair makes it.
  if (chosenNext_) {
    wall_.bringToFront(chosenNext_);
    chosenNext_ = 0;
  }
  const BYTE card = wall_.draw();
  ++counts_[chair][indexOf(card)];
  newest_[chair] = card;
  kongDraw_ = kongDraw;
  current_ = chair;
  phase_ = TablePhase::Turn;
  // Computed after the draw on purpose: the new card must be in the counters to complete a hand,
  // and taking the last card empties the wall, which rules out a kong.
  offer_[chair] = turnActions(chair);
  record(Zelmo::RECORD_STEP_DRAW, chair, chair, 0, card);
  for (word other = 0; other < 4; ++other) {
    Zelmo::CMD_S_SendCard send = {};
    // The other chairs learn that a card was drawn and by whom, but neither its face nor what the
    // drawer may do with it.
    send.cbCardData = other == chair ? card : kHiddenCard;
    send.dwActionMask = other == chair ? offer_[chair] : 0;
    send.wCurrentUser = chair;
    send.cbTail = kongDraw ? 1 : 0;
    toChair(other, Zelmo::SUB_S_SEND_CARD, send);
  }
  setWait(chair, kTurnClockMs);
}

// The card must be in the hand, as the count is lowered without a test; onOutCard checks this for
// player requests.
void MahjongTable::discard(word chair, BYTE card) {
  clearWaits();
  --counts_[chair][indexOf(card)];
  discards_[chair].push_back(card);
  lastDiscardChair_ = chair;
  lastDiscard_ = card;
  newest_[chair] = 0;
  kongDraw_ = false;
  // Giving away the wild card earns 2 points from each other chair, 6 in all; the pi card earns 1
  // from each, 3 in all. These points are booked apart from hu and kong points.
  if (rules_.wildCardGame() && (card == wildCard_ || card == piCard_)) {
    const bool wild = card == wildCard_;
    if (wild) ++baoCount_[chair]; else ++huaCount_[chair];
    for (word other = 0; other < 4; ++other) {
      if (other != chair) pay(extraScore_, other, chair, wild ? 2 : 1);
    }
  }
  Zelmo::CMD_S_OutCard out = {chair, card};
  toAll(Zelmo::SUB_S_OUT_CARD, out);
  record(Zelmo::RECORD_STEP_DISCARD, chair, chair, 0, card);
  // Must stay last: if nobody can claim, it draws for the next chair at once, so the discard has
  // to be announced and recorded before.
  openClaims(chair, card);
}

void MahjongTable::openClaims(word discarder, BYTE card) {
  phase_ = TablePhase::Claim;
  current_ = INVALID_CHAIR;
  claimFrom_ = discarder;
  claimCard_ = card;
  bool any = false;
  for (word chair = 0; chair < 4; ++chair) {
    // Answers are reset for all chairs, including those without an offer, so that nothing from an
    // earlier claim round counts in this one.
    answered_[chair] = false;
    answer_[chair] = 0;
    offer_[chair] = chair == discarder ? 0 : claimActions(chair, discarder, card);
    if (!offer_[chair]) continue;
    any = true;
    Zelmo::CMD_S_OperateNotify notify = {discarder, offer_[chair], card};
    toChair(chair, Zelmo::SUB_S_OPERATE_NOTIFY, notify);
    setWait(chair, kClaimClockMs);
  }
  // Checked only after the loop, when all four offers are known. Drawing earlier would start a
  // turn in the middle of the claim round.
  if (!any) drawFor(nextChair(discarder), false);
}

void MahjongTable::resolveClaims() {
  word best = INVALID_CHAIR;
  BYTE bestRank = 0;
  // Counts from the discarder's next chair, and only a higher rank replaces the best so far, so
  // equal claims go to the nearer chair. If chair 1 discards and chairs 0 and 2 both claim a win,
  // the order 2, 3, 0 gives it to chair 2.
  for (word step = 1; step < 4; ++step) {
    const word chair = static_cast<word>((claimFrom_ + step) % 4);
    if (!offer_[chair] || !answered_[chair] || !answer_[chair]) continue;
    const BYTE rank = logic().GetUserActionRank(answer_[chair]);
    if (rank > bestRank) {
      bestRank = rank;
      best = chair;
    }
  }
  const dword code = best == INVALID_CHAIR ? 0 : answer_[best];
  // The offers of the losing chairs must go now, because the following draw or meld sets or uses
  // the offer of one chair only.
  std::memset(offer_, 0, sizeof(offer_));
  std::memset(answered_, 0, sizeof(answered_));
  if (best == INVALID_CHAIR) {
    drawFor(nextChair(claimFrom_), false);
    return;
  }
  applyClaim(best, code);
}

void MahjongTable::applyClaim(word chair, dword code) {
  clearWaits();
  const BYTE card = claimCard_;
  const word from = claimFrom_;
  // The claimed card goes to a meld or a winning hand, so it no longer lies among the discards.
  discards_[from].pop_back();
  if (code == Zelmo::kActHu) {
    // winShape expects the complete hand, so the claimed card is counted in before judging.
    ++counts_[chair][indexOf(card)];
    dword rights = winShape(counts_[chair], melds_[chair], meldCount_[chair], rules_.wildCardGame());
    if (wall_.empty()) rights |= kRightHaiDi;
    win(chair, from, card, rights);
    return;
  }
  Zelmo::CMD_WeaveItem& meld = melds_[chair][meldCount_[chair]++];
  meld.dwKind = code;
  meld.cbCard = card;
  meld.cbOpen = 1;
  meld.wProvider = from;
  if (code == Zelmo::kActKong) {
    counts_[chair][indexOf(card)] -= 3;
    // The discarder alone pays for a kong of its discard: 3 points. The hand gives three cards,
    // and the discard is the fourth.
    pay(gangScore_, from, chair, 3);
  } else if (code == Zelmo::kActPung) {
    counts_[chair][indexOf(card)] -= 2;
  } else {
    BYTE partners[2] = {};
    if (!chowPartners(code, card, partners)) return;
    --counts_[chair][indexOf(partners[0])];
    --counts_[chair][indexOf(partners[1])];
  }
  Zelmo::CMD_S_OperateResult result = {chair, from, code, card};
  toAll(Zelmo::SUB_S_OPERATE_RESULT, result);
  record(Zelmo::RECORD_STEP_MELD, chair, from, code, card);
  if (code == Zelmo::kActKong) {
    drawFor(chair, true);
    return;
  }
  // After a pung or chow the chair discards without drawing: 13 cards less 2 leave 11, and the
  // discard brings it to 10, the normal count beside one meld. Its offer is still clear from
  // resolveClaims, so it can neither win nor kong in this turn.
  current_ = chair;
  phase_ = TablePhase::Turn;
  newest_[chair] = 0;
  kongDraw_ = false;
  setWait(chair, kTurnClockMs);
}

void MahjongTable::takeKong(word chair, BYTE card) {
  clearWaits();
  const BYTE index = indexOf(card);
  // Four in the hand make a concealed kong, paid with 2 points by each other chair, 6 in all.
  // Otherwise the card joins the chair's own pung, which becomes a kong in place without a new
  // meld, for 1 point each, 3 in all.
  if (counts_[chair][index] == 4) {
    counts_[chair][index] = 0;
    Zelmo::CMD_WeaveItem& meld = melds_[chair][meldCount_[chair]++];
    meld = {Zelmo::kActKong, card, 0, chair};
    for (word other = 0; other < 4; ++other) {
      if (other != chair) pay(gangScore_, other, chair, 2);
    }
  } else {
    --counts_[chair][index];
    for (int i = 0; i < meldCount_[chair]; ++i) {
      Zelmo::CMD_WeaveItem& meld = melds_[chair][i];
      if (meld.dwKind == Zelmo::kActPung && meld.cbCard == card) meld = {Zelmo::kActKong, card, 1, chair};
    }
    for (word other = 0; other < 4; ++other) {
      if (other != chair) pay(gangScore_, other, chair, 1);
    }
  }
  // The kong may have used the drawn card, which then must not be taken for the newest card in
  // hand.
  if (newest_[chair] == card) newest_[chair] = 0;
  Zelmo::CMD_S_OperateResult result = {chair, chair, Zelmo::kActKong, card};
  toAll(Zelmo::SUB_S_OPERATE_RESULT, result);
  record(Zelmo::RECORD_STEP_MELD, chair, chair, Zelmo::kActKong, card);
  // A kong uses four cards but counts as a set of three, so a replacement is drawn; the flag lets
  // a win on it earn kRightGangKai.
  drawFor(chair, true);
}

void MahjongTable::declareStartUp(word chair, bool declare) {
  answered_[chair] = true;
  wait_[chair] = -1;
  if (declare) {
    const int kinds = startUpKindCount(startUpKinds_[chair]);
    for (word other = 0; other < 4; ++other) {
      // Two points per kind from each other chair: a hand with two kinds takes 4 from each, 12 in
      // all. They are booked together with the kong points.
      if (other != chair) pay(gangScore_, other, chair, 2 * kinds);
    }
    Zelmo::CMD_S_XiaoHu shown = {};
    shown.wXiaoHuUser = chair;
    shown.dwXiaoHuKind = startUpKinds_[chair];
    const std::vector<BYTE> cards = hand(chair);
    shown.cbCardCount = static_cast<BYTE>(cards.size());
    std::copy(cards.begin(), cards.end(), shown.cbCardData);
    toAll(Zelmo::SUB_S_XIAO_HU, shown);
    record(Zelmo::RECORD_STEP_MELD, chair, chair, 0, 0);
  } else {
    // A passed start-up win is cleared, so only declared kinds remain in startUpKinds_ once all
    // chairs have answered.
    startUpKinds_[chair] = 0;
  }
  // Play starts only after the last open offer is answered, whatever the order of the answers.
  for (word other = 0; other < 4; ++other) {
    if (offer_[other] && !answered_[other]) return;
  }
  finishStartUp();
}

void MahjongTable::finishStartUp() {
  std::memset(offer_, 0, sizeof(offer_));
  std::memset(answered_, 0, sizeof(answered_));
  beginPlay();
}

void MahjongTable::win(word winner, word provider, BYTE card, dword rights) {
  const SCORE value = handValue(rights);
  // A self-drawn win takes the full value from each of the three others, so a hand worth 6 brings
  // 18; on a discard the provider alone pays the 6.
  if (winner == provider) {
    for (word other = 0; other < 4; ++other) {
      if (other != winner) pay(huScore_, other, winner, value);
    }
  } else {
    pay(huScore_, provider, winner, value);
  }
  endDeal(winner, provider, card, rights);
}

// Two invalid chairs tell endDeal that nobody won, and no hu points are booked.
void MahjongTable::drawnGame() { endDeal(INVALID_CHAIR, INVALID_CHAIR, 0, 0); }

// ---- requests ----

bool MahjongTable::onGameMessage(word chair, word sub, const void* data, size_t size) {
  // The handlers index their arrays with chair unchecked and rely on this test.
  if (!valid() || chair >= 4 || (size > 0 && !data)) return false;
  // The card logic is shared, so this table's wild card is set for the length of the request and
  // the former one is put back on return.
  CardLogicScope scope(wildCard_, piCard_);
  switch (sub) {
    case Zelmo::SUB_C_OUT_CARD: return onOutCard(chair, data, size);
    case Zelmo::SUB_C_OPERATE_CARD: return onOperate(chair, data, size);
    case Zelmo::SUB_C_TRUSTEE: return onTrusteeRequest(chair, data, size);
    case Zelmo::SUB_C_XIAOHU: return onStartUpPass(chair, size);
    case Zelmo::SUB_C_MASTER_LEFTCARD: return onMasterOpen(chair, size);
    case Zelmo::SUB_C_MASTER_CHEAKCARD: return onMasterCard(chair, data, size);
    case Zelmo::SUB_C_MASTER_ZHANIAO: return onMasterBirds(chair, data, size);
    default: return false;
  }
}

bool MahjongTable::onOutCard(word chair, const void* data, size_t size) {
  Zelmo::CMD_C_OutCard out;
  if (!exactRecord(data, size, out)) return false;
  if (phase_ != TablePhase::Turn || chair != current_) return false;
  // The card is proved valid before its index is used on the counters below.
  if (!logic().IsValidCard(out.cbCardData) || indexOf(out.cbCardData) >= Zelmo::MAX_INDEX) return false;
  if (counts_[chair][indexOf(out.cbCardData)] == 0) return false;
  offer_[chair] = 0;
  discard(chair, out.cbCardData);
  return true;
}

bool MahjongTable::onOperate(word chair, const void* data, size_t size) {
  Zelmo::CMD_C_OperateCard operate;
  if (!exactRecord(data, size, operate)) return false;
  switch (phase_) {
    case TablePhase::Turn: return turnOperate(chair, operate.dwOperateCode, operate.cbOperateCard);
    case TablePhase::Claim: return claimOperate(chair, operate.dwOperateCode, operate.cbOperateCard);
    case TablePhase::StartUp: return startUpOperate(chair, operate.dwOperateCode);
    default: return false;
  }
}

bool MahjongTable::turnOperate(word chair, dword code, BYTE card) {
  if (chair != current_) return false;
  // Passing only gives up the offered win or kong. The chair keeps the turn, its clock runs on,
  // and it still has to discard.
  if (code == Zelmo::kActNull) {
    offer_[chair] = 0;
    return true;
  }
  if (code == Zelmo::kActHu && (offer_[chair] & Zelmo::kActHu)) {
    offer_[chair] = 0;
    dword rights = winShape(counts_[chair], melds_[chair], meldCount_[chair], rules_.wildCardGame()) | kRightZiMo;
    if (kongDraw_) rights |= kRightGangKai;
    if (wall_.empty()) rights |= kRightHaiDi;
    clearWaits();
    win(chair, chair, newest_[chair], rights);
    return true;
  }
  if (code != Zelmo::kActKong || !(offer_[chair] & Zelmo::kActKong)) return false;
  if (!logic().IsValidCard(card) || indexOf(card) >= Zelmo::MAX_INDEX) return false;
  Zelmo::tagGangCardResult found = {};
  // The offer says only that some kong is possible, so the kongs are worked out again to see
  // whether the named card is one of them.
  logic().AnalyseGangCard(counts_[chair], melds_[chair], meldCount_[chair], found);
  if (std::find(found.cbCards, found.cbCards + std::min<int>(found.cbCount, 4), card) == found.cbCards + std::min<int>(found.cbCount, 4)) {
    return false;
  }
  offer_[chair] = 0;
  takeKong(chair, card);
  return true;
}

bool MahjongTable::claimOperate(word chair, dword code, BYTE card) {
  if (!offer_[chair] || answered_[chair]) return false;
  const dword offered = offer_[chair];
  // Exactly one chow bit may be set: a power of two shares no bit with itself minus one (4 & 3 =
  // 0), while two bits together leave a rest (6 & 5 = 4) and are refused.
  const bool chow = (code & Zelmo::kActChowBits) == code && code != 0 && (code & (code - 1)) == 0;
  bool legal = code == Zelmo::kActNull;
  legal = legal || (chow && (offered & code));
  legal = legal || (code == Zelmo::kActPung && (offered & code));
  legal = legal || (code == Zelmo::kActHu && (offered & code));
  legal = legal || (code == Zelmo::kActKong && (offered & code) && (card == claimCard_ || card == 0));
  if (!legal) return false;
  answered_[chair] = true;
  answer_[chair] = code;
  // Stops this chair's clock, so that it is not played automatically while others still think.
  wait_[chair] = -1;
  // Even a win waits for the other offered chairs, since a nearer chair may claim one too.
  for (word other = 0; other < 4; ++other) {
    if (offer_[other] && !answered_[other]) return true;
  }
  resolveClaims();
  return true;
}

bool MahjongTable::startUpOperate(word chair, dword code) {
  if (!offer_[chair] || answered_[chair]) return false;
  if (code != Zelmo::kActNull && code != Zelmo::kActHu) return false;
  declareStartUp(chair, code == Zelmo::kActHu);
  return true;
}

bool MahjongTable::onStartUpPass(word chair, size_t size) {
  if (size != sizeof(Zelmo::CMD_C_XiaoHu)) return false;
  if (phase_ != TablePhase::StartUp) return false;
  return startUpOperate(chair, Zelmo::kActNull);
}

bool MahjongTable::onTrusteeRequest(word chair, const void* data, size_t size) {
  Zelmo::CMD_C_Trustee request;
  if (!exactRecord(data, size, request) || request.bTrustee > 1) return false;
  markTrustee(chair, request.bTrustee == 1);
  return true;
}

bool MahjongTable::onMasterOpen(word chair, size_t size) {
  if (size != 0 || !privileged_[chair] || phase_ == TablePhase::Free) return false;
  sendMaster(chair);
  return true;
}

bool MahjongTable::onMasterCard(word chair, const void* data, size_t size) {
  Zelmo::CMD_C_MasterCheakCard request;
  if (!exactRecord(data, size, request) || !privileged_[chair] || phase_ == TablePhase::Free) return false;
  const BYTE card = request.cbCheakCard;
  if (!logic().IsValidCard(card) || indexOf(card) >= Zelmo::MAX_INDEX) return false;
  // Only a card still in the wall can be chosen. It stays there until the next draw, because
  // nothing else takes cards from the wall during play.
  BYTE left[34];
  wall_.leftCounts(left);
  if (left[indexOf(card)] == 0) return false;
  chosenNext_ = card;
  sendLeftCards(chair);
  return true;
}

bool MahjongTable::onMasterBirds(word chair, const void* data, size_t size) {
  Zelmo::CMD_C_MasterZhaNiao request;
  if (!exactRecord(data, size, request) || !privileged_[chair]) return false;
  const BYTE n = request.cbNiaoCount;
  // NIAO_COUNT_NONE is accepted besides the counts from 1 to MAX_BIRDS. No phase is required, so
  // the count can be set between deals too.
  if (n != Zelmo::NIAO_COUNT_NONE && (n < 1 || n > Zelmo::MAX_BIRDS)) return false;
  birdOverride_ = n;
  return true;
}

// ---- clock ----

void MahjongTable::setWait(word chair, int ms) { wait_[chair] = trustee_[chair] ? std::min(ms, kTrusteeDelayMs) : ms; }

// A wait of -1 means no clock is running; 0 means the chair is due.
void MahjongTable::clearWaits() {
  for (int& w : wait_) w = -1;
}

void MahjongTable::advanceTime(int ms) {
  if (!valid()) return;
  CardLogicScope scope(wildCard_, piCard_);
  // Time moves from one expiry to the next, so clocks started by an automatic move use up the
  // rest. With 2500 ms and a wait of 1000, the chair acts after 1000 and whatever follows gets the
  // remaining 1500. The second condition lets a wait already at 0 run when no time is left.
  while (ms > 0 || std::any_of(wait_, wait_ + 4, [](int w) { return w == 0; })) {
    int step = INT_MAX;
    for (int w : wait_) {
      if (w >= 0) step = std::min(step, w);
    }
    // No clock is running, so the remaining time is dropped.
    if (step == INT_MAX) return;
    step = std::min(step, ms);
    for (int& w : wait_) {
      if (w >= 0) w -= step;
    }
    ms -= step;
    for (word chair = 0; chair < 4; ++chair) {
      // Read afresh for each chair, because the automatic move of an earlier chair may have
      // stopped or restarted the clocks.
      if (wait_[chair] == 0) {
        wait_[chair] = -1;
        autoPlay(chair);
      }
    }
  }
}

void MahjongTable::autoPlay(word chair) {
  // A chair that runs out of time becomes a trustee before it acts, so clocks started by the move
  // already use the short delay.
  markTrustee(chair, true);
  switch (phase_) {
    case TablePhase::StartUp:
      if (offer_[chair] && !answered_[chair]) declareStartUp(chair, true);
      break;
    case TablePhase::Turn:
      if (chair != current_) break;
      // An offered win is taken, but an offered kong never is; the chair discards instead.
      if (offer_[chair] & Zelmo::kActHu) {
        turnOperate(chair, Zelmo::kActHu, 0);
      } else {
        offer_[chair] = 0;
        discard(chair, timeOutDiscard(chair));
      }
      break;
    case TablePhase::Claim:
      if (offer_[chair] && !answered_[chair]) {
        claimOperate(chair, (offer_[chair] & Zelmo::kActHu) ? Zelmo::kActHu : Zelmo::kActNull, 0);
      }
      break;
    case TablePhase::Free:
      break;
  }
}

bool MahjongTable::setTrustee(word chair, bool on) {
  if (!valid() || chair >= 4) return false;
  markTrustee(chair, on);
  return true;
}

void MahjongTable::markTrustee(word chair, bool on) {
  if (trustee_[chair] == on) return;
  trustee_[chair] = on;
  // Shortens a running clock but leaves a stopped one (-1) alone. Switching trustee off does not
  // lengthen the current wait; only the next one is full again.
  if (on && wait_[chair] > kTrusteeDelayMs) wait_[chair] = kTrusteeDelayMs;
  Zelmo::CMD_S_Trustee trustee = {static_cast<BYTE>(on ? 1 : 0), chair};
  toAll(Zelmo::SUB_S_TRUSTEE, trustee);
}

// ---- helpers ----

dword MahjongTable::turnActions(word chair) const {
  dword mask = 0;
  if (winShape(counts_[chair], melds_[chair], meldCount_[chair], rules_.wildCardGame())) mask |= Zelmo::kActHu;
  Zelmo::tagGangCardResult found = {};
  // A kong needs a replacement card, so none is offered on an empty wall.
  if (!wall_.empty() && logic().AnalyseGangCard(counts_[chair], melds_[chair], meldCount_[chair], found)) {
    mask |= Zelmo::kActKong;
  }
  return mask;
}

dword MahjongTable::claimActions(word chair, word discarder, BYTE card) const {
  // A discarded wild or pi card cannot be claimed, not even for a win, so the turn passes on
  // directly.
  if (rules_.wildCardGame() && (card == wildCard_ || card == piCard_)) return 0;
  dword mask = 0;
  BYTE with[34];
  // The win test needs the hand with the discard, while the pung, kong and chow tests take the
  // hand without it; hence a copy.
  std::memcpy(with, counts_[chair], sizeof(with));
  ++with[indexOf(card)];
  if (winShape(with, melds_[chair], meldCount_[chair], rules_.wildCardGame())) mask |= Zelmo::kActHu;
  if (!wall_.empty()) mask |= logic().EstimateGangCard(counts_[chair], card);
  mask |= logic().EstimatePengCard(counts_[chair], card);
  if (chair == nextChair(discarder)) mask |= logic().EstimateEatCard(counts_[chair], card);
  return mask;
}

// Prefers the card just drawn, then the highest index held. The first pass spares the wild card,
// and the second gives it up when the hand holds nothing else.
BYTE MahjongTable::timeOutDiscard(word chair) const {
  const BYTE newest = newest_[chair];
  if (newest && counts_[chair][indexOf(newest)] > 0) return newest;
  const BYTE wild = wildCard_ ? indexOf(wildCard_) : Zelmo::MAX_INDEX;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 33; i >= 0; --i) {
      if (counts_[chair][i] > 0 && (pass == 1 || i != wild)) return logic().SwitchToCardData(static_cast<BYTE>(i));
    }
  }
  return 0;
}

int MahjongTable::handCount(word chair) const { return logic().GetCardCount(counts_[chair]); }

// Takes from one chair what it gives to the other, so the four entries of each score part always
// sum to zero.
void MahjongTable::pay(SCORE part[4], word from, word to, SCORE points) {
  part[from] -= points;
  part[to] += points;
}

std::vector<BYTE> MahjongTable::hand(word chair) const {
  if (chair >= 4) return {};
  // Opens its own scope so that callers need none; inside another scope of the same deal it
  // changes nothing.
  CardLogicScope scope(wildCard_, piCard_);
  BYTE cards[Zelmo::MAX_COUNT] = {};
  const BYTE n = logic().SwitchToCardData(counts_[chair], cards);
  return std::vector<BYTE>(cards, cards + n);
}

}  // namespace mahjong
}  // namespace server
