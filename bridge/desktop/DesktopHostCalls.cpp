/*
 * Keeps a table from method name to signature and handler, filled once in the constructor, and
 * answers callStatic by looking a call up in it. Handlers share one shape and return a text; those
 * of void methods return an empty one. The recorder and the web view launcher are members, so a
 * recording started by one call is still there for the call that stops it.
 */
#include "bridge/desktop/DesktopHostCalls.h"

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/DesktopWeiXinLogon.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace bridge {
namespace {

const char* kTag = "DesktopHost";
const char* kT = "Ljava/lang/String;";

// With a text and an int as parameters and V as result this gives "(Ljava/lang/String;I)V".
std::string sig(const std::string& parameters, const std::string& result) { return "(" + parameters + ")" + result; }

}  // namespace

// The handlers index their arguments without checking the count, because callStatic has already
// compared the arguments with the signature. Those that capture this need the object to stay at
// its address, so it must not be copied or moved once built.
DesktopHostCalls::DesktopHostCalls(std::string webViewProgram) : webView_(std::move(webViewProgram)) {
  std::string t = kT;
  add("LoginWX", sig(t + t, "V"), [](const std::vector<HostArg>&) {
    DesktopWeiXinLogon::start();
    return std::string();
  });
  add("ShareImageWX", sig(t + "I", "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "share image %s to WeChat scene %d", a[0].text.c_str(), a[1].number);
    return std::string();
  });
  add("ShareTextWX", sig(t + "I", "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "share text \"%s\" to WeChat scene %d", a[0].text.c_str(), a[1].number);
    return std::string();
  });
  add("ShareUrlWX", sig(t + t + t + "I", "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "share link %s \"%s\" \"%s\" to WeChat scene %d", a[0].text.c_str(), a[1].text.c_str(),
                     a[2].text.c_str(), a[3].number);
    return std::string();
  });
  add("showWebView", sig(t, "V"), [this](const std::vector<HostArg>& a) { return showWebView(a[0].text); });
  add("versionUpdate", sig(t + t + "II", "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "version update %s %s %d %d", a[0].text.c_str(), a[1].text.c_str(), a[2].number,
                     a[3].number);
    return std::string();
  });
  add("startSoundRecord", sig(t, "V"), [this](const std::vector<HostArg>& a) {
    recorder_.start(a[0].text);
    return std::string();
  });
  add("stopSoundRecord", sig("", t), [this](const std::vector<HostArg>&) { return recorder_.stop(); });
  add("startWeiXinPay", sig(t, "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "WeiXin pay order of %zu bytes: no payment service on the desktop", a[0].text.size());
    return std::string();
  });
  add("startHuiPay", sig(t, "V"), [](const std::vector<HostArg>& a) {
    engine::logDebug(kTag, "HuiPay order of %zu bytes: no payment service on the desktop", a[0].text.size());
    return std::string();
  });
  add("startGPS", sig("", t), [this](const std::vector<HostArg>&) { return startGPS(); });
  add("getGPSLocation", sig("", t),
      [](const std::vector<HostArg>&) { return engine::Settings::instance().get("GpsPosition"); });
}

void DesktopHostCalls::add(const std::string& name, const std::string& signature, Handler run) {
  // The name alone is the key, so a method has one signature and adding the same name again
  // replaces it.
  methods_[name] = Method{signature, std::move(run)};
}

bool DesktopHostCalls::callStatic(const std::string& name, const std::string& signature,
                                  const std::vector<HostArg>& args, std::string* returned) {
  auto it = methods_.find(name);
  // The whole signature is compared, result type included. A known name with another signature
  // counts as missing.
  if (it == methods_.end() || it->second.signature != signature) return false;
  // The parameter list built from the arguments must be the start of the signature: a text and an
  // int give "(Ljava/lang/String;I)", which begins "(Ljava/lang/String;I)V". As the closing
  // parenthesis belongs to the compared part, too few arguments fail as well as wrong types.
  if (!KIV_CHECK(signature.compare(0, jniParameters(args).size(), jniParameters(args)) == 0,
                 "host call arguments do not match " + name + signature))
    return false;
  std::string result = it->second.run(args);
  // For a void method a caller that passes a string gets it set to empty.
  if (returned) *returned = result;
  return true;
}

std::string DesktopHostCalls::showWebView(const std::string& url) {
  engine::logDebug(kTag, "web view %s", url.c_str());
  if (engine::Settings::instance().get("OpenWebView") == "1") webView_.open(url);
  return std::string();
}

std::string DesktopHostCalls::startGPS() {
  std::string position = engine::Settings::instance().get("GpsPosition");
  // deliver only queues the text, so the receiver runs after this call has returned. An unset
  // position is not reported to the receiver, and the caller gets the empty text.
  if (!position.empty()) NativeCallbacks::deliver(CallbackKind::GPSGetPos, position);
  return position;
}

// Replaces any host installed before; JniFun owns the new one.
void installDesktopBridge() { JniFun::setHostCalls(std::make_unique<DesktopHostCalls>()); }

}  // namespace bridge
