/*
 * Exercises request missions and plain socket missions against the in-process loopback server,
 * with the test stepping the director and pumping the server by hand. A request is queued as a
 * link function and start() opens or reuses the connection; the server echoes the payload under
 * sub + 100, and the handler for that number records it and calls stop(). The tests then check
 * what stays queued after a reply, a disconnect or an unexpected sub command, and how addresses
 * are chosen and limited.
 */
#include "GameLib/Kernel/network/CCallMission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLib/Kernel/network/NetCipher.h"
#include "engine/core/log_capture.h"
#include "loopback_server.h"

namespace {

// A mission with one request kind: asks (main 3, sub) with a one-byte payload and
// expects the reply on sub + 100; each reply's handler records it and calls stop().
class EchoMission : public CCallMission {
 public:
  // The loop captures sub by value, so each handler keeps its own number: a reply on 102 is
  // recorded as request 2. A reply outside 101 to 103 finds no handler.
  EchoMission(const char* address, int port) : CCallMission("EchoMission", address, port) {
    for (int sub = 1; sub <= 3; ++sub)
      addNetCall([this, sub](void* data, int size) { onReply(sub, data, size); }, sub + 100);
  }
  void request(int sub, uint8_t value) {
    // Queued before start(), because the send can only happen once there is a link. Both arguments
    // are copied into the lambda, as it may run many frames after this call has returned.
    addLinkCallFun([this, sub, value] { sendRequest(sub, value); });
    start();
  }
  std::vector<std::pair<int, std::vector<uint8_t>>> replies;

