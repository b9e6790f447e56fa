// The desktop host's WeChat logon. The phone's WeChat SDK is replaced by the OAuth
// host's authorisation-code step: an HTTP GET of
//   <WeiXinApiHost><WeiXinAuthorizePath>?appid=<WeiXinAppId>&user=<WeiXinUser>
//       [&nickname=<WeiXinNickname>][&sex=<WeiXinSex>]
// (an empty or missing path is "/connect/oauth2/authorize", user $USER) whose JSON answer
// carries "code". Success is reported like the phone's: WxLoginGetAccessToken with
// "appid:secret:code:authorization_code"; any failure (no answer, an "errcode", no
// code, a part holding ':') through WxLoginGetFailToken with a short reason. The answer
// arrives on the main thread. Depends on engine/net, engine/platform, rapidjson.
#pragma once

#include <string>

namespace bridge {

class DesktopWeiXinLogon {
 public:
  // Sends the authorisation request; the outcome arrives as a native callback.
  static void start();
  // The request's address from the settings.
  static std::string authorizeUrl();
  // Handles the answer body (success flag and body as the HTTP client reports them).
  static void onAnswer(bool succeeded, long status, const std::string& body);
};

}  // namespace bridge
