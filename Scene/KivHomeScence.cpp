/*
 * Shows the logged-on player's data and keeps the notice ticker running. A logon triggers a query
 * for the player's details and four notice requests, whose answers are told apart by their key and
 * go to the ticker, the shop title or the stored addresses. The ticker drives itself: each
 * message's animation ends by asking for the next. A channel code goes first to a web service and,
 * if not refused there, to the login server through the individual mission.
 */
#include "Scene/KivHomeScence.h"

#include <ctime>

#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/GameNet/MCWebReq.h"
#include "GameLib/Kernel/network/CCallMission.h"
#include "Scene/KivScenceManager.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/net/url_encode.h"
#include "engine/platform/settings.h"

// Compared with the whole answer, so a longer text that merely contains it is not a refusal.
const char* const KivHomeScence::kRefusedChannelAnswer = "16";

namespace {
const char* kTickerClip = "LayoutNode";
const char* kTickerText = "SysSpeakerTxt";
const char* kChannelPath = "/api/queryweixin?";

// Read while the missions are constructed, so "address" and "Port" must be stored before this
// screen is created.
std::string loginAddress() { return ScriptData<std::string>("address").Value(); }
int loginPort() { return ScriptData<int>("Port").Value(); }
}  // namespace

KivHomeScence::KivHomeScence()
    : m_kPublicNoticeMission(loginAddress().c_str(), loginPort()),
      m_kIndividualMission(loginAddress().c_str(), loginPort()),
      m_kFaceMission(loginAddress().c_str(), loginPort()) {
  // From here on the server list data, the missions and the user info hold pointers to this
  // object; the destructor takes back those held by objects that can outlive it.
  CServerListData::shared()->SetServerListDataSink(this);
  m_kPublicNoticeMission.setMissionSink(this);
  m_kIndividualMission.setMissionSink(this);
  UserInfo::Instance()->addUpPlayerInfoCB(this, &KivHomeScence::upPlayerInfo);
  UserInfo::Instance()->addLoginSucessCB(this, &KivHomeScence::LogonSucess);
}

KivHomeScence::~KivHomeScence() {
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
  if (UserInfo* user = UserInfo::pInstance()) {
    // One removal for each of the two callbacks registered in the constructor; registering a third
    // there would need a third call here.
    user->delCallByPoint(this);  // the data-changed callback
    user->delCallByPoint(this);  // then the logged-in one
  }
  // Clears the sink so that the shared list data does not call into a destroyed screen.
  CServerListData::shared()->SetServerListDataSink(nullptr);
}

bool KivHomeScence::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivHomeScence.xml", this);
  init_Button();
  return true;
}

void KivHomeScence::init_Button() {
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("Button_GameRoom", this, &KivHomeScence::Button_GameRoom);
  manager->addButtonCB("Button_BackHome", this, &KivHomeScence::Button_BackHome);
  manager->addButtonCB("Button_HomeHead", this, &KivHomeScence::Button_HomeHead);
  manager->addButtonCB("Button_HomeAddGold", this, &KivHomeScence::Button_HomeAddGold);
  manager->addButtonCB("Button_HomeExit", this, &KivHomeScence::Button_HomeExit);
  manager->addButtonCB("Button_SetChannel", this, &KivHomeScence::Button_SetChannel);
}

void KivHomeScence::EnterScence() { upPlayerInfo(); }

void KivHomeScence::upPlayerInfo() {
  UserInfo* user = UserInfo::Instance();
  // The ID is padded to six digits: 4711 is shown as "004711".
  WidgetFun::setText(this, "HomeID", utility::paseInt(static_cast<int>(user->getUserID()), 6));
  WidgetFun::setText(this, "HomeName", user->getUserNicName());
  WidgetFun::setText(this, "HomeGold", utility::toString(user->getUserInsure()));
  engine::Node* head = WidgetFun::getChildWidget(this, "HeadImagic");
  std::string headHttp = user->getHeadHttp();
  // A download is requested when the layout has the head widget and the account has an image
  // address; otherwise the present picture stays.
  if (head && !headHttp.empty())
    ImagicDownManager::Instance()->addDown(head, headHttp, static_cast<int>(user->getUserID()), true);
}

void KivHomeScence::LogonSucess() {
  m_kIndividualMission.query(static_cast<int>(UserInfo::Instance()->getUserID()));
  // Each key comes back in onGPPublicNoticeResult and is compared there by its exact text, so both
  // places have to change together.
  for (const char* key : {"KIV_SC_NOTICE", "NORV_SHOP_TXT", "DownLoadHttp", "LogonServerUrl"})
    m_kPublicNoticeMission.PublicNotice(key);
}