 private:
  void sendRequest(int sub, uint8_t value) { send(3, sub, &value, 1); }
  void onReply(int sub, void* data, int size) {
    auto* p = static_cast<uint8_t*>(data);
    replies.push_back({sub, std::vector<uint8_t>(p, p + size)});
    // Called after each reply, even when another request is waiting. The two-request test expects
    // one connection for both, so stop() has to let the queue drain before the connection ends.
    stop();
  }
};

// A plain mission: counts its links.
class CountingMission : public CSocketMission {
 public:
  using CSocketMission::CSocketMission;
  int links = 0;
  std::vector<int> errors;
  void onEventTCPSocketLink() override { ++links; }
  void onEventTCPSocketError(int code) override { errors.push_back(code); }
};

// The director member comes first, so the reset happens before the server is made and before a
// test body creates its mission.
class MissionTest : public ::testing::Test {
 protected:
  MissionTest() {
    EXPECT_TRUE(loadNetCipherFile("config/cipher.json"));
    // The logon address is static and shared by all call missions, so it is cleared here and again
    // in the destructor; otherwise one test's address would redirect the missions of the next.
    CCallMission::setLogonUrl("");
    // The server answers sub N with sub N + 100 and the same payload.
    server.setHandler([](LoopbackPeer& peer, const ReceivedPacket& packet) {
      if (packet.wMainCmdID == 3) peer.reply(3, static_cast<word>(packet.wSubCmdID + 100), packet.payload);
    });
  }
  ~MissionTest() override {
    CCallMission::setLogonUrl("");
    engine::Director::resetForTests();
  }

  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer server;
};

TEST_F(MissionTest, TwoRequestsShareOneConnectionThenItCloses) {
  EchoMission mission("127.0.0.1", server.port());
  mission.request(1, 0x11);
  mission.request(2, 0x22);
  // Both conditions are needed: the second reply can be recorded before the mission has finished
  // closing.
  ASSERT_TRUE(runFrames(&server, [&] { return mission.replies.size() == 2 && !mission.isAlive(); }));
  ASSERT_EQ(server.peers().size(), 1u);
  EXPECT_EQ(server.peer(0).packets.size(), 2u);
  EXPECT_EQ(mission.replies[0], (std::pair<int, std::vector<uint8_t>>{1, {0x11}}));
  EXPECT_EQ(mission.replies[1], (std::pair<int, std::vector<uint8_t>>{2, {0x22}}));
  EXPECT_TRUE(capture.contains("EchoMission:onEventTCPSocketLink"));
  EXPECT_TRUE(capture.contains("EchoMission:onEventTCPSocketRead"));
  EXPECT_TRUE(capture.contains("EchoMission:onEventTCPSocketShut"));
}

TEST_F(MissionTest, RequestQueuedDuringAConversationGoesAfterTheReply) {
  EchoMission mission("127.0.0.1", server.port());
  mission.request(1, 1);
  // Returns right after the pump in which the server read and answered request 1. The client has
  // not stepped since, so the reply is still unread and the connection still busy when request 3
  // is queued.
  ASSERT_TRUE(runFrames(&server, [&] { return !server.peers().empty() && server.peer(0).packets.size() == 1; }));
  mission.request(3, 3);  // the connection is busy: it waits
  ASSERT_TRUE(runFrames(&server, [&] { return mission.replies.size() == 2; }));
  EXPECT_EQ(mission.replies[1].first, 3);
  EXPECT_EQ(server.peers().size(), 1u);
}

TEST_F(MissionTest, FailureKeepsTheWaitingRequestsForTheNextStart) {
  // The peer closes on the first packet without answering, so request 1 is lost in flight while
  // request 2 has not yet been sent.
  server.setHandler([](LoopbackPeer& peer, const ReceivedPacket&) { peer.close(); });
  EchoMission mission("127.0.0.1", server.port());
  mission.request(1, 1);
  mission.request(2, 2);
  ASSERT_TRUE(runFrames(&server, [&] { return !server.peers().empty() && server.peer(0).closed && !mission.isAlive(); }));
  EXPECT_TRUE(mission.replies.empty());
  EXPECT_EQ(mission.waitingCalls(), 1u);  // the one sent is gone, the other waits
  server.setHandler([](LoopbackPeer& peer, const ReceivedPacket& packet) {
    peer.reply(3, static_cast<word>(packet.wSubCmdID + 100), packet.payload);
  });
  EXPECT_TRUE(mission.start());
  ASSERT_TRUE(runFrames(&server, [&] { return mission.replies.size() == 1; }));
  EXPECT_EQ(mission.replies[0].first, 2);
  // The closed first peer stays in the server's list, so the restart shows up as a second entry.
  EXPECT_EQ(server.peers().size(), 2u);
}

TEST_F(MissionTest, UnexpectedSubCommandClosesAndKeepsTheQueue) {
  server.setHandler([](LoopbackPeer& peer, const ReceivedPacket&) { peer.reply(3, 999); });
  EchoMission mission("127.0.0.1", server.port());
  mission.request(1, 1);
  mission.request(2, 2);
  // A single bad reply accounts for both asserts, since request 2 is never sent: the missing
  // handler is reported, and the refused packet is reported as well.
  ASSERT_TRUE(runFrames(&server, [&] { return capture.assertCount() == 2 && !mission.isAlive(); }));
  EXPECT_EQ(mission.waitingCalls(), 1u);
  EXPECT_TRUE(capture.contains("no handler for sub command 999"));
}

TEST_F(MissionTest, SharedLogonAddressReplacesEveryCallMissionsAddress) {
  EchoMission early("bad-address", server.port());  // made before the address was set
  CountingMission plain("bad-address", server.port());
  CCallMission::setLogonUrl("127.0.0.1");
  early.request(1, 7);
  ASSERT_TRUE(runFrames(&server, [&] { return early.replies.size() == 1; }));
  EXPECT_STREQ(early.getAddress(), "127.0.0.1");
  // The failure is synchronous: no frame runs between start() and the check of the error list, so
  // code 4 has to be delivered inside start() itself.
  EXPECT_FALSE(plain.start());  // plain missions keep their own address
  EXPECT_EQ(plain.errors, std::vector<int>{4});
}

TEST_F(MissionTest, StartOnAConnectedMissionRunsTheLinkHandlerAgain) {
  CountingMission mission("127.0.0.1", server.port());
  ASSERT_TRUE(mission.start());
  ASSERT_TRUE(runFrames(&server, [&] { return mission.links == 1; }));
  EXPECT_TRUE(mission.start());
  // No frame runs after the second start(), so the link handler is called directly from it, on the
  // existing connection.
  EXPECT_EQ(mission.links, 2);
  EXPECT_EQ(server.peers().size(), 1u);
  mission.stop();
  EXPECT_FALSE(mission.isAlive());
}

TEST_F(MissionTest, OverlongAddressIsRefusedNotCut) {
  std::string longAddress(300, '1');
  CountingMission mission(longAddress.c_str(), server.port());
  EXPECT_STREQ(mission.getAddress(), "");
  // A null address also leaves the address empty, but the port is still taken over.
  mission.setUrl(nullptr, 5);
  EXPECT_STREQ(mission.getAddress(), "");
  EXPECT_EQ(mission.getPort(), 5);
  // 259 characters must be kept in full, while the 300 above are refused outright, not truncated.
  std::string fits(259, '1');
  mission.setUrl(fits.c_str(), 5);
  EXPECT_EQ(std::string(mission.getAddress()), fits);
}

}  // namespace
