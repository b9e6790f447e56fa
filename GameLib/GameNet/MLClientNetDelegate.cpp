/*
 * Drives one non-blocking client connection from a scheduled per-frame call. connect and send only
 * start or queue work; runSchedule then completes the connect, reads, and writes what is queued.
 * Each change of connection updates state_ and generation_ before its event is raised, because a
 * callback may call back into this object. After an event the poll must therefore check both or
 * return.
 */
#include "GameLib/GameNet/MLClientNetDelegate.h"

#include <cstring>

#include "engine/core/director.h"
#include "engine/core/scheduler.h"

namespace {

const char* kScheduleKey = "MLClientNetDelegate::runSchedule";
// Chunks read in one frame at most, so a peer that never stops sending cannot hold
// the frame (the rest is read on the next frames).
const int kMaxReadsPerFrame = 64;

}  // namespace

MLClientNetDelegate::MLClientNetDelegate() : sendBuffer_(kBufferSize), readBuffer_(kBufferSize) {
  engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { runSchedule(dt); }, this, 0.0f, false,
                                                            kScheduleKey);
}

MLClientNetDelegate::~MLClientNetDelegate() {
  // Closes the socket directly and not through close(), so no event is raised while the derived
  // object is already destroyed.
  socket_.ccClose();
  engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this);
}

bool MLClientNetDelegate::connect() {
  // Refused first: clearing the queue of a live connection would cut a packet short.
  if (state_ == kStateConnected || state_ == kStateConnecting) return false;
  // Bytes left from an earlier connection must not be sent on the new one.
  pendingLength_ = 0;
  ++generation_;
  socket_.ccClose();
  socket_.setInetAddress(address_);
  if (!socket_.ccConnect()) {
    socket_.ccClose();
    onExceptionCaught(kStatusConnectFailed);
    return false;
  }
  connectTimer_ = 0.0f;
  state_ = kStateConnecting;
  return true;
}

void MLClientNetDelegate::disconnect() {
  if (state_ != kStateConnected) return;
  ++generation_;
  socket_.ccDisconnect();
  // Set before the event, since connect() refuses while the state is still connected and a
  // callback may want to reconnect.
  state_ = kStateDisconnected;
  onDisconnected();
}

void MLClientNetDelegate::close() {
  if (state_ != kStateConnected) return;
  ++generation_;
  socket_.ccClose();
  state_ = kStateNone;
  onDisconnected();
}

bool MLClientNetDelegate::send(const char* data, int size) {
  if (size <= 0 || !data || state_ != kStateConnected) return false;
  // With 20000 bytes pending, 480 are free: a send of 480 is taken and one of 481 is refused.
  if (size > getFreeSendSpace()) return false;
  std::memcpy(sendBuffer_.data() + pendingLength_, data, static_cast<size_t>(size));
  pendingLength_ += size;
  return true;
}

void MLClientNetDelegate::runSchedule(float dt) {
  if (state_ == kStateConnecting) {
    pollConnecting(dt);
  } else if (state_ == kStateConnected) {
    // Writing is skipped when reading ended the poll, as the connection may be gone or replaced by
    // then.
    if (readAvailable()) writePending();
  }
}

void MLClientNetDelegate::pollConnecting(float dt) {
  switch (socket_.ccIsConnected(0)) {
    case MLClientScoket::kConnecting:
      // Compared before the frame time is added, and the limit must be exceeded. With frames of 1
      // s and a limit of 5 s, the sixth poll still waits and the seventh gives up.
      if (connectTimer_ > connectTimeout_) {
        ++generation_;
        socket_.ccDisconnect();
        state_ = kStateDisconnected;
        connectTimer_ = 0.0f;
        onConnectTimeout();
      } else {
        connectTimer_ += dt;
      }
      break;
    case MLClientScoket::kFailed:
      ++generation_;
      socket_.ccClose();
      state_ = kStateFailed;
      onExceptionCaught(kStatusConnectFailed);
      break;
    case MLClientScoket::kConnected:
      state_ = kStateConnected;
      onConnected();
      break;
    default:
      break;
  }
}

// Ends a connection that broke by itself: the receiver gets onExceptionCaught and no
// onDisconnected. Callers must return false right after, since the callback may already have
// started a new connection.
void MLClientNetDelegate::lose(int status) {
  ++generation_;
  socket_.ccClose();
  state_ = kStateNone;
  onExceptionCaught(status);
}

bool MLClientNetDelegate::readAvailable() {
  const unsigned generation = generation_;
  for (int reads = 0; reads < kMaxReadsPerFrame && socket_.ccIsSocketVaild(true, 0); ++reads) {
    std::memset(readBuffer_.data(), 0, readBuffer_.size());
    int n = socket_.ccRead(readBuffer_.data(), kBufferSize);
    if (n == MLClientScoket::kWouldBlock) break;
    if (n <= 0) {
      lose(kStatusReadFailed);
      return false;
    }
    // The buffer is reused for the next chunk, so the receiver must copy what it keeps. A full
    // chunk of 20480 bytes has no zero after it; only the size marks its end.
    onMessageReceived(readBuffer_.data(), static_cast<unsigned>(n));
    // A callback that closed or reconnected ends this poll.
    if (generation != generation_ || state_ != kStateConnected) return false;
  }
  // Also reached when the read limit is used up, so steady incoming data doesn't hold back the
  // pending writes.
  return true;
}

bool MLClientNetDelegate::writePending() {
  while (pendingLength_ > 0 && socket_.ccIsSocketVaild(false, 0)) {
    int n = socket_.ccWrite(sendBuffer_.data(), pendingLength_);
    if (n == MLClientScoket::kWouldBlock) break;
    if (n < 0) {
      lose(kStatusWriteFailed);
      return false;
    }
    if (n < pendingLength_) {
      // If 300 of 1000 bytes were taken, the last 700 move to the front and later sends append
      // after them. The ranges can overlap, hence memmove.
      std::memmove(sendBuffer_.data(), sendBuffer_.data() + n, static_cast<size_t>(pendingLength_ - n));
      pendingLength_ -= n;
    } else {
      pendingLength_ = 0;
    }
  }
  return true;
}
