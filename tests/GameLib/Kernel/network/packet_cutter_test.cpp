/*
 * Feeds enciphered server packets to the cutter in whole, joined or split chunks and checks what
 * comes out. The cutter stores an incomplete packet as a remnant, joins it with the next chunk,
 * and calls the decipher callback for each complete packet before appending it to the output list.
 * The status it returns tells a checksum failure, which loses the rest of the chunk, from a bad
 * header or an overflow. The last test checks the payload limit when a packet is framed.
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
    // An empty first packet is 8 header bytes and 4 key bytes. The hello is needed because the
    // server cannot encipher a packet until it has the client's key; the extra 4 bytes in the
    // vector are spare capacity only.
    int size = 12;
    server.decipherFromClient(hello.data(), size, static_cast<int>(hello.size()));
  }
  std::vector<uint8_t> packet(word mainCmd, word subCmd, std::vector<uint8_t> payload) {
    return serverPacket(server, mainCmd, subCmd, payload);
  }
  // Feeds the half-open range from..to; the default end is cut down to the size of the vector, so
  // it means everything from the start position on.
  PacketCutter::Status feed(const std::vector<uint8_t>& bytes, size_t from = 0, size_t to = std::string::npos) {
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
  // Made in its own statement so that it is enciphered before the second packet. The cipher state
  // runs on from packet to packet, and C++ does not fix the order in which arguments are
  // evaluated.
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
  // The packet is 48 bytes long. After 20 of them the header is complete but the payload is not,
  // so nothing may be delivered yet.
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
  // Offset 8 is the first payload byte, so the header still passes and the failure comes from the
  // checksum.
  bad[8] ^= 0x40;
  auto after = link.packet(3, 3, {});
  auto goodBad = join(good, bad);
  EXPECT_EQ(link.feed(join(goodBad, after)), PacketCutter::Status::ChecksumFailure);
  ASSERT_EQ(link.got.size(), 1u);
  EXPECT_EQ(link.got[0].wSubCmdID, 1);
  // The third packet was well formed but is gone too: nothing of the chunk is kept as a remnant.
  EXPECT_EQ(link.cutter.remnantLength(), 0);
}

TEST(PacketCutter, RefusesImpossibleHeaders) {
  // The size is little-endian in bytes 2 and 3. Size 7 is one less than the 8-byte header, and
  // 0x8001 is 32769, one above the largest size accepted in the next test.
  const struct {
    const char* name;
    std::vector<uint8_t> header;
  } cases[] = {
      {"wrong kind", {1, 0, 8, 0, 0, 0, 0, 0}},
      {"size below a header", {2, 0, 7, 0, 0, 0, 0, 0}},
      {"size above the buffer", {2, 0, 0x01, 0x80, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Link link;
    EXPECT_EQ(link.feed(c.header), PacketCutter::Status::BadHeader) << c.name;
    EXPECT_TRUE(link.got.empty());
  }
}

TEST(PacketCutter, LargestSizeIsAccepted) {
  Link link;
  std::vector<uint8_t> header{2, 0, 0x00, 0x80, 0, 0, 0, 0};  // 32768
  EXPECT_EQ(link.feed(header), PacketCutter::Status::Ok);
  EXPECT_EQ(link.cutter.remnantLength(), 8);
}

TEST(PacketCutter, RemnantPlusChunkReachingTheBufferIsAnOverflow) {
  Link link;
  std::vector<uint8_t> header{2, 0, 0x00, 0x80, 0, 0, 0, 0};
  link.feed(header);
  // With the 8 stored bytes this reaches exactly SOCKET_TCP_BUFFER, which already counts as an
  // overflow. The refused chunk leaves the remnant as it was, so the same chunk one byte shorter
  // is then accepted.
  std::vector<uint8_t> rest(SOCKET_TCP_BUFFER - 8, 0);
  EXPECT_EQ(link.feed(rest), PacketCutter::Status::Overflow);
  EXPECT_EQ(link.cutter.remnantLength(), 8);
  rest.pop_back();
  EXPECT_EQ(link.feed(rest), PacketCutter::Status::Ok);
}

TEST(PacketFrame, RefusesOversizedPayloads) {
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  std::vector<uint8_t> payload(SOCKET_TCP_PACKET + 1);
  // One payload byte over SOCKET_TCP_PACKET gives 0; exactly the limit gives the payload plus the
  // 8-byte header.
  EXPECT_EQ(framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, payload.data(),
                             static_cast<int>(payload.size())), 0);
  EXPECT_EQ(framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, payload.data(),
                             SOCKET_TCP_PACKET), SOCKET_TCP_PACKET + 8);
}

}  // namespace
