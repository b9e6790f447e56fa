// One client connection of the login server: the server side of the packet cipher
// (the client's first packet brings the key), stream cutting, a bounded send buffer
// and the keep-alive count. Refusal of anything malformed is the owner's: a bad
// header, a checksum failure or an overflow mark the connection as to be closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"

namespace server {

class LoginConnection {
 public:
  LoginConnection(int fd, const std::string& peerIp, const CipherConstants& constants);
  ~LoginConnection();
  LoginConnection(const LoginConnection&) = delete;
  LoginConnection& operator=(const LoginConnection&) = delete;

  int fd() const { return fd_; }
  const std::string& peerIp() const { return peerIp_; }
  bool closing() const { return closing_; }
  void markClosing(const char* reason);
  bool keyKnown() const { return cipher_.keyKnown(); }

  // Reads what the socket has and cuts it into packets; false when the peer closed,
  // the read failed or the stream is malformed.
  bool readPackets(std::vector<ReceivedPacket>& out);
  // Frames, enciphers and queues one packet; false (and closing) when it cannot.
  bool send(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size);
  // Writes queued bytes; false on a write failure.
  bool flush();
  bool wantsWrite() const { return !outgoing_.empty(); }

  int missedHearts = 0;

 private:
  int fd_;
  std::string peerIp_;
  ServerSessionCipher cipher_;
  PacketCutter cutter_;
  std::vector<uint8_t> outgoing_;
  bool closing_ = false;
};

}  // namespace server
