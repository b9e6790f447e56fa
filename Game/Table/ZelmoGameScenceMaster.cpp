// ZelmoGameScence: the card panel of privileged users (the game right bit 29). It
// shows every seat's hand face up, the cards left in the wall per kind, and lets its
// user choose the next card to be drawn and the number of birds; the server honours
// the choices only for users holding the right.
// Words: wall = the cards not dealt yet; bird count 0xFF = no choice.
#include <cstring>

#include "Game/Logic/CGameLogic.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "Game/Table/ZelmoGameScence.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "GameLib/Platform/PFDefine/datastream.h"

namespace {
constexpr int kCardKinds = Zelmo::CARD_KINDS;
constexpr int kGridColumns = 9;
constexpr int kNiaoBoxes = 6;
constexpr BYTE kNoNiaoChoice = 0xFF;
constexpr dword kGameCheatRight = 1u << 29;
// The y of 100 is the origin before the first row step: buildMasterPlane adds stepY already at
// card 0, so the top row lies one step away from it.
const engine::Vec2 kGridStart(0, 100);
const char* kCardPrefix = "GameZelmo/2/mingmah_";
}  // namespace

// Binds the panel's buttons and its two server records to this table. The left-card grid shares
// one button name, so a single handler serves every card kind and tells them apart by the user
// info stored on each button.
void ZelmoGameScence::initMaster() {
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("Button_Master", this, &ZelmoGameScence::Button_Master);
  manager->addButtonCB("Button_MasterClose", this, &ZelmoGameScence::Button_MasterClose);
  manager->addButtonCB("QUOLB_MASTER_LEFTCARD", this, &ZelmoGameScence::Button_MasterCard);
  for (int n = 1; n <= kNiaoBoxes; ++n) {
    manager->addButtonCB("MasterZhaNiao" + std::to_string(n), this, &ZelmoGameScence::Button_MasterZhaNiao);
  }
  addNetCB(Zelmo::SUB_S_MASTER_HANDCARD, this, [this](void* data, int size) { OnMasterHandCard(data, size); },
           "OnMasterHandCard");
  addNetCB(Zelmo::SUB_S_MASTER_LEFTCARD, this, [this](void* data, int size) { OnMasterLeftCard(data, size); },
           "OnMasterLeftCard");
}

// Reads the right at the moment of the call, so it has to run again whenever the user's rights may
// have changed. It controls just the visibility of the opening button.
void ZelmoGameScence::updateUserRight() {
  showWidget("Button_Master", (UserInfo::Instance()->getUserRight() & kGameCheatRight) != 0);
}

// Builds the panel on first use and finds it by name afterwards, so the card buttons are created
// once. Returns null if the layout gives no panel, and the bare panel if it has no card grid.
engine::Node* ZelmoGameScence::buildMasterPlane() {
  if (engine::Node* plane = widget("GameMaterPlane")) return plane;
  WidgetScenceXMLparse("GameZelmo/xml/MasterGameScence.xml", this);
  engine::Node* plane = widget("GameMaterPlane");
  engine::Node* grid = plane ? WidgetFun::getChildWidget(plane, "MasterCardNode") : nullptr;
  if (!grid) return plane;
  const engine::Vec2 stepY = utility::parsePoint(WidgetFun::getWidgetUserInfo(grid, "HandAddPosY"));
  Zelmo::CGameLogic* logic = Zelmo::CGameLogic::Instance();
  engine::Vec2 pos = kGridStart;
  for (int i = 0; i < kCardKinds; ++i) {
    // A new row starts at card 0, 9, 18 and so on. With a stepY.y of -60 the first row lies at y
    // 40 and the second at -20.
    if (i % kGridColumns == 0) {
      pos.y += stepY.y;
      pos.x = 0;
    }
    engine::Node* button = WidgetManager::Instance()->createWidget("QUOLB_MASTER_LEFTCARD", grid);
    // A failed button leaves pos as it is, so the next card kind takes its place and no gap
    // appears in the row.
    if (!button) continue;
    const BYTE card = logic->SwitchToCardData(static_cast<BYTE>(i));
    // Button_MasterCard later reads the card value from here, and OnMasterLeftCard reads the index
    // to find the count. Both strings must be set for the button to work.
    WidgetFun::setWidgetUserInfo(button, "MasterCardData", std::to_string(card));
    WidgetFun::setWidgetUserInfo(button, "MasterCardindex", std::to_string(i));
    button->setScale(utility::parseFloat(WidgetFun::getWidgetUserInfo(button, "HuScale")));
    // The picture name is the button's own prefix followed by colour and value: colour 1 and value
    // 5 give a name ending in "15.png".
    const std::string image = WidgetFun::getWidgetUserInfo(button, "MingImagic") +
                              std::to_string(logic->GetCardColor(card)) + std::to_string(logic->GetCardValue(card)) +
                              ".png";
    WidgetFun::setButtonImagic(button, image, 1);
    button->setPosition(pos);
    pos = pos + utility::parsePoint(WidgetFun::getWidgetUserInfo(button, "HandAddPosX"));
  }
  return plane;
}

// Sets the face-up flag first and redraws afterwards, because the redraw has to see the new flag.
// Empty seats are skipped.
void ZelmoGameScence::revealHands(bool bReveal) {
  for (ZelmoPlayer* player : m_pPlayer) {
    if (!player) continue;
    player->setMingPai(bReveal);
    player->showHandCard();
  }
}

