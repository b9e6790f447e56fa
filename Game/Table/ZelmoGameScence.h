// The mahjong table scene: one per process, built by the game manager with game type 3
// and options 0xC0010. It holds the table state (banker, current chair, game state,
// play count, turn-clock time), maps chairs to the four seats, turns the game's
// messages into changes of the seats and panels, restores the table from the scene
// snapshot of a returning player, and sends the player's discards and claims.
// Words: chair = the server's place at the table (0-3); view seat = the place on screen
//   counted from the local player (seat 0 = local, seat 3 = next chair, seat 1 =
//   previous chair); banker = the dealer; wild card (magic) = the stand-in for any card,
//   pi card = the card turned up to choose it; start-up win (xiao hu) = a win declared
//   on the dealt hand; trustee (tuo guan) = the server plays the seat; bird (niao) =
//   a card turned after the win that may raise it; settlement (jie suan) = the panel
//   at the end of a deal.
// Messages of a wrong length are dropped without change. Handlers live in
// ZelmoGameScenceNet.cpp, the clock in ZelmoGameScenceClock.cpp, the action panel in
// ZelmoGameScenceAction.cpp, the settlement in ZelmoGameScenceJieSuan.cpp, touch in
// ZelmoGameScenceTouch.cpp, the replay of a stored deal in ZelmoGameScenceRecord.cpp.
// Limits: main thread only. Depends on GameBase, ZelmoPlayer, WidgetFun, WidgetManager,
// TimeManager, CGameLogic, ZelmoSoundFun.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "Game/Table/ZelmoPlayer.h"
#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/GameBase.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

class ZelmoTouchScence;

constexpr int ZELMO_STATE_FREE = 0;
constexpr int ZELMO_STATE_XIAOHU = 2;
constexpr int ZELMO_STATE_PLAYING = 3;

class ZelmoGameScence : public GameBase, public DuboSingleton<ZelmoGameScence> {
 public:
  static constexpr int kDefaultOutCardWaitTime = 30;
  static constexpr int kActionWaitTime = 15;
  static constexpr int kTimerWarning = 1;  // tag of the warning timer

  ZelmoGameScence(int iGameType, unsigned int iOption);
  ~ZelmoGameScence() override;

  // GameBase.
  bool init() override;
  bool OnEventSceneMessage(unsigned char cbGameStatus, bool bLookonUser, void* data, int dataSize) override;
  void OnEventUserStatus(GamePlayer* pPlayer) override;
  using GameBase::OnEventUserStatus;
  GamePlayer* CreatePlayer(IClientUserItem* pIClientUserItem) override;
  void DeletePlayer(GamePlayer*) override {}
  void upSelfPlayerInfo() override;
  bool IsInGame() override;
  void OnGFGameClose(int iExitCode);

  // Table state.
  void EnterScence();
  void HideAll();
  void defaultState();
  void defaultPlayerActionState();
  void setGameState(int nState) { m_nGameState = nState; }
  int getGameState() const { return m_nGameState; }
  ZelmoPlayer* getPlayerByChairID(int nChairID);
  ZelmoPlayer* getPlayerByView(int nView) { return nView >= 0 && nView < 4 ? m_pPlayer[nView] : nullptr; }
  void setCurrentPlayer(int nChairID, dword dwActions, int nCard);
  void setMagicCard(BYTE cbPiCard, BYTE cbMagicCard);
  void setOutCardWaiteTime(int nSeconds) { m_nOutCardWaitTime = nSeconds; }
  void setPlayCount(int nCount) { m_nPlayCount = nCount; }
  int getPlayCount() const { return m_nPlayCount; }
  int getBankerChair() const { return m_nBankerUser; }
  int getCurrentChair() const { return m_nCurrentUser; }
  void sendOperateCMD(int nCode, int nCard);
  bool isHZ() const { return m_iGameType == 2; }
  bool isTHJ() const { return m_iGameType == 3; }
  int getGameType() const { return m_iGameType; }
  int getLocalChair();
  // The chair shown at a view seat.
  int chairOfView(int nView) { return (getLocalChair() + 4 - nView) % 4; }

  // Game messages (registered by sub-command in initNet).
  void OnSubGameStart(const void* data, int dataSize);
  void OnSubOutCard(const void* data, int dataSize);
  void OnSubSendCard(const void* data, int dataSize);
  void OnSubSendCard_CSGang(const void* data, int dataSize);
  void OnSubOperateNotify(const void* data, int dataSize);
  void OnSubOperateResult(const void* data, int dataSize);
  void OnSubGameEnd(const void* data, int dataSize);
  void OnSubTrustee(const void* data, int dataSize);
  void OnSubUserChiHu(const void* data, int dataSize);
  void OnSubGangScore(const void* data, int dataSize);
  void OnSubOutCardCSGang(const void* data, int dataSize);
  void OnSubXiaoHu(const void* data, int dataSize);
  bool OnXiaoHuEnd(int nChairID);
  void OnPlayWaring();
  // The turn warning after `fDelay` seconds (replacing a pending one); stopped.
  void startWarning(float fDelay);
  void stopWarning();
  void OnFreeStateRefresh();

