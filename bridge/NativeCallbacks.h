// The host's answers: the native methods of the bridge class `Native` (WeChat token and
// failure, payment results, GPS position) end here. Each text is logged as
// "JinCallBack :%s" (WeChat credentials masked) and handed, on the engine's main thread
// at the next director step, to the receiver registered for its kind. The receivers
// (MissionWeiXin, PayMananger, UserInfo) register themselves, or a function that
// reaches their singleton; a text without a receiver is logged and dropped.
// deliver() may be called from any thread; the registry is main-thread only.
// Depends on engine/core (log, director, scheduler).
#pragma once

#include <functional>
#include <string>

namespace bridge {

enum class CallbackKind {
  WxLoginGetAccessToken,  // the WeChat code text "appid:secret:code:grant_type"
  WxLoginGetFailToken,    // the failure answer of a WeChat logon
  WxPayResp,              // the WeChat payment result code
  HuiPayResp,             // the HuiPay result code
  GPSGetPos,              // the device position
};

class NativeCallbacks {
 public:
  using Receiver = std::function<void(const std::string& text)>;

  // Registers (or, with an empty function, removes) the receiver of a kind.
  static void setReceiver(CallbackKind kind, Receiver receiver);
  static bool hasReceiver(CallbackKind kind);
  static void clearReceivers();

  // Logs the text and forwards it to the receiver on the main thread.
  static void deliver(CallbackKind kind, const std::string& utf8Text);

  // The native method's name ("WxLoginGetAccessToken", ...).
  static const char* name(CallbackKind kind);
  // The text as it may appear in the log: the secret and the code of a WeChat code
  // text are replaced by "***".
  static std::string loggable(CallbackKind kind, const std::string& text);
};

}  // namespace bridge