void ZelmoGameScence::Button_Master(engine::Node*, WidgetUserInfo*) {
  if (!IsInGame()) return;
  engine::Node* plane = buildMasterPlane();
  if (!plane) return;
  plane->setVisible(true);
  // The request carries no data. The answer comes later through OnMasterLeftCard, which fills in
  // the counts and the chosen card.
  sendGameData(Zelmo::SUB_C_MASTER_LEFTCARD, nullptr, 0);
  // Hidden until the server's answer names a chosen card, so a choice left from an earlier opening
  // is not shown as current.
  WidgetFun::setVisible(plane, "MasterCheakCard", false);
  revealHands(true);
}

void ZelmoGameScence::Button_MasterClose(engine::Node*, WidgetUserInfo*) {
  if (!IsInGame()) return;
  hideWidget("GameMaterPlane");
  revealHands(false);
}

void ZelmoGameScence::OnMasterHandCard(const void* data, int dataSize) {
  // Only an empty record is refused by size here, since the hands vary in length; the stream
  // reader takes them apart.
  if (!IsInGame() || !data || dataSize <= 0) return;
  datastream stream(static_cast<const uint8_t*>(data), static_cast<size_t>(dataSize));
  Zelmo::MasterHandCard hands;
  hands.StreamValue(stream, false);
  // Starts at view 1 because view 0 is the local player, whose hand is already known. The record
  // names chairs while m_pPlayer is ordered by view, so each seat is matched through its chair ID.
  for (int view = 1; view < 4; ++view) {
    ZelmoPlayer* player = m_pPlayer[view];
    if (!player || !player->getUserItem(false)) continue;
    for (const Zelmo::MasterHandCardEntry& entry : hands.kHands) {
      if (entry.nChairID != player->GetChairID()) continue;
      player->setHandCard(entry.kCards.data(), static_cast<int>(entry.kCards.size()));
    }
  }
}

void ZelmoGameScence::OnMasterLeftCard(const void* data, int dataSize) {
  // The exact size is checked before the memcpy, which copies the full record whatever the length
  // of the data.
  if (!IsInGame() || !data || dataSize != static_cast<int>(sizeof(Zelmo::MasterLeftCard))) return;
  Zelmo::MasterLeftCard wall;
  std::memcpy(&wall, data, sizeof wall);
  engine::Node* plane = widget("GameMaterPlane");
  engine::Node* grid = plane ? WidgetFun::getChildWidget(plane, "MasterCardNode") : nullptr;
  if (!grid) return;
  int position = 0;
  for (engine::Node* button : grid->getChildren()) {
    const int index = utility::parseInt(WidgetFun::getWidgetUserInfo(button, "MasterCardindex"));
    // A count is written only where the stored index equals the child's place in the grid. The
    // test against kCardKinds keeps the read inside cbCardCount should the grid hold further
    // children.
    if (index == position && index < kCardKinds) {
      const int left = wall.cbCardCount[index];
      WidgetFun::setText(button, "LeftNum", std::to_string(left));
      // A kind with no cards left in the wall is disabled, so it can't be picked as the next card;
      // a later record with a count above zero enables it again.
      WidgetFun::setButtonEnabled(button, left != 0);
    }
    ++position;
  }
  showMasterChosenCard(wall.cbChosenCard);
}

// Card 0 stands for no choice and hides the widget. Called both on the user's click and on the
// server's record, so whichever comes last decides what is shown.
void ZelmoGameScence::showMasterChosenCard(BYTE cbCard) {
  engine::Node* chosen = widget("MasterCheakCard");
  if (!chosen) return;
  ZelmoPlayer::setCardImagic(chosen, cbCard, kCardPrefix);
  chosen->setVisible(cbCard != 0);
}

void ZelmoGameScence::Button_MasterCard(engine::Node*, WidgetUserInfo* pUserInfo) {
  if (!IsInGame()) return;
  const BYTE card = static_cast<BYTE>(WidgetFun::getUserInfoInt(pUserInfo, "MasterCardData"));
  // Shows the choice at once without waiting for the server; the next left-card record replaces it
  // with the card the server holds.
  showMasterChosenCard(card);
  sendGameData(Zelmo::SUB_C_MASTER_CHEAKCARD, &card, 1);
}

void ZelmoGameScence::Button_MasterZhaNiao(engine::Node*, WidgetUserInfo* pUserInfo) {
  if (!IsInGame()) return;
  engine::Node* plane = widget("GameMaterPlane");
  if (!plane) return;
  int count = WidgetFun::getUserInfoInt(pUserInfo, "NiaoCout");
  // The boxes act as one group in which at most one stays ticked. If boxes 2 and 4 are ticked and
  // the click carries count 4, the second loop clears 2 and keeps 4.
  bool anyTicked = false;
  for (int n = 1; n <= kNiaoBoxes; ++n) {
    engine::Node* box = WidgetFun::getChildWidget(plane, "MasterZhaNiao" + std::to_string(n));
    anyTicked = anyTicked || (box && WidgetFun::isChecked(box));
  }
  // With no box ticked the count becomes 255, which equals no box number, so the loop below leaves
  // them all clear and the server is told that there is no choice.
  if (!anyTicked) count = kNoNiaoChoice;
  for (int n = 1; n <= kNiaoBoxes; ++n) {
    engine::Node* box = WidgetFun::getChildWidget(plane, "MasterZhaNiao" + std::to_string(n));
    if (box) WidgetFun::setChecked(box, n == count);
  }
  const BYTE niao = static_cast<BYTE>(count);
  sendGameData(Zelmo::SUB_C_MASTER_ZHANIAO, &niao, 1);
}
