/*
 * Runs a room's connections on a poll loop. accept() gives each socket a session id and enters it
 * in two maps, sessions_ by descriptor and fds_ by id; drop() takes it out of both. onEvents()
 * reads packets and hands them to the service, whose answers come back through send() and close().
 * busyFd_ marks the connection being read, so those two calls know when to leave the writing and
 * dropping to onEvents(). heartTick() drops connections that stop answering.
 */
#include "server/game/RoomListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "GameLib/Platform/PFDefine/Packet.h"
#include "engine/core/log.h"

namespace server {

RoomListener::RoomListener(PollLoop& loop, const CipherConstants& constants, int heartMs, int heartMisses,
                           int maxConnections)
    : loop_(loop), constants_(constants), heartMs_(heartMs), heartMisses_(heartMisses), maxConnections_(maxConnections) {}

RoomListener::~RoomListener() {
  // Sessions still open at this point end without an onClose() to the room.
  for (auto& [fd, session] : sessions_) loop_.remove(fd);
  sessions_.clear();
  if (listenFd_ >= 0) {
    loop_.remove(listenFd_);
    ::close(listenFd_);
  }
}

bool RoomListener::start(const std::string& host, int port) {
  listenFd_ = listenTcp(host.c_str(), port, port_);
  if (listenFd_ < 0) return false;
  loop_.add(listenFd_, POLLIN, [this](short) { accept(); });
  loop_.addTick(heartMs_, [this](int64_t) { heartTick(); });
  // The service is looked up at each tick, so setService() may also come after start().
  loop_.addTick(100, [this](int64_t now) {
    if (service_) service_->onTick(now);
  });
  return true;
}

// Ids count upwards while the system reuses descriptors, so a late call with an old id finds
// nothing instead of a newer connection on the same descriptor.
RoomListener::Session* RoomListener::find(SessionId id) {
  auto it = fds_.find(id);
  if (it == fds_.end()) return nullptr;
  auto s = sessions_.find(it->second);
  return s == sessions_.end() ? nullptr : &s->second;
}

void RoomListener::accept() {
  // One wakeup may stand for several waiting connections, so this takes them until accept4()
  // fails; EAGAIN is the ordinary end.
  for (;;) {
    sockaddr_in peer{};
    socklen_t len = sizeof(peer);
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        engine::logError("game", "accept failed: %s", std::strerror(errno));
      return;
    }
    // A refused connection never becomes a session, so the room hears neither onOpen() nor
    // onClose() for it.
    if (int(sessions_.size()) >= maxConnections_) {
      engine::logError("game", "connection limit %d reached; refusing", maxConnections_);
      ::close(fd);
      continue;
    }
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, ip, sizeof(ip));
    SessionId id = nextId_++;
    sessions_[fd] = Session{std::make_unique<LoginConnection>(fd, ip, constants_), id};
    fds_[id] = fd;
    loop_.add(fd, POLLIN, [this, fd](short revents) { onEvents(fd, revents); });
    // Called last, with both maps filled, so the room can already send to or close this session
    // from inside onOpen().
    if (service_) service_->onOpen(id, ip);
  }
}

void RoomListener::onEvents(int fd, short revents) {
  auto it = sessions_.find(fd);
  if (it == sessions_.end()) return;
  LoginConnection& connection = *it->second.connection;
  SessionId id = it->second.id;
  // While this is set, send() to this connection only queues and close() only marks it. Dropping
  // it inside onPacket() would destroy the connection this loop still uses.
  busyFd_ = fd;
  if (revents & (POLLIN | POLLHUP | POLLERR)) {
    std::vector<ReceivedPacket> packets;
    connection.readPackets(packets);
    for (const ReceivedPacket& packet : packets) {
      // Once a packet has led to closing, the rest of the batch is discarded.
      if (connection.closing()) break;
      if (packet.wMainCmdID == MDM_KN_COMMAND) {
        connection.missedHearts = 0;
        continue;
      }
      if (service_ && !service_->onPacket(id, packet.wMainCmdID, packet.wSubCmdID, packet.payload.data(),
                                          packet.payload.size())) {
        engine::logError("game", "refused request %u/%u of %zu bytes", packet.wMainCmdID, packet.wSubCmdID,
                         packet.payload.size());
        connection.markClosing("refused request");
      }
    }
  }
  busyFd_ = -1;
  connection.flush();
  if (connection.closing()) {
    drop(fd);
    return;
  }
  updateInterest(connection);
}

bool RoomListener::send(SessionId session, uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  Session* s = find(session);
  if (!s || s->connection->closing()) return false;
  if (!s->connection->send(mainCmd, subCmd, data, size)) return false;
  // Outside its own packet handling no later flush is due for this connection, so write now and
  // wait for POLLOUT if bytes remain.
  if (s->connection->fd() != busyFd_) {
    s->connection->flush();
    updateInterest(*s->connection);
  }
  return true;
}

void RoomListener::close(SessionId session) {
  Session* s = find(session);
  if (!s) return;
  s->connection->markClosing("closed by the room");
  if (s->connection->fd() != busyFd_) {
    s->connection->flush();
    drop(s->connection->fd());
  }
}

void RoomListener::updateInterest(LoginConnection& connection) {
  // POLLOUT is asked for only while output waits; an idle socket is nearly always writable and
  // would keep waking the loop.
  loop_.setEvents(connection.fd(), connection.wantsWrite() ? short(POLLIN | POLLOUT) : short(POLLIN));
}

void RoomListener::drop(int fd) {
  auto it = sessions_.find(fd);
  if (it == sessions_.end()) return;
  SessionId id = it->second.id;
  loop_.remove(fd);
  fds_.erase(id);
  sessions_.erase(it);
  // Comes after both erasures, so a send() or close() for this id from inside onClose() finds no
  // session and cannot drop it twice.
  if (service_) service_->onClose(id);
}

void RoomListener::heartTick() {
  ++heartCount_;
  std::vector<int> dead;
  for (auto& [fd, session] : sessions_) {
    LoginConnection& c = *session.connection;
    // With heartMisses_ at 3, the counts 1, 2 and 3 after a reply are tolerated and the fourth
    // tick without another one drops the connection.
    if (++c.missedHearts > heartMisses_) {
      c.markClosing("keep-alive not answered");
      dead.push_back(fd);
      continue;
    }
    // No keep-alive can go out before the key is known, but the miss was already counted above.
    if (!c.keyKnown()) continue;
    uint8_t tick[4];
    wire::writeU32(tick, heartCount_);
    c.send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, tick, sizeof(tick));
    c.flush();
    if (c.closing()) dead.push_back(fd);
    else updateInterest(c);
  }
  // drop() erases from sessions_, which would invalidate the iterator of the loop above, so the
  // descriptors are collected first.
  for (int fd : dead) drop(fd);
}

}  // namespace server
