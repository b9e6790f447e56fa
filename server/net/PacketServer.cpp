/*
 * Runs the sessions of one listening port: Impl holds the shared state, and the PacketServer
 * methods at the end look a session up by id and pass the call on. Input goes from a socket read
 * through the cutter and the cipher into the session's pending queue, then in limited turns to the
 * service. Answers are enciphered into queued, swapped into writing and sent by one asynchronous
 * write at a time. A session ends in two steps: closing (no more input, queued bytes still leave),
 * then closed (socket shut, out of the tables). There are no locks, so calls and handlers have to
 * run on the loop's thread.
 */
#include "server/net/PacketServer.h"

#include <array>
#include <atomic>
#include <chrono>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <deque>
#include <map>
#include <set>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/log.h"
#include "server/net/Acceptor.h"

namespace server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Asynchronous handlers hold a session by shared_ptr, so the buffers given to the socket stay
// valid until the operation ends, even when the session has already left the table.
struct Session {
  Session(tcp::socket s, SessionId sessionId, std::string ip, const CipherConstants& constants)
      : socket(std::move(s)), deadline(socket.get_executor()), id(sessionId), peerIp(std::move(ip)), cipher(constants) {}

  tcp::socket socket;
  asio::steady_timer deadline;
  SessionId id;
  std::string peerIp;
  ServerSessionCipher cipher;
  PacketCutter cutter;
  // Target of the single read in flight; its bytes must be fed to the cutter before the next read
  // starts.
  std::array<uint8_t, 8192> chunk{};
  std::deque<ReceivedPacket> pending;  // cut but not yet handled (the per-turn budget)
  std::vector<uint8_t> queued;         // enciphered bytes behind the write in flight
  std::vector<uint8_t> writing;        // the write in flight
  bool reading = false;
  bool writingNow = false;
  bool writePosted = false;  // a write starts once the current handler is done
  bool closing = false;  // no more input; closed once the queued bytes are written
  bool closed = false;
  bool loggedOn = false;
  bool readPaused = false;  // too much unsent: input waits until the peer reads
  int missedHearts = 0;
  // One time serves each packet cut from the same read. No new read starts while packets are
  // pending, so it stays right for those that wait for a later turn, and their wait counts in the
  // answer time.
  int64_t readUs = 0;                  // when the pending packets were read (answer timing)
  std::vector<uint32_t> queuedMarks;   // timed answers with bytes in queued
  std::vector<uint32_t> writingMarks;  // timed answers with bytes in the write in flight
};

// A timed answer: the packet's read time and the sessions whose writes it waits for.
struct AnswerMark {
  uint32_t id = 0;
  int64_t readUs = 0;
  int pending = 0;
  bool open = false;  // sends may still join it
};

// The steady clock is used because only differences matter, and a change of the wall clock must
// not bend them.
int64_t steadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

using SessionPtr = std::shared_ptr<Session>;

}  // namespace

// Has to be owned by a shared_ptr, or weak_from_this gives handlers nothing to lock. They hold it
// weakly, so an operation that completes after the server is gone finds no Impl and stops.
struct PacketServer::Impl : std::enable_shared_from_this<PacketServer::Impl> {
  Impl(EventLoop& l, const CipherConstants& c, const PacketServerLimits& lim)
      : loop(l), constants(c), limits(lim), acceptor(l, admission(lim)) {}

  static AdmissionLimits admission(const PacketServerLimits& lim) {
    return AdmissionLimits{lim.maxConnections, lim.maxPerAddress, lim.shedMargin, lim.acceptBackoffMs};
  }

  EventLoop& loop;
  // Kept by reference and handed to each new session's cipher, so the caller's object must outlive
  // the server.
  const CipherConstants& constants;
  PacketServerLimits limits;
  IPacketService* service = nullptr;
  Acceptor acceptor;
  TimerId heartTimer = 0;
  uint32_t heartCount = 0;
  std::map<SessionId, SessionPtr> sessions;
  std::set<SessionId> notLoggedOn;  // ids grow with accept time: begin() is the oldest
  uint64_t deadlineClosed = 0;
  // Answer timing: a ring of marks (an old one overwritten is simply not recorded).
  static constexpr size_t kMarks = 1024;
  LatencyHistogram* timing = nullptr;
  std::vector<AnswerMark> marks;
  uint32_t lastMark = 0;
  uint32_t currentMark = 0;  // 0: sends are not timed
  // A plain pointer, set only around the onPacket call, while the caller's SessionPtr keeps the
  // session alive.
  Session* handling = nullptr;  // the session whose packet is being handled

