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
// ZelmoGameScenceTouch.cpp, the replay of a stored deal in ZelmoGameScenceRecord.cpp,
// the private room in ZelmoGameScencePrivate.cpp, chat in
// ZelmoGameScenceTalk.cpp, settings in ZelmoGameScenceSet.cpp, the card panel in
// ZelmoGameScenceMaster.cpp, the distance warning in ZelmoGameScenceGps.cpp.
// Limits: main thread only. Depends on GameBase, ZelmoPlayer, WidgetFun, WidgetManager,
// TimeManager, CGameLogic, ZelmoSoundFun.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "Game/Table/ZelmoPlayer.h"
#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/GameBase.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

class SliderMenu;
class ZelmoTouchScence;

constexpr int ZELMO_STATE_FREE = 0;
constexpr int ZELMO_STATE_XIAOHU = 2;
constexpr int ZELMO_STATE_PLAYING = 3;

class ZelmoGameScence : public GameBase, public DuboSingleton<ZelmoGameScence> {
 public:
  static constexpr int kDefaultOutCardWaitTime = 30;
  static constexpr int kActionWaitTime = 15;
  static constexpr int kTimerWarning = 1;  // tag of the warning timer
  static constexpr int kTagJieSuanShow = 1;  // the settlement panel's delayed appearance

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

  // The private room (ZelmoGameScencePrivate.cpp).
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* pNetInfo) override;
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* pNetInfo) override;
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* pNetInfo) override;
  void onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) override;
  // The distance and shared-address warning of a private room (ZelmoGameScenceGps.cpp).
  void checkDistanceWarning();
  void showWarning(const std::string& kText);
  void Button_WeiXinFriend(engine::Node* pSender, WidgetUserInfo* pUserInfo) override;
  void Button_WeiXinImagic(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ButtonPlayerHeadClick(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void setPrivateInfo(CMD_GF_Private_Room_Info* pNetInfo);
  // The rule names of the mask's bits 1-5, in order.
  void getGameRuleStr(std::vector<std::string>& kRuleList, dword dwGameRule);
  void pushGameRule(std::vector<std::string>& kRuleList, dword dwGameRule, int nBit);
  void defaultPrivateState();
  const CMD_GF_Private_Room_Info& getPrivateRoomInfo() const { return m_kPrivateRoomInfo; }

  // Chat and the voice button (ZelmoGameScenceTalk.cpp).
  void Button_TalkDefine(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_Send_TalkStr(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZelmoButton_BiaoQing(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZelmoButton_TalkBegin(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZelmoButton_TalkEnd(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  // The release, or the 5-second limit: stops recording and sends the clip.
  void endVoiceRecord();

  // Settings (ZelmoGameScenceSet.cpp).
  void ZELMO_Button_GameSet(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZELMO_Button_HideSet(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZELMO_SetBarSider1(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZELMO_SetBarSider2(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void ZELMO_Button_Hua(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  // The card panel (ZelmoGameScenceMaster.cpp).
  void updateUserRight();
  void Button_Master(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_MasterClose(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_MasterCard(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_MasterZhaNiao(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void OnMasterHandCard(const void* data, int dataSize);
  void OnMasterLeftCard(const void* data, int dataSize);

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
  // A replay seat takes the head image of the player it stands for.
  void showRecordHead(TAG_UserIndividual* pUserIndividual);
  void Button_GameRecordPlay(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordPase(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordLeft(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordRight(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordExit(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordStepBack(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordStepNext(engine::Node*, WidgetUserInfo*);
  // The replay's deal choice (ZelmoGameScenceRecordDeals.cpp): the replay data of every
  // deal of the room the replayed one belongs to, in playing order (a deal without its
  // data stays empty). The deal replayed is found among them by its data; the last and
  // next buttons jump to the start of the deal before or after it, rebuilt from its
  // data at step 0, and playing goes on as it was. Nothing without a second deal.
  void setRecordDeals(std::vector<datastream> kDeals);
  // False, and the replay as it was, for a deal out of range, without data, or whose
  // data does not hold four players.
  bool showRecordDeal(int nDeal);
  int getRecordDeal() const { return m_iRecordDeal; }
  void Button_GameRecordDealLast(engine::Node*, WidgetUserInfo*);
  void Button_GameRecordDealNext(engine::Node*, WidgetUserInfo*);

  // The one path every client message takes to the server.
  void sendGameData(int nSub, const void* data, int dataSize);

 private:
  void initButton();
  void initNet();
  void initTouch();
  void initPrivate();
  void startDismissCountdown();
  void showPrivateEndPlane(engine::Node* pPlane);
  std::string nickNameOfChair(dword dwChair);
  static std::string shareLink();
  void initTalk();
  void initVoiceButton();
  void cancelVoiceTimer(engine::Node* pRecording);
  void initSetButton();
  SliderMenu* setSlider(const char* kName);
  float showStoredVolume(const char* kKey, const char* kSlider);
  void showDialect();
  void initMaster();
  engine::Node* buildMasterPlane();
  void revealHands(bool bReveal);
  void showMasterChosenCard(BYTE cbCard);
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
  // Reads a deal's replay data into the record; false (record unchanged) unless it
  // holds four players.
  bool loadRecord(datastream kData);
  void showRecordDealChoice();
  // The nearest deal with data from nDeal on in the direction (+1 or -1), or -1.
  int recordDealWithData(int nDeal, int nDirection) const;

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
  datastream m_kRecordData;                // the replayed deal's data
  std::vector<datastream> m_kRecordDeals;  // the room's deals, for the deal choice
  int m_iRecordDeal = -1;                  // the replayed one among them, -1 none
  CMD_GF_Private_Room_Info m_kPrivateRoomInfo;
  // Warnings already shown in this room: the two user ids (lower first) and the kind.
  struct GpsWarnKey {
    dword dwFirst;
    dword dwSecond;
    bool bSameIP;
    bool operator<(const GpsWarnKey& o) const {
      return std::tie(dwFirst, dwSecond, bSameIP) < std::tie(o.dwFirst, o.dwSecond, o.bSameIP);
    }
  };
  dword m_dwGpsWarnedRoom = 0;
  std::set<GpsWarnKey> m_kGpsWarned;
};
