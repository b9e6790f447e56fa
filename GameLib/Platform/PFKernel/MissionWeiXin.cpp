/*
 * Runs the WeiXin logon and hands shares to the native bridge. logonWeiXin() asks for the profile
 * with the stored token, or starts the SDK logon when there is none. The SDK's answer arrives
 * through a native callback at Req_Access_token(), which trades the code for a token;
 * Rsp_Access_token() stores that token and asks for the profile. Both ways meet in onProfile(),
 * which reports to the sink or starts a new SDK logon. The web replies look the singleton up when
 * they arrive and are dropped if it is gone.
 */
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/GameNet/MCWebReq.h"
#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/log.h"
#include "engine/net/url_encode.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"
#include "engine/render/screen_capture.h"

namespace {

const char* kTag = "MissionWeiXin";
const char* kAccessTokenPath = "/sns/oauth2/access_token?";
const char* kUserInfoPath = "/sns/userinfo?";

void storeText(const char* key, const std::string& value) { engine::UserDefault::getInstance()->setStringForKey(key, value); }

// The answers reach the singleton only while it exists.
MCWebReq::DocumentCallback toMission(void (MissionWeiXin::*handler)(rapidjson::Document*)) {
  return [handler](rapidjson::Document* doc) {
    if (MissionWeiXin* mission = MissionWeiXin::pInstance()) (mission->*handler)(doc);
  };
}

}  // namespace

MissionWeiXin::MissionWeiXin() { registerNativeCallbacks(); }

MissionWeiXin::~MissionWeiXin() = default;

void MissionWeiXin::registerNativeCallbacks() {
  bridge::NativeCallbacks::setReceiver(bridge::CallbackKind::WxLoginGetAccessToken,
                                       [](const std::string& text) { MissionWeiXin::Instance()->Req_Access_token(text); });
  bridge::NativeCallbacks::setReceiver(bridge::CallbackKind::WxLoginGetFailToken,
                                       [](const std::string& text) { MissionWeiXin::Instance()->Req_Fail_token(text); });
}

// An empty host is logged but does not stop the callers, which then build a URL that begins with
// the path.
std::string MissionWeiXin::apiHost() {
  std::string host = engine::Settings::instance().get("WeiXinApiHost");
  if (host.empty()) engine::logError(kTag, "no WeiXinApiHost set: the request will fail");
  return host;
}

void MissionWeiXin::startSdkLogon() { bridge::JniFun::longinWX("", ""); }

void MissionWeiXin::logonWeiXin() {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  std::string accessToken = store->getStringForKey("access_token");
  std::string refreshToken = store->getStringForKey("refresh_token");
  std::string openid = store->getStringForKey("openid");
  (void)refreshToken;
  // The profile request sends both values, so both must be present. The token's age is not checked
  // here: a refused token shows up as an error code in onProfile(), which then starts the SDK
  // logon.
  if (!accessToken.empty() && !openid.empty()) {
    Req_UserInfo(accessToken, openid);
    return;
  }
  startSdkLogon();
}

void MissionWeiXin::Req_Access_token(const std::string& kText) {
  std::vector<std::string> kVector = utility::split(kText, ":");
  // The text must have exactly four parts, in the order app id, secret, code, grant type. A colon
  // inside one of them would give a fifth part and the whole text would be refused.
  if (kVector.size() != 4) {
    engine::logError(kTag, "if (kVector.size() != 4)");
    return;
  }
  m_kAppId = kVector[0];
  m_kAppSecret = kVector[1];
  std::string url = apiHost() + kAccessTokenPath;
  // Each value is encoded before it joins the query, so that an & or = inside it is not taken for
  // a separator.
  MCWebReq::pushValue(url, "appid", engine::urlEncode(kVector[0]));
  MCWebReq::pushValue(url, "secret", engine::urlEncode(kVector[1]));
  MCWebReq::pushValue(url, "code", engine::urlEncode(kVector[2]));
  MCWebReq::pushValue(url, "grant_type", engine::urlEncode(kVector[3]));
  MCWebReq::instance().sendRequestDocumentUrl(url, toMission(&MissionWeiXin::Rsp_Access_token), nullptr, "");
}

void MissionWeiXin::Req_Fail_token(const std::string& kText) {
  if (m_pMissionSink) m_pMissionSink->onWxLoginFail(kText);
}

void MissionWeiXin::Rsp_Access_token(rapidjson::Document* pDoc) {
  if (!pDoc) return;
  std::string accessToken = MCWebReq::getDataValueStr(pDoc, "access_token");
  std::string refreshToken = MCWebReq::getDataValueStr(pDoc, "refresh_token");
  std::string openid = MCWebReq::getDataValueStr(pDoc, "openid");
  std::string scope = MCWebReq::getDataValueStr(pDoc, "scope");
  std::string unionid = MCWebReq::getDataValueStr(pDoc, "unionid");
  int expiresIn = MCWebReq::getDataValueInt(pDoc, "expires_in");
  (void)scope;
  (void)expiresIn;
  // Stored so that a later logonWeiXin() can go straight to the profile request without the SDK.
  storeText("access_token", accessToken);
  storeText("refresh_token", refreshToken);
  storeText("openid", openid);
  storeText("unionid", unionid);
  engine::UserDefault::getInstance()->flush();
  // The flag marks a token that comes from a new code, so a refusal of it is reported as a failure
  // and does not start another SDK logon.
  requestProfile(accessToken, openid, true);
}

