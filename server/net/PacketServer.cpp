#include "server/net/PacketServer.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/log.h"

namespace server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

struct Session {
  Session(tcp::socket s, SessionId sessionId, std::string ip, const CipherConstants& constants)
      : socket(std::move(s)), deadline(socket.get_executor()), id(sessionId), peerIp(std::move(ip)), cipher(constants) {}

  tcp::socket socket;
  asio::steady_timer deadline;
  SessionId id;
  std::string peerIp;
  ServerSessionCipher cipher;
  PacketCutter cutter;
  std::array<uint8_t, 8192> chunk{};
  std::deque<ReceivedPacket> pending;  // cut but not yet handled (the per-turn budget)
  std::vector<uint8_t> queued;         // enciphered bytes behind the write in flight
  std::vector<uint8_t> writing;        // the write in flight
  bool reading = false;
  bool writingNow = false;
  bool closing = false;  // no more input; closed once the queued bytes are written
  bool closed = false;
  bool loggedOn = false;
  int missedHearts = 0;
};

using SessionPtr = std::shared_ptr<Session>;

// Accept errors that mean "no descriptor or memory now": retrying at once would spin.
bool isResourceShortage(const error_code& ec) {
  return ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

}  // namespace

struct PacketServer::Impl : std::enable_shared_from_this<PacketServer::Impl> {
  Impl(EventLoop& l, const CipherConstants& c, const PacketServerLimits& lim)
      : loop(l), constants(c), limits(lim), acceptor(l.context()), backoff(l.context()) {}

  EventLoop& loop;
  const CipherConstants& constants;
  PacketServerLimits limits;
  IPacketService* service = nullptr;
  tcp::acceptor acceptor;
  asio::steady_timer backoff;
  TimerId heartTimer = 0;
  uint32_t heartCount = 0;
  SessionId lastId = 0;
  std::map<SessionId, SessionPtr> sessions;
  std::set<SessionId> notLoggedOn;  // ids grow with accept time: begin() is the oldest
  std::unordered_map<std::string, int> perAddress;
  PacketServerStats stats;
  bool stopping = false;

  SessionPtr find(SessionId id) const {
    auto it = sessions.find(id);
    return it == sessions.end() ? nullptr : it->second;
  }

  // --- accepting ---------------------------------------------------------------

  void acceptNext() {
    std::weak_ptr<Impl> weak = weak_from_this();
    acceptor.async_accept([weak](const error_code& ec, tcp::socket socket) {
      if (auto self = weak.lock()) self->onAccept(ec, std::move(socket));
    });
  }

  void onAccept(const error_code& ec, tcp::socket socket) {
    if (stopping || ec == asio::error::operation_aborted) return;
    if (isResourceShortage(ec)) {
      if (stats.acceptFailures++ == 0 || stats.acceptFailures % 100 == 0)
        engine::logError("net", "accept failed: %s; pausing accepts", ec.message().c_str());
      backoff.expires_after(std::chrono::milliseconds(limits.acceptBackoffMs));
      std::weak_ptr<Impl> weak = weak_from_this();
      backoff.async_wait([weak](const error_code& waitEc) {
        auto self = weak.lock();
        if (self && !waitEc && !self->stopping) self->acceptNext();
      });
      return;
    }
    if (!ec) admit(std::move(socket));
    acceptNext();
  }

  void refuse(tcp::socket& socket, const char* why, const std::string& ip) {
    ++stats.refused;
    engine::logDebug("net", "refused a connection from %s: %s", ip.c_str(), why);
    error_code ignored;
    socket.close(ignored);
  }

  // Near the cap, the oldest session that has not logged on makes room.
  void makeRoom() {
    size_t cap = size_t(std::max(limits.maxConnections, 0));
    size_t keepFree = size_t(std::max(limits.shedMargin, 0));
    size_t threshold = cap > keepFree ? cap - keepFree : 0;
    if (sessions.size() < threshold || notLoggedOn.empty()) return;
    SessionPtr oldest = find(*notLoggedOn.begin());
    if (!oldest) return;
    ++stats.shed;
    closeNow(oldest, "shed for a newcomer");
  }

  void admit(tcp::socket socket) {
    error_code ec;
    tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return;  // already gone
    std::string ip = peer.address().to_string();
    auto count = perAddress.find(ip);
    if (count != perAddress.end() && count->second >= limits.maxPerAddress) {
      refuse(socket, "too many connections from this address", ip);
      return;
    }
    makeRoom();
    if (int(sessions.size()) >= limits.maxConnections) {
      refuse(socket, "connection limit reached", ip);
      return;
    }
    socket.set_option(tcp::no_delay(true), ec);
    auto s = std::make_shared<Session>(std::move(socket), ++lastId, ip, constants);
    sessions[s->id] = s;
    notLoggedOn.insert(s->id);
    ++perAddress[ip];
    ++stats.accepted;
    startDeadline(s);
    service->onOpen(s->id);
    if (!s->closed) startRead(s);
  }

