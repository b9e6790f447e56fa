// One packet server on the event loop: it accepts TCP connections on its port, cuts
// and deciphers the client's packets with the shared codec (the client's first
// packet brings the cipher key), answers the keep-alive (main 0 sub 1) and drops
// peers that stop answering the heart tick, and hands every other packet to the
// application's IPacketService by session id. The application sends to any open
// session by its id (a table's broadcast is a loop over ids) and closes sessions.
//
// Words: a session is one accepted connection; its SessionId is never reused within
// the process (0 is "no session"). A session is "logged on" once the application says
// so (markLoggedOn: the login server after a logon, a game server after the room
// logon); until then it is held to the logon deadline and is the first to be shed
// when the connection cap is near.
//
// Admission and fairness (all limits in PacketServerLimits):
//   - a connection cap and a per-address quota; near the cap the oldest sessions not
//     logged on are closed to make room;
//   - a deadline to log on, counted from accept; keep-alives and trickled bytes do not
//     extend it;
//   - at most packetsPerTurn packets of one session are handled per read, the rest wait
//     for the next turn of the loop, so one busy peer cannot starve the others;
//   - a session whose unsent answers pass half of maxQueuedBytes is not read until the
//     peer takes them (a peer that never reads is then dropped by the heart tick);
//   - an accept that fails for want of descriptors backs off instead of spinning.
//
// Answer timing (off unless a histogram is given): between beginTimed(session) and
// endTimed(), inside the handling of that session's packet, every packet sent (to any
// session) belongs to the answer to it. When the last of them has been written to its
// socket, the time since the packet was read off the socket goes into the histogram.
// An answer that sent nothing records nothing. It costs a clock read per socket read
// and a few counters per timed send.
//
// Callbacks run on the loop's thread; the service must outlive the server. onPacket
// may send, close any session (its own included) or start timers; returning false
// closes the sender's session. onClose is raised once per session, after which its id
// is unknown (send returns false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/codec/CipherConstants.h"
#include "GameLib/Platform/PFDefine/Packet.h"
#include "server/net/EventLoop.h"
#include "server/net/LatencyHistogram.h"

namespace server {

using SessionId = uint64_t;

class IPacketService {
 public:
  virtual ~IPacketService() = default;
  virtual void onOpen(SessionId session) { (void)session; }
  // data is null when size is 0; valid only during the call. False closes the session.
  virtual bool onPacket(SessionId session, word mainCmd, word subCmd, const uint8_t* data, size_t size) = 0;
  virtual void onClose(SessionId session) { (void)session; }
};

struct PacketServerLimits {
  int maxConnections = 1024;
  int maxPerAddress = 16;       // open sessions from one IPv4 address
  int heartMs = 10000;          // keep-alive period
  int heartMisses = 3;          // unanswered keep-alives before the peer is dropped
  int logonDeadlineMs = 30000;  // from accept to markLoggedOn; 0: none
  int shedMargin = 16;          // free slots kept by shedding sessions not logged on
  int packetsPerTurn = 8;       // packets of one session handled per read
  int acceptBackoffMs = 100;    // pause after accept runs out of descriptors
  size_t maxQueuedBytes = 1024 * 1024;  // unsent bytes before a session is cut off; past
                                        // half of it the session's input waits
};

// Counters of admission, for logs and tests.
struct PacketServerStats {
  uint64_t accepted = 0;        // sessions opened
  uint64_t refused = 0;         // connections closed at accept (quota or cap)
  uint64_t shed = 0;            // sessions not logged on closed to make room
  uint64_t deadlineClosed = 0;  // sessions closed by the logon deadline
  uint64_t acceptFailures = 0;  // accepts that failed for want of descriptors or memory
};

class PacketServer {
 public:
  PacketServer(EventLoop& loop, const CipherConstants& constants, const PacketServerLimits& limits = {});
  ~PacketServer();  // closes every session (raising onClose) and the listener
  PacketServer(const PacketServer&) = delete;
  PacketServer& operator=(const PacketServer&) = delete;

  // Binds host:port (port 0: a free one) and starts accepting; false when it cannot.
  bool listen(const std::string& host, uint16_t port, IPacketService& service);
  uint16_t port() const;

  // Frames, enciphers and queues one packet for the session; false when the session
  // is unknown or closing, its key is not known yet, or the packet cannot be framed.
  bool send(SessionId session, word mainCmd, word subCmd, const void* data, size_t size);
  // Sends the same packet to each session; returns how many accepted it.
  size_t broadcast(const std::vector<SessionId>& sessions, word mainCmd, word subCmd, const void* data,
                   size_t size);
  // Closes after the bytes already queued are written; onClose follows.
  void close(SessionId session);

  // The session passed its logon: the logon deadline no longer applies and it is not
  // shed for newcomers.
  void markLoggedOn(SessionId session);
  bool isOpen(SessionId session) const;
  // The peer's dotted IPv4 address ("" for an unknown session).
  std::string peerAddress(SessionId session) const;
  size_t sessionCount() const;

  // Answers are timed into this histogram (null: not timed); it must outlive the server.
  void setAnswerTiming(LatencyHistogram* histogram);
  void beginTimed(SessionId session);
  void endTimed();

  const PacketServerLimits& limits() const;
  PacketServerStats stats() const;
  EventLoop& loop();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // shared: pending handlers hold it weakly
};

}  // namespace server
