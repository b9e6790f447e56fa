// The logon screen: the one way in is WeChat logon, behind the user-agreement check
// box. The WeChat identity the WeChat logon mission delivers becomes an account of
// the login server: "WeiXin" + openid with the password shared by all such accounts
// (deployment setting "WeiXinPassword"). The account is logged on with the login
// mission and registered automatically the first time (failure codes 1 and 3); on
// success the account name is stored under "Accounts" (never the password), the
// player's name, gender and head image follow the WeChat profile, GPS positioning
// starts and the scene manager shows the home screen.
// Limits: main thread only; one object. Depends on CGPLoginMission, MissionWeiXin,
// CGlobalUserInfo, UserInfo, NoticeMsg, JniFun, the scene manager and the settings.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "engine/core/node.h"

class KivLogonScence : public engine::Node,
                       public IGPLoginMissionSink,
                       public IWeiXinMissionSink,
                       public DuboSingleton<KivLogonScence> {
 public:
  static const char* const kAccountPrefix;  // "WeiXin"
  static const char* const kAccountsKey;    // "Accounts"

  // The login mission is given its socket engine (null: the real one).
  explicit KivLogonScence(ISocketEngine* pSocketEngine = nullptr);
  ~KivLogonScence() override;
  bool init() override;

  void EnterScence() {}
  void Button_WeiXinLogon(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void RegisterAccount();

  void onGPLoginSuccess() override;
  void onGPLoginComplete() override;
  void onGPLoginFailure(unsigned int iErrorCode, const char* szDescription) override;
  void onGPError(int errorCode) override;

  void onWxLoginSuccess(WxUserInfo kWxUserInfo) override;
  void onWxLoginFail(std::string kError) override;

  // The logon and registration requests for a WeChat profile and password.
  static CMD_GP_LogonAccounts logonRequest(const WxUserInfo& kUser, const std::string& kPassword);
  static CMD_GP_RegisterAccounts registerRequest(const WxUserInfo& kUser, const std::string& kPassword);
  // The first 6 characters of the nickname, never cut inside a character.
  static std::string shortNickName(const std::string& kNickName);

  CGPLoginMission& loginMission() { return m_kLoginMission; }

 private:
  void loadSharedPassword();

  CGPLoginMission m_kLoginMission;
  std::string m_kPssword;
  WxUserInfo m_kWxUserInfo;
};
