// JniFun: one static function per operation of the host's bridge class `Native`
// (WeChat logon and sharing, web view, version update, sound recording, payment, GPS).
// Each calls the static method of the fixed name and JNI signature through the
// installed host calls; a missing method (or no host installed) writes the error line
// and the call has no effect, results falling back to "" (stopSoundRecord) or "Error"
// (getGPSLocation). The bridge keeps no state besides the installed host calls.
// Main thread only. Depends on bridge/HostCalls.h and engine/core/log.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "bridge/HostCalls.h"

namespace bridge {

class JniFun {
 public:
  // WeChat logon; the host answers through WxLoginGetAccessToken or WxLoginGetFailToken.
  static void longinWX(const std::string& a, const std::string& b);
  static void shareImageWX(const std::string& path, int scene);
  static void shareTextWX(const std::string& text, int scene);
  static void shareUrlWX(const std::string& url, const std::string& title, const std::string& description, int scene);
  static void showWebView(const std::string& url);
  static void versionUpdate(const std::string& a, const std::string& b, int x, int y);
  // Starts the host's recorder with the name "<seconds now>.wav".
  static void startSoundRecord();
  // The path of the finished clip, "" when the host has no recorder.
  static std::string stopSoundRecord();
  static void startWeiXinPay(const std::string& order);
  static void startHuiPay(const std::string& order);
  // Asks for a position; it arrives later through GPSGetPos.
  static void startGPS();
  // The host's current position text, "Error" when the host cannot tell.
  static std::string getGPSLocation();

  // The recorder's file name for a time in seconds.
  static std::string soundRecordName(long long seconds);

  // Installs the host calls (replacing and destroying the previous ones; null removes).
  static void setHostCalls(std::unique_ptr<HostCalls> host);
  static HostCalls* getHostCalls();
  // The clock of startSoundRecord in seconds (tests fix it; empty restores time()).
  static void setSecondsClock(std::function<long long()> clock);
};

}  // namespace bridge
