// The client socket as the socket engine uses it: a MLClientNetDelegate whose events
// go to one ISocketSink (not owned, may be null).
#pragma once

#include "GameLib/GameNet/ISocketSink.h"
#include "GameLib/GameNet/MLClientNetDelegate.h"

class CSocket : public MLClientNetDelegate {
 public:
  CSocket() = default;

  void setSocketSink(ISocketSink* sink) { sink_ = sink; }
  // Drops any current connection, then connects to dotted IPv4 text and a port.
  bool connect(const char* ip, int port);
  void disconnect();
  // 1 when the bytes were queued; -1 when not alive or they do not fit the send buffer.
  int send(const char* data, int size);
  bool isAlive() const { return isConnected(); }

  void onMessageReceived(char* data, unsigned int size) override;
  void onConnected() override;
  void onConnectTimeout() override;
  void onDisconnected() override;
  void onExceptionCaught(int status) override;

 private:
  const char* sinkText() const { return sink_ ? "no null" : "null"; }

  ISocketSink* sink_ = nullptr;
};