  // The show step: every hand drawn, the clock on the current chair.
  void showGameStart();
  void showSaiZi(unsigned int iValue);
  void checkActionBtns(dword dwActions, int nCard);
  void checkActionBtn(bool bShow, const std::string& kName, int nCard, engine::Vec2& kPos);
  static void setActionBtnCard(engine::Node* pNode, int nCard, const std::string& kPrefix);
  void showJieSuanInfo(const Zelmo::CMD_S_GameEnd* pGameEnd);
  void setJieSuanNiaoCard(int nWinner, engine::Node* pNode, const BYTE* pNiaoCards, int nCount);
  void setGameEndNiaoCardAni2(int nWinner, engine::Node* pNode, const BYTE* pNiaoCards, int nCount, float fDelay);
  std::string getStringGang(int nChairID, const Zelmo::CMD_WeaveItem* pWeave, int nCount);
  // Whether bird card v hits for this winner (the banker's position seen from it).
  bool isNiaoHit(int nWinner, BYTE cbCard) const;

  // Buttons.
  void Button_Ready(engine::Node*, WidgetUserInfo*);
  void Button_GuoAction(engine::Node*, WidgetUserInfo*);
  void Button_GangAction(engine::Node*, WidgetUserInfo*);
  void Button_PengAction(engine::Node*, WidgetUserInfo*);
  void Button_ChiAction(engine::Node*, WidgetUserInfo*);
  void Button_HuAction(engine::Node*, WidgetUserInfo*);
  void Button_NoAction(engine::Node*, WidgetUserInfo*) {}
  void Button_ChiCard(engine::Node*, WidgetUserInfo*);
  void Button_QuXiaoTuoGuan(engine::Node*, WidgetUserInfo*);
  void Button_GangCard(engine::Node*, WidgetUserInfo*);
  void Button_ShowCard(engine::Node*, WidgetUserInfo*);
  void Button_ShowNext(engine::Node*, WidgetUserInfo*);
  void Button_JieSuanStart(engine::Node*, WidgetUserInfo*);
  void Button_JieSuanClose(engine::Node*, WidgetUserInfo*);

  // Touch (forwarded by ZelmoTouchScence).
  bool ccTouchBegan(const engine::Vec2& kPos);
  void ccTouchMoved(const engine::Vec2& kDelta);
  void ccTouchEnded(const engine::Vec2& kPos);
  void SendOutCard(engine::Node* pCard);

  // Replay of a stored deal (ZelmoGameScenceRecord.cpp). Nothing is sent to a server.
  // The record blob is read from a copy; false (and the table left) unless it holds
  // four players.
  bool StartRecord(datastream kData);
  // Plays the next step, then schedules the one after while playing.
  void NextRecordAction();
  void defaultRecordState();
  // The table as it stands after the first `nStep` steps (clamped to the record),
  // rebuilt from the record without playing the steps before it; playing pauses.
  void showRecordStep(int nStep);
  int getRecordStep() const { return m_iActRecordIdex; }
  int getRecordStepCount() const;
  float getRecordInterval() const { return m_fRecordTime; }
  bool isRecordPlaying() const { return m_iRecordTimeID != 0; }
  ZelmoPlayer* getPlayerByRecordChair(int nChair);
  void onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) override;
  void Button_GameRecordPlay(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordPase(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordLeft(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordRight(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordExit(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordStepBack(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordStepNext(engine::Node*, WidgetUserInfo*);

  // The one path every client message takes to the server.
  void sendGameData(int nSub, const void* data, int dataSize);

 private:
  void initButton();
  void initNet();
  void initTouch();
  void loadGameTypeScence();
  void refreshFreeState();
  bool localIsCurrent();
  engine::Node* widget(const std::string& kName);
  void hideWidget(const std::string& kName);
  void showWidget(const std::string& kName, bool bShow);
  void showChiChoices(dword dwChiType, int nCard);
  void restorePlayScene(const Zelmo::CMD_S_StatusPlay* pPlay);
  void showJieSuanSeat(int nView, const Zelmo::CMD_S_GameEnd* pGameEnd);
  std::string huTypeText(int nChair, const Zelmo::CMD_S_GameEnd* pGameEnd, int nWinner);
  void loadRecordScence();
  void startRecordSeats();
  void playRecordStep(const Zelmo::ZelmoGameRecordOperateResult& kStep);
  void playRecordMeld(const Zelmo::ZelmoGameRecordOperateResult& kStep);
  void playRecordWin(const Zelmo::ZelmoGameRecordOperateResult& kStep);
  void clearRecordMarkers();
  void foldRecordStep(const Zelmo::ZelmoGameRecordOperateResult& kStep);
  void stopRecordTimer();
  void showRecordProgress();

  int m_iGameType;
  int m_nBankerUser = 0;
  int m_nCurrentUser = 0;
  int m_nGameState = ZELMO_STATE_FREE;
  int m_nPlayCount = 0;
  int m_nOutCardWaitTime = kDefaultOutCardWaitTime;
  ZelmoPlayer* m_pPlayer[4] = {};
  ZelmoTouchScence* m_pTouchScence = nullptr;
  engine::RefPtr<engine::Node> m_pTouchCardNode;
  engine::Vec2 m_kTouchCardPos;

  // Replay state.
  std::unique_ptr<Zelmo::ZelmoGameRecord> m_pGameRecord;  // created on the first replay
  word m_wRecordSelfChairID = 0;
  int m_iActRecordIdex = 0;
  float m_fRecordTime = 2.0f;
  int m_iRecordTimeID = 0;  // the pending step timer, 0 none
};
