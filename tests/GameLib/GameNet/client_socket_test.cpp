/*
 * Runs a client socket against a loopback server and checks the events, states and queue lengths
 * it reports. Socket work happens in director frames, so a test starts an action, runs frames
 * until a condition holds, then compares results. A recording sink turns callbacks into text,
 * which lets a test check the exact sequence and catch an extra event. The linked tests begin with
 * connectTo, which uses up the link event before the behaviour under test starts.
 */
#include "GameLib/GameNet/CSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "tests/GameLib/Kernel/network/loopback_server.h"

namespace {

// Events are kept in arrival order, so comparing the whole vector also fails on a duplicate or
// unexpected callback.
struct RecordingSink : ISocketSink {
  std::vector<std::string> events;
  std::vector<char> data;
  void onSocketLink() override { events.push_back("link"); }
  void onSocketShut() override { events.push_back("shut"); }
  void onSocketTimeOut() override { events.push_back("timeout"); }
  void onSocketError(int code) override { events.push_back("error " + std::to_string(code)); }
  void onSocketData(void* p, int size) override {
    // Appends because TCP keeps no message boundaries: four bytes sent together may arrive in
    // several callbacks.
    data.insert(data.end(), static_cast<char*>(p), static_cast<char*>(p) + size);
  }
};

// Members are destroyed in reverse order, so the socket goes before the sink it points to.
// TearDown runs earlier still, while both exist.
class ClientSocketTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Director::resetForTests(); }

  // A CSocket connected to the server, its link event consumed.
  void connectTo(LoopbackServer& server) {
    // The sink has to be in place before connecting, or the link event would not be recorded.
    socket.setSocketSink(&sink);
    ASSERT_TRUE(socket.connect("127.0.0.1", server.port()));
    // Waits for both ends. The client can be linked before the server has accepted, and the tests
    // use server.peer(0) straight afterwards.
    ASSERT_TRUE(runFrames(&server, [&] { return socket.isAlive() && !server.peers().empty(); }));
    ASSERT_EQ(sink.events, std::vector<std::string>{"link"});
    sink.events.clear();
  }

  FreshDirector director;  // first: the socket schedules its poll on the fresh director
  engine::LogCapture capture;
  RecordingSink sink;
  CSocket socket;
};

TEST(MLClientInetAddressTest, DottedTextPortAndRecord) {
  MLClientInetAddress address("127.0.0.1", 8600);
  EXPECT_EQ(address.getIp(), "127.0.0.1");
  EXPECT_EQ(address.getPort(), 8600);
  EXPECT_EQ(address.getHostAddress(), "127.0.0.1:8600");
  EXPECT_EQ(address.getLength(), 16);
  // The port follows the two-byte family field, high byte first: 8600 is 33 * 256 + 152, so bytes
  // 2 and 3 hold 33 and 152.
  const unsigned char* record = reinterpret_cast<const unsigned char*>(address.toSockAddr());
  EXPECT_EQ(record[2], 8600 >> 8);  // network order
  EXPECT_EQ(record[3], 8600 & 0xFF);
  MLClientInetAddress empty;
  EXPECT_EQ(empty.getIp(), "0.0.0.0");
  EXPECT_EQ(empty.getPort(), 0);
}

TEST(MLClientInetAddressTest, HostNameIsNotLookedUp) {
  // Text that is not a dotted address becomes the all-ones address, the value inet_addr also
  // returns for bad input. Callers have to pass a numeric address.
  MLClientInetAddress address("localhost", 1);
  EXPECT_EQ(address.getIp(), "255.255.255.255");
  EXPECT_FALSE(address.isUsable());
}

TEST_F(ClientSocketTest, LinkSendAndReceive) {
  LoopbackServer server;
  connectTo(server);
  EXPECT_EQ(socket.send("ping", 4), 1);
  EXPECT_EQ(socket.send("x", 0), 1);  // nothing queued
  // No frame has run since the sends, so the four bytes are still queued. The zero-length send
  // reported success without changing the queue.
  EXPECT_EQ(socket.getPendingLength(), 4);
  ASSERT_TRUE(runFrames(&server, [&] { return server.peer(0).raw.size() == 4; }));
  EXPECT_EQ(std::string(server.peer(0).raw.begin(), server.peer(0).raw.end()), "ping");
  server.peer(0).sendRaw({'p', 'o', 'n', 'g'});
  ASSERT_TRUE(runFrames(&server, [&] { return sink.data.size() == 4; }));
  EXPECT_EQ(std::string(sink.data.begin(), sink.data.end()), "pong");
}

