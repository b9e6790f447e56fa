// Receiver of a CSocket's events: link up, shut by the client, connect time-out,
// error (4 connect failed, -1 read failed or peer closed, 0 write failed) and every
// chunk of received bytes. Every operation does nothing unless overridden.
#pragma once

class ISocketSink {
 public:
  virtual ~ISocketSink() = default;
  virtual void onSocketLink() {}
  virtual void onSocketShut() {}
  virtual void onSocketTimeOut() {}
  virtual void onSocketError(int code) { (void)code; }
  virtual void onSocketData(void* data, int size) {
    (void)data;
    (void)size;
  }
};
