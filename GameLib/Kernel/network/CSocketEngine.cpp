#include "GameLib/Kernel/network/CSocketEngine.h"

#include <ctime>

#include "GameLib/Kernel/network/NetCipher.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CSocketEngine";

std::function<uint32_t()>& keyClock() {
  static std::function<uint32_t()> clock;
  return clock;
}

uint32_t clockSeconds() {
  if (keyClock()) return keyClock()();
  return static_cast<uint32_t>(std::time(nullptr));
}

}  // namespace

ISocketEngine* ISocketEngine::create() { return new CSocketEngine(); }

void ISocketEngine::destory(ISocketEngine* engine) { delete engine; }

void CSocketEngine::setKeyClock(std::function<uint32_t()> clock) { keyClock() = std::move(clock); }

// The 8 spare bytes leave room for the key put into the first packet and for the zero padding
// written behind the frame.
CSocketEngine::CSocketEngine() : cipher_(netCipher()), sendScratch_(SOCKET_TCP_BUFFER + 8) {
  socket_.setSocketSink(this);
}

CSocketEngine::~CSocketEngine() {
  // The sinks are cleared before the socket closes, so the close cannot call back into an owner or
  // engine that is being destroyed.
  sink_ = nullptr;
  socket_.setSocketSink(nullptr);
  socket_.disconnect();
}

void CSocketEngine::initValue() {
  cipher_.reset();
  cutter_.reset();
  ++connection_;
}

bool CSocketEngine::connect(const char* address, int port) {
  // Comes first, so even a connect that fails below ends deliveries from the old connection.
  initValue();
  engine::logDebug(kTag, "Connect %s", address ? address : "");
  if (!isNetCipherLoaded() && !loadNetCipher()) {
    engine::logError(kTag, "no cipher constants: cannot connect");
    return false;
  }
  return socket_.connect(address ? address : "", port);
}

bool CSocketEngine::disconnect() {
  initValue();
  socket_.disconnect();
  return true;
}

bool CSocketEngine::send(int main, int sub, void* data, int size) {
  if (!socket_.isAlive()) return false;
  if (!KIV_CHECK(size >= 0 && size <= SOCKET_TCP_PACKET && (size == 0 || data), "packet payload too big or missing"))
    return false;
  const int capacity = static_cast<int>(sendScratch_.size());
  int plain = framePlainPacket(sendScratch_.data(), capacity, static_cast<word>(main), static_cast<word>(sub), data, size);
  if (plain == 0) return false;
  if (cipher_.wireSize(plain) > socket_.getFreeSendSpace()) {
    engine::logError(kTag, "send buffer full: packet %d/%d of %d bytes refused", main, sub, plain);
    return false;
  }
  int wireSize = cipher_.encipherToServer(sendScratch_.data(), plain, capacity, clockSeconds());
  if (wireSize == 0) return false;
  return socket_.send(reinterpret_cast<const char*>(sendScratch_.data()), wireSize) == 1;
}

void CSocketEngine::onSocketLink() {
  if (sink_) sink_->onEventTCPSocketLink();
}

void CSocketEngine::onSocketShut() {
  if (sink_) sink_->onEventTCPSocketShut();
}

void CSocketEngine::onSocketTimeOut() {
  if (sink_) sink_->onEventTCPSocketError(0);
}

void CSocketEngine::onSocketError(int code) {
  if (sink_) sink_->onEventTCPSocketError(code);
}

void CSocketEngine::onSocketData(void* data, int size) {
  std::vector<ReceivedPacket> packets;
  auto decipher = [this](uint8_t* packet, int n, int capacity) { return cipher_.decipherFromServer(packet, n, capacity); };
  switch (cutter_.feed(static_cast<const uint8_t*>(data), size, decipher, packets)) {
    case PacketCutter::Status::Overflow:
      engine::logError(kTag, "nRecvSize + dataSize >= SIZE_TCP_BUFFER");
      closeRefused();
      return;
    case PacketCutter::Status::BadHeader:
      engine::logError(kTag, "bad packet header: connection closed");
      deliver(packets);
      if (socket_.isAlive()) closeRefused();
      return;
    case PacketCutter::Status::ChecksumFailure:
      engine::logError(kTag, "packet checksum failed: dropped with the rest of the chunk");
      break;
    case PacketCutter::Status::Ok:
      break;
  }
  deliver(packets);
}

void CSocketEngine::closeRefused() {
  disconnect();
  if (sink_) sink_->onEventTCPSocketError(kSocketErrorRefused);
}

void CSocketEngine::deliver(std::vector<ReceivedPacket>& packets) {
  const unsigned connection = connection_;
  for (ReceivedPacket& packet : packets) {
    if (connection != connection_) return;  // a sink closed or reconnected meanwhile
    void* payload = packet.payload.empty() ? nullptr : packet.payload.data();
    int size = static_cast<int>(packet.payload.size());
    if (packet.wMainCmdID == MDM_KN_COMMAND && packet.wSubCmdID == SUB_KN_DETECT_SOCKET) {
      send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, payload, size);
      if (sink_) sink_->onEventTCPHeartTick();
      continue;
    }
    if (!sink_) continue;
    engine::logDebug(kTag, "REV- --main command---- %d -- Sub Command ----%d---\n", packet.wMainCmdID,
                     packet.wSubCmdID);
    if (!sink_->onEventTCPSocketRead(packet.wMainCmdID, packet.wSubCmdID, payload, size)) {
      KIV_ASSERT_FAIL("socket engine sink refused a packet");
      closeRefused();
      return;
    }
  }
}