TEST_F(ClientSocketTest, ConnectWhileConnectingOrConnectedIsRefusedWithoutEvent) {
  LoopbackServer server;
  socket.setSocketSink(&sink);
  MLClientInetAddress address("127.0.0.1", static_cast<unsigned short>(server.port()));
  socket.setInetAddress(address);
  // The qualified name selects the delegate's own connect without arguments, which uses the
  // address set above. The second call meets a pending attempt, the third a live link.
  ASSERT_TRUE(socket.MLClientNetDelegate::connect());
  EXPECT_FALSE(socket.MLClientNetDelegate::connect());
  ASSERT_TRUE(runFrames(&server, [&] { return socket.isAlive(); }));
  EXPECT_FALSE(socket.MLClientNetDelegate::connect());
  EXPECT_EQ(sink.events, std::vector<std::string>{"link"});
}

// Found in review: a refused connect cleared the queue of the live connection, so the
// tail of a partly written packet was lost.
TEST_F(ClientSocketTest, RefusedConnectKeepsTheQueuedBytes) {
  LoopbackServer server;
  connectTo(server);
  ASSERT_EQ(socket.send("queued", 6), 1);
  // No frame runs between the send and this refusal, so the six bytes are certain to be still in
  // the queue when connect is called.
  EXPECT_FALSE(socket.MLClientNetDelegate::connect());
  EXPECT_EQ(socket.getPendingLength(), 6);
  ASSERT_TRUE(runFrames(&server, [&] { return server.peer(0).raw.size() == 6; }));
  EXPECT_EQ(std::string(server.peer(0).raw.begin(), server.peer(0).raw.end()), "queued");
}

