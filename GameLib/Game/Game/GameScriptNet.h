// Remote configuration: after each logon it asks the login server for the published
// text "GameScriptNotic", a list "name=value&name=value..." of script texts, sets
// every part that is exactly a name and a value, and then checks the version: when
// "ServerVersion" is set and differs from "ClientVersion", the download page
// "DownUrl" opens in the host's web view (also checked when the app returns to the
// foreground). Parts without "=" or with more than one are ignored.
// Limits: main thread only; one object for the process. Depends on UserInfo (the
// logged-in callback), CGPublicNoticMission, ScriptData and JniFun.
#pragma once

#include <string>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "engine/core/ref.h"

class GameScriptNet : public engine::Ref, public CGPublicNoticMissionSink, public DuboSingletonBase<GameScriptNet> {
 public:
  static const char* const kNoticeKey;  // "GameScriptNotic"

  GameScriptNet();
  ~GameScriptNet() override;

  void LogonSucess();
  void OnGetConfig();
  void onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) override;

  // Sets the script texts of a configuration text (UTF-8); returns how many were set.
  static int applyConfig(const std::string& kText);

  CGPublicNoticMission& noticeMission() { return m_kPublicNoticMission; }

 private:
  CGPublicNoticMission m_kPublicNoticMission;
};
