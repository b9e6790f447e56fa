// The socket engine's interfaces. An engine frames and enciphers what its owner sends,
// reassembles and deciphers what arrives, answers the server's keep-alive (main 0,
// sub 1) by itself and reports to one ISocketEngineSink.
// Sink events: link up; shut (the client closed, also the engine's own closes after a
// bad packet); error (0 connect time-out or write failed, 4 connect failed, -1 read
// failed or server closed, -2 after the engine closed on a refused or malformed
// packet, -3 raised by the owners when the server left a request unanswered); read (a
// packet; data is null when size is 0; false makes the engine close the connection);
// heart tick (after a keep-alive was answered).
#pragma once

// Error codes beyond the socket's own (0, 4, -1).
enum SocketEngineError { kSocketErrorRefused = -2, kSocketErrorNoReply = -3 };

class ISocketEngineSink {
 public:
  virtual ~ISocketEngineSink() = default;
  virtual void onEventTCPSocketLink() {}
  virtual void onEventTCPSocketShut() {}
  virtual void onEventTCPSocketError(int code) { (void)code; }
  virtual bool onEventTCPSocketRead(int main, int sub, void* data, int size) {
    (void)main;
    (void)sub;
    (void)data;
    (void)size;
    return true;
  }
  virtual bool onEventTCPHeartTick() { return true; }
};

class ISocketEngine {
 public:
  virtual ~ISocketEngine() = default;
  virtual void setSocketEngineSink(ISocketEngineSink* sink) = 0;
  virtual bool connect(const char* address, int port) = 0;
  virtual bool disconnect() = 0;
  // False when not connected, or when the packet is too big or does not fit the
  // socket's send buffer now (nothing is sent then).
  virtual bool send(int main, int sub, void* data, int size) = 0;
  virtual bool isAlive() = 0;
  // Kept for the owners' sake; off, and nothing extra is sent either way.
  virtual void setTCPValidate(bool on) = 0;

  static ISocketEngine* create();
  static void destory(ISocketEngine* engine);
};
