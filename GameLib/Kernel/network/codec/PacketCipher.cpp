#include "GameLib/Kernel/network/codec/PacketCipher.h"

#include <cstring>

#include "GameLib/Kernel/network/codec/CipherBytes.h"
#include "GameLib/Platform/PFDefine/Packet.h"

namespace {

int padFor(int length) { return (4 - (length % 4)) % 4; }

// The four bytes of a little-endian word through the map.
inline uint32_t mapWord(const uint8_t* map, uint32_t word) {
  return static_cast<uint32_t>(map[word & 0xFF]) | static_cast<uint32_t>(map[(word >> 8) & 0xFF]) << 8 |
         static_cast<uint32_t>(map[(word >> 16) & 0xFF]) << 16 | static_cast<uint32_t>(map[word >> 24]) << 24;
}

// Deciphers the words of count bytes (count >= 4; a last partial word has room for its
// pad bytes) in place: each word is XORed with the key made from the word before it
// as it arrived, the first with key. The pad bytes first take the top bytes of the key
// their word meets (what the sender's zero padding became), so they end as 0. Going
// from the last word back, every word read is still as it arrived, and the loop has
// no chain: the compiler runs it on vectors. Returns the key after the last word.
uint32_t xorWithArrivingKeys(uint8_t* bytes, int count, uint32_t key, const CipherKeyStep& step) {
  const int words = (count + 3) / 4;
  uint8_t* last = bytes + 4 * (words - 1);
  if (count % 4 != 0) {
    const uint32_t lastKey = words > 1 ? step.next(wire::readU32(last - 4)) : key;
    const uint32_t low = (1u << (8 * (count % 4))) - 1u;
    wire::writeU32(last, (wire::readU32(last) & low) | (lastKey & ~low));
  }
  const uint32_t after = step.next(wire::readU32(last));
  for (int j = words - 1; j >= 1; --j) {
    wire::writeU32(bytes + 4 * j, wire::readU32(bytes + 4 * j) ^ step.next(wire::readU32(bytes + 4 * (j - 1))));
  }
  wire::writeU32(bytes, wire::readU32(bytes) ^ key);
  return after;
}

}  // namespace

void CipherEncoder::reset() {
  offset_ = 0;
  key_ = 0;
  count_ = 0;
}

int CipherEncoder::encipher(uint8_t* buffer, int size, int capacity) { return run(buffer, size, capacity, false); }

int CipherEncoder::encipherWithKey(uint8_t* buffer, int size, int capacity, uint32_t initialKey) {
  if (size < TCP_HEAD_SIZE || capacity < neededCapacity(size, true)) return 0;
  key_ = initialKey;
  return run(buffer, size, capacity, true);
}

