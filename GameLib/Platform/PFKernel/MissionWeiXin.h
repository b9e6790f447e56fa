// The WeChat logon: obtains the player's WeChat identity and profile and hands it
// (WxUserInfo) to its sink, the logon scene. A chain of asynchronous steps:
//   logonWeiXin      stored "access_token" and "openid" -> profile request at once;
//                    otherwise the host's WeChat SDK logon (bridge LoginWX)
//   Req_Access_token the host's code text "appid:secret:code:grant_type" -> token request
//   Rsp_Access_token tokens kept in the settings store -> profile request
//   Rsp_UserInfo     an "errcode" (expired or unknown token) -> a fresh SDK logon;
//                    otherwise the profile goes to the sink. An "errcode" for the
//                    token of a code this chain just exchanged ends the chain with
//                    onWxLoginFail instead (a new authorisation would be refused the
//                    same way, so a host that authorises unasked would loop).
// Requests go to the deployment setting "WeiXinApiHost" (scheme and host, e.g.
// "https://api.weixin.qq.com") with the paths "/sns/oauth2/access_token?" and
// "/sns/userinfo?"; query values are percent-encoded. Tokens go to the settings store
// (engine::UserDefault) and never to the log. A failed HTTP request ends the chain
// silently. Also the WeChat sharing calls. Main thread only.
// Depends on MCWebReq (rapidjson), bridge::JniFun and bridge::NativeCallbacks,
// engine::Settings, engine::UserDefault and engine screen capture.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "GameLib/Game/DUBO/DuboSingleton.h"

struct WxUserInfo {
  std::string openid;
  std::string nickname;
  int sex = 1;  // the profile's "sex": 2 becomes 0, every other value 1
  std::string province;
  std::string city;
  std::string country;
  std::string headimgurl;
  std::string unionid;
};

class IWeiXinMissionSink {
 public:
  virtual ~IWeiXinMissionSink() = default;
  virtual void onWxLoginSuccess(WxUserInfo kWxUserInfo) { (void)kWxUserInfo; }
  virtual void onWxLoginFail(std::string kError) { (void)kError; }
};

class MissionWeiXin : public DuboSingleton<MissionWeiXin> {
 public:
  MissionWeiXin();
  ~MissionWeiXin();

  // Makes the bridge's WeChat callbacks reach the singleton (created on first use).
  static void registerNativeCallbacks();

  void setMissionSink(IWeiXinMissionSink* sink) { m_pMissionSink = sink; }
  IWeiXinMissionSink* getMissionSink() const { return m_pMissionSink; }

  void logonWeiXin();
  void Req_Access_token(const std::string& kText);
  void Req_Fail_token(const std::string& kText);
  void Req_UserInfo(const std::string& kAccessToken, const std::string& kOpenID);

  void Rsp_Access_token(rapidjson::Document* pDoc);
  void Rsp_UserInfo(rapidjson::Document* pDoc);

  void shareUrlWeiXin(const std::string& kUrl, const std::string& kTitle, const std::string& kDesc, int iScene);
  void shareTextWeiXin(const std::string& kText, int iScene);
  void shareScreenWeiXin(const std::string& kPath, int iScene);
  // The capture's answer: shares the image, or logs and shares nothing.
  static void onScreenCaptured(bool bSucceed, const std::string& kOutputFile, int iScene);

  // The profile answer as a WxUserInfo (missing members read as empty or 0).
  static WxUserInfo userInfoFromProfile(const rapidjson::Value& kProfile);
  // The API host of the requests (deployment setting "WeiXinApiHost").
  static std::string apiHost();

  const std::string& getAppId() const { return m_kAppId; }

 private:
  static void startSdkLogon();
  // The profile request; bFreshCode tells that the token came from this chain's own
  // code exchange (not from the settings store).
  void requestProfile(const std::string& kAccessToken, const std::string& kOpenID, bool bFreshCode);
  void onProfile(rapidjson::Document* pDoc, bool bFreshCode);

  IWeiXinMissionSink* m_pMissionSink = nullptr;
  std::string m_kAppId;
  std::string m_kAppSecret;
  std::string m_kReserved;
};
