// Helpers of the lobby tests of the record, selling and private-room screens.
// logOnSeededAgent: the seeded top agent ("WeiXinfixture1": agent level 1, room cards,
// two finished rooms) logged on through the logon screen's own steps: the WeChat
// profile handed over as the WeChat logon would, then the login mission and the home
// screen. The WeChat stand-in derives its openids from a digest, so the seeded account
// is only reached this way. Needs a started lobby; true once home shows the account.
// typeKeys: presses the keypad keys of that name by their "Idex" digits.
// LobbyScreensTest: the lobby fixture with the agent's logon.
#pragma once

#include <string>

#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {

const char* const kAgentNickname = "\xE4\xB8\x80\xE5\x8F\xB7\xE7\x8E\xA9\xE5\xAE\xB6";  // the seeded "一号玩家"

inline bool logOnSeededAgent() {
  WxUserInfo agent;
  agent.openid = "fixture1";
  agent.nickname = kAgentNickname;
  KivLogonScence::pInstance()->onWxLoginSuccess(agent);
  return LobbyTest::stepUntil([] {
    return KivHomeScence::pInstance()->isVisible() && UserInfo::Instance()->getUserInsure() > 0 &&
           UserInfo::Instance()->getSpreakerID() == 1;
  });
}

class LobbyScreensTest : public LobbyTest {
 protected:
  bool logOnAgent() { return startLobby() && logOnSeededAgent(); }
};

// The first widget of that name whose "Idex" is the digit, below `node`.
inline engine::Node* findKey(engine::Node* node, const std::string& name, char digit) {
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  if (info && info->kName == name && WidgetFun::getUserInfoValue(info, "Idex") == std::string(1, digit)) return node;
  for (engine::Node* child : node->getChildren()) {
    if (engine::Node* found = findKey(child, name, digit)) return found;
  }
  return nullptr;
}

inline void typeKeys(const std::string& name, const std::string& digits) {
  for (char c : digits) {
    engine::Node* key = findKey(KivScenceManager::pInstance()->getRootNode(), name, c);
    ASSERT_NE(key, nullptr) << name << " " << c;
    WidgetManager::Instance()->ButtonAction(key, WidgetFun::getUserInfo(key), true);
  }
}

}  // namespace lobbytest
