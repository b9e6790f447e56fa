#include "tests/server/TestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "server/core/GbkText.h"

namespace servertest {
namespace {

int connectLoopback(int port, const char* fromAddress) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (fromAddress) {  // another loopback address (127.x.y.z) stands for another peer
    sockaddr_in from{};
    from.sin_family = AF_INET;
    if (inet_pton(AF_INET, fromAddress, &from.sin_addr) != 1 ||
        bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0) {
      close(fd);
      return -1;
    }
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    close(fd);
    return -1;
  }
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  return fd;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    // send() may take just part of the data, hence the loop; MSG_NOSIGNAL turns a write to a
    // closed peer into an error instead of a SIGPIPE that would end the test program.
    ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

}  // namespace

TestClient::~TestClient() { disconnect(); }

bool TestClient::connect(int port, const char* fromAddress) {
  disconnect();
  cipher_.reset();
  cutter_.reset();
  queue_.clear();
  closed_ = false;
  fd_ = connectLoopback(port, fromAddress);
  return fd_ >= 0;
}

void TestClient::disconnect() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TestClient::send(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size) {
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 16);
  int plain = framePlainPacket(buffer.data(), int(buffer.size()), mainCmd, subCmd, data, int(size));
  if (plain == 0) return false;
  // Works in the same buffer, so the full capacity is passed along with the plain length; the
  // result is the length to put on the wire.
  int wire = cipher_.encipherToServer(buffer.data(), plain, int(buffer.size()), uint32_t(std::time(nullptr)));
  return wire > 0 && writeAll(fd_, buffer.data(), size_t(wire));
}

bool TestClient::sendRaw(const void* data, size_t size) { return writeAll(fd_, static_cast<const uint8_t*>(data), size); }

// Does one wait and one read. True means bytes arrived, not that a packet is complete: a chunk may
// hold part of a packet or several, which is why receiveAny() loops on the queue.
bool TestClient::fill(int timeoutMs) {
  if (closed_ || fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  uint8_t chunk[16384];
  ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  std::vector<ReceivedPacket> packets;
  PacketCutter::Decipher decipher = [this](uint8_t* packet, int size, int capacity) {
    return cipher_.decipherFromServer(packet, size, capacity);
  };
  if (cutter_.feed(chunk, int(n), decipher, packets) != PacketCutter::Status::Ok) return false;
  for (ReceivedPacket& p2 : packets) queue_.push_back(std::move(p2));
  return true;
}

bool TestClient::receiveAny(ReceivedPacket& out, int timeoutMs) {
  while (queue_.empty()) {
    if (!fill(timeoutMs)) return false;
  }
  out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

// The time limit applies to each wait on the socket, so echoed keep-alives can stretch the total
// beyond timeoutMs.
bool TestClient::receive(ReceivedPacket& out, int timeoutMs) {
  for (;;) {
    if (!receiveAny(out, timeoutMs)) return false;
    if (out.wMainCmdID == MDM_KN_COMMAND && out.wSubCmdID == SUB_KN_DETECT_SOCKET) {
      send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, out.payload.data(), out.payload.size());
      continue;
    }
    return true;
  }
}

// Throws away what it reads without feeding the cutter, so packets can't be received from this
// connection afterwards. A read error counts as closed, too.
bool TestClient::waitClosed(int timeoutMs) {
  while (!closed_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    uint8_t chunk[4096];
    ssize_t n = recv(fd_, chunk, sizeof(chunk), 0);
    if (n <= 0) closed_ = true;
  }
  return true;
}

uint32_t replyCode(const ReceivedPacket& packet) {
  // A payload too short for a code gives 0xFFFFFFFF, which keeps it apart from code 0.
  return packet.payload.size() >= 4 ? wire::readU32(packet.payload.data()) : 0xFFFFFFFFu;
}

std::string replyText(const ReceivedPacket& packet, size_t offset) {
  if (packet.payload.size() <= offset) return std::string();
  std::string gbk = wire::fieldText(reinterpret_cast<const char*>(packet.payload.data() + offset), packet.payload.size() - offset);
  return server::gbkToUtf8(gbk);
}

HttpAnswer httpRequest(int port, const std::string& rawRequest) {
  HttpAnswer answer;
  int fd = connectLoopback(port, nullptr);
  if (fd < 0) return answer;
  writeAll(fd, reinterpret_cast<const uint8_t*>(rawRequest.data()), rawRequest.size());
  std::string all;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    char chunk[8192];
    ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
    if (n <= 0) break;
    all.append(chunk, size_t(n));
  }
  close(fd);
  size_t headEnd = all.find("\r\n\r\n");
  if (all.compare(0, 9, "HTTP/1.1 ") != 0 || headEnd == std::string::npos) return answer;
  answer.status = std::atoi(all.c_str() + 9);
  size_t ct = all.find("Content-Type: ");
  if (ct != std::string::npos && ct < headEnd) answer.contentType = all.substr(ct + 14, all.find("\r\n", ct) - ct - 14);
  answer.body = all.substr(headEnd + 4);
  return answer;
}

HttpAnswer httpGet(int port, const std::string& target) {
  return httpRequest(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

}  // namespace servertest
