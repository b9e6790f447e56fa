/*
 * Adapts the polled connection to one sink: calls go down to the delegate, and its events come
 * back through the overrides. A missing sink drops the event.
 */
#include "GameLib/GameNet/CSocket.h"

#include "engine/core/log.h"

namespace {
const char* kTag = "CSocket";
}

bool CSocket::connect(const char* ip, int port) {
  disconnect();
  // Checked before the cast, which would wrap 65537 to port 1.
  if (port < 0 || port > 65535) port = 0;
  setInetAddress(MLClientInetAddress(ip, static_cast<unsigned short>(port)));
  return MLClientNetDelegate::connect();
}

void CSocket::disconnect() {
  if (isAlive()) MLClientNetDelegate::disconnect();
}

int CSocket::send(const char* data, int size) {
  if (!isAlive()) return -1;
  // The delegate refuses size 0, so an empty send on a live link is turned into 1 here.
  return MLClientNetDelegate::send(data, size) || size == 0 ? 1 : -1;
}

void CSocket::onMessageReceived(char* data, unsigned int size) {
  if (sink_) sink_->onSocketData(data, static_cast<int>(size));
}

void CSocket::onConnected() {
  if (sink_) sink_->onSocketLink();
}

void CSocket::onConnectTimeout() {
  engine::logDebug(kTag, "CSocket::onConnectTimeout %s.\n", sinkText());
  if (sink_) sink_->onSocketTimeOut();
}

void CSocket::onDisconnected() {
  engine::logDebug(kTag, "CSocket::onDisconnected %s.\n", sinkText());
  if (sink_) sink_->onSocketShut();
}

void CSocket::onExceptionCaught(int status) {
  engine::logDebug(kTag, "CSocket::onSocketError %s.\n", sinkText());
  if (sink_) sink_->onSocketError(status);
}