int CipherEncoder::run(uint8_t* buffer, int size, int capacity, bool insertKey) {
  if (size < TCP_HEAD_SIZE || capacity < neededCapacity(size, insertKey)) return 0;
  if (size + (insertKey ? TCP_KEY_SIZE : 0) > SOCKET_TCP_BUFFER) return 0;
  const int pad = padFor(size - 4);
  std::memset(buffer + size, 0, static_cast<size_t>(pad));

  // In blocks of 64 bytes, two passes each. First the sum of the plain bytes and their
  // running offsets, a loop the compiler runs on vectors. Then one step per word: the
  // four map lookups, the XOR with the running key, which the enciphered word
  // advances. Neither the lookups nor the next block's first pass wait on the key, so
  // they run in the shadow of the key chain, which alone sets the pace. The pad bytes
  // stay 0 before the XOR.
  uint8_t* bytes = buffer + 4;
  const int count = size - 4;
  const uint8_t* map = c_->sendMap.data();
  const CipherKeyStep step(*c_);
  const uint32_t startKey = key_;
  uint8_t offset = offset_;
  uint8_t sum = 0;
  // The key mask goes onto the data, off the chain: one step less per word.
  uint32_t unmaskedKey = key_ ^ step.keyMask;
  const int wordBytes = count & ~3;
  constexpr int kBlock = 64;
  for (int at = 0; at < wordBytes; at += kBlock) {
    const int n = wordBytes - at < kBlock ? wordBytes - at : kBlock;
    uint8_t* block = bytes + at;
    sum = static_cast<uint8_t>(sum + cipher_bytes::addOffsets(block, n, offset));
    offset = static_cast<uint8_t>(offset + 3 * n);
    for (int j = 0; j < n; j += 4) {
      const uint32_t word = (mapWord(map, wire::readU32(block + j)) ^ step.keyMask) ^ unmaskedKey;
      wire::writeU32(block + j, word);
      unmaskedKey = step.unmasked(word);
    }
  }
  uint32_t key = unmaskedKey ^ step.keyMask;
  if (pad != 0) {
    uint8_t* last = bytes + wordBytes;
    const int n = 4 - pad;
    sum = static_cast<uint8_t>(sum + cipher_bytes::addOffsets(last, n, offset));
    offset = static_cast<uint8_t>(offset + 3 * n);
    uint32_t word = 0;
    for (int k = 0; k < n; ++k) word |= static_cast<uint32_t>(map[last[k]]) << (8 * k);
    word ^= key;
    wire::writeU32(last, word);
    key = step.next(word);
  }
  offset_ = offset;
  buffer[0] = DK_ENCRYPT;
  buffer[1] = static_cast<uint8_t>(0u - sum);
  wire::writeU16(buffer + 2, static_cast<uint16_t>(size));

  if (insertKey) {
    std::memmove(buffer + 12, buffer + 8, static_cast<size_t>(size - 8));
    wire::writeU32(buffer + 8, startKey);
    size += TCP_KEY_SIZE;
    wire::writeU16(buffer + 2, static_cast<uint16_t>(size));
  }
  ++count_;
  key_ = key;
  return size;
}

void CipherDecoder::reset() {
  offset_ = 0;
  key_ = 0;
}

int CipherDecoder::decipher(uint8_t* buffer, int size, int capacity) {
  if (size < TCP_HEAD_SIZE || size > SOCKET_TCP_BUFFER) return 0;
  const int pad = padFor(size);
  if (capacity < size + pad) return 0;

  // Words first: each key comes from the word before it as it arrived, so this pass
  // has no chain to wait on. Then the bytes through the map, less the running offset,
  // with their sum.
  const int count = size - 4;
  key_ = xorWithArrivingKeys(buffer + 4, count, key_, CipherKeyStep(*c_));
  const uint8_t sum = static_cast<uint8_t>(buffer[1] + cipher_bytes::unmapBytes(buffer + 4, count, c_->recvMap.data(), offset_));
  offset_ = static_cast<uint8_t>(offset_ + 3 * count);
  return sum == 0 ? size : 0;
}

void ClientSessionCipher::reset() {
  send_.reset();
  recv_.reset();
}

int ClientSessionCipher::encipherToServer(uint8_t* buffer, int size, int capacity, uint32_t clockSeconds) {
  if (send_.packetCount() != 0) return send_.encipher(buffer, size, capacity);
  uint32_t key = cipherInitialKey(*c_, clockSeconds);
  int sent = send_.encipherWithKey(buffer, size, capacity, key);
  if (sent) recv_.setKey(key);
  return sent;
}

void ServerSessionCipher::reset() {
  send_.reset();
  recv_.reset();
  keyKnown_ = false;
  initialKey_ = 0;
}

int ServerSessionCipher::decipherFromClient(uint8_t* buffer, int& size, int capacity) {
  if (!keyKnown_) {
    if (size < TCP_HEAD_SIZE + TCP_KEY_SIZE) return 0;
    initialKey_ = wire::readU32(buffer + 8);
    std::memmove(buffer + 8, buffer + 12, static_cast<size_t>(size - 12));
    size -= TCP_KEY_SIZE;
    wire::writeU16(buffer + 2, static_cast<uint16_t>(size));
    recv_.setKey(initialKey_);
    send_.setKey(initialKey_);
    keyKnown_ = true;
  }
  return recv_.decipher(buffer, size, capacity);
}

int ServerSessionCipher::encipherToClient(uint8_t* buffer, int size, int capacity) {
  if (!keyKnown_) return 0;
  return send_.encipher(buffer, size, capacity);
}
