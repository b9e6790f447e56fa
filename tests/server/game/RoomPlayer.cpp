#include "tests/server/game/RoomPlayer.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"

namespace servertest {

bool RoomPlayer::account(RunningServer& server, const std::string& name, const std::string& pw) {
  TestClient login(testCipher());
  LoggedOn out;
  if (!login.connect(server.loginPort()) || !logonOrRegister(login, name, pw, name, out)) return false;
  userId = out.userId;
  roomCards = out.roomCards;
  password = pw;
  return true;
}

bool RoomPlayer::enter(int port, bool privateServer) {
  if (!client.connect(port)) return false;
  CMD_GR_LogonUserID logon;
  std::memset(&logon, 0, sizeof(logon));
  logon.dwPlazaVersion = 0x060A0003;
  logon.dwGameVersion = 0x06060003;
  logon.dwUserID = userId;
  wire::copyTextField(logon.szPassword, password, wire::TextEncoding::Utf8);
  logon.wKindID = 308;
  if (!sendRecord(MDM_GR_LOGON, SUB_GR_LOGON_USERID, logon)) return false;
  ReceivedPacket p;
  if (!waitFor(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, p)) return false;
  return !privateServer || waitFor(MDM_GR_PRIVATE, SUB_GR_PRIVATE_INFO, p);
}

bool RoomPlayer::waitFor(uint16_t mainCmd, uint16_t subCmd, ReceivedPacket& out, int timeoutMs) {
  for (;;) {
    ReceivedPacket p;
    if (!client.receive(p, timeoutMs)) return false;
    seen.push_back(p);
    if (p.wMainCmdID == mainCmd && p.wSubCmdID == subCmd) {
      out = p;
      return true;
    }
  }
}

bool RoomPlayer::waitStatus(uint32_t id, CMD_GR_UserStatus& out, int timeoutMs) {
  ReceivedPacket p;
  while (waitFor(MDM_GR_USER, SUB_GR_USER_STATUS, p, timeoutMs)) {
    CMD_GR_UserStatus status;
    if (wire::readRecord(p.payload.data(), long(p.payload.size()), status, wire::RecordSize::Exact) &&
        status.dwUserID == id) {
      out = status;
      return true;
    }
  }
  return false;
}

void RoomPlayer::drain(int timeoutMs) {
  ReceivedPacket p;
  while (client.receive(p, timeoutMs)) seen.push_back(p);
}

bool RoomPlayer::sawAny(uint16_t mainCmd, uint16_t subCmd) const {
  for (const ReceivedPacket& p : seen)
    if (p.wMainCmdID == mainCmd && p.wSubCmdID == subCmd) return true;
  return false;
}

bool RoomPlayer::createRoom(uint8_t playIndex, uint32_t ruleBits) {
  CMD_GR_Create_Private request;
  std::memset(&request, 0, sizeof(request));
  request.bPlayCoutIdex = playIndex;
  request.bGameRuleIdex = ruleBits;
  return sendRecord(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE, request);
}

bool RoomPlayer::joinRoom(uint32_t number) {
  CMD_GR_Join_Private request{number};
  return sendRecord(MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE, request);
}

bool RoomPlayer::vote(bool agree) {
  CMD_GR_Dismiss_Private request{static_cast<BYTE>(agree ? 1 : 0)};
  return sendRecord(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, request);
}

bool RoomPlayer::gameOption() {
  CMD_GF_GameOption option{0, 0x06060003, 0x06060003};
  return sendRecord(MDM_GF_FRAME, SUB_GF_GAME_OPTION, option);
}

CMD_GF_Private_Room_Info roomInfo(const ReceivedPacket& packet) { return readStream<CMD_GF_Private_Room_Info>(packet); }
CMD_GF_Private_End_Info endInfo(const ReceivedPacket& packet) { return readStream<CMD_GF_Private_End_Info>(packet); }

CMD_GF_Private_Dismiss_Info dismissInfo(const ReceivedPacket& packet) {
  CMD_GF_Private_Dismiss_Info info;
  std::memset(&info, 0xEE, sizeof(info));
  wire::readRecord(packet.payload.data(), long(packet.payload.size()), info, wire::RecordSize::Exact);
  return info;
}

uint32_t createdNumber(const ReceivedPacket& packet) {
  uint32_t number = 0;
  wire::readAt(packet.payload.data(), long(packet.payload.size()), 8, number);
  return number;
}

uint32_t inGameServer(RunningServer& server, uint32_t userId) {
  TestClient login(testCipher());
  if (!login.connect(server.loginPort())) return 0xFFFFFFFF;
  CMD_GP_UserInGameServer request{static_cast<int>(userId)};
  ReceivedPacket p;
  if (!login.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_USER_INGAME_SERVERID, request) || !login.receive(p)) return 0xFFFFFFFF;
  CMD_GP_InGameSeverID reply;
  if (!wire::readRecord(p.payload.data(), long(p.payload.size()), reply, wire::RecordSize::Exact)) return 0xFFFFFFFF;
  return reply.LockServerID;
}

}  // namespace servertest
