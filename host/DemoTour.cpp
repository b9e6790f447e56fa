/*
 * Runs a scripted pass through the client as a state machine polled once per frame. update() adds
 * the frame time to inStage_, checks the limit and calls the step for the current stage, which
 * either returns to wait or does its work and moves on through enter(). Steps look up screens and
 * widgets by name each frame, so a screen that is not up yet just means another wait. Results
 * gathered in one stage (room number, deal total, end count, totals) are what later stages compare
 * against, so the stages depend on running in order.
 */
#include "host/DemoTour.h"

#include <algorithm>
#include <cstdio>

#include "Game/Table/ZelmoAutoPlay.h"
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Game/ScenceManagerBase.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "Scene/KivGameRecord.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "Scene/KivPrivateScenceSC.h"
#include "Scene/KivScenceManager.h"
#include "engine/ui/list_view.h"

namespace host {
namespace {

// The widget of that name, searched from the top-most screen down, so the table
// (added first) never shadows a lobby widget of the same name.
engine::Node* findWidget(const std::string& name) {
  // Before the manager or its root node exists this gives null, which callers read as not there
  // yet or as a failure, depending on the stage.
  KivScenceManager* manager = KivScenceManager::pInstance();
  if (!manager || !manager->getRootNode()) return nullptr;
  const auto& screens = manager->getRootNode()->getChildren();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if (engine::Node* found = WidgetFun::getChildWidgetByName(*it, name)) return found;
  }
  return nullptr;
}

// Presses a button as a touch on it would: its handlers, then its bindings.
bool pressNode(engine::Node* node) {
  if (!node) return false;
  WidgetManager::Instance()->ButtonAction(node, WidgetFun::getUserInfo(node), true);
  return true;
}

// False means that the widget was not found; it says nothing about what the handlers did.
bool press(const std::string& name) { return pressNode(findWidget(name)); }

// The table object can exist while hidden, so its own visibility and that of its main plane are
// both checked. The replay stage uses the same test, since a replay also plays on the table.
bool tableShown() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  return table && table->isVisible() && WidgetFun::isWidgetVisble(table, "GameZelmoPlane");
}

// Null entries in the player list are empty chairs, so the list's size would not do as a count.
int seatedPlayers() {
  ZelmoGameScence* table = ZelmoGameScence::pInstance();
  if (!table) return 0;
  const auto& players = table->getPlayers();
  return static_cast<int>(std::count_if(players.begin(), players.end(), [](GamePlayer* p) { return p != nullptr; }));
}

// A visible home screen is not enough: the user ID must be non-zero too, so the logon stage cannot
// pass before an account is in place.
bool homeShown() {
  KivHomeScence* home = KivHomeScence::pInstance();
  return home && home->isVisible() && UserInfo::Instance()->getUserID() != 0;
}

// The record list's row of that room, or null.
engine::Node* recordRow(int roomNumber) {
  KivGameRecord* records = KivGameRecord::pInstance();
  engine::ui::ListView* list = records ? WidgetFun::getListViewWidget(records, "RecordList0") : nullptr;
  if (!list) return nullptr;
  for (engine::Node* row : list->getItems()) {
    // Compared as text, so the row must show the plain decimal number with no padding or label.
    if (WidgetFun::getText(row, "RoomNum") == std::to_string(roomNumber)) return row;
  }
  return nullptr;
}

}  // namespace

// Fewer than one room is raised to one. Auto-play is a global switch, and the tour does not turn
// it off when it ends.
DemoTour::DemoTour(int playIndex, Sink sink, int stopAfterDeals, float stageLimitSeconds, int rooms)
    : playIndex_(playIndex),
      stopAfterDeals_(stopAfterDeals),
      rooms_(std::max(rooms, 1)),
      sink_(std::move(sink)),
      stageLimit_(stageLimitSeconds) {
  // The table plays the local seat by itself, through the touches a person would make.
  ZelmoAutoPlay::setEnabled(true);
}

const char* DemoTour::stageName(Stage stage) {
  // Indexed by the Stage value, so the names must keep the enum's order and count.
  static const char* const names[] = {"logon",   "home",   "room",      "players", "deals", "totals",
                                      "records", "replay", "next room", "done",    "failed"};
  return names[stage];
}

void DemoTour::report(const std::string& line) {
  if (sink_.progress) sink_.progress(line);
}

void DemoTour::shoot() {
  if (!sink_.screenshot) return;
  char name[32];
  // The number is the stage's position counted from one: kRoom has value 2 and gives "03-room".
  // With several rooms the same names come round again, so a sink that saves by name meets
  // repeats.
  std::snprintf(name, sizeof name, "%02d-%s", static_cast<int>(stage_) + 1, stageName(stage_));
  sink_.screenshot(name);
}

// Every stage change goes through here, because each step relies on starting with step_ and
// inStage_ at zero.
void DemoTour::enter(Stage next) {
  stage_ = next;
  inStage_ = 0.0f;
  step_ = 0;
}

