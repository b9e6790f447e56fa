// A mission: a short conversation with the login server over one socket engine.
// It connects, sends its request when the link is up, handles the reply and
// disconnects. Derived missions handle the four socket events. The address is dotted
// IPv4 text of at most 259 characters; a longer one is refused (stored empty, so the
// connect fails with error 4) rather than cut.
// The socket engine comes from the owner: the mission takes the one it is given (and
// destroys it with itself), or creates the real engine when given none.
#pragma once

#include "GameLib/Kernel/network/ISocketEngine.h"

class CSocketMission : public ISocketEngineSink {
 public:
  static const int kAddressSize = 260;

  CSocketMission(const char* address, int port, ISocketEngine* engine = nullptr);
  ~CSocketMission() override;
  CSocketMission(const CSocketMission&) = delete;
  CSocketMission& operator=(const CSocketMission&) = delete;

  void setUrl(const char* address, int port);
  const char* getAddress() const { return m_szAddress; }
  int getPort() const { return m_iPort; }

  // Connected: runs the link handler at once; otherwise connects.
  virtual bool start();
  virtual void stop();
  bool isAlive();
  bool send(int main, int sub);
  bool send(int main, int sub, void* data, int size);

  ISocketEngine* engine() { return m_pSocketEngine; }

 protected:
  ISocketEngine* m_pSocketEngine;
  char m_szAddress[kAddressSize];
  int m_iPort;
};
