// ZelmoGameScence: the private room on the table. The room line (room number, deal
// counter, rule names, the wild-card box), the owner mark and room scores of the seats,
// the WeChat invitation and screenshot share, the player card of a seat's head, the
// dismiss vote panel and the room's final totals.
// Words: owner (fang zhu) = the player who opened the room; big winner (da ying jia) =
//   the highest total; best shooter (zui jia pao shou) = the most discards won on.
#include <algorithm>
#include <cstdio>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Game/PopScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/MoveExTxtTime.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/Platform/PFKernel/MissionWeiXin.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/screen_capture.h"

namespace {
// getGameRuleStr tests bits 1 to 5; bit 0 is not listed. A further rule needs a higher number here
// and an "MJRule" text in the script.
constexpr int kRuleBits = 5;
constexpr int kShownRules = 3;
constexpr size_t kEndChairs = 4;
// The totals record holds one win or loss per chair and eight statistics per chair in one flat
// array, so OnSocketSubPrivateEnd expects 4 and 32 entries.
constexpr size_t kEndStatsPerChair = 8;
constexpr int kShownStats = 5;
constexpr int kPaoShouStat = 2;  // the statistic that ranks the best shooter
constexpr float kDismissHideDelay = 3.0f;
constexpr float kPrivateEndAfterJieSuan = 3.0f;
// Separate tags let the pending hide of the vote panel and the pending show of the totals be
// cancelled one by one, without stopping other actions on those widgets.
constexpr int kTagDismissHide = 2;
constexpr int kTagPrivateEndShow = 3;
constexpr int kWeiXinFriends = 0;  // the share goes to a chat, not the moments
// The vote time when the script gives none (the reference server's default).
constexpr int kDefaultDismissSeconds = 120;
const char* kScreenshotFile = "screenshot.png";
// The vote's length: the record carries no time, so the table's script gives it.
const char* kDismissTimeKey = "PrivateDismissTime";
}  // namespace

// Loads the private room's widgets and binds their buttons. The layout is parsed first because
// defaultPrivateState looks its panels up by name.
void ZelmoGameScence::initPrivate() {
  WidgetScenceXMLparse("GameZelmo/xml/KivGamePrivateScence.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("Button_PrivateWeiXinFriend", this, &ZelmoGameScence::Button_WeiXinFriend);
  manager->addButtonCB("ZelmoButton_PrivateEndWeiXinShare", this, &ZelmoGameScence::Button_WeiXinImagic);
  manager->addButtonCB("ZelmoButton_JieSuanShare", this, &ZelmoGameScence::Button_WeiXinImagic);
  manager->addButtonCB("ButtonPlayerHeadClick", this, &ZelmoGameScence::ButtonPlayerHeadClick);
  manager->addButtonCB("Button_PrivateReturnHome", this, &GameBase::Button_ExitGameBase);
  defaultPrivateState();
}

void ZelmoGameScence::defaultPrivateState() {
  // A room's totals waiting for the last settlement are not shown over a later entry.
  if (engine::Node* end = widget("PrivateEndPlane")) end->stopActionByTag(kTagPrivateEndShow);
  engine::Node* plane = widget("PrivateDismissPlane");
  if (!plane) return;
  // The delayed hide is stopped along with hiding the panel; left running, it could close a new
  // vote opened within its three seconds.
  plane->stopActionByTag(kTagDismissHide);
  plane->setVisible(false);
}

// ---- room line and seats ----

void ZelmoGameScence::OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* pNetInfo) {
  if (!pNetInfo) return;
  // Kept as a copy because the invitation and the final totals need the room number, rules and
  // owner after this message has been handled.
  m_kPrivateRoomInfo = *pNetInfo;
  showWidget("PrivateInfo", true);
  hideWidget("GoldRoomInfo");
  setPrivateInfo(pNetInfo);
  setPlayCount(static_cast<int>(pNetInfo->dwPlayCout));
  checkDistanceWarning();

  const bool started = pNetInfo->bStartGame != 0;
  const bool owner = pNetInfo->dwCreateUserID == UserInfo::Instance()->getUserID();
  // Once the game has started each player sees the dismiss button. Before that only the owner
  // does, and only while no deal has been counted.
  showWidget("Button_DismissPrivate", started || (owner && (started || pNetInfo->dwPlayCout == 0)));
  // The invitation is offered until all four seats are taken.
  showWidget("Button_PrivateWeiXinFriend", getPlayers().size() != 4);

  for (ZelmoPlayer* player : m_pPlayer) {
    if (!player) continue;
    // The seat must hold a user before its ID is compared; an empty seat loses the owner mark.
    player->showFangZhu(player->getUserItem(false) && player->GetUserID() == pNetInfo->dwCreateUserID);
  }
  // Rule 2 wins over rule 4: a score of -30 shows as 970 under the first and as -30 under the
  // second. With neither set, the seat's gold text is left alone.
  const bool scorePlusThousand = HaveOptionRule(2);
  const bool scoreItself = HaveOptionRule(4);
  // The loop also stops at the length of the score list, so a short list leaves the remaining
  // seats unchanged.
  for (int chair = 0; chair < 4 && chair < static_cast<int>(pNetInfo->kWinLoseScore.size()); ++chair) {
    ZelmoPlayer* player = getPlayerByChairID(chair);
    engine::Node* gold = player ? WidgetFun::getChildWidget(player->getSeatNode(), "GoldTxt") : nullptr;
    if (!gold) continue;
    const int score = pNetInfo->kWinLoseScore[static_cast<size_t>(chair)];
    if (scorePlusThousand) WidgetFun::setText(gold, std::to_string(score + 1000));
    else if (scoreItself) WidgetFun::setText(gold, std::to_string(score));
  }
}

