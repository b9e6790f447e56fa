/*
 * Collects a player id and a card count digit by digit, asks the server about that player, and
 * then sends a sale or an agent change. Control runs from openPanel through the Next handlers to
 * queryTarget; the summary step opens only when the answer reaches onGPAccountInfo. Two missions
 * carry the requests and report back to this object as their sink. The digit buffers and m_iMode
 * are shared by the steps, and the final request reads the buffers again, not the texts on the
 * screen.
 */
#include "Scene/NorvSellItemScence.h"

#include <cstring>
#include <ctime>

#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "Scene/KivGameRecord.h"
#include "engine/core/log.h"
#include "engine/ui/list_view.h"

namespace {

const char* const kDefaultHead = "Head/Head0.png";

// Returned by value: the temporary lives to the end of the full expression, which covers the whole
// constructor call that receives its c_str.
std::string loginAddress() { return ScriptData<std::string>("address").Value(); }

}  // namespace

NorvSellItemScence::NorvSellItemScence()
    : m_kSellItemMission(loginAddress().c_str(), ScriptData<int>("Port").Value()),
      m_kIndividualMission(loginAddress().c_str(), ScriptData<int>("Port").Value()) {
  // As sink of both missions, this object gets their answers through its onGP methods.
  m_kSellItemMission.setMissionSink(this);
  m_kIndividualMission.setMissionSink(this);
  UserInfo::Instance()->addUpPlayerInfoCB(this, &NorvSellItemScence::updataPlayerInfo);
}

NorvSellItemScence::~NorvSellItemScence() {
  // The button bindings and the account callback hold this object's address, so both are withdrawn
  // here, each only if its manager exists.
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
  if (UserInfo* user = UserInfo::pInstance()) user->delCallByPoint(this);
}

NorvSellItemScence* NorvSellItemScence::create() { return engine::createWith<NorvSellItemScence>(); }

bool NorvSellItemScence::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/NorvSellItemScence.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  using Self = NorvSellItemScence;
  manager->addButtonCB("Button_SellItem", this, &Self::Button_SellItem);
  manager->addButtonCB("Button_DaiLi", this, &Self::Button_DaiLi);
  manager->addButtonCB("StepIDPlane_Button_JoinNum", this, &Self::StepIDPlane_Button_JoinNum);
  manager->addButtonCB("StepIDPlane_Button_JoinNumDel", this, &Self::StepIDPlane_Button_JoinNumDel);
  manager->addButtonCB("StepIDPlane_Button_Next", this, &Self::StepIDPlane_Button_Next);
  manager->addButtonCB("StepIDPlane_Button_JoinNumReset", this, &Self::StepIDPlane_Button_JoinNumReset);
  manager->addButtonCB("StepSocrePlane_Button_JoinNum", this, &Self::StepSocrePlane_Button_JoinNum);
  manager->addButtonCB("StepSocrePlane_Button_JoinNumDel", this, &Self::StepSocrePlane_Button_JoinNumDel);
  manager->addButtonCB("StepSocrePlane_Button_Next", this, &Self::StepSocrePlane_Button_Next);
  manager->addButtonCB("StepSocrePlane_Button_JoinNumReset", this, &Self::StepSocrePlane_Button_JoinNumReset);
  // Both confirm buttons share one handler, which tells the kinds of sale apart by the button's
  // Idex.
  manager->addButtonCB("StepSurePlane_Button_Sure1", this, &Self::StepSurePlane_Button_Sure);
  manager->addButtonCB("StepSurePlane_Button_Sure2", this, &Self::StepSurePlane_Button_Sure);
  manager->addButtonCB("FangKaRecordList_Find", this, &Self::FangKaRecordList_Find);
  manager->addButtonCB("StepSurePlane_UP", this, &Self::StepSurePlane_UP);
  manager->addButtonCB("StepSurePlane_Button_OutDaiLi", this, &Self::StepSurePlane_Button_OutDaiLi);
  manager->addButtonCB("StepSurePlane_Button_SetDaiLi", this, &Self::StepSurePlane_Button_SetDaiLi);
  manager->addButtonCB("Button_SellItemRecord", this, &Self::Button_SellItemRecord);
  return true;
}