void KivHomeScence::onGPNoticeResult(const char* szText) {
  if (szText && *szText) NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(szText));
}

// Splits the text at spaces, tabs and line breaks, drops empty pieces and picks one by the time.
// For "a b c" and 10 seconds the index is 10 % 3 = 1, giving "b". lSeconds must not be negative,
// as the remainder becomes an index. A text without any address gives "".
std::string KivHomeScence::pickLogonUrl(const std::string& kText, long long lSeconds) {
  std::string spaced = kText;
  for (char& c : spaced) {
    if (c == '\t' || c == '\n') c = ' ';
  }
  std::vector<std::string> parts;
  for (const std::string& part : utility::split(spaced, " ")) {
    if (!part.empty()) parts.push_back(part);
  }
  if (parts.empty()) return "";
  return parts[static_cast<size_t>(lSeconds % static_cast<long long>(parts.size()))];
}

void KivHomeScence::onGPPublicNoticeResult(std::string kKey, int iCode, const char* szText) {
  // A failed request leaves the earlier ticker, title and addresses in force.
  if (iCode != 0) return;
  std::string text = utility::a_u8(szText ? szText : "");
  if (kKey == "KIV_SC_NOTICE") {
    // The messages are separated by "|". The new list replaces the old one and is shown at once,
    // cutting off the message on screen.
    m_kSpeakerTxt = utility::split(text, "|");
    NextSpeaker();
  } else if (kKey == "NORV_SHOP_TXT") {
    WidgetFun::setText(this, "BuyShopTitle", text);
  } else if (kKey == "DownLoadHttp") {
    // The same address is stored under two names, so both script values stay equal.
    ScriptDataManager::setValue<std::string>("WeiXinSharUrl", text);
    ScriptDataManager::setValue<std::string>("KivWeiXinSharUrl", text);
  } else if (kKey == "LogonServerUrl") {
    // The addresses are picked from the text as received, not from the converted copy. An empty
    // choice leaves the present logon address in use.
    std::string chosen = pickLogonUrl(szText ? szText : "", static_cast<long long>(std::time(nullptr)));
    if (!chosen.empty()) CCallMission::setLogonUrl(chosen);
  }
}

// Moves the front message to the back and shows it: A, B, C becomes B, C, A while A is on screen.
// A single message therefore repeats, and an empty list ends the cycle.
void KivHomeScence::NextSpeaker() {
  if (m_kSpeakerTxt.empty()) return;
  std::string text = m_kSpeakerTxt.front();
  m_kSpeakerTxt.erase(m_kSpeakerTxt.begin());
  m_kSpeakerTxt.push_back(text);
  showSysSpeakerTxt(text, engine::Color3B(255, 255, 255));
}

void KivHomeScence::showSysSpeakerTxt(const std::string& kText, const engine::Color3B& kColor) {
  engine::Node* clip = WidgetFun::getChildWidget(this, kTickerClip);
  engine::Node* label = clip ? WidgetFun::getChildWidget(clip, kTickerText) : nullptr;
  if (!label) return;  // reported by the lookups
  WidgetFun::setText(label, kText);
  // The unary plus turns the 8-bit colour parts into integers, so they are written as "255 255
  // 255" and not as characters.
  WidgetFun::setTextColor(label, utility::toString(+kColor.r, " ", +kColor.g, " ", +kColor.b));
  // Stops the chain of the previous message. Otherwise two chains would run on the label, each
  // asking for the next message at its end.
  label->stopAllActions();
  label->setVisible(true);
  const engine::Size clipSize = clip->getContentSize();
  const float height = clipSize.height;
  // Measured after the new text is set, because the width decides which of the two animations
  // runs.
  const float textWidth = label->getContentSize().width;
  label->setPosition(0, -height);
  auto next = engine::CallFunc::create([this] { NextSpeaker(); });
  // A text narrower than the clip rises into view, rests and leaves at the top, 7 seconds in all.
  // A text of exactly the clip's width takes the scrolling way below.
  if (clipSize.width > textWidth) {
    label->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(0, 0)), engine::DelayTime::create(6.0f),
        engine::MoveTo::create(0.5f, engine::Vec2(0, height)), engine::Hide::create(), next, nullptr));
    return;
  }
  // The scroll ends with the text's right edge 10 units inside the clip. For a clip of 400 and a
  // text of 600, endX is -210 and the edge stands at 390. This way takes 9 seconds in all.
  const float endX = clipSize.width - textWidth - 10;
  label->runAction(engine::Sequence::create(
      engine::MoveTo::create(0.5f, engine::Vec2(0, 0)), engine::DelayTime::create(3.0f),
      engine::MoveTo::create(2.0f, engine::Vec2(endX, 0)), engine::DelayTime::create(3.0f),
      engine::MoveTo::create(0.5f, engine::Vec2(endX, height)), engine::Hide::create(), next, nullptr));
}

