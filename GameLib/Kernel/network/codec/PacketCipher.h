// The packet cipher, one object per direction of a connection, byte-in/byte-out.
//   CipherEncoder: plain packet -> wire (byte substitution through the send map with a
//     running offset, the checksum byte, then an XOR of 32-bit words with a running
//     key that each enciphered word advances).
//   CipherDecoder: wire -> plain, the exact inverse with the receive map; a checksum
//     that does not add up to 0 is a failure (result 0).
// Both work in place on a buffer holding the packet, which needs room for up to 3
// pad bytes behind it (and 4 more for a client's first packet, which gets the clear
// initial key at offset 8). Offsets and keys run on across all packets of a
// connection; reset() starts a new one.
#pragma once

#include <cstdint>

#include "GameLib/Kernel/network/codec/CipherConstants.h"

class CipherEncoder {
 public:
  explicit CipherEncoder(const CipherConstants& constants) : c_(&constants) {}

  void reset();
  void setKey(uint32_t key) { key_ = key; }
  uint32_t key() const { return key_; }
  uint32_t packetCount() const { return count_; }

  // Enciphers the size-byte packet (header + payload, size >= 8) in place and writes
  // the clear header part. Returns the size sent, or 0 when the buffer is too small.
  int encipher(uint8_t* buffer, int size, int capacity);
  // The same, for a client's first packet: starts from initialKey and inserts it in
  // clear at offset 8 (the packet grows by 4 bytes).
  int encipherWithKey(uint8_t* buffer, int size, int capacity, uint32_t initialKey);

  // Capacity a packet of this size needs (pad bytes and, if asked, the key).
  static int neededCapacity(int size, bool withKey) { return size + 3 + (withKey ? 4 : 0); }

 private:
  int run(uint8_t* buffer, int size, int capacity, bool insertKey);

  const CipherConstants* c_;
  uint8_t offset_ = 0;
  uint32_t key_ = 0;
  uint32_t count_ = 0;
};

class CipherDecoder {
 public:
  explicit CipherDecoder(const CipherConstants& constants) : c_(&constants) {}

  void reset();
  void setKey(uint32_t key) { key_ = key; }
  uint32_t key() const { return key_; }

  // Deciphers a packet of size bytes (its wPacketSize) in place; capacity must leave
  // room for 3 pad bytes. Returns size, or 0 on a checksum failure or a bad size.
  int decipher(uint8_t* buffer, int size, int capacity);

 private:
  const CipherConstants* c_;
  uint8_t offset_ = 0;
  uint32_t key_ = 0;
};

// The client's side of a connection: its first packet makes the initial key (from
// the clock in seconds) and carries it; the receive direction starts from that key.
class ClientSessionCipher {
 public:
  explicit ClientSessionCipher(const CipherConstants& constants) : c_(&constants), send_(constants), recv_(constants) {}

  void reset();
  uint32_t sendCount() const { return send_.packetCount(); }
  // Bytes the next packet of plainSize bytes takes on the wire.
  int wireSize(int plainSize) const { return plainSize + (send_.packetCount() == 0 ? 4 : 0); }
  int encipherToServer(uint8_t* buffer, int size, int capacity, uint32_t clockSeconds);
  int decipherFromServer(uint8_t* buffer, int size, int capacity) { return recv_.decipher(buffer, size, capacity); }

 private:
  const CipherConstants* c_;
  CipherEncoder send_;
  CipherDecoder recv_;
};

// The server's side: the client's first packet brings the initial key in clear, which
// starts both directions; that packet is deciphered without it.
class ServerSessionCipher {
 public:
  explicit ServerSessionCipher(const CipherConstants& constants) : send_(constants), recv_(constants) {}

  void reset();
  bool keyKnown() const { return keyKnown_; }
  uint32_t initialKey() const { return initialKey_; }
  // Deciphers one packet from the client in place. The first one loses its 4 key
  // bytes: size is updated. Returns the plain size, or 0 on failure.
  int decipherFromClient(uint8_t* buffer, int& size, int capacity);
  // Enciphers one packet for the client; 0 before the client's first packet.
  int encipherToClient(uint8_t* buffer, int size, int capacity);

 private:
  CipherEncoder send_;
  CipherDecoder recv_;
  bool keyKnown_ = false;
  uint32_t initialKey_ = 0;
};
