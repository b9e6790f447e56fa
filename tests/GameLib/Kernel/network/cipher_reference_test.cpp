// The packet cipher against a separately written, byte-at-a-time reference of the
// same algorithm: every packet length across the fast paths' block and vector
// boundaries, the longest packets, and runs of packets whose offsets and keys carry
// on. The fast code works on words and blocks; the reference walks the steps one
// byte and one word at a time, so a slip at a boundary shows as a byte mismatch.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "codec_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t referenceNextKey(const CipherConstants& c, uint32_t word) {
  auto r = [&](uint32_t x) { return ((x * c.multiplier + c.addend) >> 16) & 0xFFFFu; };
  return (r(word & 0xFFFFu) | r(word >> 16) << 16) ^ c.keyMask;
}

uint32_t wordAt(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void putWord(Bytes& b, size_t at, uint32_t w) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(w >> (8 * k));
}

// One direction's state, stepped one byte and one word at a time.
struct ReferenceSender {
  const CipherConstants& c;
  uint8_t offset = 0;
  uint32_t key = 0;

  // Enciphers a plain packet (header and payload, n >= 8); returns the wire bytes.
  Bytes encipher(Bytes packet) {
    const size_t n = packet.size();
    const size_t pad = (4 - (n - 4) % 4) % 4;
    packet.resize(n + pad, 0);
    uint8_t sum = 0;
    for (size_t i = 4; i < n; ++i) {
      sum = static_cast<uint8_t>(sum + packet[i]);
      packet[i] = c.sendMap[static_cast<uint8_t>(packet[i] + offset)];
      offset = static_cast<uint8_t>(offset + 3);
    }
    packet[0] = DK_ENCRYPT;
    packet[1] = static_cast<uint8_t>(0u - sum);
    packet[2] = static_cast<uint8_t>(n);
    packet[3] = static_cast<uint8_t>(n >> 8);
    for (size_t at = 4; at < n + pad; at += 4) {
      const uint32_t w = wordAt(packet, at) ^ key;
      putWord(packet, at, w);
      key = referenceNextKey(c, w);
    }
    packet.resize(n);
    return packet;
  }
};

struct ReferenceReceiver {
  const CipherConstants& c;
  uint8_t offset = 0;
  uint32_t key = 0;

  // Deciphers wire bytes; false on a checksum failure.
  bool decipher(Bytes& packet) {
    const size_t n = packet.size();
    const size_t pad = (4 - n % 4) % 4;
    packet.resize(n + pad, 0);
    for (size_t at = 4; at < n + pad; at += 4) {
      if (at + 4 > n) {
        for (size_t p = 0; p < pad; ++p) packet[n + p] = static_cast<uint8_t>(key >> (8 * (4 - pad + p)));
      }
      const uint32_t w = wordAt(packet, at);
      const uint32_t next = referenceNextKey(c, w);
      putWord(packet, at, w ^ key);
      key = next;
    }
    uint8_t sum = packet[1];
    for (size_t i = 4; i < n; ++i) {
      packet[i] = static_cast<uint8_t>(c.recvMap[packet[i]] - offset);
      offset = static_cast<uint8_t>(offset + 3);
      sum = static_cast<uint8_t>(sum + packet[i]);
    }
    packet.resize(n);
    return sum == 0;
  }
};

Bytes plainPacket(word mainCmd, word subCmd, size_t payload, uint32_t seed) {
  Bytes p(8 + payload);
  p[4] = static_cast<uint8_t>(mainCmd);
  p[5] = static_cast<uint8_t>(mainCmd >> 8);
  p[6] = static_cast<uint8_t>(subCmd);
  p[7] = static_cast<uint8_t>(subCmd >> 8);
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 8; i < p.size(); ++i) {
    x = x * 1664525u + 1013904223u;
    p[i] = static_cast<uint8_t>(x >> 24);
  }
  return p;
}

// The codec enciphering one plain packet as a server does (no key inserted).
Bytes codecEncipher(CipherEncoder& encoder, const Bytes& plain) {
  Bytes buffer(plain.size() + 8, 0xEE);
  std::memcpy(buffer.data(), plain.data(), plain.size());
  const int n =
      encoder.encipher(buffer.data(), static_cast<int>(plain.size()), static_cast<int>(buffer.size()));
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

// Lengths around the fast paths' word, 8-byte, vector and block boundaries, and the
// longest packet the header allows.
std::vector<size_t> payloadLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  for (size_t n : {1016u, 1017u, 1018u, 1019u, 1020u, 1021u, 1022u, 1023u, 1024u, 1025u, 2047u, 4093u, 16384u,
                   SOCKET_TCP_BUFFER - 9u, SOCKET_TCP_BUFFER - 8u})
    lengths.push_back(n);
  return lengths;
}

TEST(CipherReference, EncipherGivesTheReferenceBytesForEveryLengthInARun) {
  const CipherConstants& c = shippedCipher();
  CipherEncoder encoder(c);
  encoder.setKey(0x12345678u);
  ReferenceSender reference{c, 0, 0x12345678u};
  uint32_t seed = 1;
  for (size_t length : payloadLengths()) {
    const Bytes plain = plainPacket(3, static_cast<word>(length), length, seed++);
    ASSERT_EQ(codecEncipher(encoder, plain), reference.encipher(plain)) << "payload " << length;
    ASSERT_EQ(encoder.key(), reference.key) << "payload " << length;
  }
}

TEST(CipherReference, DecipherGivesTheReferenceBytesForEveryLengthInARun) {
  const CipherConstants& c = shippedCipher();
  ReferenceSender sender{c, 0, 0x9E3779B9u};
  CipherDecoder decoder(c);
  decoder.setKey(0x9E3779B9u);
  ReferenceReceiver reference{c, 0, 0x9E3779B9u};
  uint32_t seed = 7;
  for (size_t length : payloadLengths()) {
    const Bytes plain = plainPacket(5, static_cast<word>(length), length, seed++);
    Bytes expected = sender.encipher(plain);
    Bytes buffer = expected;
    buffer.resize(expected.size() + 3, 0xEE);
    ASSERT_TRUE(reference.decipher(expected)) << "payload " << length;
    const int n =
        decoder.decipher(buffer.data(), static_cast<int>(expected.size()), static_cast<int>(buffer.size()));
    ASSERT_EQ(n, static_cast<int>(expected.size())) << "payload " << length;
    buffer.resize(expected.size());
    ASSERT_EQ(buffer, expected) << "payload " << length;
    ASSERT_EQ(Bytes(buffer.begin() + 4, buffer.end()), Bytes(plain.begin() + 4, plain.end()))
        << "payload " << length;
    ASSERT_EQ(decoder.key(), reference.key) << "payload " << length;
  }
}

TEST(CipherReference, ACorruptedLongPacketFailsLikeTheReference) {
  const CipherConstants& c = shippedCipher();
  ReferenceSender sender{c, 0, 0x0BADF00Du};
  const Bytes plain = plainPacket(9, 9, 5000, 3);
  Bytes wire = sender.encipher(plain);
  wire[4000] ^= 0x40;
  CipherDecoder decoder(c);
  decoder.setKey(0x0BADF00Du);
  ReferenceReceiver reference{c, 0, 0x0BADF00Du};
  Bytes buffer = wire;
  buffer.resize(wire.size() + 3);
  EXPECT_FALSE(reference.decipher(wire));
  EXPECT_EQ(decoder.decipher(buffer.data(), static_cast<int>(wire.size()), static_cast<int>(buffer.size())),
            0);
}

}  // namespace