void ZelmoGameScence::setPrivateInfo(CMD_GF_Private_Room_Info* pNetInfo) {
  WidgetFun::setText(this, "RoomID", std::to_string(pNetInfo->dwRoomNum));
  dword shown = pNetInfo->dwPlayCout;
  // Between deals the counter names the deal about to start: 0 played of 8 shows "1/8". The upper
  // limit keeps a finished room at "8/8".
  if (!pNetInfo->bStartGame && shown < pNetInfo->dwPlayTotal) ++shown;
  if (engine::Node* num = widget("RoomNum")) {
    WidgetFun::setPlaceTextKey(num, "Txt", std::to_string(shown) + "/" + std::to_string(pNetInfo->dwPlayTotal));
  }
  std::vector<std::string> rules;
  getGameRuleStr(rules, pNetInfo->bGameRuleIdex);
  for (int i = 0; i < kShownRules; ++i) {
    engine::Node* rule = widget("RoomGameRule" + std::to_string(i));
    if (!rule) continue;
    // Rules beyond the third have no widget and are not shown; widgets without a rule are hidden,
    // so texts from an earlier room don't remain.
    const bool used = i < static_cast<int>(rules.size());
    rule->setVisible(used);
    if (used) WidgetFun::setText(rule, rules[static_cast<size_t>(i)]);
  }
  showWidget("MagicCardBg", (pNetInfo->bGameRuleIdex & (1u << 1)) != 0);
}

void ZelmoGameScence::getGameRuleStr(std::vector<std::string>& kRuleList, dword dwGameRule) {
  for (int bit = 1; bit <= kRuleBits; ++bit) pushGameRule(kRuleList, dwGameRule, bit);
}

void ZelmoGameScence::pushGameRule(std::vector<std::string>& kRuleList, dword dwGameRule, int nBit) {
  if (dwGameRule & (1u << nBit)) kRuleList.push_back(utility::getScriptString("MJRule" + std::to_string(nBit)));
}

// ---- sharing and the player card ----

