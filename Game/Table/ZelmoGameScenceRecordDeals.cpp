// ZelmoGameScence: the replay's deal choice. The table keeps the replay data of the
// room's deals; a jump to another deal reads its data into the record and rebuilds the
// seats at its step 0 with the jump to a step (ZelmoGameScenceRecordJump.cpp), so no
// step of either deal is played on screen. Playing goes on if it was on.
#include <algorithm>

#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"

namespace {

bool sameData(const datastream& a, const datastream& b) {
  return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
}

}  // namespace

void ZelmoGameScence::setRecordDeals(std::vector<datastream> kDeals) {
  m_kRecordDeals = std::move(kDeals);
  m_iRecordDeal = -1;
  for (size_t i = 0; i < m_kRecordDeals.size() && m_iRecordDeal < 0; i++) {
    if (!m_kRecordDeals[i].empty() && sameData(m_kRecordDeals[i], m_kRecordData)) m_iRecordDeal = static_cast<int>(i);
  }
  showRecordDealChoice();
}

int ZelmoGameScence::recordDealWithData(int nDeal, int nDirection) const {
  for (int i = nDeal; i >= 0 && i < static_cast<int>(m_kRecordDeals.size()); i += nDirection) {
    if (!m_kRecordDeals[static_cast<size_t>(i)].empty()) return i;
  }
  return -1;
}

bool ZelmoGameScence::showRecordDeal(int nDeal) {
  if (!m_pGameRecord || nDeal < 0 || nDeal >= static_cast<int>(m_kRecordDeals.size())) return false;
  const datastream& data = m_kRecordDeals[static_cast<size_t>(nDeal)];
  if (data.empty()) return false;
  const bool playing = isRecordPlaying();
  if (!loadRecord(data)) return false;
  m_iRecordDeal = nDeal;
  showRecordStep(0);
  showRecordDealChoice();
  if (playing) Button_GameRecordPlay(nullptr, nullptr);
  return true;
}

void ZelmoGameScence::Button_GameRecordDealLast(engine::Node*, WidgetUserInfo*) {
  if (m_iRecordDeal > 0) showRecordDeal(recordDealWithData(m_iRecordDeal - 1, -1));
}

void ZelmoGameScence::Button_GameRecordDealNext(engine::Node*, WidgetUserInfo*) {
  if (m_iRecordDeal >= 0) showRecordDeal(recordDealWithData(m_iRecordDeal + 1, 1));
}

// The buttons while another deal with data lies that way; the text names the deal
// shown among the room's ("#" its number, counted from 1, then the count).
void ZelmoGameScence::showRecordDealChoice() {
  const bool choice = m_iRecordDeal >= 0 && m_kRecordDeals.size() > 1;
  showWidget("Button_GameRecordDealLast", choice && recordDealWithData(m_iRecordDeal - 1, -1) >= 0);
  showWidget("Button_GameRecordDealNext", choice && recordDealWithData(m_iRecordDeal + 1, 1) >= 0);
  engine::Node* dealText = widget("GameRecordDealTxt");
  if (!dealText) return;
  dealText->setVisible(choice);
  if (!choice) return;
  std::string text = WidgetFun::getWidgetUserInfo(dealText, "Txt");
  text = utility::StringReplace(text, "#", std::to_string(m_iRecordDeal + 1), false);
  text = utility::StringReplace(text, "#", std::to_string(m_kRecordDeals.size()), false);
  WidgetFun::setText(dealText, text);
}