  SessionPtr find(SessionId id) const {
    auto it = sessions.find(id);
    return it == sessions.end() ? nullptr : it->second;
  }

  // --- admitting --------------------------------------------------------------

  // The oldest session that has not logged on makes room for a newcomer.
  bool shedOldest() {
    if (notLoggedOn.empty()) return false;
    SessionPtr oldest = find(*notLoggedOn.begin());
    if (!oldest) return false;
    // closeNow takes the id out of notLoggedOn, so a further call picks the next oldest. Bytes
    // still queued for the shed session are dropped.
    closeNow(oldest, "shed for a newcomer");
    return true;
  }

  // The session is in both tables before onOpen is raised, so the service can already look it up,
  // mark it logged on or close it from that hook.
  void admit(tcp::socket socket, const std::string& ip) {
    static std::atomic<SessionId> lastId{0};  // ids are unique across the servers of the process
    // Incremented before use, so the first id is 1 and 0 stays free for "no session".
    auto s = std::make_shared<Session>(std::move(socket), ++lastId, ip, constants);
    sessions[s->id] = s;
    notLoggedOn.insert(s->id);
    startDeadline(s);
    service->onOpen(s->id);
    // onOpen may have closed the session, and then there is no socket to read.
    if (!s->closed) startRead(s);
  }

  // The logon deadline runs from accept; nothing the peer sends moves it.
  void startDeadline(const SessionPtr& s) {
    if (limits.logonDeadlineMs <= 0) return;
    s->deadline.expires_after(std::chrono::milliseconds(limits.logonDeadlineMs));
    std::weak_ptr<Impl> weak = weak_from_this();
    s->deadline.async_wait([weak, s](const error_code& ec) {
      auto self = weak.lock();
      // Cancelling the timer gives an error code here, but a wait that had already expired can
      // still arrive without one. The closed and loggedOn flags catch that case.
      if (!self || ec || s->closed || s->loggedOn) return;
      ++self->deadlineClosed;
      self->closeNow(s, "did not log on in time");
    });
  }

  // --- reading -----------------------------------------------------------------

  void startRead(const SessionPtr& s) {
    // A second read would write into chunk while the first still uses it. Refusing while packets
    // are pending also bounds that queue: the peer's further bytes stay in the socket until these
    // packets are handled.
    if (s->closing || s->reading || !s->pending.empty()) return;
    s->reading = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    s->socket.async_read_some(asio::buffer(s->chunk), [weak, s](const error_code& ec, size_t n) {
      // Cleared before the data is handled, because onData can lead back to startRead, which
      // refuses while the flag is set.
      s->reading = false;
      auto self = weak.lock();
      if (!self || s->closed) return;
      if (ec) {
        if (ec == asio::error::eof) self->closeGracefully(s, "peer closed");  // answers already queued go out
        else self->closeNow(s, "read failed");
        return;
      }
      if (self->timing) s->readUs = steadyMicros();
      self->onData(s, n);
    });
  }

  void onData(const SessionPtr& s, size_t n) {
    std::vector<ReceivedPacket> packets;
    // Tells the cutter the packet's unchanged size on success and 0 when the cipher refuses it.
    PacketCutter::Decipher decipher = [&s](uint8_t* packet, int size, int capacity) {
      return s->cipher.decipherFromClient(packet, size, capacity) ? size : 0;
    };
    PacketCutter::Status status = s->cutter.feed(s->chunk.data(), int(n), decipher, packets);
    // After a fault the stream is given up. Packets cut from this chunk before it are dropped too,
    // since they have not been moved to pending.
    if (status != PacketCutter::Status::Ok) {
      closeGracefully(s, status == PacketCutter::Status::Overflow    ? "stream overflow"
                         : status == PacketCutter::Status::BadHeader ? "bad packet header"
                                                                     : "checksum failure");
      return;
    }
    for (ReceivedPacket& p : packets) s->pending.push_back(std::move(p));
    drain(s);
  }

  // Unsent bytes past half the limit: the session's input waits (a peer that sends
  // requests but reads no answers is held by TCP's flow control, not by our memory).
  bool backlogged(const Session& s) const { return s.queued.size() + s.writing.size() >= limits.maxQueuedBytes / 2; }

