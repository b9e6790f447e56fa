// Random room messages into a CServerItem given an engine that only records, the way
// the room client's unit tests call it: onEventTCPSocketRead with a byte array.
// The input is a list of steps; each one is
//   a main byte (modulo 10: logon, config, user, status, match, private, frame, game,
//   system, or the main word read next), a sub word, a length word and the payload;
// or, with the main byte's top bit set, an action (low bits): connect and link, quick
// sit-down, stand-up, look-on, game ready, user ready, attach or detach the game
// scene, intermit, engine shut, engine error.
// The item starts fresh for every input. The sinks read every text, user and record
// they are handed, so that a wrong size or a missing terminator shows up under ASan.
// KIV_FUZZ_LOG=1 keeps the log lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFKernel/CGameListItem.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/quiet_socket_engine.h"
#include "fuzz/support/touch.h"

namespace {

using fuzzsupport::FuzzInput;
using fuzzsupport::g_touched;
using fuzzsupport::touch;
using fuzzsupport::touchBytes;

void touchUser(IClientUserItem* user) {
  if (!user) return;
  touch(user->GetNickName());
  touch(user->GetGroupName());
  touch(user->GetUnderWrite());
  g_touched = g_touched + user->GetUserID() + user->GetTableID() + user->GetChairID();
}

struct Sinks : IServerItemSink, IStringMessageSink, IServerPrivateSink {
  void OnGRLogonSuccess(void* data, int size) override { touchBytes(data, static_cast<size_t>(size)); }
  void OnGRUpdateNotify(unsigned char, const std::string& url) override { touch(url); }
  void OnGRUserEnter(IClientUserItem* u) override { touchUser(u); }
  void OnGRUserUpdate(IClientUserItem* u) override { touchUser(u); }
  void OnGRUserDelete(IClientUserItem* u) override { touchUser(u); }
  void OnGFServerClose(const std::string& t) override { touch(t); }
  bool StartGame() override { return startGame; }
  bool InsertUserEnter(const char* t) override { return touch(t), true; }
  bool InsertUserLeave(const char* t) override { return touch(t), true; }
  bool InsertSystemString(const char* t) override { return touch(t), true; }
  bool InsertPromptString(const char* t, int) override { return touch(t), true; }
  void OnSocketSubPrivateInfo(CMD_GR_Private_Info* r) override { touchBytes(r, sizeof *r); }
  void OnSocketSubPrivateCreateSuceess(CMD_GR_Create_Private_Sucess* r) override { touchBytes(r, sizeof *r); }
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* r) override {
    g_touched = g_touched + r->kWinLoseScore.size() + r->dwRoomNum;
  }
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* r) override {
    g_touched = g_touched + r->lPlayerWinLose.size() + r->lPlayerAction.size();
  }
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* r) override { touchBytes(r, sizeof *r); }
  bool startGame = true;
};

struct Scene : IClientKernelSink {
  bool OnEventSceneMessage(unsigned char, bool, void* d, int n) override {
    touchBytes(d, static_cast<size_t>(n));
    return true;
  }
  bool OnEventGameMessage(int, void* d, int n) override {
    touchBytes(d, static_cast<size_t>(n));
    return true;
  }
  void OnEventUserEnter(IClientUserItem* u, bool) override { touchUser(u); }
  void OnEventUserLeave(IClientUserItem* u, bool) override { touchUser(u); }
  void OnEventUserScore(IClientUserItem* u, bool) override { touchUser(u); }
  void OnEventUserStatus(IClientUserItem* u, bool) override { touchUser(u); }
  void RevTalk(void* d, int n) override { touchBytes(d, static_cast<size_t>(n)); }
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* r) override { touchBytes(r, sizeof *r); }
};

const int kMains[] = {MDM_GR_LOGON, MDM_GR_CONFIG, MDM_GR_USER,  MDM_GR_STATUS, MDM_GR_MATCH,
                      MDM_GR_PRIVATE, MDM_GF_FRAME, MDM_GF_GAME, MDM_CM_SYSTEM};

void act(int action, FuzzInput& in, CServerItem& item, CGameServerItem& server, Scene& scene, Sinks& sinks) {
  switch (action) {
    case 0:
      if (item.ConnectServer(&server, 0, 0)) item.onEventTCPSocketLink();
      break;
    case 1:
      item.PerformQuickSitDown();
      break;
    case 2:
      item.PerformStandUpAction();
      break;
    case 3:
      item.PerformLookonAction(in.word16(), in.word16());
      break;
    case 4:
      item.OnGFGameReady();
      break;
    case 5:
      item.SendUserReady(nullptr, 0);
      break;
    case 6:
      item.SetClientKernelSink(&scene);
      break;
    case 7:
      item.SetClientKernelSink(nullptr);
      break;
    case 8:
      item.IntermitConnect(true);
      break;
    case 9:
      item.onEventTCPSocketShut();
      break;
    case 10:
      item.onEventTCPSocketError(in.byte());
      break;
    case 11:
      sinks.startGame = !sinks.startGame;
      break;
    default:
      touchUser(item.GetTableUserItem(in.byte()));
      g_touched = g_touched + item.GetSpaceTableId() + item.GetSpaceChairId(in.byte());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzzsupport::keepLogOnlyWhenAsked(), true);
  (void)quiet;
  CGlobalUserInfo::GetInstance()->ResetUserInfoData();
  CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwUserID = 100001;

  CGameKindItem kind;
  kind.m_GameKind.wKindID = 302;
  CGameServerItem server;
  server.m_GameServer.wServerID = 7;
  server.m_GameServer.wServerPort = 9000;
  std::strcpy(server.m_GameServer.szServerAddr, "127.0.0.1");
  server.m_pGameKindItem = &kind;
  Sinks sinks;
  Scene scene;
  {
    CServerItem item(new fuzzsupport::QuietSocketEngine());
    item.SetServerItemSink(&sinks);
    item.SetStringMessageSink(&sinks);
    item.SetServerPrivateSink(&sinks);
    if (item.ConnectServer(&server, 0, 0)) item.onEventTCPSocketLink();
    FuzzInput in(data, size);
    while (!in.empty()) {
      const uint8_t selector = in.byte();
      if (selector & 0x80) {
        act(selector & 0x0F, in, item, server, scene, sinks);
        continue;
      }
      const int main = selector % 10 == 9 ? in.word16() : kMains[selector % 10];
      const int sub = in.word16();
      std::vector<uint8_t> payload = in.take(in.word16());
      // A copy of exactly the payload's size, so a read past it is caught.
      std::unique_ptr<uint8_t[]> exact(payload.empty() ? nullptr : new uint8_t[payload.size()]);
      if (exact) std::memcpy(exact.get(), payload.data(), payload.size());
      item.onEventTCPSocketRead(main, sub, exact.get(), static_cast<int>(payload.size()));
    }
  }
  return 0;
}