TEST_F(ClientSocketTest, ClosedPortEndsInConnectFailure) {
  int port;
  {
    // The server is destroyed at the end of this scope, leaving a port number on which it no
    // longer listens.
    LoopbackServer gone;
    port = gone.port();
  }
  socket.setSocketSink(&sink);
  // A refusal may show up inside connect or in a later frame. Both raise error 4, but the final
  // state differs: failed if the attempt had started, none if it had not.
  bool started = socket.connect("127.0.0.1", port);
  ASSERT_TRUE(runFrames(nullptr, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, std::vector<std::string>{"error 4"});
  EXPECT_EQ(socket.getState(), started ? MLClientNetDelegate::kStateFailed : MLClientNetDelegate::kStateNone);
  EXPECT_TRUE(capture.contains("CSocket::onSocketError no null."));
}

TEST_F(ClientSocketTest, UnusableAddressFailsInsideConnect) {
  socket.setSocketSink(&sink);
  // No frame runs here, so the error event must be raised before connect returns.
  EXPECT_FALSE(socket.connect("not-an-ip", 80));
  EXPECT_EQ(sink.events, std::vector<std::string>{"error 4"});
  EXPECT_EQ(capture.assertCount(), 1);  // "_connect"
}

TEST_F(ClientSocketTest, ConnectTimeOutCountsFrameTimeAndRestartsPerAttempt) {
  // A listener that never accepts and whose queue is full: further connects hang.
  LoopbackServer server(0);
  server.setAccepting(false);
  // The fillers stay alive for the whole test so that their connections keep occupying the
  // server's queue.
  std::vector<std::unique_ptr<CSocket>> fillers;
  for (int i = 0; i < 4; ++i) {
    fillers.push_back(std::make_unique<CSocket>());
    fillers.back()->connect("127.0.0.1", server.port());
  }
  stepFrames(nullptr, 3);
  socket.setSocketSink(&sink);
  socket.setSoTimeout(1.0f);
  ASSERT_TRUE(socket.connect("127.0.0.1", server.port()));
  // Three frames of 0.25 s give 0.75 s, short of the 1.0 s limit. The next three can reach 1.5 s,
  // so the time-out must fall among them.
  if (!runFrames(nullptr, [&] { return socket.getState() != MLClientNetDelegate::kStateConnecting; }, 3, 0.25f)) {
    // Still connecting after 0.75 s of frame time.
    ASSERT_TRUE(runFrames(nullptr, [&] { return !sink.events.empty(); }, 3, 0.25f));
    EXPECT_EQ(sink.events, std::vector<std::string>{"timeout"});
    EXPECT_EQ(socket.getState(), MLClientNetDelegate::kStateDisconnected);
    EXPECT_TRUE(capture.contains("CSocket::onConnectTimeout no null."));
    // A second attempt gets the whole time-out again.
    sink.events.clear();
    ASSERT_TRUE(socket.connect("127.0.0.1", server.port()));
    // The predicate never holds, so this simply spends four frames, 1.0 s in total. Time carried
    // over from the first attempt would raise the time-out within them.
    runFrames(nullptr, [] { return false; }, 4, 0.25f);
    EXPECT_TRUE(sink.events.empty());
  } else {
    GTEST_SKIP() << "the system accepted past a full backlog";
  }
}

TEST_F(ClientSocketTest, PeerCloseIsAReadFailure) {
  LoopbackServer server;
  connectTo(server);
  server.peer(0).close();
  ASSERT_TRUE(runFrames(&server, [&] { return !sink.events.empty(); }));
  // A close by the peer is reported as an error and leaves the state at none, whereas a local
  // disconnect raises shut and ends in the disconnected state.
  EXPECT_EQ(sink.events, std::vector<std::string>{"error -1"});
  EXPECT_EQ(socket.getState(), MLClientNetDelegate::kStateNone);
  EXPECT_EQ(socket.send("a", 1), -1);
}

TEST_F(ClientSocketTest, DisconnectRaisesShut) {
  LoopbackServer server;
  connectTo(server);
  socket.disconnect();
  // Shut is raised inside disconnect itself, since no frame runs before this check.
  EXPECT_EQ(sink.events, std::vector<std::string>{"shut"});
  EXPECT_EQ(socket.getState(), MLClientNetDelegate::kStateDisconnected);
  EXPECT_TRUE(capture.contains("CSocket::onDisconnected no null."));
  EXPECT_TRUE(capture.contains("MLClientScoket::ccDisconnect"));
}

TEST_F(ClientSocketTest, EventsWithoutSinkAreStillLogged) {
  LoopbackServer server;
  socket.connect("127.0.0.1", server.port());
  ASSERT_TRUE(runFrames(&server, [&] { return socket.isAlive(); }));
  socket.disconnect();
  EXPECT_TRUE(capture.contains("CSocket::onDisconnected null."));
}

TEST_F(ClientSocketTest, SendsWhileNotConnectedAreDropped) {
  EXPECT_EQ(socket.send("abc", 3), -1);
  EXPECT_EQ(socket.getPendingLength(), 0);
}

TEST_F(ClientSocketTest, SendThatDoesNotFitIsRefusedWhole) {
  LoopbackServer server;
  connectTo(server);
  // Leaves exactly ten bytes free. Eleven are refused with the queue unchanged, then ten fill it
  // to the last byte. No frame runs in between, so nothing drains.
  std::vector<char> block(MLClientNetDelegate::kBufferSize - 10, 'a');
  EXPECT_EQ(socket.send(block.data(), static_cast<int>(block.size())), 1);
  EXPECT_EQ(socket.send("0123456789A", 11), -1);
  EXPECT_EQ(socket.getPendingLength(), MLClientNetDelegate::kBufferSize - 10);
  EXPECT_EQ(socket.send("0123456789", 10), 1);
  EXPECT_EQ(socket.getFreeSendSpace(), 0);
}

TEST_F(ClientSocketTest, PartialWritesKeepTheRestInOrder) {
  LoopbackServer server(8, 2048);
  connectTo(server);
  // A small system send buffer fills quickly, which makes partly accepted writes likely.
  int small = 4096;
  ::setsockopt(socket.getSocketDescriptor(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  std::vector<uint8_t> sent;
  bool sawPartial = false;
  for (int round = 0; round < 64 && !sawPartial; ++round) {
    std::vector<char> block(MLClientNetDelegate::kBufferSize);
    // The pattern shifts by one with each round, so a lost or swapped block changes the bytes at a
    // given position.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7 + round) & 0xFF);
    // Queue a full buffer each frame without letting the peer read for a while, so the
    // system's buffers fill and writes are taken in part.
    runFrames(nullptr, [&] {
      int pending = socket.getPendingLength();
      // Blocks are queued only at full buffer size, so a length strictly between zero and full
      // means that a write took just part of one.
      if (pending > 0 && pending < MLClientNetDelegate::kBufferSize) sawPartial = true;
      return pending == 0;
    }, 50, 1.0f / 60.0f);
    // Refused while an earlier block is still draining. Only accepted blocks join the expected
    // stream.
    if (socket.send(block.data(), static_cast<int>(block.size())) == 1)
      for (char c : block) sent.push_back(static_cast<uint8_t>(c));
  }
  ASSERT_TRUE(runFrames(&server, [&] { return server.peer(0).raw.size() >= sent.size(); }, 5000))
      << server.peer(0).raw.size() << " of " << sent.size();
  EXPECT_TRUE(sawPartial);
  const auto& raw = server.peer(0).raw;
  // The sizes must match before std::mismatch runs, because it reads as many bytes from raw as
  // sent holds.
  ASSERT_EQ(raw.size(), sent.size());
  auto mismatch = std::mismatch(sent.begin(), sent.end(), raw.begin());
  EXPECT_TRUE(mismatch.first == sent.end()) << "first difference at " << (mismatch.first - sent.begin());
}

}  // namespace
