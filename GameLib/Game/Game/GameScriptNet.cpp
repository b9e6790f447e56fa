/*
 * Fetches a published text after a logon and turns it into script values. The constructor
 * registers the object for mission results and for the logon callback; LogonSucess sends the
 * request, and onGPPublicNoticeResult applies the answer before it calls OnGetConfig, so the
 * version check sees the values just set.
 */
#include "GameLib/Game/Game/GameScriptNet.h"

#include <vector>

#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "bridge/JniFun.h"

const char* const GameScriptNet::kNoticeKey = "GameScriptNotic";

GameScriptNet::GameScriptNet()
    : m_kPublicNoticMission(ScriptData<std::string>("address").Value().c_str(), ScriptData<int>("Port").Value()) {
  m_kPublicNoticMission.setMissionSink(this);
  UserInfo::Instance()->addLoginSucessCB(this, &GameScriptNet::LogonSucess);
}

GameScriptNet::~GameScriptNet() {
  // The callback holds this pointer, so it is withdrawn here, unless UserInfo no longer exists.
  if (UserInfo* info = UserInfo::pInstance()) info->delCallByPoint(this);
}

void GameScriptNet::LogonSucess() { m_kPublicNoticMission.PublicNotice(kNoticeKey); }

int GameScriptNet::applyConfig(const std::string& kText) {
  int set = 0;
  for (const std::string& part : utility::split(kText, "&")) {
    std::vector<std::string> pair = utility::split(part, "=");
    // From "a=1&b&c=2=3" only a is set, and the result is 1.
    if (pair.size() != 2) continue;
    ScriptDataManager::setValue<std::string>(pair[0], pair[1]);
    ++set;
  }
  return set;
}

void GameScriptNet::onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) {
  if (kKey != kNoticeKey || iCode != 0) return;
  applyConfig(utility::a_u8(szText ? szText : ""));
  OnGetConfig();
}

void GameScriptNet::OnGetConfig() {
  std::string server = utility::getScriptString("ServerVersion", false);
  if (server.empty() || server == utility::getScriptString("ClientVersion")) return;
  bridge::JniFun::showWebView(utility::getScriptString("DownUrl"));
}
