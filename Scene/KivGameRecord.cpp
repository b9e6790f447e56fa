/*
 * Leads the player from the room list to one room and on to a replay. Each request goes out
 * through the record mission and comes back in an onGPBack method, which rebuilds the rows. A
 * row's button carries the ID that the next step needs. The reply for one room is kept as a whole,
 * so starting a replay and offering the room's other deals need no further request.
 */
#include "Scene/KivGameRecord.h"

#include "GameLib/Game/Game/ScenceManagerBase.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "engine/core/log.h"
#include "engine/ui/list_view.h"

namespace {

// The row texts are numbered from 0, so this limit keeps the indices at 0 to 3 even when a record
// holds more players.
const size_t kShownPlayers = 4;

// Created on first use and shared by the static setter and the button handler, so a starter can be
// installed whether or not this screen exists yet.
KivGameRecord::ReplayStarter& replayStarter() {
  static KivGameRecord::ReplayStarter starter;
  return starter;
}

}  // namespace

// The address and port are taken once, at construction. They must already be in the value store,
// and a later change there does not reach this mission.
KivGameRecord::KivGameRecord()
    : m_kGameRecordMission(ScriptData<std::string>("address").Value().c_str(), ScriptData<int>("Port").Value()) {
  m_kGameRecordMission.setMissionSink(this);
}

KivGameRecord::~KivGameRecord() {
  // The button callbacks registered in init point to this object and have to go with it. The
  // pointer is tested because the widget manager may not exist at this moment.
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
}

KivGameRecord* KivGameRecord::create() { return engine::createWith<KivGameRecord>(); }

// Callbacks are registered by button name, so the buttons in rows created later from the list
// templates reach these handlers too.
bool KivGameRecord::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivGameRecordScence.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("Button_zhanji", this, &KivGameRecord::Button_zhanji);
  manager->addButtonCB("Button_ShowTotal", this, &KivGameRecord::Button_ShowTotal);
  manager->addButtonCB("Button_GameRecordBack", this, &KivGameRecord::Button_GameRecordBack);
  manager->addButtonCB("Button_StartGameRecord", this, &KivGameRecord::Button_StartGameRecord);
  return true;
}

void KivGameRecord::EnterScence() {}

// Hiding both planes matters for the next visit: Button_zhanji shows the list plane but does not
// hide the totals plane.
void KivGameRecord::hideAll() {
  setVisible(false);
  WidgetFun::setVisible(this, "RecordListPlane", false);
  WidgetFun::setVisible(this, "RecordTotalPlane", false);
}

void KivGameRecord::setReplayStarter(ReplayStarter starter) { replayStarter() = std::move(starter); }

// Returns copies, so a caller can read from the streams without disturbing the stored record. The
// result is empty until a room's reply has arrived.
std::vector<datastream> KivGameRecord::roomDeals() const {
  std::vector<datastream> deals;
  for (const tagPrivateRandRecordChild& child : m_kPrivateRandTotalRecord.kRecordChild) deals.push_back(child.kRecordGame);
  return deals;
}

bool KivGameRecord::hasReplayStarter() { return static_cast<bool>(replayStarter()); }

std::string KivGameRecord::timeToString(const systemtime& time) {
  return std::to_string(time.wYear) + "-" + utility::paseInt(time.wMonth, 2) + "-" + utility::paseInt(time.wDay, 2) +
         "\n" + utility::paseInt(time.wHour, 2) + ":" + utility::paseInt(time.wMinute, 2) + ":" +
         utility::paseInt(time.wSecond, 2);
}

std::string KivGameRecord::scoreToString(int score) { return (score >= 1 ? "+" : "") + std::to_string(score); }

// The plane opens before the answer is there; rows from an earlier visit stay until
// onGPBackGameRecordList replaces them.
void KivGameRecord::Button_zhanji(engine::Node*, WidgetUserInfo*) {
  setVisible(true);
  WidgetFun::setVisible(this, "RecordListPlane", true);
  m_kGameRecordMission.GetGameRecordList(static_cast<int>(UserInfo::Instance()->getUserID()));
}

// Each answer replaces the whole list. When the list widget or the data is missing, the rows shown
// so far are left as they are.
void KivGameRecord::onGPBackGameRecordList(tagPrivateRandTotalRecordList* pNetInfo) {
  engine::ui::ListView* list = WidgetFun::getListViewWidget(this, "RecordList0");
  if (!list || !pNetInfo) return;
  list->removeAllItems();
  for (const tagPrivateRandTotalRecord& record : pNetInfo->kList) {
    engine::Node* item = WidgetManager::Instance()->createWidget("GameReocrdListItem", list);
    if (item) fillListItem(item, record);
  }
  list->refreshView();
}