std::string ZelmoGameScence::shareLink() {
  // The script's link takes precedence, and the platform settings supply one only when the
  // script's is empty. The false argument differs from the other script lookups here, which leave
  // it at its default.
  std::string link = utility::getScriptString("KivWeiXinSharUrl", false);
  return link.empty() ? engine::Settings::instance().get("ShareLink") : link;
}

void ZelmoGameScence::Button_WeiXinFriend(engine::Node*, WidgetUserInfo*) {
  if (!IsInGame()) return;
  const CMD_GF_Private_Room_Info& room = m_kPrivateRoomInfo;
  std::string title;
  std::string text;
  if (m_iGameType != 2) {
    std::string rules;
    std::vector<std::string> names;
    getGameRuleStr(names, room.bGameRuleIdex);
    // Each name is followed by a comma, the last one too, so two rules give "A,B,".
    for (const std::string& name : names) rules += name + ",";
    text = utility::getScriptReplaceValue("KivWeiXinSharDes", room.dwRoomNum, room.dwPlayTotal, rules);
    title = utility::getScriptString("KivWeiXinSharTitle");
  } else {
    title = utility::getScriptReplaceValueStr("HZWeiXinSharTitle", WidgetFun::getText(this, "RoomID"));
    text = utility::getScriptReplaceValue("HZWeiXinSharDes", room.dwPlayTotal);
  }
  MissionWeiXin::Instance()->shareUrlWeiXin(shareLink(), title, text, kWeiXinFriends);
}

void ZelmoGameScence::Button_WeiXinImagic(engine::Node*, WidgetUserInfo*) {
  engine::utils::captureScreen(
      [](bool succeed, const std::string& file) { MissionWeiXin::onScreenCaptured(succeed, file, kWeiXinFriends); },
      kScreenshotFile);
}

void ZelmoGameScence::ButtonPlayerHeadClick(engine::Node*, WidgetUserInfo* pUserInfo) {
  // The head widget stores the user ID as a number; 0 means nobody sits there, and the click is
  // ignored.
  const dword userId = static_cast<dword>(WidgetFun::getUserInfoInt(pUserInfo, "UserID"));
  GamePlayer* player = userId ? getBasePlayerByUserID(userId) : nullptr;
  tagUserInfo* info = player ? player->GetUserInfo() : nullptr;
  if (!info) return;
  char id[16];
  // Short IDs are padded to six digits, 42 becoming "000042". Longer ones keep all their digits,
  // and ten digits, the most a 32-bit value has, still fit the buffer.
  std::snprintf(id, sizeof id, "%06u", static_cast<unsigned>(userId));
  PopScence::Instance()->showIPInfo(player->GetNickName(), id, info->szUserIP, info->szHeadHttp, player->GetGPS());
}

// ---- dismiss vote ----

std::string ZelmoGameScence::nickNameOfChair(dword dwChair) {
  GamePlayer* player = dwChair < 4 ? getBasePlayerByChairID(static_cast<word>(dwChair)) : nullptr;
  return player ? player->GetNickName() : std::string();
}

