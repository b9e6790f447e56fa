// A headless player over the client's own libraries: the login mission logs on (and
// registers a new account), the room client (CServerItem) enters the private-room
// server of the list, creates a room or joins one by number, and the bot plays each
// deal from the game messages with BotPolicy. Moves wait the per-move delay, counted
// on the time tick() is given, so a test can step it like the engine's clock.
// Words: hand = the bot's concealed cards as it follows them from the game start, its
//   draws, its discards and its claims (a returning seat takes them from the scene).
// Output (through the line sink): "room N" once seated in room N, "deal I room N
// scores A B C D" after each deal (I from 1, scores by chair), "end room N totals A B
// C D" when the room ends, followed by "trustee N" (how often the server had to play
// the bot's seat in that room), "error TEXT" on a failure that stops the bot. With
// --show-hands each deal line is followed by "hands H0 H1 H2 H3": every chair's final
// concealed cards of the game-end message in hex ("-" for none); with --trace each
// request the bot sends in a deal is printed first ("move discard CARD", "move operate
// CODE CARD"). With a clock, each room's end is followed by "latency US US ...": the
// time from each discard's request to its broadcast.
// At the table (the options say which): after its own discards it says a quick phrase
// now and then ("say I"); each talk of another chair is printed ("heard CHAIR TYPE
// TEXT"); a dismiss vote another player opens is answered at once ("vote agree" or
// "vote refuse") or left alone; with a position, the bot sets it in its individual
// record before it enters the room ("position TEXT"), so the others' tables can
// measure the distance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"
#include "Game/Protocol/CMD_Zelmo.h"
#include "bot/BotChat.h"
#include "bot/BotOptions.h"
#include "bot/BotPolicy.h"
#include "bot/LogonGate.h"
#include "GameLib/Platform/PFKernel/GlobalUserData.h"

namespace bot {

class BotPlayer : public IGPLoginMissionSink,
                  public IGPIndividualMissionSink,
                  public IServerItemSink,
                  public IServerPrivateSink,
                  public IClientKernelSink {
 public:
  using LineSink = std::function<void(const std::string&)>;
  BotPlayer(const BotOptions& options, LineSink lines);
  ~BotPlayer() override;

  void start();
  // Runs moves that are due; ms is the time since the last call.
  void tick(int ms);
  bool finished() const { return finished_; }
  // The clock that times each discard from its request to the table's broadcast of it
  // (microseconds; none: nothing is timed).
  void setClock(std::function<int64_t()> micros) { micros_ = std::move(micros); }
  bool failed() const { return failed_; }
  // Players sharing a process log on through one gate (not owned; null: no gate): the
  // logon and each reconnect between rooms wait for it, and the player leaves it when
  // its room logon is over.
  void setLogonGate(LogonGate* gate) { gate_ = gate; }

  // IGPLoginMissionSink
  void onGPLoginComplete() override;
  void onGPLoginFailure(unsigned int code, const char* text) override;
  void onGPError(int code) override;
  // IGPIndividualMissionSink (the position)
  void onGPIndividualSuccess(int type, const char* text) override;
  void onGPIndividualFailure(int type, const char* text) override;
  // IServerItemSink
  void OnGRLogonFailure(long code, const std::string& text) override;
  void OnGRLogonFinish() override;
  void onGRRequestFailure(const std::string& text) override;
  void OnGFServerClose(const std::string& text) override;
  bool StartGame() override;
  void onEventTCPSocketError(int code) override;
  // IServerPrivateSink
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* info) override;
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* end) override;
  // Both sinks: the room client tells each of them.
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* info) override;
  // IClientKernelSink
  bool OnEventSceneMessage(unsigned char status, bool lookon, void* data, int size) override;
  bool OnEventGameMessage(int sub, void* data, int size) override;
  void RevTalk(void* data, int size) override;

 private:
  void fail(const std::string& why);
  void logOn();
  void leaveGate();
  void enterRoom();
  void connectRoom();
  void askForRoom();
  // Between two rooms of a creator: up from the table (the room client then leaves the
  // game server), back in and the next room created.
  void nextRoom();
  void awaitLeaving(int checksLeft);
  void later(std::function<void()> move);
  void sendGame(word sub, const void* data, int size);
  void sendAnswer(const Answer& answer);
  void discard();
  void removeCards(BYTE card, int count);
  void maybeSayPhrase();
  void setPosition();

  void onGameStart(const Zelmo::CMD_S_GameStart& start);
  void onSendCard(const Zelmo::CMD_S_SendCard& draw);
  void onOperateNotify(const Zelmo::CMD_S_OperateNotify& notify);
  void onOperateResult(const Zelmo::CMD_S_OperateResult& result);
  void onOutCard(const Zelmo::CMD_S_OutCard& out);
  void onGameEnd(const Zelmo::CMD_S_GameEnd& end);
  void onScene(const Zelmo::CMD_S_StatusPlay& scene);

  BotOptions options_;
  LineSink lines_;
  BotPolicy policy_;
  BotChat chat_;
  std::unique_ptr<CGPIndividualMission> individual_;
  bool voted_ = false;         // the bot has answered the dismiss vote now open
  std::unique_ptr<CGPLoginMission> login_;
  std::unique_ptr<CServerItem> room_;
  bool finished_ = false;
  bool failed_ = false;
  bool asked_ = false;         // the create or join request went out for this room
  bool switching_ = false;     // leaving the game server between two rooms
  CGameServerItem* server_ = nullptr;
  uint32_t roomNumber_ = 0;
  uint32_t endedRoom_ = 0;
  int trustees_ = 0;
  int roomsDone_ = 0;
  int deals_ = 0;

  word me_ = INVALID_CHAIR;
  std::vector<BYTE> hand_;
  std::vector<BYTE> pungs_;    // the bot's exposed pungs, by card
  BYTE wild_ = 0;
  std::function<void()> move_;  // the next move, made when its delay is over
  std::function<int64_t()> micros_;
  int64_t discardSentUs_ = 0;
  std::vector<int64_t> latencies_;
  int moveDueMs_ = 0;
  LogonGate* gate_ = nullptr;
  bool inGate_ = false;
  tagGlobalUserData identity_{};  // this player's logon, put back before a reconnect
};

}  // namespace bot
