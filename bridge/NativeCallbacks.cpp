/*
 * Carries a host's text from the thread it arrives on to one receiver on the main thread. deliver
 * logs the text and queues handOver, which looks up the receiver only when it runs. A receiver set
 * or removed between the two steps therefore decides what happens to a text already queued.
 */
#include "bridge/NativeCallbacks.h"

#include <map>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace bridge {
namespace {

const char* kTag = "JniFun";

std::map<CallbackKind, NativeCallbacks::Receiver>& receivers() {
  static std::map<CallbackKind, NativeCallbacks::Receiver> table;
  return table;
}

void handOver(CallbackKind kind, const std::string& text) {
  auto it = receivers().find(kind);
  if (it == receivers().end()) {
    engine::logDebug(kTag, "%s: no receiver, text dropped", NativeCallbacks::name(kind));
    return;
  }
  NativeCallbacks::Receiver receiver = it->second;  // a receiver may replace itself
  receiver(text);
}

}  // namespace

void NativeCallbacks::setReceiver(CallbackKind kind, Receiver receiver) {
  // An empty function erases the entry instead of being stored, so handOver can call whatever it
  // finds.
  if (receiver) receivers()[kind] = std::move(receiver);
  else receivers().erase(kind);
}

bool NativeCallbacks::hasReceiver(CallbackKind kind) { return receivers().count(kind) != 0; }

void NativeCallbacks::clearReceivers() { receivers().clear(); }

void NativeCallbacks::deliver(CallbackKind kind, const std::string& utf8Text) {
  engine::logDebug(kTag, "JinCallBack :%s", loggable(kind, utf8Text).c_str());
  // Kind and text are captured by value because the caller's string may be gone when the queued
  // function runs.
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [kind, utf8Text] { handOver(kind, utf8Text); });
}

const char* NativeCallbacks::name(CallbackKind kind) {
  switch (kind) {
    case CallbackKind::WxLoginGetAccessToken: return "WxLoginGetAccessToken";
    case CallbackKind::WxLoginGetFailToken: return "WxLoginGetFailToken";
    case CallbackKind::WxPayResp: return "WxPayResp";
    case CallbackKind::HuiPayResp: return "HuiPayResp";
    case CallbackKind::GPSGetPos: return "GPSGetPos";
  }
  return "?";
}

std::string NativeCallbacks::loggable(CallbackKind kind, const std::string& text) {
  if (kind != CallbackKind::WxLoginGetAccessToken) return text;
  // "appid:secret:code:grant_type": keep the application id and the grant type.
  size_t first = text.find(':');
  size_t last = text.rfind(':');
  // With fewer than two colons the parts cannot be told apart, so the whole text is masked.
  if (first == std::string::npos || first == last) return "***";
  // "app:s:c:grant" becomes "app:***:***:grant". Everything between the first and last colon is
  // hidden, even if it contains further colons.
  return text.substr(0, first) + ":***:***" + text.substr(last);
}

}  // namespace bridge
