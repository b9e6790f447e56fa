// ZelmoGameScence: the game's messages from the server and the scene snapshots of a
// returning player. Each handler takes its record only at its exact size.
#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

using namespace Zelmo;

namespace {
// The record type is deduced from the handler's local variable, so each handler is held to its own
// record's size. On false the handlers return before they touch the table.
template <class T>
bool readExact(const void* data, int size, T& out) {
  return wire::readRecord(data, size, out, wire::RecordSize::Exact);
}

// Marks a chair field that names nobody; the scene record uses it for the current user and for the
// last discarder.
constexpr word kNoChair = 0xFFFF;
constexpr float kXiaoHuShowTime = 3.0f;
}  // namespace

// Registers the handlers from one table, so a new message needs one row here and a method with the
// same signature.
void ZelmoGameScence::initNet() {
  struct Handler {
    word sub;
    void (ZelmoGameScence::*fun)(const void*, int);
    const char* name;
  };
  const Handler handlers[] = {
      {SUB_S_GAME_START, &ZelmoGameScence::OnSubGameStart, "OnSubGameStart"},
      {SUB_S_OUT_CARD, &ZelmoGameScence::OnSubOutCard, "OnSubOutCard"},
      {SUB_S_SEND_CARD, &ZelmoGameScence::OnSubSendCard, "OnSubSendCard"},
      {SUB_S_SEND_CARD_CSGANG, &ZelmoGameScence::OnSubSendCard_CSGang, "OnSubSendCard_CSGang"},
      {SUB_S_OPERATE_NOTIFY, &ZelmoGameScence::OnSubOperateNotify, "OnSubOperateNotify"},
      {SUB_S_OPERATE_RESULT, &ZelmoGameScence::OnSubOperateResult, "OnSubOperateResult"},
      {SUB_S_GAME_END, &ZelmoGameScence::OnSubGameEnd, "OnSubGameEnd"},
      {SUB_S_TRUSTEE, &ZelmoGameScence::OnSubTrustee, "OnSubTrustee"},
      {SUB_S_CHI_HU, &ZelmoGameScence::OnSubUserChiHu, "OnSubUserChiHu"},
      {SUB_S_GANG_SCORE, &ZelmoGameScence::OnSubGangScore, "OnSubGangScore"},
      {SUB_S_OUT_CARD_CSGANG, &ZelmoGameScence::OnSubOutCardCSGang, "OnSubOutCardCSGang"},
      {SUB_S_XIAO_HU, &ZelmoGameScence::OnSubXiaoHu, "OnSubXiaoHu"},
  };
  for (const Handler& handler : handlers) {
    // The member pointer is copied because the lambda outlives this function, while handler refers
    // to an array that is gone on return.
    auto fun = handler.fun;
    addNetCB(handler.sub, this, [this, fun](void* data, int size) { (this->*fun)(data, size); }, handler.name);
  }
}

// The const is cast away only to fit the signature of SendSocketData. A message without content
// passes null and size 0.
void ZelmoGameScence::sendGameData(int nSub, const void* data, int dataSize) {
  SendSocketData(nSub, const_cast<void*>(data), dataSize);
}

// Starts a deal: clears the table, takes over the wild card, banker and turn, deals to the seats
// and then shows them. defaultState must come first, or it would wipe what the record has just
// set.
void ZelmoGameScence::OnSubGameStart(const void* data, int dataSize) {
  CMD_S_GameStart start;
  if (!readExact(data, dataSize, start)) return;
  defaultState();
  setMagicCard(start.cbPiCard, start.cbMagicCard);
  m_nBankerUser = start.wBankerUser;
  m_nCurrentUser = start.wCurrentUser;
  WidgetFun::setText(this, "LastCardCout", static_cast<int>(start.cbLeftCardCount));
  for (ZelmoPlayer* player : m_pPlayer) {
    // Each seat receives the same first row of 13 cards, so for the other seats it is the number
    // of cards that counts, not their faces.
    player->setHandCard(start.cbCardData[0], 13);
    player->startGame();
  }
  showGameStart();
  if (ZelmoPlayer* banker = getPlayerByChairID(m_nBankerUser)) banker->setZhuang();
  // The tag decides whether the deal opens with the xiao hu stage or goes straight to play; in the
  // first case OnSubSendCard moves the state on to playing.
  setGameState(start.cbXiaoHuTag == 1 ? ZELMO_STATE_XIAOHU : ZELMO_STATE_PLAYING);
  if (HaveOptionRule(19)) m_pPlayer[0]->showTingCard();
}

