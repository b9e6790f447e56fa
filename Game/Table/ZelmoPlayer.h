// One seat of the mahjong table: the player's head, name, score and marks, the hand,
// the melds, the discard row, the enlarged last discard with its pointer, the claim
// and win animations and the chat bubbles. The table scene owns four, in view order
// 0-3 (0 is the local player), and drives them from the game messages.
// Words: view = the seat's place on screen counted from the local player; meld (weave)
//   = an exposed or concealed set (chow = run, pung = three equal, kong = four equal);
//   new card = the card just drawn, drawn apart from the hand; tracking seat = a seat
//   whose real cards are known (the local seat, a replayed seat, a revealed seat): only
//   there are cards removed from the hand, elsewhere only the count changes.
// Everything is drawn as widgets created from skin templates ("ZELMO_HAND_" + view ...)
// under the seat's root node from the scene file; positions, steps and scales come from
// the user info of the scene's nodes. The code holds only the lift heights (70 and 110)
// and the row lengths (16 for views 0 and 2, 7 for views 1 and 3).
// Limits: main thread only; card lists beyond 14 cards are cut.
// Depends on GamePlayer, WidgetFun, WidgetManager, CGameLogic, ZelmoSoundFun.
#pragma once

#include <string>
#include <vector>

#include "Game/Logic/CMD_WeaveItem.h"
#include "Game/Protocol/CMD_Zelmo.h"
#include "GameLib/Game/Game/GamePlayer.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"

struct OutCardInfo {
  engine::Node* pCardNode = nullptr;
  int nCardDarw = 0;
};

class ZelmoPlayer : public GamePlayer {
 public:
  static constexpr float kRestY = 70.0f;
  static constexpr float kLiftY = 110.0f;
  static constexpr int kTagHandCard = 1;

  ZelmoPlayer(int iIdex, engine::Node* pSeatNode);

  // GamePlayer hooks.
  void PlayerEnter() override;
  void PlayerLeave() override;
  void upPlayerInfo() override;
  void upPlayerState() override;
  // A table talk of this seat's user: type 0 voice, 1 text, 2 quick phrase
  // ("sound file:phrase"), 3 emoji (an image name). A missing node skips the type.
  void showTalkState(CMD_GR_C_TableTalk* pTalk) override;

  int getIdex() const { return m_iIdex; }
  engine::Node* getSeatNode() const { return m_pSeatNode; }

  // Hand and melds.
  void setHandCard(const BYTE* pCards, int nCount);
  void setHandCard_EX(const std::vector<BYTE>& kCards);
  void setWeaveItem(const Zelmo::CMD_WeaveItem* pItems, int nCount);
  void addNewInCard(int nCard);
  BYTE getNewInCard() const;
  void setOperateResoult(const Zelmo::CMD_S_OperateResult* pResult);
  // The meld of an operate result on the hand and meld lists only: no animation, no redraw.
  void applyOperateResult(const Zelmo::CMD_S_OperateResult* pResult);
  // A discard leaving the hand (list only): the card out of a tracked hand, one less.
  void takeOutCardFromHand(int nCard);
  void sortHandCards() { sortHand(); }
  void setChiHuCard(BYTE cbCard) { m_cbChiHuCard = cbCard; }
  BYTE getChiHuCard() const { return m_cbChiHuCard; }
  int getGangCard(BYTE cbNotifyCard, std::vector<BYTE>& kCards) const;
  bool isTrackingHand() const { return m_iIdex == 0 || m_bGameRecord || m_bMingPai; }

  const BYTE* getHandCards() const { return m_kHandCardData; }
  int getHandCardCount() const { return m_kHandCardCout; }
  const Zelmo::CMD_WeaveItem* getWeaveItems() const { return m_kWeaveItemArray; }
  int getWeaveCount() const { return m_kWeaveCount; }
  const std::vector<OutCardInfo>& getOutCards() const { return m_kOutCardList; }

  // Display.
  void showHandCard();
  void showHandCard(const Zelmo::CMD_WeaveItem* pWeave, int nWeaveCount, const BYTE* pCards, int nCardCount,
                    int nChair);
  void showJieSuanCard(engine::Node* pCardNode, const Zelmo::CMD_WeaveItem* pWeave, int nWeaveCount,
                       const BYTE* pCards, int nCardCount);
  void showCard(const BYTE* pCards, int nCount);
  void showCard();
  void showHuPai(bool bZiMo);
  void sendOutCard(int nCard);
  engine::Node* addHandOutCard(int nCard);
  void setActOutCard(int nCard, bool bRemoveHand);
  void removeHandOutCard(int nCard);
  void showMJPoint();
  static void setCardImagic(engine::Node* pNode, int nCard, const std::string& kPrefix);

  // State.
  void defaultState();
  void startGame();
  void startGameNoTime();
  void EndGame();
  void setZhuang();
  void setTuoGuan(bool bShow);
  void showFangZhu(bool bShow);
  void setMingPai(bool bMing) { m_bMingPai = bMing; }
  void setGameRecord(bool bRecord) { m_bGameRecord = bRecord; }
  bool isGameRecord() const { return m_bGameRecord; }
  // The chair a replayed seat plays (a replay seat has no user of the room).
  void setRecordChair(int nChair) { m_nRecordChair = nChair; }
  int seatChair() { return m_bGameRecord ? m_nRecordChair : GetChairID(); }
  // Room and seat details hide the score (the table's option bits 2 and 4).
  void setHideScore(bool bHide) { m_bHideScore = bHide; }
  void showAddGold(int nGold);
  void showEffect(const std::string& kKey);
  void showStatusImagic(const std::string& kKey);
  void showXiaoHu(dword dwKind);
  void showTingCard() {}
  void showCSGangCard(int, int, bool) {}
  void setHasCSGang(bool) {}

  // Animations.
  void runAniPeng();
  void runAniChi();
  void runAniMingGang();
  void runAniAnGang();
  void runAniZiMo();
  void runAniDianPao();
  void runAniXiaoHu(dword dwKind);

  // Touch operations.
  engine::Node* getTouchCardNode(const engine::Vec2& kTouchPos);
  BYTE getTouchCardVlaue(engine::Node* pNode);
  void ClickCard(engine::Node* pNode);
  void seatDownCard();
  // The tag-1 hand widgets under "CardNode1", in drawing order.
  std::vector<engine::Node*> handCardNodes() const;

  // Card panel: grey every hand card not in the list.
  void setMaskHandCard(const std::vector<BYTE>& kCards);

 private:
  engine::Node* child(const std::string& kName) const;
  engine::Node* drawWeave(engine::Node* pParent, const Zelmo::CMD_WeaveItem& kWeave, int nChair, int nView,
                          bool bShowHidden);
  void showTalkText(const std::string& kText);
  void playAnimation(const std::string& kImage, const std::string& kVoice);
  void removeFromHand(const BYTE* pCards, int nCount);
  void sortHand();

  int m_iIdex;
  engine::Node* m_pSeatNode;
  BYTE m_kHandCardData[Zelmo::MAX_HAND] = {};
  BYTE m_kHandCardCout = 0;
  Zelmo::CMD_WeaveItem m_kWeaveItemArray[Zelmo::MAX_MELDS] = {};
  BYTE m_kWeaveCount = 0;
  bool m_bGameRecord = false;
  int m_nRecordChair = 0;
  bool m_bMingPai = false;
  bool m_bHideScore = false;
  BYTE m_cbChiHuCard = 0;
  engine::Node* m_pLastOutCard = nullptr;
  std::vector<OutCardInfo> m_kOutCardList;
};
