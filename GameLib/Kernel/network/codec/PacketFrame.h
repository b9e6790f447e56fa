// Plain packet framing and the cutting of a received byte stream into packets.
//   framePlainPacket: header (commands) + payload into a buffer, ready to encipher.
//   PacketCutter: joins received chunks with the bytes of an incomplete packet kept
//     from earlier chunks (the remnant, under SOCKET_TCP_BUFFER bytes), checks each
//     header before reading further, deciphers each whole packet through the given
//     function and hands back (main, sub, payload) records in order. A chunk of any
//     size is taken in pieces that fit beside the remnant, so every packet up to
//     SOCKET_TCP_BUFFER bytes arrives whole however its bytes are chunked.
// Byte-in/byte-out: no socket; the client's socket engine and the servers use it with
// their own decipher direction.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "GameLib/Platform/PFDefine/Packet.h"

// Writes the 8-byte header (commands only; the cipher fills the clear part) and the
// payload. Returns the packet size, or 0 when it does not fit the capacity (leaving
// the 3 pad bytes and the 4 key bytes the cipher may need) or the payload is too big.
int framePlainPacket(uint8_t* buffer, int capacity, word mainCmd, word subCmd, const void* data, int size);

struct ReceivedPacket {
  word wMainCmdID = 0;
  word wSubCmdID = 0;
  std::vector<uint8_t> payload;
};

class PacketCutter {
 public:
  enum class Status {
    Ok,               // every whole packet was cut; the rest is kept
    Overflow,         // no room beside the remnant (cannot happen with valid headers)
    BadHeader,        // wrong cipher kind or impossible size: stop, close the connection
    ChecksumFailure,  // a packet failed its checksum: it and the rest of the chunk dropped
  };
  // Deciphers the packet of size bytes in place (capacity leaves room for pad bytes);
  // returns its plain size (which may be smaller, as for the key of a client's first
  // packet) or 0 on failure.
  using Decipher = std::function<int(uint8_t* packet, int size, int capacity)>;

  PacketCutter();

  // Cuts what it can from the remnant and the chunk; packets go to out, in order.
  Status feed(const uint8_t* chunk, int size, const Decipher& decipher, std::vector<ReceivedPacket>& out);
  void reset();
  int remnantLength() const { return remnantLength_; }
  uint32_t receiveCount() const { return receiveCount_; }

 private:
  Status cut(const Decipher& decipher, std::vector<ReceivedPacket>& out);

  std::vector<uint8_t> remnant_;  // SOCKET_TCP_BUFFER bytes
  std::vector<uint8_t> scratch_;  // one packet and its pad
  int remnantLength_ = 0;
  uint32_t receiveCount_ = 0;
};