void ZelmoGameScence::showGameStart() {
  for (ZelmoPlayer* player : m_pPlayer) player->showHandCard();
  // Mask 0 and card 0 mark the turn without offering any action; the choices arrive with later
  // messages.
  setCurrentPlayer(m_nCurrentUser, 0, 0);
  showWidget("TimeNode", true);
  showWidget("LastCardNode", true);
}

void ZelmoGameScence::OnSubOutCard(const void* data, int dataSize) {
  CMD_S_OutCard out;
  if (!readExact(data, dataSize, out)) return;
  // All seats are reset, not just the previous discarder's, before the new discard is played, so
  // that one discard at a time stands out.
  for (ZelmoPlayer* player : m_pPlayer) player->setActOutCard(-1, true);
  if (ZelmoPlayer* player = getPlayerByChairID(out.wOutCardUser)) player->sendOutCard(out.cbOutCardData);
  defaultPlayerActionState();
  // The ready hint depends on the local hand, so it is worked out again only when the local player
  // has discarded.
  if (HaveOptionRule(19) && out.wOutCardUser == getLocalChair()) m_pPlayer[0]->showTingCard();
}

void ZelmoGameScence::OnSubSendCard(const void* data, int dataSize) {
  CMD_S_SendCard send;
  if (!readExact(data, dataSize, send)) return;
  // The old choices are hidden before setCurrentPlayer receives the new mask. In the other order,
  // buttons opened for this draw would be hidden again.
  hideWidget("SelfActionNode");
  setCurrentPlayer(send.wCurrentUser, send.dwActionMask, send.cbCardData);
  // Card 0 means that the turn moves without a draw: no card is added to the hand and the wall
  // counter stays as it is.
  if (send.cbCardData != 0) {
    if (ZelmoPlayer* player = getPlayerByChairID(send.wCurrentUser)) {
      player->addNewInCard(send.cbCardData);
      player->showHandCard();
    }
    // The label itself is the counter; no member holds the number. It is set at the start of the
    // deal or by the scene record, and each draw takes one off, so 55 becomes 54. Changing the
    // label's text format would break the count.
    int left = utility::parseInt(WidgetFun::getText(this, "LastCardCout")) - 1;
    WidgetFun::setText(this, "LastCardCout", left);
  }
  setGameState(ZELMO_STATE_PLAYING);
}

void ZelmoGameScence::OnSubSendCard_CSGang(const void*, int) {}

void ZelmoGameScence::OnSubOperateNotify(const void* data, int dataSize) {
  CMD_S_OperateNotify notify;
  if (!readExact(data, dataSize, notify)) return;
  // The notice names no chair because it is meant for the receiver, so the local chair is used and
  // the mask decides which claims are offered.
  setCurrentPlayer(getLocalChair(), notify.dwActionMask, notify.cbActionCard);
}

void ZelmoGameScence::OnSubOperateResult(const void* data, int dataSize) {
  CMD_S_OperateResult result;
  if (!readExact(data, dataSize, result)) return;
  if (ZelmoPlayer* player = getPlayerByChairID(result.wOperateUser)) player->setOperateResoult(&result);
  dword code = result.dwOperateCode;
  // Tells whether the card came from another seat's discards. Chow and pung always do; a kong does
  // only if provider and operator differ, since a kong from one's own hand takes no discard.
  bool claimed = isChowKind(code) || code == kActPung ||
                 (code == kActKong && result.wProvideUser != result.wOperateUser);
  if (claimed) {
    if (ZelmoPlayer* provider = getPlayerByChairID(result.wProvideUser)) {
      // The claimed card now lies in the claimer's meld, so it leaves the provider's discards;
      // otherwise it would be seen twice on the table.
      provider->removeHandOutCard(result.cbOperateCard);
      provider->setActOutCard(-1, false);
    }
  }
  // After a claim the turn passes to the claimer. Mask 0 and the hidden action node withdraw
  // choices still open on this client.
  setCurrentPlayer(result.wOperateUser, 0, 0);
  hideWidget("SelfActionNode");
}

