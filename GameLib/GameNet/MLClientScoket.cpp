/*
 * Opens, connects, polls, reads, writes and closes one descriptor, fd_, which this object owns.
 * ccConnect opens the socket if needed and only starts the handshake; the caller then polls
 * ccIsConnected until it reports an outcome. After that ccIsSocketVaild tells whether a ccRead or
 * ccWrite is worth trying. An fd_ of -1 means no socket.
 */
#include "GameLib/GameNet/MLClientScoket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "engine/core/log.h"

namespace {

const char* kTag = "MLClientScoket";

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

MLClientScoket::~MLClientScoket() { ccClose(); }

bool MLClientScoket::ccInit() {
  ccClose();
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) {
    engine::logError(kTag, "create socket failed");
    fd_ = -1;
    return false;
  }
  int flags = ::fcntl(fd_, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) {
    engine::logError(kTag, "set unblocking failed");
    ccClose();
    return false;
  }
  int on = 1;
  if (::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) < 0) {
    engine::logError(kTag, "set nodelay failed");
    ccClose();
    return false;
  }
  return true;
}

bool MLClientScoket::ccConnect() {
  if (!address_.isUsable() || address_.getPort() == 0) KIV_ASSERT_FAIL("_connect");
  // 0.0.0.0 would reach this machine and all ones is no host: neither is a target.
  if (!address_.isUsable()) return false;
  if (fd_ < 0 && !ccInit()) return false;
  int result = ::connect(fd_, address_.toSockAddr(), static_cast<socklen_t>(address_.getLength()));
  // On a non-blocking socket EINPROGRESS is the usual answer: the handshake goes on in the
  // background, so true means started, not connected.
  return result == 0 || errno == EINPROGRESS;
}

int MLClientScoket::ccIsConnected(int waitMicros) {
  if (fd_ < 0) return kNoSocket;
  if (!ccIsSocketVaild(false, waitMicros)) return kConnecting;
  // A finished connect makes the socket writable whether it worked or not, so SO_ERROR is needed
  // to tell success (0) from failure.
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) < 0 || error != 0) return kFailed;
  return kConnected;
}

bool MLClientScoket::ccIsSocketVaild(bool read, int waitMicros) {
  if (fd_ < 0) return false;
  pollfd entry{fd_, static_cast<short>(read ? POLLIN : POLLOUT), 0};
  // poll takes milliseconds, so the wait is rounded up: 1 gives 1 and 1500 gives 2. Rounding down
  // would turn a short wait into none.
  int waitMillis = waitMicros <= 0 ? 0 : (waitMicros + 999) / 1000;
  int ready = ::poll(&entry, 1, waitMillis);
  if (ready <= 0) return false;
  // A hang-up or error counts as ready so that the next read or write sees it.
  return (entry.revents & (read ? POLLIN : POLLOUT)) != 0 || (entry.revents & (POLLHUP | POLLERR)) != 0;
}

int MLClientScoket::ccRead(char* buffer, int size) {
  if (fd_ < 0) return -1;
  ssize_t n = ::recv(fd_, buffer, static_cast<size_t>(size), 0);
  if (n < 0 && wouldBlock(errno)) return kWouldBlock;
  return static_cast<int>(n);
}

int MLClientScoket::ccWrite(const char* data, int size) {
  if (fd_ < 0) return -1;
  // MSG_NOSIGNAL: a peer that went away is a write error, not a process-ending signal.
  ssize_t n = ::send(fd_, data, static_cast<size_t>(size), MSG_NOSIGNAL);
  if (n < 0 && wouldBlock(errno)) return kWouldBlock;
  return static_cast<int>(n);
}

void MLClientScoket::ccClose() {
  if (fd_ >= 0) ::close(fd_);
  // With -1 a second close does nothing; otherwise it could close a descriptor number the system
  // has since reused.
  fd_ = -1;
}

void MLClientScoket::ccDisconnect() {
  engine::logDebug(kTag, "MLClientScoket::ccDisconnect");
  ccClose();
}