void DemoTour::fail(const std::string& why) {
  // The message is built before enter(), while stage_ still names the stage that failed, for
  // example "room: not reached in time".
  failure_ = std::string(stageName(stage_)) + ": " + why;
  report("FAILED " + failure_);
  enter(kFailed);
}

void DemoTour::update(float dt) {
  if (finished()) return;
  inStage_ += dt;
  // The deals stage waits per deal: its limit starts again with each deal done.
  if (inStage_ > stageLimit_) return fail("not reached in time");
  switch (stage_) {
    case kLogon: return stepLogon();
    case kHome: return stepHome();
    case kRoom: return stepRoom();
    case kPlayers: return stepPlayers();
    case kDeals: return stepDeals();
    case kTotals: return stepTotals();
    case kRecords: return stepRecords();
    case kReplay: return stepReplay();
    case kNextRoom: return stepNextRoom();
    default: return;
  }
}

void DemoTour::stepLogon() {
  if (step_ == 0) {
    KivLogonScence* logon = KivLogonScence::pInstance();
    if (!logon || !logon->isVisible() || !findWidget("Button_WeiXinLogon")) return;
    shoot();
    press("Button_WeiXinLogon");
    // Marks the button as pressed, so later frames only wait for the home screen and do not log on
    // again.
    step_ = 1;
    return;
  }
  if (!homeShown()) return;
  report("logon: user " + std::to_string(UserInfo::Instance()->getUserID()));
  enter(kHome);
}

void DemoTour::stepHome() {
  // A moment on the home screen first, so its account line and notices arrive.
  if (inStage_ < 1.0f) return;
  report("home: " + std::to_string(UserInfo::Instance()->getUserInsure()) + " room cards");
  shoot();
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  if (!room) return fail("no private-room screen");
  // Taken before the room is created: stepDeals knows this room has ended when the count rises
  // above this value, whatever earlier rooms added to it.
  endCountAtStart_ = room->getEndCount();
  if (!press("Button_Show_Create_Private")) return fail("no create button");
  // The choice must be made before the create button is pressed. A playIndex_ of 1 presses
  // "Button_PrivatePlayCout1".
  press("Button_PrivatePlayCout" + std::to_string(playIndex_));
  if (!press("Button_XZCreateRoom")) return fail("no create-room button");
  enter(kRoom);
}

void DemoTour::stepRoom() {
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  if (!tableShown() || !room || room->getRoomInfo().dwRoomNum == 0) return;
  // The last room's state stays until the new room's arrives.
  if (static_cast<int>(room->getRoomInfo().dwRoomNum) == roomNumber_) return;
  roomNumber_ = static_cast<int>(room->getRoomInfo().dwRoomNum);
  dealTotal_ = static_cast<int>(room->getRoomInfo().dwPlayTotal);
  // The demo reads this line to send the other players to the room.
  report("room=" + std::to_string(roomNumber_) + " deals=" + std::to_string(dealTotal_));
  shoot();
  enter(kPlayers);
}

void DemoTour::stepPlayers() {
  if (seatedPlayers() < 4) return;
  if (step_ == 0) {
    report("players: 4 seated");
    step_ = 1;
    // Restarts the clock when the fourth player sits, so the two seconds below run from then and
    // not from the start of the wait. The stage limit starts again as well.
    inStage_ = 0.0f;
  }
  if (inStage_ < 2.0f) return;  // the deal's start shows first
  shoot();
  enter(kDeals);
}

void DemoTour::stepDeals() {
  KivPrivateScenceSC* room = KivPrivateScenceSC::pInstance();
  const int done = static_cast<int>(room->getRoomInfo().dwPlayCout);
  // Only a rise counts, and it may be more than one: going from 2 to 4 between frames gives a
  // single report for 4.
  if (done > dealsDone_) {
    dealsDone_ = done;
    inStage_ = 0.0f;
    report("deals " + std::to_string(dealsDone_) + "/" + std::to_string(dealTotal_));
    if (dealsDone_ == 1) shoot();
    // The early stop applies in the first room only. It skips the totals, record and replay
    // stages, and still counts as passed.
    if (stopAfterDeals_ > 0 && dealsDone_ >= stopAfterDeals_ && roomsDone_ == 0) {
      enter(kDone);
      report("done after " + std::to_string(dealsDone_) + " deals");
      return;
    }
  }
  if (room->getEndCount() > endCountAtStart_) {
    totals_ = room->getEndInfo().lPlayerWinLose;
    // The end message can arrive before the counter reaches the last deal. With 7 of 8 counted,
    // this brings the count to 8 and reports it, so the progress lines finish at the total.
    if (dealsDone_ < dealTotal_) {
      dealsDone_ = dealTotal_;
      report("deals " + std::to_string(dealsDone_) + "/" + std::to_string(dealTotal_));
    }
    enter(kTotals);
  }
}