void KivHomeScence::Button_GameRoom(engine::Node*, WidgetUserInfo* pUserInfo) {
  // The coin room is not open yet: the button only carries its server id.
  (void)WidgetFun::getUserInfoInt(pUserInfo, "GameServerID");
}

void KivHomeScence::Button_BackHome(engine::Node*, WidgetUserInfo*) {
  // The game connection, if there is a manager for it, is closed before the home screen appears.
  if (GameManagerBase* games = DuboSingletonBase<GameManagerBase>::pInstanceBase()) games->disconnectServer();
  KivScenceManager::Instance()->InHomeScence();
}

void KivHomeScence::Button_HomeHead(engine::Node*, WidgetUserInfo*) {
  UserInfo* user = UserInfo::Instance();
  PopScence::Instance()->showIPInfo(user->getUserNicName(), utility::paseInt(static_cast<int>(user->getUserID()), 6),
                                    user->getUserIP(), user->getHeadHttp(), user->getUserGps());
}

void KivHomeScence::Button_HomeAddGold(engine::Node*, WidgetUserInfo*) {
  WidgetFun::setVisible(this, "BuyPlane", true);
  UserInfo::Instance()->reqAccountInfo(0);
}

void KivHomeScence::Button_HomeExit(engine::Node*, WidgetUserInfo*) { engine::Director::getInstance()->end(); }

void KivHomeScence::Button_SetChannel(engine::Node*, WidgetUserInfo*) {
  Req_UserInfo(WidgetFun::getEditeText(this, "Edit_HomeChannel"));
}

// The path already ends in "?", so the values are appended directly to it. The channel is typed by
// the player and has to be encoded: a "&" in it would otherwise begin a new parameter.
std::string KivHomeScence::channelQueryUrl(const std::string& kChannel, unsigned int dwUserID) {
  const engine::Settings& settings = engine::Settings::instance();
  std::string url = settings.get("ChannelApiHost") + kChannelPath;
  MCWebReq::pushValue(url, "appid", settings.get("ChannelAppId"));
  MCWebReq::pushValue(url, "appkey", settings.get("ChannelAppKey"));
  MCWebReq::pushValue(url, "channel", engine::urlEncode(kChannel));
  MCWebReq::pushValue(url, "u_weixin", utility::toString(dwUserID));
  return url;
}

void KivHomeScence::Req_UserInfo(const std::string& kChannel) {
  if (kChannel.empty()) {
    WidgetFun::setText(this, "HomeGold", "0");
    return;
  }
  // The web answer does not repeat the code, so it is kept here for Rsp_UserInfo to pass on.
  m_kChannel = kChannel;
  std::string url = channelQueryUrl(kChannel, UserInfo::Instance()->getUserID());
  MCWebReq::instance().sendRequestDocumentUrl(
      url, nullptr, [this](std::string answer) { Rsp_UserInfo(answer); }, "");
}

// Any answer that is neither empty nor the refusal counts as acceptance. The code is then sent to
// the login server, but only for an account without a channel, so an existing one is not replaced.
// The account data is requested again in every case.
void KivHomeScence::Rsp_UserInfo(const std::string& kAnswer) {
  if (kAnswer.empty()) {
    // A failed request (no answer at all) neither accepts nor refuses the code.
    NoticeMsg::Instance()->ShowTopMsgByScript("NetError");
  } else if (kAnswer == kRefusedChannelAnswer) {
    NoticeMsg::Instance()->ShowTopMsgByScript("ChannelError");
  } else if (UserInfo::Instance()->getUserChannel().empty()) {
    m_kIndividualMission.modifyUserChannel(m_kChannel);
  }
  UserInfo::Instance()->reqAccountInfo(0);
}

// Shows the server's own text for a successful request; a missing text is treated as empty.
void KivHomeScence::onGPIndividualSuccess(int, const char* szDescription) {
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(szDescription ? szDescription : ""));
}

void KivHomeScence::onGPIndividualFailure(int, const char* szDescription) {
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(szDescription ? szDescription : ""));
}
