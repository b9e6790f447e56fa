// The private room's vote and final totals as the reference game server sends them:
// four wire players open a room and vote; what the player at chair 0 receives goes
// through the room client into the table, whose local user sits at chair 0 too. The
// wire players wait for the server's packets; the table's own clock is stepped.
#include "tests/Game/Table/table_fixture.h"
#include "tests/server/game/RoomPlayer.h"

using servertest::RoomPlayer;
using servertest::RunningServer;
using tabletest::TableFixture;

namespace {

constexpr int kPrivateServer = 1;

class TablePrivateServer : public TableFixture {
 protected:
  void SetUp() override {
    realAssets = true;
    build(0);
    server::ServerConfig config = servertest::testConfig();
    config.privateRoom.playCounts = {2, 4};
    config.privateRoom.cardCosts = {1, 3};
    ASSERT_TRUE(running.start(config, ":memory:", true));
    const int port = running.gamePort(kPrivateServer);
    ASSERT_GT(port, 0);
    ASSERT_TRUE(players[0].account(running, "WeiXinfixture1", config.seedPassword));
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(players[i].account(running, "WeiXinguest" + std::to_string(i)));
    for (RoomPlayer& p : players) ASSERT_TRUE(p.enter(port, true));
    ASSERT_TRUE(players[0].createRoom(0, 0x06));
    ReceivedPacket p;
    ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE_SUCESS, p));
    const uint32_t number = servertest::createdNumber(p);
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(players[i].joinRoom(number));
    // One deal, so that the room has started and takes votes.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(players[i].ready());
    do ASSERT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p));
    while (servertest::roomInfo(p).dwPlayCout != 1u);
    ASSERT_TRUE(read(MDM_GR_PRIVATE, SUB_GF_PRIVATE_ROOM_INFO, p.payload));
  }
  void TearDown() override {
    running.stop();
    TableFixture::TearDown();
  }
  // The next packet of the kind that chair 0's player receives, handed to the table.
  ReceivedPacket deliver(uint16_t sub) {
    ReceivedPacket p;
    EXPECT_TRUE(players[0].waitFor(MDM_GR_PRIVATE, sub, p)) << sub;
    EXPECT_TRUE(read(MDM_GR_PRIVATE, sub, p.payload)) << sub;
    return p;
  }

  RunningServer running;
  RoomPlayer players[4];
};

}  // namespace

TEST_F(TablePrivateServer, ARefusedVoteClosesThePanelAndAnAgreedOneShowsTheTotals) {
  ASSERT_TRUE(players[0].vote(true));
  deliver(SUB_GR_PRIVATE_DISMISS);
  EXPECT_TRUE(shown("PrivateDismissPlane"));
  EXPECT_EQ(text("DissPrivateName0"), "me");
  EXPECT_EQ(text("DissPrivateState0"), "已同意");
  EXPECT_FALSE(shown("PrivateDismissAction"));

  // Chair 2 refuses: the votes as they stand, then the empty vote.
  ASSERT_TRUE(players[2].vote(false));
  deliver(SUB_GR_PRIVATE_DISMISS);
  EXPECT_EQ(text("DissPrivateState1"), "已拒绝");
  EXPECT_EQ(text("DissPrivateName1"), "p2");
  deliver(SUB_GR_PRIVATE_DISMISS);
  run(3.1f);
  EXPECT_FALSE(shown("PrivateDismissPlane"));

  // A new vote that every chair agrees to ends the room with its totals.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(players[i].vote(true));
  for (int i = 0; i < 4; ++i) deliver(SUB_GR_PRIVATE_DISMISS);
  const CMD_GF_Private_End_Info end = servertest::endInfo(deliver(SUB_GF_PRIVATE_END));
  ASSERT_EQ(end.lPlayerWinLose.size(), 4u);
  EXPECT_FALSE(shown("PrivateDismissPlane"));
  EXPECT_TRUE(shown("PrivateEndPlane"));
  for (int view = 0; view < 4; view++) {
    engine::Node* row = w("PrivateEndPlayer" + std::to_string(view));
    const long long total = end.lPlayerWinLose[static_cast<size_t>(table->chairOfView(view))];
    EXPECT_EQ(WidgetFun::getText(row, "TotalScore"), std::to_string(total)) << view;
  }
}
