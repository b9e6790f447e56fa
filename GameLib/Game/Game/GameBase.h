// The generic game scene every game derives from: the game side of the game-server
// connection. The server item calls it (IClientKernelSink) for everything at the own
// table; it keeps the seats (GamePlayer) with the local player's first, dispatches the
// game's messages (main 200) to handlers registered by sub-command, sends game messages
// and the ready signal, carries table talk (text, preset phrases, expressions, voice
// clips), asks the login server for each player's individual record, and leaves the
// game. The derived game supplies IsInGame, its seat class and the table's display.
// Words: self player = the local user's seat; pool = seats that left, kept for reuse;
// individual cache = individual records already received, at most 9 kept.
// Limits: main thread only; built once per game kind and reused (clearInfo between
// games). Depends on the server item (IServerItem::get), ScenceManagerBase (back to
// the lobby), UserInfo, PopScence,
// NoticeMsg, SoundFun, ArmFun, CGPIndividualMission and the script values "address"
// and "Port".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Game/Game/GamePlayer.h"
#include "GameLib/Game/Script/TimeNode.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Kernel/kernel/server/IClientKernelSink.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "engine/core/node.h"

class CGameServerItem;

// A game-message handler registered for one sub-command.
struct NET_CBInfo {
  int iIdex = 0;                   // sub-command
  engine::Ref* pSrc = nullptr;     // owner, not owned
  std::string kCallFunName;        // written to the log at each dispatch
  std::function<void(void*, int)> pCallBack;
};

class GameBase : public engine::Node, public TimeNode, public IClientKernelSink, public IGPIndividualMissionSink {
 public:
  static constexpr int kMaxIndividualCache = 8;  // more than this empties the cache
  static constexpr float kPhraseSeconds = 5.0f;  // music paused for a preset phrase
  static constexpr int kMaxVoiceSeconds = 10;

  GameBase(unsigned int iType, unsigned int iOption);
  ~GameBase() override;

  bool init() override;

  virtual void ExitGame();
  void clearInfo() override;
  bool SetupGameClient() override { return true; }
  void ResetGameClient() override {}
  void CloseGameClient() override;

  bool OnGFTableMessage(const char*) override { return true; }
  bool OnGFMatchInfo(tagMatchInfo*) override { return true; }
  bool OnGFMatchWaitTips(tagMatchWaitTip*) override { return true; }
  bool OnGFMatchResult(tagMatchResult*) override { return true; }

  void OnEventLookonMode(void*, int) override {}
  bool OnEventSceneMessage(unsigned char cbGameStatus, bool bLookonUser, void* data, int dataSize) override;
  bool OnEventGameMessage(int iSub, void* data, int dataSize) override;

  void OnEventUserEnter(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
  void OnEventUserLeave(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
  void OnEventUserScore(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
  void OnEventUserStatus(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
  // Called after a seat's status changed; empty here.
  virtual void OnEventUserStatus(GamePlayer* pPlayer) { (void)pPlayer; }
  void OnEventUserAttrib(IClientUserItem* pIClientUserItem, bool bLookonUser) override;
  void OnEventCustomFace(IClientUserItem* pIClientUserItem, bool bLookonUser) override;

  void onGPAccountInfo(CMD_GP_UserAccountInfo* pAccountInfo) override { (void)pAccountInfo; }
  void onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) override;

  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* pNetInfo) override { (void)pNetInfo; }
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* pNetInfo) override;

  bool BackKey() override;

  virtual void Button_WeiXinFriend(engine::Node* pSender, WidgetUserInfo* pUserInfo) {
    (void)pSender;
    (void)pUserInfo;
  }
  virtual void onWeiXinShareFriend() {}

  void RevTalk(void* data, int dataSize) override;

  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* pNetInfo) override { (void)pNetInfo; }

  // Seats: from the pool, or a new GamePlayer; back into the pool.
  virtual GamePlayer* CreatePlayer(IClientUserItem* pIClientUserItem);
  virtual void DeletePlayer(GamePlayer* pPlayer);

  virtual void LocalPlayerEnter();
  virtual void upSelfPlayerInfo() {}

  void OnGameServerItem(CGameServerItem* pGameServerItem) override { (void)pGameServerItem; }

  // Handlers: several per sub-command are all called, in registration order.
  void addNetCB(int iIdex, engine::Ref* pScence, std::function<void(void*, int)> pCallBack,
                const std::string& kCallName);
  template <class T>
  void addNetCB(int iIdex, T* pScence, void (T::*pFun)(void*, int), const std::string& kCallName) {
    addNetCB(iIdex, static_cast<engine::Ref*>(pScence), [pScence, pFun](void* data, int size) { (pScence->*pFun)(data, size); },
             kCallName);
  }

  // Game messages on main command 200.
  void SendSocketData(int iSub);
  void SendSocketData(int iSub, void* data, int dataSize);
  void sendReady();

  void sendTalkString(int iChair, const std::string& strString);
  void sendTalkDefine(int iChair, const std::string& strSoundPath);
  void sendTalkBiaoQing(int iChair, const std::string& strFilePath);
  // A voice clip read from a file; "Record Error" on the top notice when unreadable.
  void sendTalkFile(int iChair, const std::string& kFile);

  GamePlayer* getBasePlayerByUserItem(IClientUserItem* pIClientUserItem);
  GamePlayer* getBasePlayerByChairID(word wChairID);
  GamePlayer* getBasePlayerByUserID(dword dwUserID);
  GamePlayer* getSelfGamePlayer() { return m_pSelfPlayer; }
  word getSelfChairID();

  bool IsPrivateGame();
  void setOptionRule(unsigned int iRule) { m_iOptionRule = iRule; }
  bool HaveOptionRule(int iRule);
  unsigned int getGameType() const { return m_iGameType; }

  void Button_ExitGameBase(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_CB_OnExit(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  // The seats in the order they were added (the self player first once it entered).
  const std::vector<GamePlayer*>& getPlayers() const { return m_kPlayers; }
  size_t poolSize() const { return m_kPlayerPool.size(); }
  size_t individualCacheSize() const { return m_kUserIndividual.size(); }
  CGPIndividualMission& individualMission() { return m_kIndividualMission; }

  // The playing time of a voice clip of `iTalkSize` bytes, in whole seconds.
  static int voiceSeconds(dword iTalkSize);

 protected:
  void addGamePlayerToList(GamePlayer* pPlayer);
  void removeGamePlayerToList(GamePlayer* pPlayer);
  void getUserIndividual(dword dwUserID);
  void sendTalk(BYTE cbType, int iChair, const std::string& kText, const void* pVoice, size_t iVoiceSize);
  void playVoiceTalk(const CMD_GR_C_TableTalk& kTalk, const BYTE* pVoice);

  GamePlayer* m_pSelfPlayer = nullptr;
  std::vector<GamePlayer*> m_kPlayers;
  std::vector<NET_CBInfo> m_kNetCB;
  CGPIndividualMission m_kIndividualMission;
  std::vector<GamePlayer*> m_kPlayerPool;
  std::vector<TAG_UserIndividual> m_kUserIndividual;
  unsigned int m_iGameType;
  unsigned int m_iOptionRule;
};
