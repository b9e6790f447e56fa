// The game server with the real mahjong table: a private room's deal dealt from the
// wall file setting, each chair receiving its own cards of that wall, and the seed
// setting giving every chair the same cards in a second server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Game/Protocol/CMD_Zelmo.h"
#include "server/mahjong/Wall.h"
#include "tests/server/game/RoomPlayer.h"

using namespace servertest;

namespace {

constexpr int kPrivateServer = 1;
constexpr uint32_t kBirdRules = (1u << 2) | (1u << 3);

// Four players in one private room of the real table; each has its game start.
class TablePlay {
 public:
  bool open(server::ServerConfig config) {
    server.quickTables = false;
    if (!server.start(config, ":memory:", true)) return false;
    const int port = server.gamePort(kPrivateServer);
    if (!players[0].account(server, "WeiXinfixture1", config.seedPassword)) return false;
    for (int i = 1; i < 4; ++i)
      if (!players[i].account(server, "WeiXintable" + std::to_string(i))) return false;
    for (RoomPlayer& p : players)
      if (!p.enter(port, true)) return false;
    ReceivedPacket packet;
    if (!players[0].createRoom(0, kBirdRules) ||
        !players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, packet))
      return false;
    const uint32_t number = createdNumber(packet);
    for (int i = 1; i < 4; ++i)
      if (!players[i].joinRoom(number) || !players[i].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, packet)) return false;
    for (RoomPlayer& p : players)
      if (!p.ready()) return false;
    for (int i = 0; i < 4; ++i) {
      if (!players[i].waitFor(MDM_GF_GAME, Zelmo::SUB_S_GAME_START, packet) ||
          packet.payload.size() != sizeof(Zelmo::CMD_S_GameStart))
        return false;
      std::memcpy(&starts[i], packet.payload.data(), sizeof starts[i]);
    }
    return true;
  }
  std::vector<BYTE> hand(int chair) const {
    std::vector<BYTE> cards(starts[chair].cbCardData[0], starts[chair].cbCardData[0] + 13);
    std::sort(cards.begin(), cards.end());
    return cards;
  }

  RunningServer server;
  RoomPlayer players[4];
  Zelmo::CMD_S_GameStart starts[4] = {};
};

TEST(TablePlayTest, WallFileSettingDealsEveryChairItsCardsOfTheWall) {
  server::ServerConfig config = testConfig();
  config.deals.wallFile = "tests/server/mahjong/walls/hu.wall";
  TablePlay play;
  ASSERT_TRUE(play.open(config));
  server::mahjong::MahjongWall wall;
  std::string error;
  ASSERT_TRUE(server::mahjong::MahjongWall::fromFile(config.deals.wallFile, wall, &error)) << error;
  for (int chair = 0; chair < 4; ++chair) {
    std::vector<BYTE> dealt;
    for (int i = 0; i < 13; ++i) dealt.push_back(wall.draw());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(play.hand(chair), dealt) << "chair " << chair;
    for (int other = 1; other < 4; ++other) EXPECT_EQ(play.starts[chair].cbCardData[other][0], 0);  // no one else's
  }
}

TEST(TablePlayTest, SeedSettingGivesTheSameDealOnAnotherServer) {
  server::ServerConfig config = testConfig();
  config.deals.seeded = true;
  config.deals.seed = 2024;
  TablePlay first, second;
  ASSERT_TRUE(first.open(config));
  ASSERT_TRUE(second.open(config));
  for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(first.hand(chair), second.hand(chair)) << "chair " << chair;
  EXPECT_EQ(first.starts[0].lSiceCount, second.starts[0].lSiceCount);
}

}  // namespace