  // The logon deadline runs from accept; nothing the peer sends moves it.
  void startDeadline(const SessionPtr& s) {
    if (limits.logonDeadlineMs <= 0) return;
    s->deadline.expires_after(std::chrono::milliseconds(limits.logonDeadlineMs));
    std::weak_ptr<Impl> weak = weak_from_this();
    s->deadline.async_wait([weak, s](const error_code& ec) {
      auto self = weak.lock();
      if (!self || ec || s->closed || s->loggedOn) return;
      ++self->stats.deadlineClosed;
      self->closeNow(s, "did not log on in time");
    });
  }

  // --- reading -----------------------------------------------------------------

  void startRead(const SessionPtr& s) {
    if (s->closing || s->reading || !s->pending.empty()) return;
    s->reading = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    s->socket.async_read_some(asio::buffer(s->chunk), [weak, s](const error_code& ec, size_t n) {
      s->reading = false;
      auto self = weak.lock();
      if (!self || s->closed) return;
      if (ec) {
        self->closeNow(s, ec == asio::error::eof ? "peer closed" : "read failed");
        return;
      }
      self->onData(s, n);
    });
  }

  void onData(const SessionPtr& s, size_t n) {
    std::vector<ReceivedPacket> packets;
    PacketCutter::Decipher decipher = [&s](uint8_t* packet, int size, int capacity) {
      return s->cipher.decipherFromClient(packet, size, capacity) ? size : 0;
    };
    PacketCutter::Status status = s->cutter.feed(s->chunk.data(), int(n), decipher, packets);
    if (status != PacketCutter::Status::Ok) {
      closeGracefully(s, status == PacketCutter::Status::Overflow    ? "stream overflow"
                         : status == PacketCutter::Status::BadHeader ? "bad packet header"
                                                                     : "checksum failure");
      return;
    }
    for (ReceivedPacket& p : packets) s->pending.push_back(std::move(p));
    drain(s);
  }

  // Handles at most the per-turn budget of packets, then lets the other sessions run.
  void drain(const SessionPtr& s) {
    for (int budget = limits.packetsPerTurn; budget > 0 && !s->pending.empty() && !s->closing; --budget) {
      ReceivedPacket packet = std::move(s->pending.front());
      s->pending.pop_front();
      handle(s, packet);
    }
    if (s->closed) return;
    if (s->closing) {
      s->pending.clear();
      return;
    }
    if (s->pending.empty()) {
      startRead(s);
      return;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    asio::post(loop.context(), [weak, s] {
      auto self = weak.lock();
      if (self && !s->closed) self->drain(s);
    });
  }

  void handle(const SessionPtr& s, const ReceivedPacket& packet) {
    if (packet.wMainCmdID == MDM_KN_COMMAND && packet.wSubCmdID == SUB_KN_DETECT_SOCKET) {
      s->missedHearts = 0;  // the echo of our keep-alive
      return;
    }
    const uint8_t* data = packet.payload.empty() ? nullptr : packet.payload.data();
    if (!service->onPacket(s->id, packet.wMainCmdID, packet.wSubCmdID, data, packet.payload.size()) && !s->closing)
      closeGracefully(s, "packet refused");
  }

  // --- writing -----------------------------------------------------------------

  bool send(const SessionPtr& s, word mainCmd, word subCmd, const void* data, size_t size) {
    if (s->closing || !s->cipher.keyKnown()) return false;
    static thread_local std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 16);
    int plain = size <= SOCKET_TCP_BUFFER ? framePlainPacket(buffer.data(), int(buffer.size()), mainCmd, subCmd, data, int(size)) : 0;
    int wire = plain ? s->cipher.encipherToClient(buffer.data(), plain, int(buffer.size())) : 0;
    if (wire == 0) {
      engine::logError("net", "cannot send %u/%u of %zu bytes", mainCmd, subCmd, size);
      return false;
    }
    if (s->queued.size() + s->writing.size() + size_t(wire) > limits.maxQueuedBytes) {
      closeNow(s, "send buffer full");
      return false;
    }
    s->queued.insert(s->queued.end(), buffer.begin(), buffer.begin() + wire);
    startWrite(s);
    return true;
  }

