/*
 * Builds plain packets for the cipher and cuts a received byte stream back into packets. Received
 * bytes gather in one buffer; each whole packet is copied to a second one, deciphered there and
 * handed out as a record. Chunks must come in arrival order, since a packet may be spread over
 * several.
 */
#include "GameLib/Kernel/network/codec/PacketFrame.h"

#include <cstring>

int framePlainPacket(uint8_t* buffer, int capacity, word mainCmd, word subCmd, const void* data, int size) {
  if (size < 0 || size > SOCKET_TCP_PACKET || (size > 0 && !data)) return 0;
  const int total = TCP_HEAD_SIZE + size;
  // Asks for the key and pad room on every packet: a 10-byte payload makes 18 bytes and needs 25.
  if (capacity < total + TCP_KEY_SIZE + 3) return 0;
  TCP_Head head{};
  head.TCPInfo.cbDataKind = DK_ENCRYPT;
  head.TCPInfo.wPacketSize = static_cast<word>(total);
  head.CommandInfo.wMainCmdID = mainCmd;
  head.CommandInfo.wSubCmdID = subCmd;
  wire::writeTcpHead(buffer, head);
  if (size > 0) std::memcpy(buffer + TCP_HEAD_SIZE, data, static_cast<size_t>(size));
  return total;
}

PacketCutter::PacketCutter() : remnant_(SOCKET_TCP_BUFFER), scratch_(SOCKET_TCP_BUFFER + 8) {}

void PacketCutter::reset() {
  remnantLength_ = 0;
  receiveCount_ = 0;
}

PacketCutter::Status PacketCutter::feed(const uint8_t* chunk, int size, const Decipher& decipher,
                                        std::vector<ReceivedPacket>& out) {
  // The chunk goes in as pieces that fit beside the remnant; after each piece every
  // whole packet is cut, so the remnant is always part of one packet and room is left.
  while (size > 0) {
    const int room = SOCKET_TCP_BUFFER - remnantLength_;
    if (room <= 0) return Status::Overflow;
    const int piece = size < room ? size : room;
    std::memcpy(remnant_.data() + remnantLength_, chunk, static_cast<size_t>(piece));
    remnantLength_ += piece;
    chunk += piece;
    size -= piece;
    const Status status = cut(decipher, out);
    if (status != Status::Ok) return status;
  }
  return Status::Ok;
}

PacketCutter::Status PacketCutter::cut(const Decipher& decipher, std::vector<ReceivedPacket>& out) {
  const int total = remnantLength_;
  // Cleared first, so the error returns below drop whatever was buffered; only the normal end sets
  // it again.
  remnantLength_ = 0;
  int at = 0;
  while (total - at >= TCP_HEAD_SIZE) {
    const TCP_Head head = wire::readTcpHead(remnant_.data() + at);
    if (!wire::isValidTcpInfo(head.TCPInfo)) return Status::BadHeader;
    const int packetSize = head.TCPInfo.wPacketSize;
    if (total - at < packetSize) break;
    ++receiveCount_;
    // Deciphered in a copy, because the cipher may write pad bytes past the packet, where the next
    // packet's header may already lie.
    std::memcpy(scratch_.data(), remnant_.data() + at, static_cast<size_t>(packetSize));
    at += packetSize;
    const int plain = decipher(scratch_.data(), packetSize, static_cast<int>(scratch_.size()));
    if (plain < TCP_HEAD_SIZE) return Status::ChecksumFailure;
    const TCP_Head plainHead = wire::readTcpHead(scratch_.data());
    ReceivedPacket packet;
    packet.wMainCmdID = plainHead.CommandInfo.wMainCmdID;
    packet.wSubCmdID = plainHead.CommandInfo.wSubCmdID;
    packet.payload.assign(scratch_.begin() + TCP_HEAD_SIZE, scratch_.begin() + plain);
    out.push_back(std::move(packet));
  }
  // If 50 bytes hold packets of 20, two are cut and the last 10 move to the front to wait for the
  // rest.
  remnantLength_ = total - at;
  if (remnantLength_ > 0 && at > 0) std::memmove(remnant_.data(), remnant_.data() + at, static_cast<size_t>(remnantLength_));
  return Status::Ok;
}
