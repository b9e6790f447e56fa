// A blocking loopback client of the login server for tests and the load program,
// built from the network kernel's codec: the client side of the session cipher, the
// packet framing and the stream cutter. Reads wait at most the given time on the
// socket. Keep-alives from the server are echoed and skipped unless asked for.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "GameLib/Platform/PFDefine/datastream.h"

namespace servertest {

class TestClient {
 public:
  explicit TestClient(const CipherConstants& constants) : cipher_(constants) {}
  ~TestClient();

  // fromAddress: a loopback source address (127.x.y.z) standing for another peer.
  bool connect(int port, const char* fromAddress = nullptr);
  void disconnect();
  bool send(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size);
  template <class T>
  bool sendRecord(uint16_t mainCmd, uint16_t subCmd, const T& record) {
    return send(mainCmd, subCmd, &record, sizeof(record));
  }
  template <class T>
  bool sendStream(uint16_t mainCmd, uint16_t subCmd, T message) {
    datastream s;
    message.StreamValue(s, true);
    return send(mainCmd, subCmd, s.data(), s.size());
  }
  // Raw bytes, bypassing the cipher (malformed input).
  bool sendRaw(const void* data, size_t size);

  // The next packet other than a keep-alive (echoed), or false on timeout / close.
  bool receive(ReceivedPacket& out, int timeoutMs = 5000);
  // The next packet, keep-alives included and not echoed.
  bool receiveAny(ReceivedPacket& out, int timeoutMs = 5000);
  // True when the server closes the connection within the time.
  bool waitClosed(int timeoutMs = 5000);

  int fd() const { return fd_; }

 private:
  bool fill(int timeoutMs);

  ClientSessionCipher cipher_;
  PacketCutter cutter_;
  std::deque<ReceivedPacket> queue_;
  int fd_ = -1;
  bool closed_ = false;
};

// The text from offset 4 of a code-and-text reply, converted from GBK.
std::string replyText(const ReceivedPacket& packet, size_t offset = 4);
uint32_t replyCode(const ReceivedPacket& packet);

template <class T>
T readStream(const ReceivedPacket& packet) {
  T message;
  datastream s(packet.payload.data(), packet.payload.size());
  message.StreamValue(s, false);
  return message;
}

// One HTTP request over loopback; the whole answer (status line, head, body).
struct HttpAnswer {
  int status = 0;
  std::string contentType;
  std::string body;
};
HttpAnswer httpRequest(int port, const std::string& rawRequest);
HttpAnswer httpGet(int port, const std::string& target);

}  // namespace servertest