// Redraws the vote from the full list in each message, so no votes are stored between calls. Rows
// hold those who agreed first, then those who refused, then seated players yet to vote.
void ZelmoGameScence::OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* pNetInfo) {
  engine::Node* plane = widget("PrivateDismissPlane");
  if (!pNetInfo || !plane) return;
  // A hide still pending from an earlier vote is dropped first, so it can't close the panel in the
  // middle of this one.
  plane->stopActionByTag(kTagDismissHide);
  // No agreeing player means that the vote is over. The panel stays for three seconds so the last
  // state can be read.
  if (pNetInfo->dwDissUserCout == 0) {
    engine::Action* hide = engine::Sequence::createWithTwoActions(engine::DelayTime::create(kDismissHideDelay),
                                                                  engine::Hide::create());
    hide->setTag(kTagDismissHide);
    plane->runAction(hide);
    return;
  }
  // The clock starts only when the panel opens; later votes arrive with the panel visible and must
  // not restart it. The test therefore has to come before setVisible.
  if (!plane->isVisible()) startDismissCountdown();
  plane->setVisible(true);

  // Both counts come from the network and are capped to the chair arrays' size; the row limit
  // below then keeps the total within the four rows.
  const dword agreed = std::min<dword>(pNetInfo->dwDissUserCout, MAX_PRIVATE_CHAIR);
  const dword refused = std::min<dword>(pNetInfo->dwNotAgreeUserCout, MAX_PRIVATE_CHAIR);
  bool voted[4] = {};
  int row = 0;
  // Fills the next free row. A state key marks the chair as voted and picks the text stored on the
  // widget itself; a null key leaves the state blank and the chair open.
  auto fillRow = [&](dword chair, const char* stateKey) {
    WidgetFun::setText(plane, "DissPrivateName" + std::to_string(row), nickNameOfChair(chair));
    engine::Node* state = WidgetFun::getChildWidget(plane, "DissPrivateState" + std::to_string(row));
    if (state && stateKey) WidgetFun::setTextStr(state, WidgetFun::getWidgetUserInfo(state, stateKey));
    else if (state) WidgetFun::setTextStr(state, "");
    if (chair < 4) voted[chair] = voted[chair] || stateKey != nullptr;
    ++row;
  };
  for (dword i = 0; i < agreed && row < 4; ++i) fillRow(pNetInfo->dwDissChairID[i], "Text0");
  for (dword i = 0; i < refused && row < 4; ++i) fillRow(pNetInfo->dwNotAgreeChairID[i], "Text1");
  for (dword chair = 0; chair < 4 && row < 4; ++chair) {
    if (!voted[chair] && getBasePlayerByChairID(static_cast<word>(chair))) fillRow(chair, nullptr);
  }
  const dword self = static_cast<dword>(getLocalChair());
  // The agree and refuse buttons disappear once the local player has voted. A local chair outside
  // 0 to 3 is tested first, so voted is not read out of range.
  WidgetFun::setVisible(plane, "PrivateDismissAction", self >= 4 || !voted[self]);
}

void ZelmoGameScence::startDismissCountdown() {
  engine::Node* time = widget("DissPrivateStateWaiteTime");
  if (!time) return;
  // A missing, zero or negative script value falls back to the default of 120 seconds.
  int seconds = ScriptDataManager::haveValue<int>(kDismissTimeKey) ? ScriptData<int>(kDismissTimeKey).Value() : 0;
  if (seconds <= 0) seconds = kDefaultDismissSeconds;
  // The previous countdown is removed first, or two of them would write to the same text.
  time->stopAllActions();
  time->runAction(MoveExTxtTime::create(static_cast<float>(seconds)));
}

// ---- the room's final totals ----

