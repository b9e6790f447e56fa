// The desktop form of the host calls, used by kivmj: the bridge class's static
// methods, matched by name and JNI signature (anything else is missing):
//   LoginWX            the OAuth host's authorisation-code step (DesktopWeiXinLogon)
//   Share*WX, versionUpdate, startWeiXinPay, startHuiPay   written to the log
//   showWebView        logged; opened in the browser when the setting "OpenWebView" is "1"
//   start/stopSoundRecord   DesktopRecorder (an AMR-NB clip in the writable folder)
//   startGPS, getGPSLocation  the setting "GpsPosition"; startGPS reports it through
//                      GPSGetPos when it is set
// Order texts are not logged (they may carry signing keys). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bridge/HostCalls.h"
#include "bridge/desktop/DesktopRecorder.h"
#include "bridge/desktop/WebViewLauncher.h"

namespace bridge {

class DesktopHostCalls : public HostCalls {
 public:
  explicit DesktopHostCalls(std::string webViewProgram = "xdg-open");

  bool callStatic(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                  std::string* returned) override;

  DesktopRecorder& recorder() { return recorder_; }
  WebViewLauncher& webView() { return webView_; }

 private:
  using Handler = std::function<std::string(const std::vector<HostArg>&)>;
  struct Method {
    std::string signature;
    Handler run;
  };
  void add(const std::string& name, const std::string& signature, Handler run);
  std::string showWebView(const std::string& url);
  std::string startGPS();

  std::map<std::string, Method> methods_;
  DesktopRecorder recorder_;
  WebViewLauncher webView_;
};

// Installs the desktop form as JniFun's host calls (the one call the desktop host makes).
void installDesktopBridge();

}  // namespace bridge
