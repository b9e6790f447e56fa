// ZelmoGameScence: the distance warning of a private room. When the positions the
// players report (their individual records' GPS text) lie closer together than the
// deployment setting "GpsWarnDistance" (metres), or two players share an IP address,
// the top notice names them; each pair and kind once per room. The same individual-
// record answer gives replay seats their head images (ZelmoGameScenceRecord.cpp).
#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoGpsDistance.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace {
constexpr int kDefaultWarnMetres = 100;
}  // namespace

void ZelmoGameScence::onGPAccountInfoHttpIP(TAG_UserIndividual* pUserIndividual) {
  GameBase::onGPAccountInfoHttpIP(pUserIndividual);
  showRecordHead(pUserIndividual);
  checkDistanceWarning();
}

// In the top notice, and in the log: a later warning of the same answer replaces the
// notice at once.
void ZelmoGameScence::showWarning(const std::string& kText) {
  engine::logDebug("ZelmoGameScence", "warning: %s", kText.c_str());
  NoticeMsg::Instance()->ShowTopMsg(kText);
}

void ZelmoGameScence::checkDistanceWarning() {
  const dword room = m_kPrivateRoomInfo.dwRoomNum;
  if (room == 0) return;
  if (room != m_dwGpsWarnedRoom) {
    m_dwGpsWarnedRoom = room;
    m_kGpsWarned.clear();
  }
  std::vector<GpsSeat> seats;
  std::vector<dword> users;
  for (int chair = 0; chair < 4; ++chair) {
    ZelmoPlayer* player = getPlayerByChairID(chair);
    tagUserInfo* info = player && player->getUserItem(false) ? player->GetUserInfo() : nullptr;
    if (!info || player->GetChairID() != chair) continue;
    seats.push_back(GpsSeat{player->GetNickName(), info->szUserGps, info->szUserIP});
    users.push_back(player->GetUserID());
  }
  const int limit = engine::Settings::instance().getInt("GpsWarnDistance", kDefaultWarnMetres);
  for (const GpsWarning& warning : ZelmoGpsDistance::findWarnings(seats, limit)) {
    const dword a = std::min(users[warning.first], users[warning.second]);
    const dword b = std::max(users[warning.first], users[warning.second]);
    const std::string& first = seats[warning.first].name;
    const std::string& second = seats[warning.second].name;
    if (warning.sameIP && m_kGpsWarned.insert(GpsWarnKey{a, b, true}).second) {
      showWarning(utility::getScriptReplaceValueStr("SameIPWarning", first, second));
    }
    if (warning.close && m_kGpsWarned.insert(GpsWarnKey{a, b, false}).second) {
      showWarning(utility::getScriptReplaceValue("GpsDistanceWarning", first, second, warning.metres));
    }
  }
}