void ZelmoGameScence::OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* pNetInfo) {
  GameBase::OnSocketSubPrivateEnd(pNetInfo);
  // Closes the vote panel and cancels an earlier pending show before the new totals are handled.
  defaultPrivateState();
  // Both lists must have their full length before the loop indexes them by chair; otherwise the
  // totals are not shown at all.
  if (!pNetInfo || pNetInfo->lPlayerWinLose.size() != kEndChairs ||
      pNetInfo->lPlayerAction.size() != kEndChairs * kEndStatsPerChair) {
    KIV_ASSERT_FAIL("pNetInfo->lPlayerWinLose.size() != MAX_PLAYER");
    return;
  }
  engine::Node* plane = widget("PrivateEndPlane");
  if (!plane) return;
  engine::Node* paoShouRow = nullptr;
  engine::Node* winnerRow = nullptr;
  // Both marks start from 0, so a row needs a value above it: if nobody finishes with a positive
  // total, nobody is marked as big winner.
  int bestPaoShou = 0;
  long long bestTotal = 0;
  for (int view = 0; view < 4; ++view) {
    ZelmoPlayer* player = m_pPlayer[view];
    engine::Node* row = WidgetFun::getChildWidget(plane, "PrivateEndPlayer" + std::to_string(view));
    if (!row || !player || !player->getUserItem(false)) continue;
    const size_t chair = player->GetChairID();
    if (chair >= kEndChairs) continue;
    // Steps to the chair's block of eight: chair 2 begins at entry 16, and its best-shooter
    // statistic is entry 18.
    const BYTE* stats = &pNetInfo->lPlayerAction[chair * kEndStatsPerChair];
    const long long total = pNetInfo->lPlayerWinLose[chair];
    WidgetFun::setText(row, "Name", player->GetNickName());
    WidgetFun::setText(row, "ID", std::to_string(player->GetUserID()));
    for (int s = 0; s < kShownStats; ++s) {
      WidgetFun::setText(row, "ActionTxt" + std::to_string(s), "x" + std::to_string(stats[s]));
    }
    WidgetFun::setText(row, "TotalScore", std::to_string(total));
    // The owner comes from the last room record kept by OnSocketSubPrivateRoomInfo, as this one is
    // not asked for it.
    WidgetFun::setVisible(row, "FangZhu", player->GetUserID() == m_kPrivateRoomInfo.dwCreateUserID);
    engine::Node* head = WidgetFun::getChildWidget(row, "Head");
    if (head && !player->GetHeadHttp().empty()) {
      ImagicDownManager::Instance()->addDown(head, player->GetHeadHttp(), static_cast<int>(player->GetUserID()), true);
    }
    // Both marks are cleared on each filled row and set after the loop, when the best values are
    // known, so marks from an earlier room don't stay.
    WidgetFun::setVisible(row, "DaYingJia", false);
    WidgetFun::setVisible(row, "ZuiJiaPaoShou", false);
    // Strictly greater: of equal values the lower view index keeps the mark.
    if (stats[kPaoShouStat] > bestPaoShou) {
      bestPaoShou = stats[kPaoShouStat];
      paoShouRow = row;
    }
    if (total > bestTotal) {
      bestTotal = total;
      winnerRow = row;
    }
  }
  if (paoShouRow) WidgetFun::setVisible(paoShouRow, "ZuiJiaPaoShou", true);
  if (winnerRow) WidgetFun::setVisible(winnerRow, "DaYingJia", true);
  showPrivateEndPlane(plane);
  if (HaveOptionRule(18)) {
    showWidget("Button_PrivateReturnHome", true);
    hideWidget("Button_PrivateAgagin");
  }
}

// Shows the totals at once if no settlement is open or due. Otherwise the panel waits, so that it
// doesn't cover the last deal's result.
void ZelmoGameScence::showPrivateEndPlane(engine::Node* pPlane) {
  engine::Node* jieSuan = widget("GameJieSuanNode");
  // The settlement may itself still be waiting for its delayed show, in which case it is not
  // visible yet but must be waited for too.
  const bool waiting = jieSuan && jieSuan->getActionByTag(kTagJieSuanShow);
  pPlane->stopActionByTag(kTagPrivateEndShow);
  if (!waiting && !(jieSuan && jieSuan->isVisible())) {
    pPlane->setVisible(true);
    return;
  }
  // jieSuan can't be null here, since both ways past the test need it. The wait is the
  // settlement's own delay plus three seconds: a "Time" of 5 gives 8.
  const float delay = static_cast<float>(WidgetFun::getUserInfoInt(WidgetFun::getUserInfo(jieSuan), "Time")) +
                      kPrivateEndAfterJieSuan;
  engine::Action* show = engine::Sequence::createWithTwoActions(engine::DelayTime::create(delay), engine::Show::create());
  // The tag lets defaultPrivateState cancel the show if the table is reset or entered again before
  // the delay has run out.
  show->setTag(kTagPrivateEndShow);
  pPlane->runAction(show);
}
