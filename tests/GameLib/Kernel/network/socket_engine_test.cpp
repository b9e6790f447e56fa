/*
 * Drives a real CSocketEngine against the loopback server and checks the bytes on the wire and the
 * events its sink receives. The fixture loads the cipher and attaches the recording sink; link()
 * then connects and sends a first packet, because the server can answer only once it has the key
 * from it. After that a test queues packets on either side and pumps frames until a condition
 * holds, since the traffic moves as frames run. The sink's accept flag and onRead hook let a test
 * refuse a packet or act from inside the read callback.
 */
#include "GameLib/Kernel/network/CSocketEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/NetCipher.h"
#include "engine/core/log_capture.h"
#include "loopback_server.h"

namespace {

struct EngineSink : ISocketEngineSink {
  struct Read {
    int main, sub;
    // Kept apart from the payload, because an empty vector cannot tell a null pointer from a
    // pointer to zero bytes.
    bool nullData;
    std::vector<uint8_t> payload;
  };
  std::vector<std::string> events;
  std::vector<Read> reads;
  int heartTicks = 0;
  bool accept = true;
  std::function<void()> onRead;
  void onEventTCPSocketLink() override { events.push_back("link"); }
  void onEventTCPSocketShut() override { events.push_back("shut"); }
  void onEventTCPSocketError(int code) override { events.push_back("error " + std::to_string(code)); }
  bool onEventTCPSocketRead(int main, int sub, void* data, int size) override {
    auto* p = static_cast<uint8_t*>(data);
    // An empty packet arrives with a null pointer and size 0; the range p to p + 0 is then empty
    // and nothing is read through it.
    reads.push_back({main, sub, data == nullptr, std::vector<uint8_t>(p, p + size)});
    // Runs after the read is recorded, so a hook that disconnects still leaves its own packet
    // counted.
    if (onRead) onRead();
    return accept;
  }
  bool onEventTCPHeartTick() override {
    ++heartTicks;
    return true;
  }
};

class SocketEngineTest : public ::testing::Test {
 protected:
  SocketEngineTest() {
    EXPECT_TRUE(loadNetCipherFile("config/cipher.json"));
    engine.setSocketEngineSink(&sink);
  }
  ~SocketEngineTest() override { engine::Director::resetForTests(); }

