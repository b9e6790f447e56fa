// Known-answer vectors for the packet cipher: fixed constants, fixed key clock and
// payloads, and the exact wire bytes they must give. A change that keeps round trips
// working but alters the bytes (and so breaks every peer) fails here.
#include <gtest/gtest.h>

#include <vector>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"

namespace {

// Constants written out here so the vectors do not depend on a deployment file.
CipherConstants fixedConstants() {
  CipherConstants c;
  // An odd factor makes this a permutation of the byte values (0 gives 13, 1 gives 180, 2 gives
  // 91), so the inverse loop below fills every entry of recvMap. With an even factor, entries
  // would collide and some bytes could not be read back.
  for (int x = 0; x < 256; ++x) c.sendMap[x] = static_cast<uint8_t>(x * 167 + 13);
  for (int x = 0; x < 256; ++x) c.recvMap[c.sendMap[x]] = static_cast<uint8_t>(x);
  c.multiplier = 0x41C64E6Du;
  c.addend = 0x3039u;
  c.keyMask = 0xA5A5F00Du;
  return c;
}

using Bytes = std::vector<uint8_t>;

// Frames and enciphers one packet, advancing the client's key and offset. The result therefore
// depends on the packets sent before it, and the first one is 4 bytes longer because it carries
// the key in clear.
Bytes encipherToServer(ClientSessionCipher& client, word mainCmd, word subCmd, const Bytes& payload,
                       uint32_t clock) {
  Bytes buffer(SOCKET_TCP_BUFFER + 8);
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), mainCmd, subCmd, payload.data(),
                           static_cast<int>(payload.size()));
  n = client.encipherToServer(buffer.data(), n, static_cast<int>(buffer.size()), clock);
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

// The plain packet (header with commands, payload) the server reads from wire bytes.
Bytes serverDeciphers(ServerSessionCipher& server, Bytes wire) {
  int size = static_cast<int>(wire.size());
  // Deciphering works in place on this by-value copy; the spare bytes give room to fill up the
  // last 4-byte word.
  wire.resize(wire.size() + 4);
  int plain = server.decipherFromClient(wire.data(), size, static_cast<int>(wire.size()));
  wire.resize(static_cast<size_t>(plain));
  return wire;
}

// FNV-1a, which takes the xor before the multiplication. It lets the long packets be pinned by one
// number instead of hundreds of byte literals.
uint32_t fnv1a(const Bytes& bytes) {
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

const Bytes kFirstPayload{0x00, 0x01, 0x7F, 0x80, 0xFF, 0x10, 0x20, 0x30, 0x41};
// 21 bytes (0x15 in the size field): 8 of header, 4 of key and 9 of payload. The key sits at bytes
// 8 to 11, low byte first: EB FD A5 A5 is 0xA5A5FDEB.
const Bytes kFirstWire{0x02, 0x56, 0x15, 0x00, 0xB0, 0x54, 0x36, 0x44, 0xEB, 0xFD, 0xA5,
                       0xA5, 0xFD, 0xC7, 0xA8, 0x69, 0xF1, 0xCD, 0x94, 0xC1, 0x80};
const Bytes kSecondWire{0x02, 0xA3, 0x09, 0x00, 0x1E, 0x2A, 0xDB, 0xF8, 0x1E};
const Bytes kToClientWire{0x02, 0x95, 0x0E, 0x00, 0x96, 0xFF, 0x72, 0x49, 0xEE, 0x53, 0xB4, 0xDA, 0x9B, 0x79};

TEST(CipherKnownAnswer, InitialKeyFromTheClock) {
  EXPECT_EQ(cipherInitialKey(fixedConstants(), 1234), 0xA5A5FDEBu);
}

TEST(CipherKnownAnswer, ClientPacketsGiveTheseWireBytes) {
  const CipherConstants c = fixedConstants();
  ClientSessionCipher client(c);
  EXPECT_EQ(encipherToServer(client, 0x0102, 0x0304, kFirstPayload, 1234), kFirstWire);
  // The same client must be used, since key and offset carry on from the first packet. No key is
  // inserted now, so the size is 8 + 1 = 9.
  EXPECT_EQ(encipherToServer(client, 0x0001, 0x0002, {0x5A}, 1234), kSecondWire);
}

TEST(CipherKnownAnswer, ServerReadsTheWireBytesBack) {
  const CipherConstants c = fixedConstants();
  ServerSessionCipher server(c);
  Bytes first = serverDeciphers(server, kFirstWire);
  // The server strips the 4 key bytes: 21 - 4 = 17.
  ASSERT_EQ(first.size(), 17u);
  EXPECT_EQ(server.initialKey(), 0xA5A5FDEBu);
  EXPECT_EQ(wire::readU16(first.data() + 4), 0x0102);
  EXPECT_EQ(wire::readU16(first.data() + 6), 0x0304);
  EXPECT_EQ(Bytes(first.begin() + 8, first.end()), kFirstPayload);
  Bytes second = serverDeciphers(server, kSecondWire);
  ASSERT_EQ(second.size(), 9u);
  EXPECT_EQ(second[8], 0x5A);
}

TEST(CipherKnownAnswer, ServerPacketGivesTheseWireBytesAndTheClientReadsThem) {
  const CipherConstants c = fixedConstants();
  ClientSessionCipher client(c);
  ServerSessionCipher server(c);
  // The server takes its key from the client's first packet, so one has to pass before it can send
  // anything the client can read.
  serverDeciphers(server, encipherToServer(client, 1, 1, {}, 1234));
  const Bytes payload{0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02};
  Bytes buffer(SOCKET_TCP_BUFFER + 8);
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 0x0010, 0x0020, payload.data(), 6);
  n = server.encipherToClient(buffer.data(), n, static_cast<int>(buffer.size()));
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + n), kToClientWire);

  // Server packets carry no key, so the size is the same before and after deciphering.
  EXPECT_EQ(client.decipherFromServer(buffer.data(), n, static_cast<int>(buffer.size())), n);
  EXPECT_EQ(wire::readU16(buffer.data() + 4), 0x0010);
  EXPECT_EQ(Bytes(buffer.begin() + 8, buffer.begin() + n), payload);
}

// Long packets wrap the byte offset (every 86 bytes) and run the key over many words.
TEST(CipherKnownAnswer, LongPacketsOverSeveralOffsetWraps) {
  const CipherConstants c = fixedConstants();
  ClientSessionCipher client(c);
  Bytes payload(301);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
  // The first packet is 8 + 4 + 301 = 313 bytes and the later ones 309. Commands and payload make
  // 305 enciphered bytes, over three offset wraps, and leave one byte in the last word.
  const struct {
    size_t size;
    uint32_t hash;
  } expected[] = {{313, 0x12FB498Au}, {309, 0x464E42B7u}, {309, 0x4A1264A4u}};
  for (int round = 0; round < 3; ++round) {
    Bytes wire = encipherToServer(client, 7, static_cast<word>(round), payload, 99);
    EXPECT_EQ(wire.size(), expected[round].size) << round;
    EXPECT_EQ(fnv1a(wire), expected[round].hash) << round;
  }
}

}  // namespace
