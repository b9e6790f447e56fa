/*
 * Turns each bridge operation into a call of a fixed method name and JNI signature on the
 * installed host. Operations without a result go through callAndLog, which adds a completion line;
 * those whose signature returns a text use callHost directly and choose their own fallback. The
 * host and the clock sit in function-local statics, so a host has to be installed before the first
 * operation, or that operation only logs its error line.
 */
#include "bridge/JniFun.h"

#include <ctime>
#include <vector>

#include "engine/core/log.h"

namespace bridge {
namespace {

const char* kTag = "JniFun";

// Built on first use, so it can be reached during static initialisation too. The reference lets
// setHostCalls replace the content in place.
std::unique_ptr<HostCalls>& hostSlot() {
  static std::unique_ptr<HostCalls> host;
  return host;
}

// An empty function stands for the system time.
std::function<long long()>& clockSlot() {
  static std::function<long long()> clock;
  return clock;
}

const char* kTextToVoid = "(Ljava/lang/String;)V";
const char* kNoneToText = "()Ljava/lang/String;";

// Calls one method; on a missing method writes `errorLine` and returns false.
bool callHost(const char* method, const char* signature, const std::vector<HostArg>& args, std::string* returned,
              const char* errorLine) {
  HostCalls* host = hostSlot().get();
  // No host and a host that refuses the call end alike: the error line and false.
  if (!host || !host->callStatic(method, signature, args, returned)) {
    engine::logError(kTag, "%s", errorLine);
    return false;
  }
  return true;
}

// The common shape: call, then the completion line.
void callAndLog(const char* method, const char* signature, const std::vector<HostArg>& args, const char* errorLine,
                const char* overLine) {
  // No result is asked for, so this suits signatures ending in V. The completion line appears only
  // after a successful call.
  if (callHost(method, signature, args, nullptr, errorLine)) engine::logDebug(kTag, "%s", overLine);
}

}  // namespace

void JniFun::longinWX(const std::string& a, const std::string& b) {
  // The argument list must follow the signature in order and type, here two texts for two strings.
  // The desktop host refuses a call where they differ, and the same holds for the operations
  // below.
  callAndLog("LoginWX", "(Ljava/lang/String;Ljava/lang/String;)V", {HostArg::ofText(a), HostArg::ofText(b)},
             "JniFun call LoginWX error!", "JniFun call LoginWX over!");
}

void JniFun::shareImageWX(const std::string& path, int scene) {
  callAndLog("ShareImageWX", "(Ljava/lang/String;I)V", {HostArg::ofText(path), HostArg::ofInt(scene)},
             "JniFun call ShareImageWX error!", "JniFun call ShareImageWX over!");
}

void JniFun::shareTextWX(const std::string& text, int scene) {
  callAndLog("ShareTextWX", "(Ljava/lang/String;I)V", {HostArg::ofText(text), HostArg::ofInt(scene)},
             "JniFun call ShareTextWX error!", "JniFun call ShareTextWX over!");
}

void JniFun::shareUrlWX(const std::string& url, const std::string& title, const std::string& description,
                        int scene) {
  callAndLog("ShareUrlWX", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
             {HostArg::ofText(url), HostArg::ofText(title), HostArg::ofText(description), HostArg::ofInt(scene)},
             "JniFun call ShareUrlWX error!", "JniFun call ShareUrlWX over!");
}

void JniFun::showWebView(const std::string& url) {
  callAndLog("showWebView", kTextToVoid, {HostArg::ofText(url)}, "JniFun call showWebView error!",
             "JniFun call showWebView over!");
}

void JniFun::versionUpdate(const std::string& a, const std::string& b, int x, int y) {
  callAndLog("versionUpdate", "(Ljava/lang/String;Ljava/lang/String;II)V",
             {HostArg::ofText(a), HostArg::ofText(b), HostArg::ofInt(x), HostArg::ofInt(y)},
             "JniFun call versionUpdate error!", "JniFun call versionUpdate over!");
}

// For example, 100 gives "100.wav".
std::string JniFun::soundRecordName(long long seconds) { return std::to_string(seconds) + ".wav"; }

void JniFun::startSoundRecord() {
  // The clock is asked at each start, so a newly installed one takes effect with the next
  // recording.
  long long now = clockSlot() ? clockSlot()() : static_cast<long long>(std::time(nullptr));
  callAndLog("startSoundRecord", kTextToVoid, {HostArg::ofText(soundRecordName(now))},
             "JniFun call startSoundRecord error!", "JniFun call startSoundRecord over!");
}

std::string JniFun::stopSoundRecord() {
  std::string path;
  // The caller gets "" both when the call fails and when the host itself returns an empty path, as
  // the desktop recorder does for a recording that is too short.
  if (!callHost("stopSoundRecord", kNoneToText, {}, &path, "JniFun call stopSoundRecord error!")) return std::string();
  engine::logDebug(kTag, "JniFun call stopSoundRecord over :");
  engine::logDebug(kTag, "%s", path.c_str());
  return path;
}

void JniFun::startWeiXinPay(const std::string& order) {
  callAndLog("startWeiXinPay", kTextToVoid, {HostArg::ofText(order)}, "JniFun call startWeiXinPay error!",
             "JniFun call startWeiXinPay over!");
}

void JniFun::startHuiPay(const std::string& order) {
  callAndLog("startHuiPay", kTextToVoid, {HostArg::ofText(order)}, "JniFun call startHuiPay error!",
             "JniFun call startHuiPay over!");
}

void JniFun::startGPS() {
  // The method's signature returns a text, so the call must name that signature although the
  // result is not used here.
  std::string dropped;
  callHost("startGPS", kNoneToText, {}, &dropped, "JniFun call startGPS error!");
}

std::string JniFun::getGPSLocation() {
  std::string position;
  // "Error" marks a failed call only. A host that answers with an empty position passes "" through
  // unchanged.
  if (!callHost("getGPSLocation", kNoneToText, {}, &position, "JniFun call getGPSLocation error!")) return "Error";
  return position;
}

// The assignment destroys the previous host, so a pointer obtained earlier from getHostCalls must
// not be used afterwards.
void JniFun::setHostCalls(std::unique_ptr<HostCalls> host) { hostSlot() = std::move(host); }

HostCalls* JniFun::getHostCalls() { return hostSlot().get(); }

void JniFun::setSecondsClock(std::function<long long()> clock) { clockSlot() = std::move(clock); }

}  // namespace bridge
