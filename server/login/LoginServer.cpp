/*
 * Runs the login port on a poll loop: accepted sockets become connections keyed by descriptor, and
 * readiness events read packets, pass them to the registered handlers and flush the replies.
 * Handlers and sends only mark a connection as closing; onEvents and heartTick then drop it once
 * they no longer use it. Routes should be registered before requests arrive, as an unrouted
 * request closes its connection.
 */
#include "server/login/LoginServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace server {
namespace {

// Packs both commands into one map key: main 1 with sub 2 gives 0x00010002.
uint32_t routeKey(uint16_t mainCmd, uint16_t subCmd) { return (uint32_t(mainCmd) << 16) | subCmd; }

}  // namespace

LoginServer::LoginServer(PollLoop& loop, ServerContext& context, const CipherConstants& constants)
    : loop_(loop), context_(context), constants_(constants) {}

LoginServer::~LoginServer() {
  // The loop's callbacks hold this object, so they are removed before the connections close their
  // descriptors.
  for (auto& [fd, connection] : connections_) loop_.remove(fd);
  connections_.clear();
  if (listenFd_ >= 0) {
    loop_.remove(listenFd_);
    close(listenFd_);
  }
}

bool LoginServer::start(const std::string& host, int port) {
  listenFd_ = listenTcp(host.c_str(), port, port_);
  if (listenFd_ < 0) return false;
  loop_.add(listenFd_, POLLIN, [this](short) { accept(); });
  loop_.addTick(context_.config.heartMs, [this](int64_t) { heartTick(); });
  engine::logDebug("login", "login server on %s:%d", host.c_str(), port_);
  return true;
}

void LoginServer::route(uint16_t mainCmd, uint16_t subCmd, RequestHandler handler) {
  routes_[routeKey(mainCmd, subCmd)] = std::move(handler);
}

void LoginServer::accept() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t len = sizeof(peer);
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        engine::logError("login", "accept failed: %s", std::strerror(errno));
      return;
    }
    // With a limit of 100, the 101st client is accepted and closed at once, which takes it out of
    // the pending queue.
    if (int(connections_.size()) >= context_.config.maxConnections) {
      engine::logError("login", "connection limit %d reached; refusing", context_.config.maxConnections);
      close(fd);
      continue;
    }
    char ip[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, ip, sizeof(ip));
    connections_[fd] = std::make_unique<LoginConnection>(fd, ip, constants_);
    // The callback captures the descriptor, not the connection, so onEvents can look it up and
    // ignore one already dropped.
    loop_.add(fd, POLLIN, [this, fd](short revents) { onEvents(fd, revents); });
  }
}

void LoginServer::onEvents(int fd, short revents) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  LoginConnection& connection = *it->second;
  // Hang-ups and errors also go through a read, because recv is what reports them and marks the
  // connection.
  if (revents & (POLLIN | POLLHUP | POLLERR)) {
    std::vector<ReceivedPacket> packets;
    connection.readPackets(packets);
    for (const ReceivedPacket& packet : packets) {
      if (connection.closing()) break;
      handle(connection, packet);
    }
  }
  // A closing connection with queued bytes gets one last flush, so a reply sent just before a
  // refusal still has a chance to leave.
  if (!connection.closing() || connection.wantsWrite()) connection.flush();
  if (connection.closing()) {
    // This destroys the connection, so the reference must not be used afterwards.
    drop(fd);
    return;
  }
  updateInterest(connection);
}

void LoginServer::handle(LoginConnection& connection, const ReceivedPacket& packet) {
  if (packet.wMainCmdID == MDM_KN_COMMAND && packet.wSubCmdID == SUB_KN_DETECT_SOCKET) {
    connection.missedHearts = 0;
    return;
  }
  auto route = routes_.find(routeKey(packet.wMainCmdID, packet.wSubCmdID));
  if (route == routes_.end()) {
    engine::logError("login", "unknown request %u/%u", packet.wMainCmdID, packet.wSubCmdID);
    connection.markClosing("unknown request");
    return;
  }
  if (!route->second(connection, packet.payload)) {
    engine::logError("login", "refused request %u/%u of %zu bytes", packet.wMainCmdID, packet.wSubCmdID,
                     packet.payload.size());
    connection.markClosing("malformed request");
  }
}

void LoginServer::updateInterest(LoginConnection& connection) {
  // POLLOUT is asked for only while bytes are queued; an idle socket is nearly always writable and
  // would keep waking the loop.
  loop_.setEvents(connection.fd(), connection.wantsWrite() ? short(POLLIN | POLLOUT) : short(POLLIN));
}

void LoginServer::drop(int fd) {
  loop_.remove(fd);
  connections_.erase(fd);
}

void LoginServer::heartTick() {
  ++heartCount_;
  std::vector<int> dead;
  for (auto& [fd, connection] : connections_) {
    // With heartMisses at 3, ticks one to three are tolerated and the fourth without an echo
    // closes the connection.
    if (++connection->missedHearts > context_.config.heartMisses) {
      connection->markClosing("keep-alive not answered");
      dead.push_back(fd);
      continue;
    }
    // Nothing can be enciphered before the client's first packet, but the miss was already
    // counted, so a client that stays silent is dropped too.
    if (!connection->keyKnown()) continue;
    uint8_t tick[4];
    wire::writeU32(tick, heartCount_);
    connection->send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, tick, sizeof(tick));
    connection->flush();
    if (connection->closing()) dead.push_back(fd);
    else updateInterest(*connection);
  }
  // Dropping erases from the map, so it waits until the iteration is over.
  for (int fd : dead) drop(fd);
}

}  // namespace server