void KivGameRecord::fillListItem(engine::Node* pItem, const tagPrivateRandTotalRecord& kRecord) {
  // The ID is stored as text on the row's button; Button_ShowTotal reads it back as a number to
  // request that room.
  WidgetFun::setWidgetUserInfo(pItem, "Button_ShowTotal", "RecordID", utility::toString(kRecord.iRecordID));
  WidgetFun::setText(pItem, "PlayTime", timeToString(kRecord.kPlayTime));
  WidgetFun::setText(pItem, "RoomNum", kRecord.iRoomNum);
  // Names, totals and the win mark only when the parallel lists agree.
  if (kRecord.kNickName.size() != kRecord.kScore.size()) return;
  const dword self = UserInfo::Instance()->getUserID();
  // Finds the player's own entry to choose the mark. A total of 0 counts as a win, -1 as a loss.
  // The loop also stops at the end of the user ID list, which may be shorter than the scores. If
  // the player is not in it, both marks keep the state the layout gave them.
  for (size_t i = 0; i < kRecord.kScore.size() && i < kRecord.kUserID.size(); ++i) {
    if (static_cast<dword>(kRecord.kUserID[i]) != self) continue;
    WidgetFun::setVisible(pItem, "WinImagic", kRecord.kScore[i] >= 0);
    WidgetFun::setVisible(pItem, "LoseImagic", kRecord.kScore[i] < 0);
  }
  // Name and total share one text: the name "A" with a score of 5 in first place sets "PlayerTxt0"
  // to "A:+5".
  for (size_t i = 0; i < kRecord.kScore.size() && i < kShownPlayers; ++i) {
    WidgetFun::setText(pItem, "PlayerTxt" + std::to_string(i),
                       utility::a_u8(kRecord.kNickName[i]) + ":" + scoreToString(kRecord.kScore[i]));
  }
}

// Switches planes at once and asks for the room whose ID the pressed row carries; the totals are
// filled in when the reply arrives.
void KivGameRecord::Button_ShowTotal(engine::Node*, WidgetUserInfo* pUserInfo) {
  WidgetFun::setVisible(this, "RecordTotalPlane", true);
  WidgetFun::setVisible(this, "RecordListPlane", false);
  m_kGameRecordMission.GetPrivateRandTotalRecord(WidgetFun::getUserInfoInt(pUserInfo, "RecordID"));
}

void KivGameRecord::onGPBackGameTotalRecord(tagPrivateRandTotalRecord* pNetInfo) {
  if (!pNetInfo) return;
  // Stored before any widget is looked up, so replays and roomDeals work from this copy even if a
  // part of the layout is missing. It replaces the room shown before.
  m_kPrivateRandTotalRecord = *pNetInfo;
  engine::Node* plane = WidgetFun::getChildWidget(this, "RecordTotalPlane");
  if (!plane) return;
  for (size_t i = 0; i < pNetInfo->kNickName.size() && i < kShownPlayers; ++i) {
    WidgetFun::setText(plane, "PlayerName" + std::to_string(i), utility::a_u8(pNetInfo->kNickName[i]));
  }
  engine::ui::ListView* list = WidgetFun::getListViewWidget(plane, "RecordList1");
  if (!list) return;
  list->removeAllItems();
  int index = 0;
  for (const tagPrivateRandRecordChild& child : pNetInfo->kRecordChild) {
    engine::Node* item = WidgetManager::Instance()->createWidget("GameReocrdTotalItem", list);
    // Counted before the row is tested, so the numbers start at 1 and follow the position in the
    // record even when a row could not be created.
    ++index;
    if (item) fillTotalItem(item, child, index);
  }
  list->refreshView();
}

void KivGameRecord::fillTotalItem(engine::Node* pItem, const tagPrivateRandRecordChild& kChild, int iIndex) {
  WidgetFun::setText(pItem, "IdexTxt", iIndex);
  WidgetFun::setText(pItem, "PlayTime", timeToString(kChild.kPlayTime));
  WidgetFun::setWidgetUserInfo(pItem, "Button_StartGameRecord", "RecordChildID",
                               utility::toString(kChild.iRecordChildID));
  // Score i belongs to the name in "PlayerName" i of the plane above, so both loops must use the
  // same order and limit.
  for (size_t i = 0; i < kChild.kScore.size() && i < kShownPlayers; ++i) {
    WidgetFun::setText(pItem, "PlayerTxt" + std::to_string(i), scoreToString(kChild.kScore[i]));
  }
}

// Looks the game up in the stored room record by the ID its row carries; an ID that is not there
// does nothing.
void KivGameRecord::Button_StartGameRecord(engine::Node*, WidgetUserInfo* pUserInfo) {
  const int childID = WidgetFun::getUserInfoInt(pUserInfo, "RecordChildID");
  for (tagPrivateRandRecordChild& child : m_kPrivateRandTotalRecord.kRecordChild) {
    if (child.iRecordChildID != childID) continue;
    if (!replayStarter()) {
      engine::logDebug("KivGameRecord", "no replay player for game record %d\n", childID);
      continue;
    }
    // The starter receives the stored stream by reference, not a copy.
    replayStarter()(child.kRecordGame);
  }
}

// Works in two steps: from a room's totals back to the list, and from the list out of the records.
void KivGameRecord::Button_GameRecordBack(engine::Node*, WidgetUserInfo*) {
  if (WidgetFun::isWidgetVisble(this, "RecordTotalPlane")) {
    WidgetFun::setVisible(this, "RecordTotalPlane", false);
    WidgetFun::setVisible(this, "RecordListPlane", true);
    return;
  }
  // Leaving the records goes back through the scene manager.
  if (ScenceManagerBase* manager = ScenceManagerBase::pInstanceBase()) manager->GameBackScence();
}
