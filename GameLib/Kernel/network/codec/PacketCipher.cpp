/*
 * Runs the packet cipher in both directions and keeps what must survive between packets: a byte
 * offset and a word key per direction. Both ends must handle the same packets in the same order,
 * since each packet starts from the offset and key the last one left. The first client packet
 * brings the key that starts both directions, so the server cannot answer before it.
 */
#include "GameLib/Kernel/network/codec/PacketCipher.h"

#include <cstring>

#include "GameLib/Kernel/network/codec/CipherPasses.h"
#include "GameLib/Platform/PFDefine/Packet.h"

namespace {

int padFor(int length) {
  return (4 - (length % 4)) % 4;
}

}  // namespace

void CipherEncoder::reset() {
  offset_ = 0;
  key_ = 0;
  count_ = 0;
}

int CipherEncoder::encipher(uint8_t* buffer, int size, int capacity) {
  return run(buffer, size, capacity, false);
}

int CipherEncoder::encipherWithKey(uint8_t* buffer, int size, int capacity, uint32_t initialKey) {
  // Checked before the key is replaced, so a buffer that is too small leaves the running key as it
  // was.
  if (size < TCP_HEAD_SIZE || capacity < neededCapacity(size, true)) return 0;
  key_ = initialKey;
  return run(buffer, size, capacity, true);
}

int CipherEncoder::run(uint8_t* buffer, int size, int capacity, bool insertKey) {
  if (size < TCP_HEAD_SIZE || capacity < neededCapacity(size, insertKey)) return 0;
  if (size + (insertKey ? TCP_KEY_SIZE : 0) > SOCKET_TCP_BUFFER) return 0;
  // The bytes from offset 4 through the offsets and the send map, then their words
  // XORed with the key chain (the inner loops explain how they keep pace with it).
  const uint32_t startKey = key_;
  const cipher_passes::Enciphered done =
      cipher_passes::encipher(buffer + 4, size - 4, c_->sendMap.data(), offset_, CipherKeyStep(*c_), key_);
  offset_ = static_cast<uint8_t>(offset_ + 3 * (size - 4));
  buffer[0] = DK_ENCRYPT;
  // Makes the check byte and the plain bytes add up to 0 mod 256: a sum of 244 gives 12.
  buffer[1] = static_cast<uint8_t>(0u - done.sum);
  wire::writeU16(buffer + 2, static_cast<uint16_t>(size));

  if (insertKey) {
    // The key goes in after the enciphering, so it travels in clear and counts in neither the sum
    // nor the offsets.
    std::memmove(buffer + 12, buffer + 8, static_cast<size_t>(size - 8));
    wire::writeU32(buffer + 8, startKey);
    size += TCP_KEY_SIZE;
    wire::writeU16(buffer + 2, static_cast<uint16_t>(size));
  }
  ++count_;
  key_ = done.key;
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
  // Key and offset move on even if the checksum then fails, so the same packet cannot be
  // deciphered again from this state.
  key_ = cipher_passes::xorWithArrivingKeys(buffer + 4, count, key_, CipherKeyStep(*c_));
  const uint8_t sum = static_cast<uint8_t>(
      buffer[1] + cipher_passes::unmapBytes(buffer + 4, count, c_->recvMap.data(), offset_));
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
  // A failed send leaves the packet count at 0 and the receive key alone, so the next call again
  // counts as the first packet.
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
    // Closes the gap the key leaves, as the decoder expects the packet without it: of 20 bytes the
    // last 8 move down and 16 remain.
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
