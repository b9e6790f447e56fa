// The home screen after logon: the player bar (id zero-padded to 6 digits, nickname,
// room-card balance, head image downloaded from the player's head-image address), a
// ticker that rotates the published system notices forever, the texts and addresses the
// login server publishes (ticker, shop title, share address, login-server addresses),
// the promotion-channel query, and the buttons to the player card, the shop panel, back
// home and out of the application.
// Words: ticker texts = the notice "KIV_SC_NOTICE" split at "|"; channel query = an
// HTTP POST to "/api/queryweixin?" on the deployment setting "ChannelApiHost" with the
// settings "ChannelAppId" and "ChannelAppKey"; the answer "16" refuses the code.
// Limits: main thread only; one object. Depends on CGPublicNoticMission,
// CGPIndividualMission, CGPFaceMission, CServerListData, UserInfo, ImagicDownManager,
// MCWebReq, PopScence, NoticeMsg, the game manager and the scene manager.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Platform/PFKernel/CGPFaceMission.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"

class KivHomeScence : public engine::Node,
                      public IServerListDataSink,
                      public CGPublicNoticMissionSink,
                      public IGPIndividualMissionSink,
                      public DuboSingleton<KivHomeScence> {
 public:
  static const char* const kRefusedChannelAnswer;  // "16"

  KivHomeScence();
  ~KivHomeScence() override;
  bool init() override;

  void EnterScence();
  void upGameSever() {}
  void upPlayerInfo();
  void LogonSucess();

  virtual void onGPNoticeResult(const char* szText);
  void onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) override;
  void onGPIndividualSuccess(int type, const char* szDescription) override;
  void onGPIndividualFailure(int type, const char* szDescription) override;

  // Ticker.
  void NextSpeaker();
  void showSysSpeakerTxt(const std::string& kText, const engine::Color3B& kColor);
  const std::vector<std::string>& speakerTexts() const { return m_kSpeakerTxt; }

  // Buttons.
  void Button_GameRoom(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_BackHome(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_HomeHead(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_HomeAddGold(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_HomeExit(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_SetChannel(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  // Channel query.
  void Req_UserInfo(const std::string& kChannel);
  void Rsp_UserInfo(const std::string& kAnswer);
  // The query address for a channel text and user id.
  static std::string channelQueryUrl(const std::string& kChannel, unsigned int dwUserID);
  // The part of a whitespace-separated address list that the second picks; "" if none.
  static std::string pickLogonUrl(const std::string& kText, long long lSeconds);

  CGPublicNoticMission& noticeMission() { return m_kPublicNoticeMission; }
  CGPIndividualMission& individualMission() { return m_kIndividualMission; }

 private:
  void init_Button();

  std::string m_kChannel;
  std::vector<std::string> m_kSpeakerTxt;
  CGPublicNoticMission m_kPublicNoticeMission;
  CGPIndividualMission m_kIndividualMission;
  CGPFaceMission m_kFaceMission;
};
