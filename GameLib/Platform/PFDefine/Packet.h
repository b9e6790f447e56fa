// The TCP packet header and its limits, as pure byte-in/byte-out helpers.
//   TCP_Head: 8 bytes, little-endian. TCPInfo (bytes 0-3: cipher kind, checksum byte,
//   whole packet size) travels in clear; TCP_Command (bytes 4-7: main and sub command)
//   and the payload behind it are enciphered. The first packet a client sends on a
//   connection carries its 4-byte initial key in clear at offsets 8-11.
// A packet is at most SOCKET_TCP_BUFFER (32768) bytes long, header included.
// No socket and no cipher here; see GameLib/Kernel/network/codec for those.
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/types.h"

#define DK_ENCRYPT 0x02          // the only cipher kind on the wire
#define SOCKET_TCP_BUFFER 32768  // largest packet, header included
#define SIZE_TCP_BUFFER SOCKET_TCP_BUFFER
#define TCP_HEAD_SIZE 8
#define TCP_KEY_SIZE 4           // the clear initial key of a client's first packet
#define SOCKET_TCP_PACKET (SOCKET_TCP_BUFFER - TCP_HEAD_SIZE - TCP_KEY_SIZE - 4)  // largest payload we send

// The reply-size budget: the client takes any packet up to SOCKET_TCP_BUFFER bytes
// whole, however its bytes are chunked, and the shared framer writes payloads up to
// SOCKET_TCP_PACKET; servers keep every reply (lists are cut or split) within this.
constexpr size_t kClientSafePayload = SOCKET_TCP_PACKET;

// Keep-alive: main 0, sub 1, answered with the same payload.
#define MDM_KN_COMMAND 0
#define SUB_KN_DETECT_SOCKET 1

#pragma pack(push, 1)
struct TCPInfo {
  BYTE cbDataKind;
  BYTE cbCheckCode;
  word wPacketSize;
};

struct TCP_Command {
  word wMainCmdID;
  word wSubCmdID;
};

struct TCP_Head {
  ::TCPInfo TCPInfo;
  ::TCP_Command CommandInfo;
};
#pragma pack(pop)

static_assert(sizeof(TCP_Head) == TCP_HEAD_SIZE, "TCP_Head is 8 packed bytes");

namespace wire {

// Decodes the 8 header bytes (the caller has checked that 8 bytes are there).
inline TCP_Head readTcpHead(const uint8_t* p) {
  TCP_Head h{};
  readRecord(p, TCP_HEAD_SIZE, h, RecordSize::Exact);
  return h;
}

inline void writeTcpHead(uint8_t* p, const TCP_Head& h) { writeRecord(h, p, TCP_HEAD_SIZE); }

// Whether a received header can start a packet: the right kind and a possible size.
inline bool isValidTcpInfo(const TCPInfo& info) {
  return info.cbDataKind == DK_ENCRYPT && info.wPacketSize >= TCP_HEAD_SIZE &&
         info.wPacketSize <= SOCKET_TCP_BUFFER;
}

}  // namespace wire