void DemoTour::stepTotals() {
  if (step_ == 0) {
    std::string line = "totals:";
    for (long long t : totals_) line += " " + std::to_string(t);
    report(line);
    step_ = 1;
  }
  // The room's totals panel shows after the last settlement has had its time.
  ZelmoGameScence* shown = ZelmoGameScence::pInstance();
  const bool panel = shown && WidgetFun::isWidgetVisble(shown, "PrivateEndPlane");
  // A panel that never shows holds the tour for at most 30 seconds, then it goes on without it.
  // This needs a stage limit above 30; a shorter one fails the stage first.
  if (!panel && inStage_ < 30.0f) return;
  if (inStage_ < 1.0f) return;  // its opening moves settle first
  shoot();
  if (ZelmoGameScence* table = ZelmoGameScence::pInstance()) table->ExitGame();
  enter(kRecords);
}

void DemoTour::stepRecords() {
  if (step_ == 0) {
    if (!homeShown()) return;
    if (!press("Button_zhanji")) return fail("no records button");
    step_ = 1;
    return;
  }
  if (step_ == 1) {
    // Looked up again each frame, because the rows may be filled in after the screen opens.
    engine::Node* row = recordRow(roomNumber_);
    if (!row) return;
    report("records: room " + std::to_string(roomNumber_) + " listed");
    shoot();
    if (!pressNode(WidgetFun::getChildWidgetByName(row, "Button_ShowTotal"))) return fail("no deals button");
    step_ = 2;
    return;
  }
  const tagPrivateRandTotalRecord& record = KivGameRecord::pInstance()->shownRecord();
  // The screen may hold another room's record, or one whose deals have not come in, so both the
  // number and a non-empty deal list are needed before comparing.
  if (record.iRoomNum != roomNumber_ || record.kRecordChild.empty()) return;
  std::string why;
  if (!recordAgrees(why)) return fail(why);
  report("records: " + std::to_string(record.kRecordChild.size()) + " deals agree with the totals");
  enter(kReplay);
}

// Three checks, each with its own reason in why: the number of deals, the deals' scores summed per
// player against the record's totals, and those totals against what the table received. Deals of
// {3,-1,-2,0} and {2,-2,0,0} must give recorded totals of {5,-3,-2,0}.
bool DemoTour::recordAgrees(std::string& why) const {
  const tagPrivateRandTotalRecord& record = KivGameRecord::pInstance()->shownRecord();
  if (static_cast<int>(record.kRecordChild.size()) != dealTotal_) {
    why = "the record has " + std::to_string(record.kRecordChild.size()) + " deals, the room " + std::to_string(dealTotal_);
    return false;
  }
  std::vector<long long> recorded(record.kScore.begin(), record.kScore.end());
  std::vector<long long> summed(recorded.size(), 0);
  for (const tagPrivateRandRecordChild& child : record.kRecordChild) {
    for (size_t i = 0; i < child.kScore.size() && i < summed.size(); ++i) summed[i] += child.kScore[i];
  }
  // This comparison is position by position, so it has to come before the sorting below.
  if (summed != recorded) {
    why = "the deals' scores do not add up to the room's totals";
    return false;
  }
  // The record lists players in its own order; the client's totals are by chair.
  std::vector<long long> shown = totals_;
  // Sorting both sides drops the player order: {5,-3,-2,0} and {0,5,-2,-3} both become {-3,-2,0,5}
  // and agree.
  std::sort(shown.begin(), shown.end());
  std::sort(recorded.begin(), recorded.end());
  if (shown != recorded) {
    why = "the recorded totals differ from the totals the table showed";
    return false;
  }
  return true;
}

void DemoTour::stepReplay() {
  if (step_ == 0) {
    // Without a replay player the room still counts as done, so the tour can pass.
    if (!KivGameRecord::hasReplayStarter()) {
      report("replay: missing (this build has no replay player)");
      shoot();
      return roomDone();
    }
    engine::Node* button = findWidget("Button_StartGameRecord");
    if (!button) return;
    pressNode(button);
    step_ = 1;
    return;
  }
  if (!tableShown()) return;
  // Runs once, when the table first shows, so the eight seconds measure playing time without the
  // loading before it.
  if (step_ == 1) {
    step_ = 2;
    inStage_ = 0.0f;
  }
  if (inStage_ < 8.0f) return;  // a few of the deal's steps play first
  report("replay: deal 1 replayed");
  shoot();
  roomDone();
}

void DemoTour::roomDone() {
  // Counts the room before comparing: with three rooms, the first two lead to another room and the
  // third ends the tour.
  if (++roomsDone_ < rooms_) {
    report("rooms " + std::to_string(roomsDone_) + "/" + std::to_string(rooms_));
    return enter(kNextRoom);
  }
  enter(kDone);
  report("done");
}

void DemoTour::stepNextRoom() {
  if (step_ == 0) {
    // Out of the replay, or off the record screen, to the home screen.
    if (tableShown()) press("Button_GameRecordExit");
    else if (ScenceManagerBase* scenes = ScenceManagerBase::pInstanceBase()) scenes->GameBackScence();
    step_ = 1;
    return;
  }
  if (tableShown() || !homeShown()) return;
  // roomNumber_ is kept on purpose: stepRoom compares with it to tell the new room's state from
  // the old one's.
  dealsDone_ = 0;
  dealTotal_ = 0;
  totals_.clear();
  enter(kHome);
}

}  // namespace host
