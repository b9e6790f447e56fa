// The one owner of the game-server connection. It creates the process's server item,
// connects it to a chosen game server, is the sink of every room event, turns the
// room's texts into top notices, creates the game scene once the room logon has
// finished (at once when the player is still seated, after a quick sit-down
// otherwise), watches the server's heart ticks and reconnects after a network loss
// to the server that still holds the player's game (the setting "InGameServerID").
// Abstract: the shell supplies CreateGame and loadGameBaseData.
// Words: watchdog = the heart-tick age, which fires above 15 s in service; reconnect
// given up = set when it fired, cleared by the next logon finish or reset; current
// server = the server last chosen (not owned).
// Limits: main thread only; one object for the process, reached through
// DuboSingletonBase<GameManagerBase>. Depends on IServerItem, CServerListData,
// UserInfo, NoticeMsg, TimeManager, GameScriptNet and JniFun.
#pragma once

#include <functional>
#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/TimeNode.h"
#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

class GameManagerBase : public IServerItemSink,
                        public IServerListDataSink,
                        public IStringMessageSink,
                        public engine::Ref,
                        public TimeNode,
                        public DuboSingletonBase<GameManagerBase> {
 public:
  static constexpr float kHeartTickLimit = 15.0f;   // seconds without a heart tick
  static constexpr float kCloseClientDelay = 3.0f;  // network error in a game
  static constexpr float kReconnectDelay = 1.0f;    // network error, then reconnect
  static const char* const kScheduleKey;            // "GameManagerBase"

  // The engine goes to the server item on its creation (null: the real one).
  explicit GameManagerBase(ISocketEngine* pEngine = nullptr);
  ~GameManagerBase() override;

  // IServerItemSink
  void onGRRequestFailure(const std::string& szDescribeString) override;
  void OnGRLogonSuccess(void* data, int dataSize) override;
  void OnGRLogonFailure(long lErrorCode, const std::string& szDescribeString) override;
  void OnGRLogonFinish() override;
  void OnGRUpdateNotify(unsigned char cbMustUpdate, const std::string& szDescribeString) override;
  void OnGRConfigColumn() override;
  void OnGRConfigServer() override;
  void OnGRConfigProperty() override;
  void OnGRConfigUserRight() override;
  void OnGRConfigFinish() override;
  void OnGRUserEnter(IClientUserItem* pIClientUserItem) override;
  void OnGRUserUpdate(IClientUserItem* pIClientUserItem) override;
  void OnGRUserDelete(IClientUserItem* pIClientUserItem) override;
  void OnGFUserInvite(const std::string& szMessage) override;
  void OnGFUserInviteFailure(const std::string& szMessage) override;
  void OnGFServerClose(const std::string& szMessage) override;
  bool CreateKernel() override;
  bool StartGame() override;
  void HeartTick() override;
  void onEventTCPSocketError(int errorCode) override;

  virtual void onEnterTransitionDidFinish() {}
  virtual void CB_GameLogonFinsh();

  // IServerListDataSink: all six stay empty.

  // The game scene of a kind shown, and its kernel sink (null: no scene for the kind).
  virtual IClientKernelSink* CreateGame(word wKindID) = 0;
  // The game's base data, prepared before a connection is made.
  virtual void loadGameBaseData(word wKindID) = 0;
  virtual void OnGameEnd(engine::Node* pNode, float fTime) {
    (void)pNode;
    (void)fTime;
  }

  // IStringMessageSink
  bool InsertUserEnter(const char* pszUserName) override;
  bool InsertUserLeave(const char* pszUserName) override;
  bool InsertUserOffLine(const char* pszUserName) override;
  bool InsertNormalString(const char* pszString) override;
  bool InsertSystemString(const char* pszString) override;
  bool InsertSystemStringScript(const char* pszString) override;
  bool InsertPromptString(const char* pszString, int iButtonType) override;
  bool InsertGladString(const char* pszContent, const char* pszNickName, const char* pszNum, unsigned int colText,
                        unsigned int colName, unsigned int colNum) override;

  virtual void onEnterBackground() {}
  virtual void onEnterForeground();

  bool connectGameServer(CGameServerItem* pGameServer);
  bool connectGameServerByServerID(int iServerID);
  bool connectGameServerByKindID(word wKindID, word wServerType);
  CGameServerItem* SearchGameServer(int iServerID);
  void connectServer();
  void disconnectServer();
  int getActServerID();
  bool IsPrivateGame();
  SCORE getGameDiFen();
  bool BackKey();
  void RestTick();
  void StartGameReconnect();
  void closeClinet();

  // The per-frame watchdog (scheduled under kScheduleKey).
  void upDataTime(float fTime);

  CServerItem* getServerItem() { return m_pServerItem; }
  CGameServerItem* getCurrentServer() { return m_pCurrentServer; }
  float getHeartTickAge() const { return m_fHeartTickTime; }
  bool isReconnectGivenUp() const { return m_iReconnectGivenUp != 0; }

 private:
  // The connector UserInfo reconnects through.
  class Connector : public IInGameServerConnector {
   public:
    explicit Connector(GameManagerBase& owner) : m_rOwner(owner) {}
    void connectGameServerByServerID(int iServerID) override { m_rOwner.connectGameServerByServerID(iServerID); }

   private:
    GameManagerBase& m_rOwner;
  };
  // One pending firing of `fun` per tag: a new one replaces the pending one.
  void armOnce(int iTag, float fDelay, std::function<void()> fun);
  void armInGameServerCheck();

  static constexpr int kCloseClientTag = 1;
  static constexpr int kReconnectTag = 2;

  int m_iReconnectGivenUp = 0;
  float m_fHeartTickTime = 0.0f;
  CGameServerItem* m_pCurrentServer = nullptr;
  CServerItem* m_pServerItem = nullptr;  // the process's one item (IServerItem::create)
  Connector m_kConnector;
};
