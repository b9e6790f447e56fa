// The socket engine over one CSocket: framing and cipher on the way out, stream
// cutting and deciphering on the way in, the keep-alive answered by itself.
// Every connect and disconnect starts a fresh cipher state, so each connection's
// first packet carries a new initial key. A packet that does not fit the socket's
// send buffer is refused whole before it is enciphered, so the cipher stream never
// runs ahead of what was sent.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "GameLib/GameNet/CSocket.h"
#include "GameLib/Kernel/network/ISocketEngine.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"

class CSocketEngine : public ISocketEngine, public ISocketSink {
 public:
  CSocketEngine();
  ~CSocketEngine() override;

  void setSocketEngineSink(ISocketEngineSink* sink) override { sink_ = sink; }
  bool connect(const char* address, int port) override;
  bool disconnect() override;
  bool send(int main, int sub, void* data, int size) override;
  bool isAlive() override { return socket_.isAlive(); }
  void setTCPValidate(bool on) override { validate_ = on; }

  void onSocketLink() override;
  void onSocketShut() override;
  void onSocketTimeOut() override;
  void onSocketError(int code) override;
  void onSocketData(void* data, int size) override;

  // The socket, for tests and tools (time-out, pending bytes).
  CSocket& socket() { return socket_; }
  uint32_t sendCount() const { return cipher_.sendCount(); }
  uint32_t receiveCount() const { return cutter_.receiveCount(); }
  // Replaces the clock that seeds each connection's initial key (seconds).
  static void setKeyClock(std::function<uint32_t()> clock);

 private:
  void initValue();
  void deliver(std::vector<ReceivedPacket>& packets);
  // Closes after a packet was refused or malformed and tells the sink (error -2).
  void closeRefused();

  ISocketEngineSink* sink_ = nullptr;
  CSocket socket_;
  ClientSessionCipher cipher_;
  PacketCutter cutter_;
  std::vector<uint8_t> sendScratch_;
  bool validate_ = false;
  unsigned connection_ = 0;  // bumped by connect/disconnect: stale deliveries stop
};
