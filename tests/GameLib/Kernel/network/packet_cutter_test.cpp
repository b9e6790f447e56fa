/*
 * Checks how a stream of received bytes is cut back into packets, whatever the sizes of the chunks
 * it arrives in. Each test builds a fresh client and server pair that has already exchanged its
 * first packet, enciphers packets on the server side and feeds the bytes to the cutter, which
 * deciphers through the client and appends results to a list. Packets must be fed in the order
 * they were built, because both ciphers carry their state from one to the next. The last test
 * covers the framer's size limit instead.
 */
#include "GameLib/Kernel/network/codec/PacketFrame.h"

#include <gtest/gtest.h>

#include "codec_fixture.h"

namespace {

// A server that has seen the client's first packet, and the client's receive side.
struct Link {
  ClientSessionCipher client{shippedCipher()};
  ServerSessionCipher server{shippedCipher()};
  PacketCutter cutter;
  std::vector<ReceivedPacket> got;

  Link() {
    auto hello = wirePacket(client, 1, 1, {});
    hello.resize(hello.size() + 4);
    // A first packet with no payload is 8 bytes of header and 4 of key. The server learns the key
    // from it, and without this step could not encipher for the client.
    int size = 12;
    server.decipherFromClient(hello.data(), size, static_cast<int>(hello.size()));
  }
  std::vector<uint8_t> packet(word mainCmd, word subCmd, std::vector<uint8_t> payload) {
    return serverPacket(server, mainCmd, subCmd, payload);
  }
  PacketCutter::Status feed(const std::vector<uint8_t>& bytes, size_t from = 0, size_t to = std::string::npos) {
    // Clamps the end to the data, so the default means everything from the start position and a
    // chunked loop may overshoot on its last round.
    to = std::min(to, bytes.size());
    return cutter.feed(bytes.data() + from, static_cast<int>(to - from),
                       [this](uint8_t* p, int n, int cap) { return client.decipherFromServer(p, n, cap); }, got);
  }
};

std::vector<uint8_t> join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PacketCutter, TwoPacketsInOneChunkArriveInOrder) {
  Link link;
  // Built in its own statement because each call advances the server's cipher; as two arguments of
  // one call, the order of building would be unspecified.
  auto first = link.packet(3, 1, {1});
  auto bytes = join(first, link.packet(3, 2, {}));
  EXPECT_EQ(link.feed(bytes), PacketCutter::Status::Ok);
  ASSERT_EQ(link.got.size(), 2u);
  EXPECT_EQ(link.got[0].wSubCmdID, 1);
  EXPECT_EQ(link.got[0].payload, std::vector<uint8_t>{1});
  EXPECT_EQ(link.got[1].wSubCmdID, 2);
  EXPECT_TRUE(link.got[1].payload.empty());
  EXPECT_EQ(link.cutter.receiveCount(), 2u);
}

TEST(PacketCutter, OnePacketOverThreeChunksArrivesOnceAfterTheThird) {
  Link link;
  auto bytes = link.packet(3, 9, std::vector<uint8_t>(40, 0x5A));
  link.feed(bytes, 0, 5);  // ends inside the header
  EXPECT_EQ(link.cutter.remnantLength(), 5);
  // The header is complete by now, but only 20 of the 48 bytes are there, so nothing may be
  // delivered yet.
  link.feed(bytes, 5, 20);
  EXPECT_TRUE(link.got.empty());
  link.feed(bytes, 20);
  ASSERT_EQ(link.got.size(), 1u);
  EXPECT_EQ(link.got[0].payload, std::vector<uint8_t>(40, 0x5A));
  EXPECT_EQ(link.cutter.remnantLength(), 0);
}