void ZelmoGameScence::OnSubUserChiHu(const void* data, int dataSize) {
  CMD_S_ChiHu hu;
  if (!readExact(data, dataSize, hu)) return;
  ZelmoPlayer* winner = getPlayerByChairID(hu.wChiHuUser);
  if (!winner) return;
  winner->setChiHuCard(hu.cbChiHuCard);
  // The winning card is put into the hand before the redraw in both branches, so the hand is shown
  // complete.
  winner->addNewInCard(hu.cbChiHuCard);
  // Provider equal to winner means a self-drawn win. Otherwise the card was another seat's discard
  // and has to be removed from there, as with a claimed card in OnSubOperateResult.
  if (hu.wChiHuUser == hu.wProviderUser) {
    winner->showHandCard();
    winner->showHuPai(true);
    winner->showStatusImagic("ZiMo");
    winner->runAniZiMo();
  } else {
    winner->showHandCard();
    winner->showHuPai(false);
    winner->showStatusImagic("Hu");
    if (ZelmoPlayer* provider = getPlayerByChairID(hu.wProviderUser)) {
      provider->removeHandOutCard(hu.cbChiHuCard);
      provider->setActOutCard(-1, false);
    }
    winner->runAniDianPao();
  }
}

// Lays the cards that prove the xiao hu on the table for three seconds, after which OnXiaoHuEnd
// puts the normal hand back.
void ZelmoGameScence::OnSubXiaoHu(const void* data, int dataSize) {
  CMD_S_XiaoHu xiaoHu;
  if (!readExact(data, dataSize, xiaoHu)) return;
  ZelmoPlayer* player = getPlayerByChairID(xiaoHu.wXiaoHuUser);
  if (!player) return;
  player->showXiaoHu(xiaoHu.dwXiaoHuKind);
  player->showCard(xiaoHu.cbCardData, xiaoHu.cbCardCount);
  // The timer carries the chair number and not the player pointer, so the seat is looked up afresh
  // when the time is up and an empty one is passed over.
  TimeManager::Instance()->addCerterTimeCB1<int>([this](int chair) { return OnXiaoHuEnd(chair); }, this,
                                                 kXiaoHuShowTime, static_cast<int>(xiaoHu.wXiaoHuUser), 0.0f);
}

bool ZelmoGameScence::OnXiaoHuEnd(int nChairID) {
  if (ZelmoPlayer* player = getPlayerByChairID(nChairID)) player->showHandCard();
  return false;
}

void ZelmoGameScence::OnSubOutCardCSGang(const void* data, int dataSize) {
  CMD_S_OutCard_CSGang gang;
  if (!readExact(data, dataSize, gang)) return;
  if (ZelmoPlayer* player = getPlayerByChairID(gang.wOutCardUser)) {
    player->showCSGangCard(gang.cbOutCardData1, gang.cbOutCardData2, true);
  }
}

void ZelmoGameScence::OnSubGangScore(const void*, int) {}

void ZelmoGameScence::OnSubTrustee(const void* data, int dataSize) {
  CMD_S_Trustee trustee;
  if (!readExact(data, dataSize, trustee)) return;
  if (ZelmoPlayer* player = getPlayerByChairID(trustee.wChairID)) player->setTuoGuan(trustee.bTrustee != 0);
  // The seat's own mark is set for whoever changed; the overlay over the table appears just for
  // the local player.
  if (trustee.wChairID == getLocalChair()) showWidget("TuoGuanStateNode", trustee.bTrustee != 0);
}

// Closes the deal: prepares the settlement, frees the state, then lays open each seat's melds and
// remaining cards from the record, which is indexed by chair and not by view.
void ZelmoGameScence::OnSubGameEnd(const void* data, int dataSize) {
  CMD_S_GameEnd end;
  if (!readExact(data, dataSize, end)) return;
  hideWidget("TuoGuanStateNode");
  showJieSuanInfo(&end);
  setGameState(ZELMO_STATE_FREE);
  for (int chair = 0; chair < 4; chair++) {
    ZelmoPlayer* player = getPlayerByChairID(chair);
    if (!player) continue;
    player->showHandCard(end.WeaveItemArray[chair], end.cbWeaveCount[chair], end.cbCardData[chair],
                         end.cbCardCount[chair], chair);
    player->showCard(end.cbCardData[chair], end.cbCardCount[chair]);
  }
  stopWarning();
}