void NorvSellItemScence::EnterScence() {}

void NorvSellItemScence::hideAll() { WidgetFun::setVisible(this, "SellItemPlane", false); }

bool NorvSellItemScence::hasSellRight() { return UserInfo::Instance()->getSpreakerID() != 0; }

// Id 1 is not zero, so the top agent passes hasSellRight as well.
bool NorvSellItemScence::isTopAgent() { return UserInfo::Instance()->getSpreakerID() == 1; }

// With spreader id 0 all three buttons are hidden, with 5 the two selling buttons show, and with 1
// the agent button shows too.
void NorvSellItemScence::updataPlayerInfo() {
  WidgetFun::setVisible(this, "Button_SellItem", hasSellRight());
  WidgetFun::setVisible(this, "Button_SellItemRecord", hasSellRight());
  WidgetFun::setVisible(this, "Button_DaiLi", isTopAgent());
}

void NorvSellItemScence::Button_SellItem(engine::Node*, WidgetUserInfo*) { openPanel(0); }

void NorvSellItemScence::Button_DaiLi(engine::Node*, WidgetUserInfo*) { openPanel(1); }

void NorvSellItemScence::openPanel(int iMode) {
  // The right is tested again at the press, whatever the button's visibility was at the last
  // account refresh.
  if (!hasSellRight()) return;
  m_iMode = iMode;
  // Requests fresh account data; the count step later compares the entry with the balance held in
  // UserInfo.
  UserInfo::Instance()->reqAccountInfo(0);
  WidgetFun::setVisible(this, "SellItemPlane", true);
  WidgetFun::setVisible(this, "StepIDPlane", true);
  WidgetFun::setVisible(this, "StepSocrePlane", false);
  WidgetFun::setVisible(this, "StepSurePlane", false);
  // Both entries start empty, so no id or count from an earlier use carries over. The texts do not
  // follow the buffers by themselves, hence the upDigitTxt after each change.
  resetDigits(m_szUserID, m_iUserIDCout);
  resetDigits(m_szCount, m_iCountCout);
  upDigitTxt();
}

void NorvSellItemScence::appendDigit(char* szDigits, int& iCount, WidgetUserInfo* pUserInfo) {
  // The order of the tests matters: a null info, a missing Idex and an empty one each stop the
  // chain before the first character is read below.
  const bool hasDigit = pUserInfo && pUserInfo->kUserInfo.count("Idex") && !pUserInfo->kUserInfo.at("Idex").empty();
  if (!KIV_CHECK(hasDigit, "JoinNum without Idex")) return;
  // A press beyond six digits is ignored. The sixth digit goes to index 5 and its terminator to
  // index 6, the last byte of the buffer.
  if (iCount >= kMaxDigits) return;
  szDigits[iCount++] = pUserInfo->kUserInfo.at("Idex")[0];
  szDigits[iCount] = 0;
}

void NorvSellItemScence::deleteDigit(char* szDigits, int& iCount) {
  if (iCount <= 0) return;
  // The count drops first and then indexes the digit to clear: "123" with count 3 clears index 2
  // and leaves "12".
  szDigits[--iCount] = 0;
}

void NorvSellItemScence::resetDigits(char* szDigits, int& iCount) {
  // Clears the terminator's byte too, so a buffer passed here must have kMaxDigits + 1 bytes.
  std::memset(szDigits, 0, kMaxDigits + 1);
  iCount = 0;
}

// Writes both entries to every step that shows them, visible or not, so changing steps needs no
// text update.
void NorvSellItemScence::upDigitTxt() {
  const std::string id = getUserIDText();
  const std::string count = getCountText();
  WidgetFun::setText(this, "StepIDPlane_UserIDTxt", id);
  WidgetFun::setText(this, "StepSocrePlane_UserIDTxt", id);
  WidgetFun::setText(this, "StepSurePlane_UserIDTxt", id);
  WidgetFun::setText(this, "StepSocrePlane_SocreTxt", count);
  WidgetFun::setText(this, "StepSurePlane_Score", count);
}