  // Connects and sends the first packet so that the server knows the key.
  void link() {
    ASSERT_TRUE(engine.connect("127.0.0.1", server.port()));
    ASSERT_TRUE(runFrames(&server, [&] { return engine.isAlive() && !server.peers().empty(); }));
    ASSERT_TRUE(engine.send(1, 2, nullptr, 0));
    ASSERT_TRUE(runFrames(&server, [&] { return server.peer(0).packets.size() == 1; }));
    // Drops the "link" event, so that later expectations list just what the test causes. The
    // packet sent above stays in the server's list, which is why a test's own first packet is
    // packets[1].
    sink.events.clear();
  }
  LoopbackPeer& peer() { return server.peer(0); }
  bool waitReads(size_t n) {
    return runFrames(&server, [&] { return sink.reads.size() >= n; });
  }

  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer server;
  EngineSink sink;
  // Declared after the sink and therefore destroyed before it, so the engine does not outlive the
  // object it reports to.
  CSocketEngine engine;
};

TEST_F(SocketEngineTest, FirstPacketIsLongerAndCarriesTheClearKey) {
  uint32_t seconds = 1700000123;
  // The key is derived from the clock's seconds, so a fixed time makes the expected key
  // computable. The clock is static and outlives this engine, which is why it is put back below.
  CSocketEngine::setKeyClock([seconds] { return seconds; });
  ASSERT_TRUE(engine.connect("127.0.0.1", server.port()));
  EXPECT_TRUE(capture.contains("Connect 127.0.0.1"));
  ASSERT_TRUE(runFrames(&server, [&] { return engine.isAlive() && !server.peers().empty(); }));
  EXPECT_EQ(sink.events, std::vector<std::string>{"link"});
  uint8_t payload[3] = {9, 8, 7};
  ASSERT_TRUE(engine.send(1, 2, payload, 3));
  ASSERT_TRUE(engine.send(1, 2, payload, 3));
  ASSERT_TRUE(runFrames(&server, [&] { return peer().packets.size() == 2; }));
  CSocketEngine::setKeyClock(nullptr);
  // The first packet is 8 header bytes, 4 key bytes and 3 payload bytes, 15 in all; the second has
  // no key and is 11. The size field sits at offset 2 of each packet, so the second one's is at 15
  // + 2, and the key follows the first header at offset 8.
  ASSERT_EQ(peer().raw.size(), (8u + 4 + 3) + (8u + 3));
  EXPECT_EQ(wire::readU16(peer().raw.data() + 2), 15);
  EXPECT_EQ(wire::readU32(peer().raw.data() + 8), cipherInitialKey(netCipher(), seconds));
  EXPECT_EQ(wire::readU16(peer().raw.data() + 15 + 2), 11);
  for (const auto& packet : peer().packets) {
    EXPECT_EQ(packet.wMainCmdID, 1);
    EXPECT_EQ(packet.wSubCmdID, 2);
    EXPECT_EQ(packet.payload, (std::vector<uint8_t>{9, 8, 7}));
  }
}

TEST_F(SocketEngineTest, EmptyAndOneBytePayloadsBothWays) {
  link();
  uint8_t one = 0xC3;
  ASSERT_TRUE(engine.send(3, 4, &one, 1));
  ASSERT_TRUE(runFrames(&server, [&] { return peer().packets.size() == 2; }));
  EXPECT_EQ(peer().packets[1].payload, std::vector<uint8_t>{0xC3});
  // A reply without payload must still reach the sink, as a read with a null pointer.
  peer().reply(3, 10);
  peer().reply(3, 11, {0x5A});
  ASSERT_TRUE(waitReads(2));
  EXPECT_TRUE(sink.reads[0].nullData);
  EXPECT_TRUE(sink.reads[0].payload.empty());
  EXPECT_EQ(sink.reads[1].payload, std::vector<uint8_t>{0x5A});
  EXPECT_TRUE(capture.contains("REV- --main command---- 3 -- Sub Command ----11---"));
}

TEST_F(SocketEngineTest, KeepAliveIsAnsweredWithTheSamePayload) {
  link();
  peer().reply(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, {1, 2, 3, 4, 5});
  ASSERT_TRUE(runFrames(&server, [&] { return peer().packets.size() == 2; }));
  EXPECT_EQ(peer().packets[1].wMainCmdID, 0);
  EXPECT_EQ(peer().packets[1].wSubCmdID, 1);
  EXPECT_EQ(peer().packets[1].payload, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  // The engine answers a keep-alive itself: the sink gets a heart tick, and no read.
  EXPECT_EQ(sink.heartTicks, 1);
  EXPECT_TRUE(sink.reads.empty());
}

TEST_F(SocketEngineTest, ChunkingDoesNotChangeWhatArrives) {
  link();
  auto a = peer().packet(3, 1, {1, 1});
  auto b = peer().packet(3, 2, {2});
  // With its 8-byte header this packet is 38 bytes. The cuts at 5 and 20 leave first an incomplete
  // header, then a full header with 12 of the 30 payload bytes.
  auto c = peer().packet(3, 3, std::vector<uint8_t>(30, 3));
  std::vector<uint8_t> ab = a;
  ab.insert(ab.end(), b.begin(), b.end());
  peer().sendRaw(ab);  // two packets in one chunk
  ASSERT_TRUE(waitReads(2));
  // One packet over three chunks, the first ending inside the header.
  peer().sendRaw(std::vector<uint8_t>(c.begin(), c.begin() + 5));
  stepFrames(&server, 3);
  peer().sendRaw(std::vector<uint8_t>(c.begin() + 5, c.begin() + 20));
  stepFrames(&server, 3);
  // Two thirds of the packet have been pumped through by now, and nothing of it may be delivered
  // early.
  EXPECT_EQ(sink.reads.size(), 2u);
  peer().sendRaw(std::vector<uint8_t>(c.begin() + 20, c.end()));
  ASSERT_TRUE(waitReads(3));
  EXPECT_EQ(sink.reads[0].sub, 1);
  EXPECT_EQ(sink.reads[1].sub, 2);
  EXPECT_EQ(sink.reads[2].payload, std::vector<uint8_t>(30, 3));
  EXPECT_EQ(engine.receiveCount(), 3u);
}

TEST_F(SocketEngineTest, ChecksumFailureDropsThePacketAndKeepsTheConnection) {
  link();
  auto bad = peer().packet(3, 1, {1, 2, 3, 4});
  // Byte 10 is the third payload byte, behind the 8-byte header, so the header stays valid and the
  // flipped bit is caught by the checksum.
  bad[10] ^= 0x10;
  peer().sendRaw(bad);
  // Nothing is expected to happen, so there is no condition to wait for; a fixed number of frames
  // gives the packet time to arrive.
  stepFrames(&server, 5);
  EXPECT_TRUE(sink.reads.empty());
  EXPECT_TRUE(engine.isAlive());
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(SocketEngineTest, ImpossibleHeadersCloseTheConnection) {
  // Each entry is a bare 8-byte header. Byte 0 is the data kind, and bytes 2 and 3 hold the size,
  // low byte first: 8, 4 and 65535. A header like these gives no way to find the start of the next
  // packet, so the connection is closed, not just the packet dropped.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong data kind", {1, 0, 8, 0, 0, 0, 0, 0}},
      {"size below a header", {2, 0, 4, 0, 0, 0, 0, 0}},
      {"size above the buffer", {2, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link();
    peer().sendRaw(c.bytes);
    ASSERT_TRUE(runFrames(&server, [&] { return !engine.isAlive(); }));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"shut", "error -2"}));  // the owner can tell the player
    // The next round's link() connects again, and peer() has to mean that new connection.
    server.peers().clear();
  }
}

// Found when a reply over about 12 KB closed the connection (one socket read beside the
// remnant overflowed the cutter): the largest packet the header allows arrives whole.
TEST_F(SocketEngineTest, LargestPacketArrivesWholeThroughTheSocket) {
  link();
  // Payload and header together fill SOCKET_TCP_BUFFER exactly.
  std::vector<uint8_t> payload(SOCKET_TCP_BUFFER - TCP_HEAD_SIZE, 0x6B);
  auto bytes = peer().packet(200, 7, payload);
  // The small packet behind the large one shows that the cutter finds the boundary and carries on
  // after it.
  auto tail = peer().packet(200, 8, {1, 2});
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  peer().sendRaw(bytes);
  ASSERT_TRUE(runFrames(&server, [&] { return sink.reads.size() == 2; }));
  EXPECT_EQ(sink.reads[0].payload, payload);
  EXPECT_EQ(sink.reads[1].payload, (std::vector<uint8_t>{1, 2}));
  EXPECT_TRUE(engine.isAlive());
  EXPECT_FALSE(capture.contains("nRecvSize + dataSize >= SIZE_TCP_BUFFER"));
}

TEST_F(SocketEngineTest, RefusedPacketClosesAndDropsTheRestOfTheQueue) {
  link();
  // Returning false from the read callback refuses the packet. Both packets go out in one chunk,
  // so the second is already on its way when the first is refused, and it must not be delivered.
  sink.accept = false;
  auto a = peer().packet(3, 1, {});
  auto b = peer().packet(3, 2, {});
  a.insert(a.end(), b.begin(), b.end());
  peer().sendRaw(a);
  ASSERT_TRUE(runFrames(&server, [&] { return !engine.isAlive(); }));
  EXPECT_EQ(sink.reads.size(), 1u);
  EXPECT_EQ(capture.assertCount(), 1);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"shut", "error -2"}));
}

