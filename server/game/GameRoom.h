// One game server ("room"): the players logged on to it, its tables, and the room
// conversation with each connection (logon checked against the accounts, the room's
// configuration, the users and their status, sit-down, stand-up, the game frame,
// table talk, system messages). Private rooms are in PrivateRooms, the game rules in
// the table modules. A player whose connection drops while a deal runs or while
// seated in a private room keeps the seat (status offline) and gets it back on the
// next logon. Every refusal goes to the one connection that asked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "server/core/ServerConfig.h"
#include "server/game/GameTable.h"
#include "server/game/RoomLink.h"
#include "server/game/SeatRegistry.h"
#include "server/game/TableModule.h"
#include "server/login/LogonThrottle.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"
#include "server/store/PasswordHashPool.h"
#include "server/store/RecordStore.h"

namespace server {

class PrivateRooms;

// What the rooms of a process share.
struct GameContext {
  const ServerConfig& config;
  Database& db;
  AccountStore& accounts;
  RecordStore& records;
  SeatRegistry& seats;
  const TableModuleRegistry& modules;
  std::function<long long()> now;  // seconds
  LogonThrottle* throttle = nullptr;  // the login server's, so guesses count once for both
  // The login server's hash pool and a way back onto the loop: with both, room logons
  // check their passwords off the loop; without (tests, fuzzing), on it.
  PasswordHashPool* passwords = nullptr;
  std::function<void(std::function<void()>)> post = nullptr;
};

struct RoomUser {
  uint32_t userId = 0;
  std::string nicknameGbk;
  int gender = 0;
  long long score = 0;
  long long roomCards = 0;
  uint16_t table = 0xFFFF;
  uint16_t chair = 0xFFFF;
  uint8_t status = 1;         // US_FREE
  uint8_t statusBeforeOffline = 1;
  SessionId session = 0;      // 0 while offline
  // The client's game scene exists: it sent the game option since it logged on or
  // last left a table. Game messages (main 200) wait for it, as the client refuses
  // them without a scene.
  bool clientReady = false;
};

class GameRoom : public IRoomService {
 public:
  GameRoom(const GameServerSetting& setting, GameContext& context, IRoomLink& link);
  ~GameRoom() override;

  const GameServerSetting& setting() const { return setting_; }
  bool isPrivateServer() const;
  void setPort(int port) { setting_.port = port; }

  // IRoomService
  void onOpen(SessionId session) override;
  bool onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) override;
  void onClose(SessionId session) override;
  void onTick(int64_t nowMs) override;

  // Used by the tables and the private rooms.
  GameContext& context() { return context_; }
  RoomUser* findUser(uint32_t userId);
  RoomUser* userOfSession(SessionId session);
  GameTable* table(uint16_t index);
  std::vector<std::unique_ptr<GameTable>>& tables() { return tables_; }
  bool sendToUser(uint32_t userId, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size);
  void sendToAll(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size);
  // Main 3 sub 103: a code and a text for the asking connection.
  void refuse(SessionId session, uint32_t code, const std::string& utf8Text);
  // Main 1000 sub 1 with the given type bits.
  void sendSystemMessage(SessionId session, uint16_t type, const std::string& utf8Text);
  // Seats a user at a table chair (status sit) and tells everyone.
  void seat(RoomUser& user, GameTable& table, int chair);
  // Frees a user's chair (status free) and tells everyone.
  void unseat(RoomUser& user);
  void setStatus(RoomUser& user, uint8_t status);
  // Main 3 sub 101 with the user's score and room cards (as the insure value).
  void sendScore(const RoomUser& user);
  // Seats a player of a room taken up after a restart: offline, the seat kept for the
  // next logon. False when the account is gone.
  bool restoreSeat(uint32_t userId, GameTable& table, int chair);
  // The table's players are in a deal (a restored one): they come back as playing.
  void markPlaying(GameTable& table);
  // Removes offline users that hold no seat any more.
  void dropOfflineUsers();
  void onDealEnded(GameTable& table, const std::array<long long, kTableChairs>& scores);
  // The running deal's moves have grown (kept durable with its replay for a private room).
  void saveDealProgress(GameTable& table);
  uint64_t nextSeed() { return random_(); }
  // The shuffle seed of the table's next deal: from the seed setting, the server, the
  // private room's number and the deal's index when seeded (the same room number and
  // deal give the same wall after a restart); from the kernel otherwise.
  uint64_t dealSeedFor(GameTable& table, uint64_t shuffles);

 private:
  bool onLogon(SessionId session, const uint8_t* data, size_t size);
  // The password check's outcome: refuses the logon or lets the user in.
  void answerPasswordCheck(SessionId session, const Account& account, const std::string& key,
                           const std::string& address, bool ok);
  void checkPasswordOffLoop(SessionId session, const Account& account, const std::string& key,
                            const std::string& address, const std::string& password);
  void acceptLogon(SessionId session, const Account& account);
  void refuseLogon(SessionId session, uint32_t code, const char* text);
  bool onUser(SessionId session, uint16_t sub, const uint8_t* data, size_t size);
  bool onFrame(SessionId session, uint16_t sub, const uint8_t* data, size_t size);
  bool onGame(SessionId session, uint16_t sub, const uint8_t* data, size_t size);
  bool onSitDown(RoomUser& user, const uint8_t* data, size_t size);
  bool onStandUp(RoomUser& user, const uint8_t* data, size_t size);
  bool onGameOption(RoomUser& user, const uint8_t* data, size_t size);
  bool onReady(RoomUser& user);
  bool onTableTalk(RoomUser& user, const uint8_t* data, size_t size);
  void sendLogonReplies(SessionId session, RoomUser& user);
  void sendUserEnter(SessionId session, const RoomUser& user);
  // Who hears about a user's entry, status and score: in a private-room server the user
  // and the players at its table (nobody else can see another room; telling all of a
  // room's hundreds of users of every status change cost more than the games), else
  // everyone in the room.
  bool hears(const RoomUser& listener, const RoomUser& subject) const;
  // A message about the subject to those who hear about it (and to the table it just left).
  void sendAbout(const RoomUser& subject, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size,
                 const GameTable* left = nullptr);
  void sendStatus(const RoomUser& user, const GameTable* left = nullptr);
  // A user seated at a table of a private-room server and the players already there
  // learn of each other (user enter both ways).
  void introduceAtTable(const RoomUser& user, const GameTable& t);
  void dropUser(RoomUser& user);
  void startDealWhenReady(GameTable& table);
  GameTable* findTableForQuickSit(const RoomUser& user, int& chair);

  GameServerSetting setting_;
  GameContext& context_;
  IRoomLink& link_;
  std::map<SessionId, uint32_t> sessions_;  // 0 until logged on
  std::map<uint32_t, RoomUser> users_;
  std::vector<std::unique_ptr<GameTable>> tables_;
  std::unique_ptr<PrivateRooms> private_;
  std::mt19937_64 random_;
};

}  // namespace server