  // Handles at most the per-turn budget of packets, then lets the other sessions run.
  void drain(const SessionPtr& s) {
    // The conditions are tested before each packet because the handler just run may have closed
    // the session or filled its send queue. With a budget of 8 and 20 pending packets, three turns
    // handle 8, 8 and 4, and only then does the next read start.
    for (int budget = limits.packetsPerTurn; budget > 0 && !s->pending.empty() && !s->closing && !backlogged(*s);
         --budget) {
      // Taken out of the queue before the call, since a handler that closes its session clears
      // pending.
      ReceivedPacket packet = std::move(s->pending.front());
      s->pending.pop_front();
      handle(s, packet);
    }
    if (s->closed) return;
    if (s->closing) {
      s->pending.clear();
      return;
    }
    if (backlogged(*s)) {
      // Packets left in pending keep their place: the resumed drain handles them before it reads
      // again.
      s->readPaused = true;  // the write completion resumes it
      return;
    }
    if (s->pending.empty()) {
      startRead(s);
      return;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    // Posted instead of looped, so handlers of other sessions that are ready get to run in
    // between.
    asio::post(loop.context(), [weak, s] {
      auto self = weak.lock();
      if (self && !s->closed) self->drain(s);
    });
  }

  void handle(const SessionPtr& s, const ReceivedPacket& packet) {
    // Only this echo resets the count; other traffic does not prove the peer alive for heartTick.
    // It is not passed to the service.
    if (packet.wMainCmdID == MDM_KN_COMMAND && packet.wSubCmdID == SUB_KN_DETECT_SOCKET) {
      s->missedHearts = 0;  // the echo of our keep-alive
      return;
    }
    // data() of an empty vector need not be null, and the service is promised null for size 0.
    const uint8_t* data = packet.payload.empty() ? nullptr : packet.payload.data();
    handling = s.get();
    const bool kept = service->onPacket(s->id, packet.wMainCmdID, packet.wSubCmdID, data, packet.payload.size());
    handling = nullptr;
    // Ends a timing the service left open, so later sends, such as those of a timer, do not join
    // this answer.
    endTimed();
    if (!kept && !s->closing) closeGracefully(s, "packet refused");
  }

  // --- answer timing -------------------------------------------------------------

  void beginTimed(SessionId id) {
    // Does nothing outside the handling of this session's own packet, and a second call while a
    // mark is open keeps the first.
    if (!timing || !handling || id != handling->id || currentMark) return;
    if (marks.empty()) marks.resize(kMarks);
    if (++lastMark == 0) ++lastMark;  // 0 is "none"
    currentMark = lastMark;
    marks[currentMark % kMarks] = AnswerMark{currentMark, handling->readUs, 0, true};
  }

  void endTimed() {
    if (!currentMark) return;
    marks[currentMark % kMarks].open = false;  // nothing sent: pending stays 0, nothing recorded
    currentMark = 0;
  }

  void joinMark(Session& s) {
    // currentMark is the newest mark, so if this session has it, it is the last entry. Each
    // session thus counts once: three packets to one session and one to another make pending 2.
    if (!s.queuedMarks.empty() && s.queuedMarks.back() == currentMark) return;
    s.queuedMarks.push_back(currentMark);
    ++marks[currentMark % kMarks].pending;
  }

  // The writes of these marks are done (written) or dropped with their session.
  void settleMarks(std::vector<uint32_t>& ids, bool written) {
    for (uint32_t id : ids) {
      AnswerMark& m = marks[id % kMarks];
      // The slot may have passed to a newer mark: mark 1025 takes slot 1 from mark 1, and settling
      // 1 must not touch it.
      if (m.id != id || m.pending <= 0) continue;
      // The time is taken when the last session's bytes are written. If the last one outstanding
      // is dropped instead, nothing is recorded.
      if (--m.pending == 0 && !m.open && written) timing->record(steadyMicros() - m.readUs);
    }
    ids.clear();
  }

  // --- writing -----------------------------------------------------------------

  bool send(const SessionPtr& s, word mainCmd, word subCmd, const void* data, size_t size) {
    // Refusing once closing is set means the queue can only shrink, which lets a graceful close
    // come to an end.
    if (s->closing || !s->cipher.keyKnown()) return false;
    // Shared by the sends of this thread and overwritten by the next one, so the finished bytes
    // are copied into queued below.
    static thread_local std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 16);
    // The size is compared before it is narrowed to int. A 0 from this step or from the cipher
    // below means failure.
    int plain = size <= SOCKET_TCP_BUFFER ? framePlainPacket(buffer.data(), int(buffer.size()), mainCmd, subCmd, data, int(size)) : 0;
    int wire = plain ? s->cipher.encipherToClient(buffer.data(), plain, int(buffer.size())) : 0;
    if (wire == 0) {
      engine::logError("net", "cannot send %u/%u of %zu bytes", mainCmd, subCmd, size);
      return false;
    }
    // With the default limit of 1048576, 1048000 unsent bytes and a 600-byte packet make 1048600,
    // so the session is closed. onClose is then raised inside this send, and a service must be
    // ready for that.
    if (s->queued.size() + s->writing.size() + size_t(wire) > limits.maxQueuedBytes) {
      closeNow(s, "send buffer full");
      return false;
    }
    s->queued.insert(s->queued.end(), buffer.begin(), buffer.begin() + wire);
    if (currentMark) joinMark(*s);
    scheduleWrite(s);
    return true;
  }

