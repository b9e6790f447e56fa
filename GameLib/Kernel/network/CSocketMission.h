// A mission: a short conversation with the login server over one socket engine.
// It connects, sends its request when the link is up, handles the reply and
// disconnects. Derived missions handle the four socket events. The address is dotted
// IPv4 text of at most 259 characters; a longer one is refused (stored empty, so the
// connect fails with error 4) rather than cut.
// The socket engine comes from the owner: the mission takes the one it is given (and
// destroys it with itself), or creates the real engine when given none.
// Every request sent arms the reply deadline (ReplyDeadline); each message from the
// server re-arms it, and stop(), a close or an error clears it. A server that leaves
// the conversation waiting past it (silent, or half a packet) is disconnected and
// reported as error -3 (kSocketErrorNoReply) through onEventTCPSocketError, like the
// engine's own errors. Every error also reaches the failure sink, when one is set.
#pragma once

#include <memory>

#include "GameLib/Kernel/network/ISocketEngine.h"
#include "GameLib/Kernel/network/ReplyDeadline.h"

class CSocketMission;

// Hears that a mission's conversation failed: the code of onEventTCPSocketError
// (0 connect time-out or write failed, 4 connect failed, -1 lost, -2 reply refused,
// -3 no reply in time).
class IMissionFailureSink {
 public:
  virtual ~IMissionFailureSink() = default;
  virtual void onMissionFailure(CSocketMission* mission, int code) = 0;
};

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
  // Not owned; may be null.
  void setFailureSink(IMissionFailureSink* sink) { m_pFailureSink = sink; }
  ReplyDeadline& replyDeadline() { return m_kReplyDeadline; }

 protected:
  // The conversation is over from the client's side (a final answer came): the reply
  // deadline stops without closing the connection.
  void endReplyWait() { m_kReplyDeadline.clear(); }
  // Ends the conversation over a malformed reply: stop() (a call mission then sends its
  // next waiting request), then the failure sink hears -2 (kSocketErrorRefused).
  void refuseReply();

  ISocketEngine* m_pSocketEngine;
  char m_szAddress[kAddressSize];
  int m_iPort;

 private:
  class EngineEvents;
  void onNoReply();
  void reportError(int code);

  std::unique_ptr<EngineEvents> m_pEngineEvents;
  ReplyDeadline m_kReplyDeadline;
  IMissionFailureSink* m_pFailureSink = nullptr;
};
