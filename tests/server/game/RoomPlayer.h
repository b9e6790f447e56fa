// A raw wire player of a game room for tests: an account registered on the login
// server, then a room connection that logs on with its user id and password and keeps
// every packet it receives, so a test can wait for one kind and look at the others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "tests/server/RunningServer.h"

namespace servertest {

class RoomPlayer {
 public:
  // Registers (or logs on) the account on the login server.
  bool account(RunningServer& server, const std::string& name, const std::string& password = "pw");
  // Connects to the game server port and logs on; true once the logon finish (and, on
  // a private-room server, the private-room information) arrived.
  bool enter(int port, bool privateServer);
  bool send(uint16_t mainCmd, uint16_t subCmd, const void* data = nullptr, size_t size = 0) {
    return client.send(mainCmd, subCmd, data, size);
  }
  template <class T>
  bool sendRecord(uint16_t mainCmd, uint16_t subCmd, const T& record) {
    return client.send(mainCmd, subCmd, &record, sizeof(record));
  }
  // The next packet of that command (others are kept in `seen`), or false on timeout.
  bool waitFor(uint16_t mainCmd, uint16_t subCmd, ReceivedPacket& out, int timeoutMs = 3000);
  // The next status message about the given user.
  bool waitStatus(uint32_t userId, CMD_GR_UserStatus& out, int timeoutMs = 3000);
  // Drains what arrives within the time (to check that nothing of a kind came).
  void drain(int timeoutMs = 100);
  bool sawAny(uint16_t mainCmd, uint16_t subCmd) const;
  void clearSeen() { seen.clear(); }

  // Common requests.
  bool createRoom(uint8_t playIndex, uint32_t ruleBits);
  bool joinRoom(uint32_t number);
  bool vote(bool agree);
  bool ready() { return send(MDM_GF_FRAME, SUB_GF_USER_READY); }
  bool gameOption();

  TestClient client{testCipher()};
  uint32_t userId = 0;
  long long roomCards = 0;
  std::string password;
  std::vector<ReceivedPacket> seen;  // everything received, in order
};

// A private room's state and results as the wire carries them.
CMD_GF_Private_Room_Info roomInfo(const ReceivedPacket& packet);
CMD_GF_Private_End_Info endInfo(const ReceivedPacket& packet);
CMD_GF_Private_Dismiss_Info dismissInfo(const ReceivedPacket& packet);
// The room number in a creation answer.
uint32_t createdNumber(const ReceivedPacket& packet);
// Whether the in-game-server question to the login server names this server id.
uint32_t inGameServer(RunningServer& server, uint32_t userId);

}  // namespace servertest