  // The packets a handler sends (a logon's answer is several) leave in one write, started
  // after it: one system call and one segment instead of one per packet.
  void scheduleWrite(const SessionPtr& s) {
    // A write in flight picks up the queue when it completes, and a posted start takes whatever is
    // queued by then.
    if (s->writePosted || s->writingNow) return;
    s->writePosted = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    asio::post(loop.context(), [weak, s] {
      s->writePosted = false;
      if (auto self = weak.lock()) self->startWrite(s);
    });
  }

  void startWrite(const SessionPtr& s) {
    if (s->writingNow || s->queued.empty() || s->closed) return;
    // writing is empty here, so the swap hands its memory to queued for reuse. The socket reads
    // from writing until completion, which is why new sends may only go to queued.
    s->writing.swap(s->queued);
    s->queued.clear();
    s->writingMarks.swap(s->queuedMarks);
    s->writingNow = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    asio::async_write(s->socket, asio::buffer(s->writing), [weak, s](const error_code& ec, size_t) {
      s->writingNow = false;
      s->writing.clear();
      auto self = weak.lock();
      if (!self || s->closed) return;
      if (!ec && !s->writingMarks.empty()) self->settleMarks(s->writingMarks, true);
      if (ec) {
        self->closeNow(s, "write failed");
      } else if (!s->queued.empty()) {
        self->startWrite(s);
      } else if (s->closing) {
        // The last queued bytes are out, so this completes a graceful close.
        self->closeNow(s, nullptr);
      }
      // Checked last because the branches above may have closed the session. A batch just moved
      // into writing still counts as unsent, so a large one keeps input paused until it completes
      // too.
      if (!s->closed && s->readPaused && !self->backlogged(*s)) {
        s->readPaused = false;
        self->drain(s);
      }
    });
  }

  // --- closing -----------------------------------------------------------------

  void closeGracefully(const SessionPtr& s, const char* reason) {
    if (s->closing) return;
    s->closing = true;
    s->pending.clear();
    if (reason) engine::logDebug("net", "closing session %llu (%s): %s", (unsigned long long)s->id, s->peerIp.c_str(), reason);
    // With nothing to write, no completion would come to finish the close. Otherwise the write
    // handler does it, and heartTick still drops a peer that does not take the bytes.
    if (!s->writingNow && s->queued.empty()) closeNow(s, nullptr);
  }

  void closeNow(SessionPtr s, const char* reason) {  // by value: s may be the table entry
    // Makes repeated closes harmless and keeps onClose to one call per session.
    if (s->closed) return;
    if (reason) engine::logDebug("net", "closing session %llu (%s): %s", (unsigned long long)s->id, s->peerIp.c_str(), reason);
    s->closed = true;
    s->closing = true;
    s->pending.clear();
    error_code ignored;
    s->socket.shutdown(tcp::socket::shutdown_both, ignored);
    // Ends the outstanding read and write; their handlers still run, see closed and return.
    s->socket.close(ignored);
    s->deadline.cancel();
    if (!s->queuedMarks.empty()) settleMarks(s->queuedMarks, false);
    if (!s->writingMarks.empty()) settleMarks(s->writingMarks, false);
    // The tables are updated before onClose is raised, so the service already finds the id unknown
    // there.
    sessions.erase(s->id);
    notLoggedOn.erase(s->id);
    acceptor.released(s->peerIp);
    if (service) service->onClose(s->id);
  }

  // --- keep-alive --------------------------------------------------------------