TEST_F(SocketEngineTest, SinkThatDisconnectsGetsNoMorePacketsOfThatConnection) {
  link();
  // The disconnect happens inside the read callback, while the second packet of the same chunk may
  // still be queued.
  sink.onRead = [&] { engine.disconnect(); };
  auto a = peer().packet(3, 1, {});
  auto b = peer().packet(3, 2, {});
  a.insert(a.end(), b.begin(), b.end());
  peer().sendRaw(a);
  ASSERT_TRUE(runFrames(&server, [&] { return !engine.isAlive(); }));
  // Extra frames give a wrongly kept packet the chance to show up. Unlike a refusal, a disconnect
  // by the sink raises no assert.
  stepFrames(&server, 3);
  EXPECT_EQ(sink.reads.size(), 1u);
  EXPECT_EQ(capture.assertCount(), 0);
}

TEST_F(SocketEngineTest, PacketThatDoesNotFitTheSendBufferIsRefusedWhole) {
  link();
  std::vector<uint8_t> big(12000, 0xAA);
  // The two large sends follow each other without a frame between them, so the first still fills
  // the buffer when the second is tried.
  ASSERT_TRUE(engine.send(3, 1, big.data(), static_cast<int>(big.size())));
  EXPECT_FALSE(engine.send(3, 2, big.data(), static_cast<int>(big.size())));  // 12008 more do not fit
  EXPECT_TRUE(capture.contains("send buffer full"));
  uint8_t small = 1;
  // A refused packet must leave neither bytes in the buffer nor a trace in the cipher state; the
  // server could not decode this later packet otherwise.
  ASSERT_TRUE(engine.send(3, 3, &small, 1));
  ASSERT_TRUE(runFrames(&server, [&] { return peer().packets.size() == 3; }));
  EXPECT_EQ(peer().packets[1].wSubCmdID, 1);
  EXPECT_EQ(peer().packets[1].payload, big);
  EXPECT_EQ(peer().packets[2].wSubCmdID, 3);
}