TEST(PacketCutter, ChecksumFailureDropsThePacketAndTheRestOfTheChunk) {
  Link link;
  auto good = link.packet(3, 1, {7});
  auto bad = link.packet(3, 2, {8, 9});
  // Byte 8 is the first payload byte and lies in the last word of this 10-byte packet. The flip
  // thus changes one deciphered byte and no later key, so the checksum is certain to fail.
  bad[8] ^= 0x40;
  auto after = link.packet(3, 3, {});
  auto goodBad = join(good, bad);
  EXPECT_EQ(link.feed(join(goodBad, after)), PacketCutter::Status::ChecksumFailure);
  ASSERT_EQ(link.got.size(), 1u);
  EXPECT_EQ(link.got[0].wSubCmdID, 1);
  EXPECT_EQ(link.cutter.remnantLength(), 0);
}

TEST(PacketCutter, RefusesImpossibleHeaders) {
  const struct {
    const char* name;
    std::vector<uint8_t> header;
  } cases[] = {
      {"wrong kind", {1, 0, 8, 0, 0, 0, 0, 0}},
      {"size below a header", {2, 0, 7, 0, 0, 0, 0, 0}},
      {"size above the buffer", {2, 0, 0x01, 0x80, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Every case gets a new link, so no leftover bytes or cipher state from a refused header reach
    // the next one.
    Link link;
    EXPECT_EQ(link.feed(c.header), PacketCutter::Status::BadHeader) << c.name;
    EXPECT_TRUE(link.got.empty());
  }
}

TEST(PacketCutter, LargestSizeIsAccepted) {
  Link link;
  std::vector<uint8_t> header{2, 0, 0x00, 0x80, 0, 0, 0, 0};  // 32768
  EXPECT_EQ(link.feed(header), PacketCutter::Status::Ok);
  // Ok does not mean a packet was delivered: the lone header is kept until the remaining bytes
  // come.
  EXPECT_EQ(link.cutter.remnantLength(), 8);
}

// Found when a reply over about 12 KB closed the connection: a remnant and one read
// together could not exceed the buffer. The largest packet now arrives whole whatever
// the chunk sizes, followed by a small packet in the same stream.
TEST(PacketCutter, LargestPacketArrivesWholeInEveryChunking) {
  // The sizes lie around the 8-byte header and the buffer size. The stream is one full buffer plus
  // a 9-byte packet, so SOCKET_TCP_BUFFER splits exactly between the two and SOCKET_TCP_BUFFER + 9
  // brings both at once.
  const size_t chunkSizes[] = {1, 7, 8, 9, 1000, 12288, 20480, SOCKET_TCP_BUFFER - 1, SOCKET_TCP_BUFFER,
                               SOCKET_TCP_BUFFER + 9, 3 * SOCKET_TCP_BUFFER};
  for (size_t chunk : chunkSizes) {
    SCOPED_TRACE(chunk);
    Link link;
    std::vector<uint8_t> payload(SOCKET_TCP_BUFFER - TCP_HEAD_SIZE);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + 3);
    auto big = link.packet(200, 100, payload);
    ASSERT_EQ(big.size(), size_t(SOCKET_TCP_BUFFER));
    auto bytes = join(big, link.packet(3, 2, {9}));
    for (size_t at = 0; at < bytes.size(); at += chunk) {
      ASSERT_EQ(link.feed(bytes, at, at + chunk), PacketCutter::Status::Ok) << at;
    }
    ASSERT_EQ(link.got.size(), 2u);
    EXPECT_EQ(link.got[0].wMainCmdID, 200);
    EXPECT_EQ(link.got[0].payload, payload);
    EXPECT_EQ(link.got[1].payload, std::vector<uint8_t>{9});
    EXPECT_EQ(link.cutter.remnantLength(), 0);
  }
}

TEST(PacketFrame, RefusesOversizedPayloads) {
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  std::vector<uint8_t> payload(SOCKET_TCP_PACKET + 1);
  // One byte over the limit returns 0, while exactly the limit, below, gives the payload plus the
  // 8-byte header.
  EXPECT_EQ(framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, payload.data(),
                             static_cast<int>(payload.size())), 0);
  EXPECT_EQ(framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, payload.data(),
                             SOCKET_TCP_PACKET), SOCKET_TCP_PACKET + 8);
}

}  // namespace