void NorvSellItemScence::StepIDPlane_Button_JoinNum(engine::Node*, WidgetUserInfo* pUserInfo) {
  appendDigit(m_szUserID, m_iUserIDCout, pUserInfo);
  upDigitTxt();
}

void NorvSellItemScence::StepIDPlane_Button_JoinNumDel(engine::Node*, WidgetUserInfo*) {
  deleteDigit(m_szUserID, m_iUserIDCout);
  upDigitTxt();
}

void NorvSellItemScence::StepIDPlane_Button_JoinNumReset(engine::Node*, WidgetUserInfo*) {
  resetDigits(m_szUserID, m_iUserIDCout);
  upDigitTxt();
}

void NorvSellItemScence::StepSocrePlane_Button_JoinNum(engine::Node*, WidgetUserInfo* pUserInfo) {
  appendDigit(m_szCount, m_iCountCout, pUserInfo);
  upDigitTxt();
}

void NorvSellItemScence::StepSocrePlane_Button_JoinNumDel(engine::Node*, WidgetUserInfo*) {
  deleteDigit(m_szCount, m_iCountCout);
  upDigitTxt();
}

void NorvSellItemScence::StepSocrePlane_Button_JoinNumReset(engine::Node*, WidgetUserInfo*) {
  resetDigits(m_szCount, m_iCountCout);
  upDigitTxt();
}

void NorvSellItemScence::StepIDPlane_Button_Next(engine::Node*, WidgetUserInfo*) {
  if (m_iUserIDCout == 0) return NoticeMsg::Instance()->ShowTopMsgByScript("Error1");
  // Catches entries made of zeros only, such as "000", which pass the test for an empty entry.
  if (utility::parseInt(getUserIDText()) == 0) return NoticeMsg::Instance()->ShowTopMsgByScript("Error2");
  // Selling still needs a count, so it goes on to the next step. Managing agents needs only the id
  // and queries at once; this step then stays visible until the answer arrives.
  if (m_iMode == 0) {
    WidgetFun::setVisible(this, "StepIDPlane", false);
    WidgetFun::setVisible(this, "StepSocrePlane", true);
    return;
  }
  queryTarget();
}

void NorvSellItemScence::StepSocrePlane_Button_Next(engine::Node*, WidgetUserInfo*) {
  if (m_iCountCout == 0) return NoticeMsg::Instance()->ShowTopMsgByScript("Error1");
  const int count = utility::parseInt(getCountText());
  if (count == 0) return NoticeMsg::Instance()->ShowTopMsgByScript("Error2");
  // Six digits keep the count at 999999 or less, well within an int. The balance itself may be
  // sold in full: with 50 cards, 50 passes and 51 is refused.
  if (static_cast<SCORE>(count) > UserInfo::Instance()->getUserInsure()) {
    return NoticeMsg::Instance()->ShowTopMsgByScript("Error3");
  }
  queryTarget();
}

// Sends two requests for the same id and returns without waiting. It runs after the last entry
// step and again after a successful agent change.
void NorvSellItemScence::queryTarget() {
  const int id = utility::parseInt(getUserIDText());
  m_kIndividualMission.query(id);
  m_kIndividualMission.queryAccountInfo(id);
  // Puts the default picture back at once, so the previous target's head does not stay beside the
  // new name while a download is pending or if none comes.
  WidgetFun::setImagic(this, "StepSurePlane_Head", kDefaultHead, 0);
}