TEST_F(SocketEngineTest, SendWhileNotConnectedAndOversizedPayloads) {
  uint8_t byte = 0;
  EXPECT_FALSE(engine.send(1, 1, &byte, 1));
  link();
  // The buffer behind the pointer is one byte long, so the refusal has to come before any payload
  // is read. The assert count of 1 shows that sending while unconnected fails without an assert.
  EXPECT_FALSE(engine.send(1, 1, &byte, SOCKET_TCP_PACKET + 1));
  EXPECT_EQ(capture.assertCount(), 1);
}

TEST_F(SocketEngineTest, ConnectionEventsAreForwarded) {
  link();
  peer().close();
  ASSERT_TRUE(runFrames(&server, [&] { return !sink.events.empty(); }));
  // A close by the server gives an error and no "shut", which is the event for a close from this
  // side.
  EXPECT_EQ(sink.events, std::vector<std::string>{"error -1"});
  sink.events.clear();
  // The port is read before listening stops, so the second connect goes to a port where nobody
  // answers.
  int closedPort = server.port();
  server.stopListening();
  engine.connect("127.0.0.1", closedPort);
  ASSERT_TRUE(runFrames(nullptr, [&] { return !sink.events.empty(); }));
  EXPECT_EQ(sink.events, std::vector<std::string>{"error 4"});
}

TEST_F(SocketEngineTest, EachConnectionStartsAFreshCipher) {
  link();
  EXPECT_EQ(engine.sendCount(), 1u);
  engine.disconnect();
  // Disconnecting reports "shut" and resets the counter at once, without a frame in between.
  EXPECT_EQ(sink.events, std::vector<std::string>{"shut"});
  EXPECT_EQ(engine.sendCount(), 0u);
  ASSERT_TRUE(engine.connect("127.0.0.1", server.port()));
  ASSERT_TRUE(runFrames(&server, [&] { return engine.isAlive() && server.peers().size() == 2; }));
  ASSERT_TRUE(engine.send(1, 9, nullptr, 0));
  ASSERT_TRUE(runFrames(&server, [&] { return server.peer(1).packets.size() == 1; }));
  // 8 header bytes and 4 key bytes with no payload: the new connection sends its key again, as a
  // first packet does.
  EXPECT_EQ(server.peer(1).raw.size(), 12u);
  EXPECT_EQ(server.peer(1).packets[0].wSubCmdID, 9);
}

}  // namespace