  void heartTick() {
    ++heartCount;
    // A copy is needed because closeNow erases from the map, and onClose may close further
    // sessions.
    std::vector<SessionPtr> all;
    all.reserve(sessions.size());
    for (const auto& entry : sessions) all.push_back(entry.second);
    uint8_t tick[4];
    wire::writeU32(tick, heartCount);
    for (const SessionPtr& s : all) {
      if (s->closed) continue;
      // With heartMisses 3, three ticks without an echo raise the count to 3 and the fourth closes
      // the session. Sessions without a key are counted too, though they are sent nothing.
      if (++s->missedHearts > limits.heartMisses) {
        closeNow(s, "keep-alive not answered");
        continue;
      }
      if (s->cipher.keyKnown()) send(s, MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, tick, sizeof(tick));
    }
  }

  // The acceptor goes first, so no new session appears while the table is emptied. Each close
  // raises onClose, so the service must still be alive.
  void shutdown() {
    acceptor.close();
    if (heartTimer) loop.cancel(heartTimer);
    heartTimer = 0;
    while (!sessions.empty()) closeNow(sessions.begin()->second, nullptr);
  }
};

PacketServer::PacketServer(EventLoop& loop, const CipherConstants& constants, const PacketServerLimits& limits)
    : impl_(std::make_shared<Impl>(loop, constants, limits)) {}

PacketServer::~PacketServer() { impl_->shutdown(); }

bool PacketServer::listen(const std::string& host, uint16_t port, IPacketService& service) {
  Impl& impl = *impl_;
  // Set before the acceptor starts, because admit calls the service for each connection.
  impl.service = &service;
  if (!impl.acceptor.listen(
          host, port, [&impl](tcp::socket socket, const std::string& ip) { impl.admit(std::move(socket), ip); },
          [&impl] { return impl.shedOldest(); }))
    return false;
  std::weak_ptr<Impl> weak = impl_;
  // Started only once listening has succeeded, so a failed listen leaves no timer behind.
  impl.heartTimer = impl.loop.every(std::chrono::milliseconds(impl.limits.heartMs), [weak] {
    if (auto self = weak.lock()) self->heartTick();
  });
  engine::logDebug("net", "packet server on %s:%u", host.c_str(), unsigned(this->port()));
  return true;
}

uint16_t PacketServer::port() const { return impl_->acceptor.port(); }

bool PacketServer::send(SessionId session, word mainCmd, word subCmd, const void* data, size_t size) {
  SessionPtr s = impl_->find(session);
  return s && impl_->send(s, mainCmd, subCmd, data, size);
}

// Each session enciphers its own copy. An id listed twice gets the packet twice and counts twice,
// and a failed send does not stop the rest.
size_t PacketServer::broadcast(const std::vector<SessionId>& sessions, word mainCmd, word subCmd, const void* data,
                               size_t size) {
  size_t sent = 0;
  for (SessionId id : sessions)
    if (send(id, mainCmd, subCmd, data, size)) ++sent;
  return sent;
}

void PacketServer::close(SessionId session) {
  if (SessionPtr s = impl_->find(session)) impl_->closeGracefully(s, "closed by the server");
}

void PacketServer::markLoggedOn(SessionId session) {
  SessionPtr s = impl_->find(session);
  if (!s || s->loggedOn) return;
  s->loggedOn = true;
  impl_->notLoggedOn.erase(session);
  s->deadline.cancel();
}

// A session that is only finishing its queued bytes is not open here, though sessionCount still
// includes it.
bool PacketServer::isOpen(SessionId session) const {
  SessionPtr s = impl_->find(session);
  return s && !s->closing;
}

std::string PacketServer::peerAddress(SessionId session) const {
  SessionPtr s = impl_->find(session);
  return s ? s->peerIp : std::string();
}

size_t PacketServer::sessionCount() const { return impl_->sessions.size(); }

void PacketServer::setAnswerTiming(LatencyHistogram* histogram) { impl_->timing = histogram; }

void PacketServer::beginTimed(SessionId session) { impl_->beginTimed(session); }

void PacketServer::endTimed() { impl_->endTimed(); }

const PacketServerLimits& PacketServer::limits() const { return impl_->limits; }

EventLoop& PacketServer::loop() { return impl_->loop; }

PacketServerStats PacketServer::stats() const {
  const AdmissionStats& a = impl_->acceptor.stats();
  // Filled by position, so the order must follow the fields of PacketServerStats.
  return PacketServerStats{a.accepted, a.refused, a.shed, impl_->deadlineClosed, a.acceptFailures};
}

}  // namespace server
