/*
 * Enciphers and deciphers packets in place. run() sums and substitutes the bytes from offset 4 on,
 * then XORs them word by word with a key that each enciphered word renews; decipher() undoes this
 * in reverse. Offset and key run on between packets, so both ends must process the same packets in
 * the same order. The client session inserts the initial key in its first packet, and the server
 * session takes it out and seeds both directions with it.
 */
#include "GameLib/Kernel/network/codec/PacketCipher.h"

#include <cstring>

#include "GameLib/Platform/PFDefine/Packet.h"

namespace {

int padFor(int length) { return (4 - (length % 4)) % 4; }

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
  // The zeros complete the last word for the XOR but are not counted in size: a 10-byte packet
  // gets 2.
  std::memset(buffer + size, 0, static_cast<size_t>(pad));

  uint8_t sum = 0;
  for (int i = 4; i < size; ++i) {
    sum = static_cast<uint8_t>(sum + buffer[i]);
    buffer[i] = c_->sendMap[static_cast<uint8_t>(buffer[i] + offset_)];
    offset_ = static_cast<uint8_t>(offset_ + 3);
  }
  buffer[0] = DK_ENCRYPT;
  // The negated sum of the plain bytes: for a sum of 0x30 it is 0xD0, so the decoder's total comes
  // to 0.
  buffer[1] = static_cast<uint8_t>(0u - sum);
  wire::writeU16(buffer + 2, static_cast<uint16_t>(size));

  const uint32_t startKey = key_;
  uint32_t key = key_;
  for (int at = 4; at < size + pad; at += 4) {
    uint32_t word = wire::readU32(buffer + at) ^ key;
    wire::writeU32(buffer + at, word);
    key = cipherNextKey(*c_, static_cast<uint16_t>(word), static_cast<uint16_t>(word >> 16));
  }
  // Inserted after the XOR, so the key itself is not enciphered; a 20-byte packet becomes 24 and
  // its length field is rewritten.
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
  std::memset(buffer + size, 0, static_cast<size_t>(pad));

  const int end = size + pad;
  for (int at = 4; at < end; at += 4) {
    // The sender's padding was zero before the XOR, so enciphered it equals the key bytes at those
    // places. Putting them back restores the whole word, from which the next key is made. With
    // size 10, bytes 10 and 11 are filled.
    if (pad != 0 && at + 4 == end) {
      uint8_t keyBytes[4];
      wire::writeU32(keyBytes, key_);
      for (int k = 4 - pad; k < 4; ++k) buffer[at + k] = keyBytes[k];
    }
    uint32_t word = wire::readU32(buffer + at);
    uint32_t next = cipherNextKey(*c_, static_cast<uint16_t>(word), static_cast<uint16_t>(word >> 16));
    wire::writeU32(buffer + at, word ^ key_);
    key_ = next;
  }

  uint8_t sum = buffer[1];
  for (int i = 4; i < size; ++i) {
    buffer[i] = static_cast<uint8_t>(c_->recvMap[buffer[i]] - offset_);
    offset_ = static_cast<uint8_t>(offset_ + 3);
    sum = static_cast<uint8_t>(sum + buffer[i]);
  }
  return sum == 0 ? size : 0;
}

void ClientSessionCipher::reset() {
  send_.reset();
  recv_.reset();
}

int ClientSessionCipher::encipherToServer(uint8_t* buffer, int size, int capacity, uint32_t clockSeconds) {
  // The count stays 0 until a packet succeeds, so a refused first packet gets an initial key again
  // on the next try.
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
    // The packet must cover header and key before bytes 8 to 11 are read. size is a reference, so
    // the caller sees it shrink by the key.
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
  // Until a client packet has brought the key, there is nothing to encipher with.
  if (!keyKnown_) return 0;
  return send_.encipher(buffer, size, capacity);
}