// Meant for a token from an earlier logon: the false flag lets a refusal lead to a new SDK logon.
void MissionWeiXin::Req_UserInfo(const std::string& kAccessToken, const std::string& kOpenID) {
  requestProfile(kAccessToken, kOpenID, false);
}

// The callback carries bFreshCode along, because onProfile() cannot tell from the reply where the
// token came from.
void MissionWeiXin::requestProfile(const std::string& kAccessToken, const std::string& kOpenID, bool bFreshCode) {
  std::string url = apiHost() + kUserInfoPath;
  MCWebReq::pushValue(url, "access_token", engine::urlEncode(kAccessToken));
  MCWebReq::pushValue(url, "openid", engine::urlEncode(kOpenID));
  MCWebReq::instance().sendRequestDocumentUrl(
      url,
      [bFreshCode](rapidjson::Document* doc) {
        if (MissionWeiXin* mission = MissionWeiXin::pInstance()) mission->onProfile(doc, bFreshCode);
      },
      nullptr, "");
}

WxUserInfo MissionWeiXin::userInfoFromProfile(const rapidjson::Value& kProfile) {
  WxUserInfo info;
  info.openid = MCWebReq::getDataValueStr(kProfile, "openid");
  info.nickname = MCWebReq::getDataValueStr(kProfile, "nickname");
  // The service's 2 becomes 0 and everything else becomes 1, so an unspecified sex (0) is treated
  // like 1.
  info.sex = MCWebReq::getDataValueInt(kProfile, "sex") == 2 ? 0 : 1;
  info.province = MCWebReq::getDataValueStr(kProfile, "province");
  info.city = MCWebReq::getDataValueStr(kProfile, "city");
  info.country = MCWebReq::getDataValueStr(kProfile, "country");
  info.headimgurl = MCWebReq::getDataValueStr(kProfile, "headimgurl");
  info.unionid = MCWebReq::getDataValueStr(kProfile, "unionid");
  return info;
}

// Handles the reply as one to a stored token, so an error code here starts a new SDK logon.
void MissionWeiXin::Rsp_UserInfo(rapidjson::Document* pDoc) { onProfile(pDoc, false); }

// An error code of 0 means success. Otherwise bFreshCode decides between reporting the failure and
// trying a new logon, which limits the retries: a refused stored token starts the SDK logon, its
// code yields a new token, and that token's profile request carries true, so a second refusal ends
// at the sink.
void MissionWeiXin::onProfile(rapidjson::Document* pDoc, bool bFreshCode) {
  if (!pDoc) return;
  int errcode = MCWebReq::getDataValueInt(pDoc, "errcode");
  if (errcode != 0 && bFreshCode) {
    // The token of a code just handed over is refused too: another authorisation
    // would only repeat the refusal (and a host that authorises without asking the
    // user, like the desktop's, would loop for ever). The user may try again.
    engine::logError(kTag, "MissionWeiXin::Rsp_UserInfo errcode %d after a new code: WeiXin logon failed", errcode);
    if (m_pMissionSink) m_pMissionSink->onWxLoginFail("errcode " + std::to_string(errcode));
    return;
  }
  if (errcode != 0) {
    engine::logDebug(kTag, "MissionWeiXin::Rsp_UserInfo errcode %d: new WeiXin logon", errcode);
    startSdkLogon();
    return;
  }
  WxUserInfo info = userInfoFromProfile(*pDoc);
  // The ids are saved before the sink is told, so a sink that reads the stored values finds those
  // of this profile.
  storeText("openid", info.openid);
  storeText("unionid", info.unionid);
  engine::UserDefault::getInstance()->flush();
  if (m_pMissionSink) m_pMissionSink->onWxLoginSuccess(info);
}

void MissionWeiXin::shareUrlWeiXin(const std::string& kUrl, const std::string& kTitle, const std::string& kDesc,
                                   int iScene) {
  bridge::JniFun::shareUrlWX(kUrl, kTitle, kDesc, iScene);
}

void MissionWeiXin::shareTextWeiXin(const std::string& kText, int iScene) { bridge::JniFun::shareTextWX(kText, iScene); }

void MissionWeiXin::shareScreenWeiXin(const std::string& kPath, int iScene) {
  // Sharing waits for the callback because the image file must be written first; the scene is
  // copied into the callback for that moment.
  engine::utils::captureScreen(
      [iScene](bool succeed, const std::string& outputFile) { onScreenCaptured(succeed, outputFile, iScene); }, kPath);
}

void MissionWeiXin::onScreenCaptured(bool bSucceed, const std::string& kOutputFile, int iScene) {
  if (!bSucceed) {
    engine::logError(kTag, "MissionWeiXin captureScreen failed!");
    return;
  }
  // Shares the path reported by the capture, not the one that was asked for.
  bridge::JniFun::shareImageWX(kOutputFile, iScene);
}
