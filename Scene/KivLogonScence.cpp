#include "Scene/KivLogonScence.h"

#include <cstring>

#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "Scene/KivScenceManager.h"
#include "bridge/JniFun.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"

const char* const KivLogonScence::kAccountPrefix = "WeiXin";
const char* const KivLogonScence::kAccountsKey = "Accounts";

namespace {
const char* kTag = "KivLogonScence";
const char* kAgreementBox = "Button_UserXieYiCheak";
const dword kPlazaVersion = 2000;
const int kNickNameCharacters = 6;
}  // namespace

KivLogonScence::KivLogonScence(ISocketEngine* pSocketEngine)
    : m_kLoginMission(ScriptData<std::string>("address").Value().c_str(), ScriptData<int>("Port").Value(),
                      pSocketEngine) {}

KivLogonScence::~KivLogonScence() {
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
  if (MissionWeiXin* weiXin = MissionWeiXin::pInstance()) {
    if (weiXin->getMissionSink() == this) weiXin->setMissionSink(nullptr);
  }
}

bool KivLogonScence::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivLogonScence.xml", this);
  WidgetManager::Instance()->addButtonCB("Button_WeiXinLogon", this, &KivLogonScence::Button_WeiXinLogon);
  WidgetFun::setChecked(this, kAgreementBox, true);
  m_kLoginMission.setMissionSink(this);
  MissionWeiXin::Instance()->setMissionSink(this);
  return true;
}

void KivLogonScence::loadSharedPassword() { m_kPssword = engine::Settings::instance().get("WeiXinPassword"); }

std::string KivLogonScence::shortNickName(const std::string& kNickName) {
  return utility::subUTF8(kNickName, 0, kNickNameCharacters);
}

CMD_GP_LogonAccounts KivLogonScence::logonRequest(const WxUserInfo& kUser, const std::string& kPassword) {
  CMD_GP_LogonAccounts request;
  std::memset(&request, 0, sizeof request);
  request.dwPlazaVersion = kPlazaVersion;
  wire::copyTextField(request.szPassword, kPassword, wire::TextEncoding::Utf8);
  wire::copyTextField(request.szAccounts, kAccountPrefix + kUser.openid, wire::TextEncoding::Utf8);
  request.wLogonKind = 3;
  request.wLogonOption = 0;
  return request;
}

CMD_GP_RegisterAccounts KivLogonScence::registerRequest(const WxUserInfo& kUser, const std::string& kPassword) {
  CMD_GP_RegisterAccounts request;
  std::memset(&request, 0, sizeof request);
  request.dwPlazaVersion = kPlazaVersion;
  wire::copyTextField(request.szPassword, kPassword, wire::TextEncoding::Utf8);
  wire::copyTextField(request.szAccounts, kAccountPrefix + kUser.openid, wire::TextEncoding::Utf8);
  wire::copyTextField(request.szNickName, shortNickName(kUser.nickname), wire::TextEncoding::Utf8);
  request.cbRegisterKind = 3;
  return request;
}

void KivLogonScence::Button_WeiXinLogon(engine::Node*, WidgetUserInfo*) {
  if (!WidgetFun::isChecked(this, kAgreementBox)) {
    NoticeMsg::Instance()->ShowTopMsgByScript("AcceptXieYi");
    return;
  }
  MissionWeiXin::Instance()->logonWeiXin();
}

void KivLogonScence::onWxLoginSuccess(WxUserInfo kWxUserInfo) {
  m_kWxUserInfo = kWxUserInfo;
  loadSharedPassword();
  m_kLoginMission.loginAccount(logonRequest(m_kWxUserInfo, m_kPssword));
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
  wire::copyTextField(user->szHeadHttp, m_kWxUserInfo.headimgurl, wire::TextEncoding::Utf8);
}

void KivLogonScence::onWxLoginFail(std::string) {}

void KivLogonScence::onGPLoginFailure(unsigned int iErrorCode, const char* szDescription) {
  if (iErrorCode == 1 || iErrorCode == 3) {
    RegisterAccount();
    return;
  }
  NoticeMsg::Instance()->ShowTopMsg(szDescription ? szDescription : "");
}

void KivLogonScence::RegisterAccount() {
  if (!KIV_CHECK(!m_kWxUserInfo.openid.empty(), "RegisterAccount without a WeChat profile")) return;
  loadSharedPassword();
  m_kLoginMission.registerServer(registerRequest(m_kWxUserInfo, m_kPssword));
}

void KivLogonScence::onGPLoginSuccess() {
  CGlobalUserInfo* global = CGlobalUserInfo::GetInstance();
  engine::UserDefault::getInstance()->setStringForKey(kAccountsKey, global->getAccounts());
  KivScenceManager::Instance()->InHomeScence();
  UserInfo* user = UserInfo::Instance();
  user->modeName(shortNickName(m_kWxUserInfo.nickname));
  user->modeGender(static_cast<BYTE>(m_kWxUserInfo.sex));
  user->modeHeadHttp(global->getHeadHttp());
  bridge::JniFun::startGPS();
}

void KivLogonScence::onGPLoginComplete() { KivScenceManager::Instance()->InHomeScence(); }

void KivLogonScence::onGPError(int errorCode) {
  engine::logDebug(kTag, "login mission error %d", errorCode);
  NoticeMsg::Instance()->ShowTopMsgByScript("NetError");
}