// Chooses the snapshot record by game status. The xiao hu stage shares the play record. The result
// is true even for a bad size or another status, and the table is then left unchanged.
bool ZelmoGameScence::OnEventSceneMessage(unsigned char cbGameStatus, bool, void* data, int dataSize) {
  if (cbGameStatus == GS_MJ_FREE) {
    CMD_S_StatusFree free;
    if (!readExact(data, dataSize, free)) return true;
    refreshFreeState();
    setGameState(ZELMO_STATE_FREE);
  } else if (cbGameStatus == GS_MJ_PLAY || cbGameStatus == GS_MJ_XIAOHU) {
    CMD_S_StatusPlay play;
    if (!readExact(data, dataSize, play)) return true;
    restorePlayScene(&play);
  }
  return true;
}

// Rebuilds a running deal from the snapshot. Hands, melds and discards come first, then the turn
// and its choices, and last the marks and counters, since defaultState and startGame have to run
// before the things they could reset.
void ZelmoGameScence::restorePlayScene(const CMD_S_StatusPlay* pPlay) {
  defaultState();
  m_nBankerUser = pPlay->wBankerUser;
  setMagicCard(pPlay->cbPiCard, pPlay->cbMagicCard);
  for (int chair = 0; chair < 4; chair++) {
    ZelmoPlayer* player = getPlayerByChairID(chair);
    // The count comes from the network, so it is capped at the size of the meld array before it is
    // used.
    int melds = std::min<int>(pPlay->cbWeaveCount[chair], MAX_MELDS);
    player->setWeaveItem(pPlay->WeaveItemArray[chair], melds);
    // Each meld takes three cards out of a hand of 13, so two melds leave 7. The faces are the
    // local player's for each seat; only the number matters for the others.
    player->setHandCard(pPlay->cbCardData, 13 - 3 * melds);
    int discards = std::min<int>(pPlay->cbDiscardCount[chair], MAX_DISCARDS);
    for (int i = 0; i < discards; i++) player->addHandOutCard(pPlay->cbDiscardCard[chair][i]);
  }
  // Overrides the loop's guess for the local seat with the true count, which may include a card
  // just drawn.
  m_pPlayer[0]->setHandCard(pPlay->cbCardData, pPlay->cbCardCount);
  for (ZelmoPlayer* player : m_pPlayer) {
    player->showHandCard();
    player->startGame();
  }
  defaultPlayerActionState();
  // A named current user is in turn and gets the mask. With no current user but a mask set, a
  // discard is waiting for the local player's claim, so the choices are offered to the local
  // chair.
  if (pPlay->wCurrentUser != kNoChair) {
    setCurrentPlayer(pPlay->wCurrentUser, pPlay->dwActionMask, pPlay->cbActionCard);
    ZelmoPlayer* current = getPlayerByChairID(pPlay->wCurrentUser);
    if (current && current != m_pPlayer[0]) {
      // An opponent in turn holds one card more than the loop gave. Its face is unknown here, so
      // card 0 stands in for it.
      current->addNewInCard(0);
      current->showHandCard();
    }
  } else if (pPlay->dwActionMask != 0) {
    setCurrentPlayer(getLocalChair(), pPlay->dwActionMask, pPlay->cbActionCard);
  }
  if (pPlay->wOutCardUser != kNoChair && pPlay->cbOutCardData != 0) {
    if (ZelmoPlayer* player = getPlayerByChairID(pPlay->wOutCardUser)) player->showMJPoint();
  }
  if (ZelmoPlayer* banker = getPlayerByChairID(m_nBankerUser)) banker->setZhuang();
  showWidget("TimeNode", true);
  showWidget("LastCardNode", true);
  WidgetFun::setText(this, "LastCardCout", static_cast<int>(pPlay->cbLeftCardCount));
  setGameState(ZELMO_STATE_PLAYING);
}