void NorvSellItemScence::onGPAccountInfo(CMD_GP_UserAccountInfo* pAccountInfo) {
  // Without a record the current step stays open and nothing on the summary changes.
  if (!pAccountInfo) return;
  // Packed fields are read into plain values before they are passed on.
  const dword userID = pAccountInfo->dwUserID;
  const dword agent = pAccountInfo->dwSpreaderID;
  const SCORE cards = pAccountInfo->lUserInsure;
  const char* name = pAccountInfo->szNickName;
  // Replaces the typed text with the id from the answer, so an entry of "007" reads 7 on the
  // summary.
  WidgetFun::setText(this, "StepSurePlane_UserIDTxt", userID);
  // A name that fills the whole field has no terminator; strnlen stops at the field's size in that
  // case.
  WidgetFun::setText(this, "StepSurePlane_UserName",
                     utility::a_u8(std::string(name, strnlen(name, sizeof pAccountInfo->szNickName))));
  WidgetFun::setText(this, "StepSurePlane_DaiLiTxt", agent);
  WidgetFun::setText(this, "StepSurePlane_FangkaTxt", cards);
  // Both entry steps are hidden because the answer may follow either: the count step when selling,
  // the id step when managing agents.
  WidgetFun::setVisible(this, "StepSocrePlane", false);
  WidgetFun::setVisible(this, "StepIDPlane", false);
  WidgetFun::setVisible(this, "StepSurePlane_MasterFangKa", isTopAgent());
  WidgetFun::setVisible(this, "StepSurePlane_Button_Sure2", isTopAgent());
  WidgetFun::setVisible(this, "StepSurePlane", true);
  // The mode picks exactly one of the two lower parts, the sale or the agent change.
  WidgetFun::setVisible(this, "StepSurePlane_FangKaPlane", m_iMode == 0);
  WidgetFun::setVisible(this, "StepSurePlane_DaiLiPlane", m_iMode == 1);
}

void NorvSellItemScence::onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) {
  // If the record or the widget is absent, the default head set by queryTarget remains.
  engine::Node* head = WidgetFun::getChildWidget(this, "StepSurePlane_Head");
  if (!pUserIndividual || !head) return;
  // Cached as "<current time in seconds>.png" (the manager adds the extension).
  const std::string name = std::to_string(static_cast<long long>(std::time(nullptr)));
  ImagicDownManager::Instance()->addDown(head, pUserIndividual->kHeadHttp, name, true);
}

void NorvSellItemScence::StepSurePlane_Button_Sure(engine::Node*, WidgetUserInfo* pUserInfo) {
  if (!hasSellRight()) return;
  const int kind = WidgetFun::getUserInfoInt(pUserInfo, "Idex");
  // Only the two known kinds go out; any other Idex ends the press with no request and the panel
  // still open.
  if (kind != 1 && kind != 2) return;
  CMD_GP_SellItem sale;
  sale.dwUserID = UserInfo::Instance()->getUserID();
  sale.kPassword = CGlobalUserInfo::GetInstance()->getPassword();
  // Target and count are parsed from the digit buffers once more, so these must stay unchanged
  // while the summary is open.
  sale.dwTargetUserID = static_cast<unsigned int>(utility::parseInt(getUserIDText()));
  sale.dwItemType = static_cast<unsigned int>(kind);
  sale.dwItemCount = static_cast<unsigned int>(utility::parseInt(getCountText()));
  m_kSellItemMission.sellItem(sale);
  // The panel closes on sending, not on the answer; the outcome appears later as a notice from
  // onGPSellTimeResoult.
  WidgetFun::setVisible(this, "SellItemPlane", false);
}

// The code is not looked at: the text is shown whatever the outcome, and the account is requested
// again so that the balance can follow the sale.
void NorvSellItemScence::onGPSellTimeResoult(int, std::string kText) {
  NoticeMsg::Instance()->ShowTopMsg(kText);
  UserInfo::Instance()->reqAccountInfo(0);
  WidgetFun::setVisible(this, "SellItemPlane", false);
}

void NorvSellItemScence::StepSurePlane_UP(engine::Node*, WidgetUserInfo*) {
  WidgetFun::setVisible(this, "StepSurePlane", false);
  // Returns to the step that led here, the count when selling and the id otherwise. The buffers
  // are untouched, so the entry can be corrected instead of retyped.
  WidgetFun::setVisible(this, m_iMode == 0 ? "StepSocrePlane" : "StepIDPlane", true);
}

