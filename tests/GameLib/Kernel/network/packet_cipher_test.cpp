/*
 * Runs the client and server session ciphers against each other in memory, without sockets. A
 * packet is framed in plain form, enciphered by one side and deciphered in place by the other,
 * where a result of 0 means refusal. The client's first packet carries the initial key, and the
 * server can neither read nor write before it has seen that packet, so most tests send one first.
 * Both ciphers keep state between packets, which is why packets are deciphered in the order they
 * were made.
 */
#include "GameLib/Kernel/network/codec/PacketCipher.h"

#include <gtest/gtest.h>

#include "codec_fixture.h"

namespace {

std::vector<uint8_t> allByteValues() {
  std::vector<uint8_t> v(256);
  for (int i = 0; i < 256; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

// Client to server: the server deciphers with the key from the first packet.
std::vector<uint8_t> serverReads(ServerSessionCipher& server, std::vector<uint8_t> wire, word& mainCmd, word& subCmd) {
  // The four added bytes are spare capacity for the cipher to work in; they are not counted in
  // size.
  wire.resize(wire.size() + 4);
  int size = static_cast<int>(wire.size()) - 4;
  int plain = server.decipherFromClient(wire.data(), size, static_cast<int>(wire.size()));
  EXPECT_EQ(plain, size);
  // An empty result can mean a refusal or an empty payload. The command words are left untouched
  // on refusal, so a caller can start them at 0 and check them to tell the two apart.
  if (plain == 0) return {};
  mainCmd = wire::readU16(wire.data() + 4);
  subCmd = wire::readU16(wire.data() + 6);
  return std::vector<uint8_t>(wire.begin() + 8, wire.begin() + plain);
}

TEST(PacketCipher, FirstPacketCarriesTheClearInitialKey) {
  const CipherConstants& c = shippedCipher();
  ClientSessionCipher client(c);
  std::vector<uint8_t> payload{1, 2, 3};
  auto first = wirePacket(client, 1, 2, payload, 70000);
  auto second = wirePacket(client, 1, 2, payload, 70000);
  // The first packet is 8 header bytes, 4 key bytes and 3 payload bytes, 15 in all, and its size
  // field counts the key too. The second drops the key and is 11.
  EXPECT_EQ(first.size(), 8u + 4 + 3);
  EXPECT_EQ(second.size(), 8u + 3);
  EXPECT_EQ(first[0], DK_ENCRYPT);
  EXPECT_EQ(wire::readU16(first.data() + 2), first.size());
  EXPECT_EQ(wire::readU32(first.data() + 8), cipherInitialKey(c, 70000));
}

TEST(PacketCipher, ClientToServerRoundTripOfEveryByteAtEveryOffset) {
  // 256 packets of all 256 byte values: the substitution offset advances by 3 per byte,
  // so every byte value meets every offset value.
  ClientSessionCipher client(shippedCipher());
  ServerSessionCipher server(shippedCipher());
  std::vector<uint8_t> payload = allByteValues();
  for (int round = 0; round < 256; ++round) {
    // A payload of 256 bytes moves the offset by 768, a multiple of 256, so the payload alone
    // brings it back to where it was. Rotating by one puts each value at a new position in every
    // round.
    std::rotate(payload.begin(), payload.begin() + 1, payload.end());
    word mainCmd = 0, subCmd = 0;
    auto got = serverReads(server, wirePacket(client, static_cast<word>(round), 0xBEEF, payload), mainCmd, subCmd);
    ASSERT_EQ(got, payload) << round;
    EXPECT_EQ(mainCmd, round);
    EXPECT_EQ(subCmd, 0xBEEF);
  }
}

TEST(PacketCipher, ServerToClientRoundTripForEveryPayloadLength) {
  ClientSessionCipher client(shippedCipher());
  ServerSessionCipher server(shippedCipher());
  word m, s;
  // Only hands the key to the server; the command words read here are not used.
  serverReads(server, wirePacket(client, 1, 1, {}), m, s);
  ASSERT_TRUE(server.keyKnown());
  std::vector<uint8_t> all = allByteValues();
  // Lengths 0 to 9 meet each remainder modulo 4 at least twice, so every padding case is covered.
  for (size_t length = 0; length <= 9; ++length) {
    std::vector<uint8_t> payload(all.begin(), all.begin() + static_cast<long>(length));
    auto packet = serverPacket(server, 3, static_cast<word>(length), payload);
    EXPECT_EQ(packet.size(), 8 + length);
    packet.resize(packet.size() + 3);
    int n = client.decipherFromServer(packet.data(), static_cast<int>(8 + length), static_cast<int>(packet.size()));
    ASSERT_EQ(n, static_cast<int>(8 + length)) << length;
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 8, packet.begin() + n), payload);
    EXPECT_EQ(wire::readU16(packet.data() + 6), length);
  }
}

TEST(PacketCipher, EmptyPayloadChecksumCoversTheCommandWords) {
  ClientSessionCipher client(shippedCipher());
  auto packet = wirePacket(client, 0x0102, 0x0304, {});
  EXPECT_EQ(packet.size(), 12u);
  ServerSessionCipher server(shippedCipher());
  word m = 0, s = 0;
  EXPECT_TRUE(serverReads(server, packet, m, s).empty());
  EXPECT_EQ(m, 0x0102);
  EXPECT_EQ(s, 0x0304);
}

TEST(PacketCipher, CorruptedByteFailsTheChecksum) {
  ClientSessionCipher client(shippedCipher());
  ServerSessionCipher server(shippedCipher());
  word m, s;
  serverReads(server, wirePacket(client, 1, 1, {}), m, s);
  auto packet = serverPacket(server, 3, 4, {10, 20, 30, 40});
  // Offset 9 lies behind the 8-byte header, so the header stays valid and only the checksum can
  // catch the flipped bit.
  packet[9] ^= 0x01;
  packet.resize(packet.size() + 3);
  EXPECT_EQ(client.decipherFromServer(packet.data(), 12, static_cast<int>(packet.size())), 0);
}

TEST(PacketCipher, RefusesBuffersWithoutRoomForPadAndKey) {
  ClientSessionCipher client(shippedCipher());
  uint8_t buffer[16] = {};
  // A one-byte payload makes 9 bytes; with 4 for the key and up to 3 for padding that is 16, one
  // more than the buffer holds.
  int n = framePlainPacket(buffer, 15, 1, 1, "a", 1);
  EXPECT_EQ(n, 0);  // 9 bytes + key + pad do not fit 15
  uint8_t big[32] = {};
  n = framePlainPacket(big, 32, 1, 1, "a", 1);
  EXPECT_EQ(n, 9);
  // The keyed packet needs 13 bytes and only 12 are offered. The refusal must not count as a send,
  // or the next call would no longer be the first packet and would come out as 9 bytes without its
  // key.
  EXPECT_EQ(client.encipherToServer(big, n, 12, 0), 0);
  EXPECT_EQ(client.sendCount(), 0u);
  EXPECT_EQ(client.encipherToServer(big, n, 32, 0), 13);
}

TEST(PacketCipher, ServerCannotSpeakBeforeTheClientsKey) {
  ServerSessionCipher server(shippedCipher());
  uint8_t buffer[32] = {};
  int n = framePlainPacket(buffer, 32, 1, 1, nullptr, 0);
  EXPECT_EQ(server.encipherToClient(buffer, n, 32), 0);
}

TEST(PacketCipher, ResetStartsANewConnection) {
  ClientSessionCipher client(shippedCipher());
  wirePacket(client, 1, 1, {1});
  client.reset();
  // 13 is 8 + 4 + 1: after reset() the packet carries the key again. Without the reset it would be
  // 9.
  EXPECT_EQ(wirePacket(client, 1, 1, {1}).size(), 13u);
}

}  // namespace
