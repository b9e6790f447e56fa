// The client connection's state machine, its buffers and the per-frame poll.
// States: 0 no connection, 1 connected, 2 connecting, 3 disconnected by the client
// (also after a connect time-out), 4 connect failed. The poll runs every frame on the
// engine's scheduler: it watches a connect (giving up after the time-out, 5 s by
// default, counted in frame time), drains every readable chunk to onMessageReceived,
// then writes the pending bytes, keeping the unsent rest of a partial write in order
// for a later frame. Readiness checks wait 0 µs: a frame never stalls.
// The send buffer holds 20480 bytes; a send that does not fit what is left is refused
// whole (send returns false), so a packet is never split or reordered.
// Events: onConnected, onConnectTimeout, onDisconnected (only for a disconnect the
// client asked for), onExceptionCaught(4: connect failed, -1: read failed or peer
// closed, 0: write failed). Callbacks may send, disconnect or connect again.
#pragma once

#include <vector>

#include "GameLib/GameNet/MLClientInetAddress.h"
#include "GameLib/GameNet/MLClientScoket.h"
#include "engine/core/ref.h"

class MLClientNetDelegate : public engine::Ref {
 public:
  enum State { kStateNone = 0, kStateConnected = 1, kStateConnecting = 2, kStateDisconnected = 3, kStateFailed = 4 };
  enum Status { kStatusWriteFailed = 0, kStatusReadFailed = -1, kStatusConnectFailed = 4 };
  static const int kBufferSize = 20480;

  MLClientNetDelegate();
  ~MLClientNetDelegate() override;

  virtual void onMessageReceived(char* data, unsigned int size) = 0;
  virtual void onConnected() {}
  virtual void onConnectTimeout() {}
  virtual void onDisconnected() {}
  virtual void onExceptionCaught(int status) { (void)status; }

  bool connect();
  void disconnect();
  void close();
  // Queues the bytes; false when not connected, size is 0 or they do not fit.
  bool send(const char* data, int size);
  bool isConnected() const { return state_ == kStateConnected; }
  int getState() const { return state_; }

  void setInetAddress(const MLClientInetAddress& address) { address_ = address; }
  const MLClientInetAddress& getInetAddress() const { return address_; }
  void setSoTimeout(float seconds) { connectTimeout_ = seconds; }
  float getSoTimeout() const { return connectTimeout_; }
  int getPendingLength() const { return pendingLength_; }
  int getFreeSendSpace() const { return kBufferSize - pendingLength_; }
  // The system descriptor (-1 without a socket), for socket options in tools and tests.
  int getSocketDescriptor() const { return socket_.descriptor(); }

  // The per-frame poll (scheduled at construction).
  void runSchedule(float dt);

 private:
  void pollConnecting(float dt);
  // Each returns false when the poll must end for this frame.
  bool readAvailable();
  bool writePending();
  void lose(int status);

  float connectTimer_ = 0.0f;
  float connectTimeout_ = 5.0f;
  std::vector<char> sendBuffer_;
  int pendingLength_ = 0;
  MLClientInetAddress address_;
  MLClientScoket socket_;
  std::vector<char> readBuffer_;
  int state_ = kStateNone;
  unsigned generation_ = 0;  // bumped by every connect/close, to notice changes made by callbacks
};