void NorvSellItemScence::changeAgent(const std::string& kLevel) {
  if (!hasSellRight()) return;
  // The request is one text, id and level joined by a colon: "123456" with level "3" gives
  // "123456:3". The id goes as typed, leading zeros included.
  m_kIndividualMission.modifySpreader(getUserIDText() + ":" + kLevel);
}

void NorvSellItemScence::StepSurePlane_Button_SetDaiLi(engine::Node*, WidgetUserInfo*) { changeAgent("3"); }

void NorvSellItemScence::StepSurePlane_Button_OutDaiLi(engine::Node*, WidgetUserInfo*) { changeAgent("0"); }

void NorvSellItemScence::onGPIndividualSuccess(int, const char* szDescription) {
  NoticeMsg::Instance()->ShowTopMsg(utility::a_u8(szDescription ? szDescription : ""));  // GBK as sent
  // Asks for the target again, so the summary shows the agent value as the server now has it.
  queryTarget();
}

void NorvSellItemScence::onGPIndividualFailure(int, const char*) {
  // The same scripted message serves every failure, and the visible step stays, so another id can
  // be entered.
  NoticeMsg::Instance()->ShowTopMsgByScript("UserID Error");
}

void NorvSellItemScence::Button_SellItemRecord(engine::Node*, WidgetUserInfo*) {
  // The list opens at once with the rows it last held; they are replaced when the delayed request
  // is answered.
  WidgetFun::setVisible(this, "FangKaRecordListPlane", true);
  // A new press replaces a pending request.
  TimeManager* timers = TimeManager::Instance();
  timers->removeByFun(&NorvSellItemScence::reqSellRecordList, this);
  timers->addCerterTimeCB(&NorvSellItemScence::reqSellRecordList, this, kRecordListDelay, false);
}

void NorvSellItemScence::reqSellRecordList() {
  // The player's own list is asked for with a positive id; the search below sends its id negated,
  // and the sign is all that separates the two requests.
  m_kSellItemMission.GetSellRecordList(static_cast<int>(UserInfo::Instance()->getUserID()));
}

void NorvSellItemScence::FangKaRecordList_Find(engine::Node*, WidgetUserInfo*) {
  const int id = utility::parseInt(WidgetFun::getEditeText(this, "Edit_FindUserID"));
  // A search for 1234 sends -1234. Zero has no negative to tell it apart, so it is dropped.
  if (id != 0) m_kSellItemMission.GetSellRecordList(-id);
}

void NorvSellItemScence::onGPBackSellOderList(CMD_GP_BackSellOderList* pNetInfo) {
  WidgetFun::setVisible(this, "FangKa2", isTopAgent());
  engine::ui::ListView* list = WidgetFun::getListViewWidget(this, "FangKaRecordList");
  // Leaving before the list is cleared keeps the old rows when no data came.
  if (!list || !pNetInfo) return;
  list->removeAllItems();
  // Wider than int, so that the sum of many counts has room.
  long long total = 0;
  for (const CMD_GP_BackSellOderItem& order : pNetInfo->kList) {
    engine::Node* item = WidgetManager::Instance()->createWidget("SellItemFangKaList", list);
    // Added before the row is tested, so an order whose row could not be created still counts:
    // orders of 10 and 5 total 15 even if only one row appears.
    total += order.iItemCount;
    if (!item) continue;
    WidgetFun::setText(item, "TimeTxt", KivGameRecord::timeToString(order.kTime));
    WidgetFun::setText(item, "DestID", order.iDestUserID);
    WidgetFun::setText(item, "DestName", utility::a_u8(order.kDestNickName));
    WidgetFun::setText(item, "Num", order.iItemCount);
  }
  WidgetFun::setText(this, "FangKaRecordListTotal", total);
  // Refreshed once, after the last row, rather than for each row added.
  list->refreshView();
}
