// A small login-server stand-in for the tests: listens on 127.0.0.1 (any free port),
// never blocks, and is pumped by the test between director frames. It speaks the wire
// through the same codec as the client (server session cipher, packet cutter).
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <vector>

#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/director.h"
#include "tests/GameLib/Kernel/network/codec_fixture.h"

struct LoopbackPeer {
  int fd = -1;
  ServerSessionCipher cipher{netCipher()};
  PacketCutter cutter;
  std::vector<uint8_t> raw;  // every byte received, as it came
  std::vector<ReceivedPacket> packets;
  bool closed = false;

  void sendRaw(const std::vector<uint8_t>& bytes) const {
    if (fd >= 0) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  std::vector<uint8_t> packet(word mainCmd, word subCmd, const std::vector<uint8_t>& payload) {
    return serverPacket(cipher, mainCmd, subCmd, payload);
  }
  void reply(word mainCmd, word subCmd, const std::vector<uint8_t>& payload = {}) { sendRaw(packet(mainCmd, subCmd, payload)); }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    closed = true;
  }
  ~LoopbackPeer() { close(); }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(LoopbackPeer&, const ReceivedPacket&)>;

  // receiveBuffer > 0 shrinks the accepted connections' receive buffers (set on the
  // listener, so it holds from the handshake on).
  explicit LoopbackServer(int backlog = 8, int receiveBuffer = 0) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (receiveBuffer > 0) ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, backlog);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    ::fcntl(listener_, F_SETFL, ::fcntl(listener_, F_GETFL, 0) | O_NONBLOCK);
  }
  ~LoopbackServer() {
    if (listener_ >= 0) ::close(listener_);
  }

  int port() const { return port_; }
  void setHandler(Handler handler) { handler_ = std::move(handler); }
  // Accepting off leaves connections in the listener's queue.
  void setAccepting(bool on) { accepting_ = on; }
  std::vector<std::unique_ptr<LoopbackPeer>>& peers() { return peers_; }
  LoopbackPeer& peer(size_t i) { return *peers_.at(i); }
  void stopListening() {
    ::close(listener_);
    listener_ = -1;
  }

  // Accepts, reads and answers whatever is there now.
  void pump() {
    while (accepting_ && listener_ >= 0) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) break;
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
      auto peer = std::make_unique<LoopbackPeer>();
      peer->fd = fd;
      peers_.push_back(std::move(peer));
    }
    for (auto& peer : peers_) readPeer(*peer);
  }

 private:
  void readPeer(LoopbackPeer& peer) {
    uint8_t chunk[4096];
    while (peer.fd >= 0) {
      ssize_t n = ::recv(peer.fd, chunk, sizeof chunk, 0);
      if (n == 0) {
        peer.close();
        return;
      }
      if (n < 0) return;
      peer.raw.insert(peer.raw.end(), chunk, chunk + n);
      std::vector<ReceivedPacket> got;
      peer.cutter.feed(chunk, static_cast<int>(n),
                       [&peer](uint8_t* p, int size, int cap) {
                         int plain = peer.cipher.decipherFromClient(p, size, cap);
                         return plain;
                       },
                       got);
      for (auto& packet : got) {
        peer.packets.push_back(packet);
        if (handler_) handler_(peer, packet);
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  bool accepting_ = true;
  Handler handler_;
  std::vector<std::unique_ptr<LoopbackPeer>> peers_;
};

// Resets the director when constructed: make it the first member of a fixture so
// that sockets made after it schedule their polls on the fresh director.
struct FreshDirector {
  FreshDirector() { engine::Director::resetForTests(); }
};

// Steps the director and pumps the server until done(). With dt 0 (waiting for I/O)
// it goes on for at least `frames` frames and then until done or a wall-clock bound
// that only ends a failing test; with dt > 0 (frame time matters) it stops after
// `frames` frames. True when done.
inline bool runFrames(LoopbackServer* server, const std::function<bool()>& done, int frames = 200,
                      float dt = 0.0f) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0;; ++i) {
    if (done()) return true;
    if (i >= frames && (dt > 0.0f || std::chrono::steady_clock::now() > deadline)) return false;
    engine::Director::getInstance()->step(dt);
    if (server) server->pump();
    std::this_thread::yield();
  }
}

// Exactly n frames of dt 0 with the server pumped after each.
inline void stepFrames(LoopbackServer* server, int n) {
  for (int i = 0; i < n; ++i) {
    engine::Director::getInstance()->step(0.0f);
    if (server) server->pump();
  }
}
