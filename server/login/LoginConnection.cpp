/*
 * Moves bytes between one non-blocking socket and the packet layer. Incoming bytes go through the
 * cutter, which calls the cipher for each packet; outgoing packets are framed, enciphered and
 * queued until a flush writes them. Failures only mark the connection as closing, and the
 * descriptor itself is closed by the destructor, so the owner decides when to drop it.
 */
#include "server/login/LoginConnection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace server {
namespace {

const size_t kMaxOutgoing = 4 * 1024 * 1024;  // a client that reads nothing is cut off

}  // namespace

LoginConnection::LoginConnection(int fd, const std::string& peerIp, const CipherConstants& constants)
    : fd_(fd), peerIp_(peerIp), cipher_(constants) {}

LoginConnection::~LoginConnection() {
  if (fd_ >= 0) close(fd_);
}

void LoginConnection::markClosing(const char* reason) {
  // Only the first reason is logged; later calls leave the flag set.
  if (!closing_) engine::logDebug("login", "closing connection %d (%s): %s", fd_, peerIp_.c_str(), reason);
  closing_ = true;
}

bool LoginConnection::readPackets(std::vector<ReceivedPacket>& out) {
  uint8_t chunk[8192];
  for (;;) {
    ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
    if (n == 0) {
      markClosing("peer closed");
      return false;
    }
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
      if (errno == EINTR) continue;
      markClosing("read failed");
      return false;
    }
    // The cutter takes a size of 0 as failure, so a refused packet surfaces as a status other than
    // Ok.
    PacketCutter::Decipher decipher = [this](uint8_t* packet, int size, int capacity) {
      return cipher_.decipherFromClient(packet, size, capacity) ? size : 0;
    };
    PacketCutter::Status status = cutter_.feed(chunk, int(n), decipher, out);
    if (status != PacketCutter::Status::Ok) {
      markClosing(status == PacketCutter::Status::Overflow ? "stream overflow"
                  : status == PacketCutter::Status::BadHeader ? "bad packet header"
                                                               : "checksum failure");
      return false;
    }
    // A short read means the socket is drained for now: 20000 waiting bytes come as 8192, 8192 and
    // 3616, and the last ends the loop.
    if (n < static_cast<ssize_t>(sizeof(chunk))) return true;
  }
}

bool LoginConnection::send(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  if (closing_) return false;
  // Scratch space shared by the connections of a thread; its content lasts only until the next
  // send, so the result is copied into the queue.
  static thread_local std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 16);
  int plain = framePlainPacket(buffer.data(), int(buffer.size()), mainCmd, subCmd, data, int(size));
  int wire = plain ? cipher_.encipherToClient(buffer.data(), plain, int(buffer.size())) : 0;
  if (wire == 0) {
    engine::logError("login", "cannot send %u/%u of %zu bytes", mainCmd, subCmd, size);
    markClosing("send failed");
    return false;
  }
  if (outgoing_.size() + size_t(wire) > kMaxOutgoing) {
    markClosing("send buffer full");
    return false;
  }
  outgoing_.insert(outgoing_.end(), buffer.begin(), buffer.begin() + wire);
  return true;
}

bool LoginConnection::flush() {
  size_t sent = 0;
  while (sent < outgoing_.size()) {
    ssize_t n = ::send(fd_, outgoing_.data() + sent, outgoing_.size() - sent, MSG_NOSIGNAL);
    if (n < 0) {
      // The socket is full; the unsent tail stays queued for the next flush.
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      if (errno == EINTR) continue;
      markClosing("write failed");
      // Emptying the queue makes wantsWrite() false, so nothing tries to write to the broken
      // socket again.
      outgoing_.clear();
      return false;
    }
    sent += size_t(n);
  }
  outgoing_.erase(outgoing_.begin(), outgoing_.begin() + sent);
  return true;
}

}  // namespace server