  void startWrite(const SessionPtr& s) {
    if (s->writingNow || s->queued.empty() || s->closed) return;
    s->writing.swap(s->queued);
    s->queued.clear();
    s->writingNow = true;
    std::weak_ptr<Impl> weak = weak_from_this();
    asio::async_write(s->socket, asio::buffer(s->writing), [weak, s](const error_code& ec, size_t) {
      s->writingNow = false;
      s->writing.clear();
      auto self = weak.lock();
      if (!self || s->closed) return;
      if (ec) {
        self->closeNow(s, "write failed");
      } else if (!s->queued.empty()) {
        self->startWrite(s);
      } else if (s->closing) {
        self->closeNow(s, nullptr);
      }
    });
  }

  // --- closing -----------------------------------------------------------------

  void closeGracefully(const SessionPtr& s, const char* reason) {
    if (s->closing) return;
    s->closing = true;
    s->pending.clear();
    if (reason) engine::logDebug("net", "closing session %llu (%s): %s", (unsigned long long)s->id, s->peerIp.c_str(), reason);
    if (!s->writingNow && s->queued.empty()) closeNow(s, nullptr);
  }

  void closeNow(const SessionPtr& s, const char* reason) {
    if (s->closed) return;
    if (reason) engine::logDebug("net", "closing session %llu (%s): %s", (unsigned long long)s->id, s->peerIp.c_str(), reason);
    s->closed = true;
    s->closing = true;
    s->pending.clear();
    error_code ignored;
    s->socket.shutdown(tcp::socket::shutdown_both, ignored);
    s->socket.close(ignored);
    s->deadline.cancel();
    sessions.erase(s->id);
    notLoggedOn.erase(s->id);
    auto count = perAddress.find(s->peerIp);
    if (count != perAddress.end() && --count->second <= 0) perAddress.erase(count);
    if (service) service->onClose(s->id);
  }

  // --- keep-alive --------------------------------------------------------------

  void heartTick() {
    ++heartCount;
    std::vector<SessionPtr> all;
    all.reserve(sessions.size());
    for (const auto& entry : sessions) all.push_back(entry.second);
    uint8_t tick[4];
    wire::writeU32(tick, heartCount);
    for (const SessionPtr& s : all) {
      if (s->closed) continue;
      if (++s->missedHearts > limits.heartMisses) {
        closeNow(s, "keep-alive not answered");
        continue;
      }
      if (s->cipher.keyKnown()) send(s, MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, tick, sizeof(tick));
    }
  }

  void shutdown() {
    stopping = true;
    error_code ignored;
    acceptor.close(ignored);
    backoff.cancel();
    if (heartTimer) loop.cancel(heartTimer);
    heartTimer = 0;
    while (!sessions.empty()) closeNow(sessions.begin()->second, nullptr);
  }
};

PacketServer::PacketServer(EventLoop& loop, const CipherConstants& constants, const PacketServerLimits& limits)
    : impl_(std::make_shared<Impl>(loop, constants, limits)) {}

PacketServer::~PacketServer() { impl_->shutdown(); }

bool PacketServer::listen(const std::string& host, uint16_t port, IPacketService& service) {
  error_code ec;
  asio::ip::address_v4 address = asio::ip::make_address_v4(host, ec);
  if (ec) {
    engine::logError("net", "not an IPv4 address: %s", host.c_str());
    return false;
  }
  tcp::endpoint endpoint(address, port);
  tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(512, ec);
  if (ec) {
    engine::logError("net", "cannot listen on %s:%u: %s", host.c_str(), unsigned(port), ec.message().c_str());
    error_code ignored;
    acceptor.close(ignored);
    return false;
  }
  impl_->service = &service;
  std::weak_ptr<Impl> weak = impl_;
  impl_->heartTimer = impl_->loop.every(std::chrono::milliseconds(impl_->limits.heartMs), [weak] {
    if (auto self = weak.lock()) self->heartTick();
  });
  impl_->acceptNext();
  engine::logDebug("net", "packet server on %s:%u", host.c_str(), unsigned(this->port()));
  return true;
}

uint16_t PacketServer::port() const {
  error_code ec;
  tcp::endpoint endpoint = impl_->acceptor.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

bool PacketServer::send(SessionId session, word mainCmd, word subCmd, const void* data, size_t size) {
  SessionPtr s = impl_->find(session);
  return s && impl_->send(s, mainCmd, subCmd, data, size);
}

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

bool PacketServer::isOpen(SessionId session) const {
  SessionPtr s = impl_->find(session);
  return s && !s->closing;
}

std::string PacketServer::peerAddress(SessionId session) const {
  SessionPtr s = impl_->find(session);
  return s ? s->peerIp : std::string();
}

size_t PacketServer::sessionCount() const { return impl_->sessions.size(); }

const PacketServerLimits& PacketServer::limits() const { return impl_->limits; }

PacketServerStats PacketServer::stats() const { return impl_->stats; }

}  // namespace server
