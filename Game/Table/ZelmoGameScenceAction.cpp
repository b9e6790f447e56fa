// ZelmoGameScence: the action panel (pass, chow, pung, kong, hu), its chow and kong
// choices, the trustee and ready buttons, and the dice.
#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSeatInfo.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/ui/button.h"

using namespace Zelmo;

namespace {
// Connects the table's buttons to the commands they send and keeps the action panel and dice
// display in step. checkActionBtns turns an action mask into a row of visible buttons and stores
// the mask and card as text in the chow widgets' user info. A click handler reads such text back,
// asks for a further choice when several melds are possible, and otherwise replies through
// sendGameData. showSaiZi works in the same way: it parks the second throw in the dice widget
// until Button_ShowNext fetches it.
const char* kChoicePrefix = "GameZelmo/2/mingmah_";

// Chow bits in the order the choices are offered, with the three cards each shows
// (offsets from the claimed card for suit chows, fixed honours for the others).
struct ChiChoice {
  // Tested against the offered mask, and also sent back unchanged as the operate code when this
  // choice is taken.
  dword bit;
  bool honour;
  // Left to right as drawn. In the suit rows the claimed card sits in the middle: bit 0x01 with
  // card 0x05 gives 0x06, 0x05, 0x07. The honour rows repeat two sets of three cards, and only the
  // order tells their bits apart.
  int cards[3];
};
const ChiChoice kChiChoices[] = {
    {0x01, false, {1, 0, 2}},          {0x02, false, {-1, 0, 1}},         {0x04, false, {-2, 0, -1}},
    {0x100, true, {0x32, 0x31, 0x34}}, {0x200, true, {0x31, 0x32, 0x34}}, {0x400, true, {0x31, 0x34, 0x32}},
    {0x800, true, {0x33, 0x31, 0x34}}, {0x1000, true, {0x31, 0x33, 0x34}}, {0x2000, true, {0x31, 0x34, 0x33}},
};

int userInt(WidgetUserInfo* info, const std::string& key) {
  return utility::parseInt(WidgetFun::getUserInfoValue(info, key));
}
}  // namespace

// Binds by widget name, so a name here must match the layout. Each action button shares its
// handler with its "_Card" face, so a click on either does the same.
void ZelmoGameScence::initButton() {
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("ZelmoButton_Ready", this, &ZelmoGameScence::Button_Ready);
  manager->addButtonCB("ZelmoButton_GuoAction", this, &ZelmoGameScence::Button_GuoAction);
  for (const char* name : {"ZelmoButton_GangAction", "ZelmoButton_GangAction_Card"}) {
    manager->addButtonCB(name, this, &ZelmoGameScence::Button_GangAction);
  }
  for (const char* name : {"ZelmoButton_PengAction", "ZelmoButton_PengAction_Card"}) {
    manager->addButtonCB(name, this, &ZelmoGameScence::Button_PengAction);
  }
  for (const char* name : {"ZelmoButton_ChiAction", "ZelmoButton_ChiAction_Card"}) {
    manager->addButtonCB(name, this, &ZelmoGameScence::Button_ChiAction);
  }
  for (const char* name : {"ZelmoButton_HuAction", "ZelmoButton_HuAction_Card"}) {
    manager->addButtonCB(name, this, &ZelmoGameScence::Button_HuAction);
  }
  for (const char* name : {"ZelmoButton_HuanAction", "ZelmoButton_GangCS", "ZelmoButton_GangCS_Card",
                           "ZelmoButton_BuAction"}) {
    manager->addButtonCB(name, this, &ZelmoGameScence::Button_NoAction);
  }
  // Only three names serve all the chow groups, so Button_ChiCard has to look at the parent to
  // learn which group was clicked.
  for (int i = 0; i < 3; i++) {
    manager->addButtonCB("ZelmoButton_ChiCard" + std::to_string(i), this, &ZelmoGameScence::Button_ChiCard);
  }
  for (int i = 0; i < 4; i++) {
    manager->addButtonCB("ZelmoButton_GangAction_Card" + std::to_string(i), this, &ZelmoGameScence::Button_GangCard);
  }
  manager->addButtonCB("ZelmoButton_QuXiaoTuoGuan", this, &ZelmoGameScence::Button_QuXiaoTuoGuan);
  manager->addButtonCB("ZelmoButtonAction_ShowCard", this, &ZelmoGameScence::Button_ShowCard);
  manager->addButtonCB("ZelmoButtonAction_ShowNext", this, &ZelmoGameScence::Button_ShowNext);
  manager->addButtonCB("ZelmoButton_JieSuanStart", this, &ZelmoGameScence::Button_JieSuanStart);
  manager->addButtonCB("ZelmoButton_JieSuanClose", this, &ZelmoGameScence::Button_JieSuanClose);
}

// Card 0 means no card and leaves the node's present picture alone. Only the low byte of nCard is
// used to build the file name.
void ZelmoGameScence::setActionBtnCard(engine::Node* pNode, int nCard, const std::string& kPrefix) {
  if (!pNode || nCard == 0) return;
  CGameLogic* logic = CGameLogic::Instance();
  BYTE card = static_cast<BYTE>(nCard);
  std::string file = kPrefix + std::to_string(logic->GetCardColor(card)) + std::to_string(logic->GetCardValue(card)) + ".png";
  // The layouts draw a card on a button (the choices) or on a plain image (the panel's buttons).
  if (dynamic_cast<engine::ui::Button*>(pNode)) {
    WidgetFun::setButtonImagic(pNode, file, 1);
  } else {
    WidgetFun::setImagic(pNode, file);
  }
}

// kPos is both input and output: it moves by AddPos only when a button is really shown, so the
// visible buttons stay evenly spaced. With StartPos (0,0) and AddPos (-150,0), pass lands at -150
// and pung at -300 if chow is not offered.
void ZelmoGameScence::checkActionBtn(bool bShow, const std::string& kName, int nCard, engine::Vec2& kPos) {
  engine::Node* panel = widget("SelfActionNode");
  engine::Node* button = panel ? WidgetFun::getChildWidgetByName(panel, kName) : nullptr;
  if (!button) return;
  button->setVisible(false);
  if (!bShow) return;
  kPos += ZelmoSeatInfo::point(panel, "AddPos");
  button->setVisible(true);
  button->setPosition(kPos);
  engine::Node* card = WidgetFun::getChildWidgetByName(button, kName + "_Card");
  if (!card) return;
  card->setVisible(nCard != 0);
  if (nCard != 0) setActionBtnCard(card, nCard, ZelmoSeatInfo::text(panel, "ImagicFront"));
}

// An empty mask returns at once and leaves the panel as it is; it does not hide it.
void ZelmoGameScence::checkActionBtns(dword dwActions, int nCard) {
  if (dwActions == 0) return;
  engine::Node* panel = widget("SelfActionNode");
  if (!panel) return;
  // Kong choices opened for an earlier offer would otherwise still be showing beside the new
  // buttons.
  for (int i = 0; i < 4; i++) {
    if (engine::Node* item = WidgetFun::getChildWidgetByName(panel, "ZelmoButton_GangAction_Card" + std::to_string(i))) {
      item->setVisible(false);
    }
  }
  engine::Vec2 pos = ZelmoSeatInfo::point(panel, "StartPos");
  const char* buttons[] = {"ZelmoButton_GuoAction", "ZelmoButton_ChiAction", "ZelmoButton_PengAction",
                           "ZelmoButton_GangAction", "ZelmoButton_HuAction"};
  for (const char* name : buttons) {
    if (engine::Node* button = WidgetFun::getChildWidgetByName(panel, name)) button->setVisible(false);
  }
  // Pass is offered with every non-empty mask. The order of these five calls fixes the order of
  // the buttons along the row.
  checkActionBtn(true, "ZelmoButton_GuoAction", nCard, pos);
  checkActionBtn((dwActions & (kActChowBits | kActHonourChowBits)) != 0, "ZelmoButton_ChiAction", nCard, pos);
  checkActionBtn((dwActions & kActPung) != 0, "ZelmoButton_PengAction", nCard, pos);
  checkActionBtn((dwActions & kActKong) != 0, "ZelmoButton_GangAction", nCard, pos);
  checkActionBtn((dwActions & (kActHu | kActHuOther)) != 0, "ZelmoButton_HuAction", nCard, pos);
  panel->setVisible(true);
  engine::Node* chi = WidgetFun::getChildWidgetByName(panel, "ZelmoButton_ChiAction");
  // Visibility now tells whether chow was offered, because checkActionBtn has just set it.
  if (chi && chi->isVisible()) {
    hideWidget("ChiCardBg");
    for (const char* name : {"ZelmoButton_ChiAction", "ZelmoButton_ChiAction_Card"}) {
      engine::Node* button = WidgetFun::getChildWidgetByName(panel, name);
      if (!button) continue;
      // The whole mask is stored, not just its chow bits; showChiChoices tests only the bits
      // listed in kChiChoices.
      WidgetFun::setWidgetUserInfo(button, "Chi_Type", std::to_string(dwActions));
      WidgetFun::setWidgetUserInfo(button, "Chi_Card", std::to_string(nCard));
    }
  }
}

// Common exit for the panel's replies: it hides the panel, then sends. Code 0 is a pass, and the
// card is cut to one byte.
void ZelmoGameScence::sendOperateCMD(int nCode, int nCard) {
  hideWidget("SelfActionNode");
  CMD_C_OperateCard operate = {static_cast<dword>(nCode), static_cast<BYTE>(nCard)};
  sendGameData(SUB_C_OPERATE_CARD, &operate, sizeof(operate));
}

void ZelmoGameScence::Button_Ready(engine::Node*, WidgetUserInfo*) {
  sendReady();
  defaultState();
}

void ZelmoGameScence::Button_GuoAction(engine::Node*, WidgetUserInfo* pUserInfo) {
  // A panel marked this way is passed with its own command and two zero fields, so the normal
  // operate command must not follow.
  if (WidgetFun::getUserInfoValue(pUserInfo, "IsXiaoHu") == "XiaoHu") {
    hideWidget("SelfActionNode");
    CMD_C_XiaoHu pass = {0, 0};
    sendGameData(SUB_C_XIAOHU, &pass, sizeof(pass));
    return;
  }
  sendOperateCMD(0, 0);
}

void ZelmoGameScence::Button_PengAction(engine::Node*, WidgetUserInfo*) { sendOperateCMD(kActPung, 0); }

void ZelmoGameScence::Button_HuAction(engine::Node*, WidgetUserInfo*) { sendOperateCMD(kActHu, 0); }

// The local player's hand supplies the kong candidates for the card that setCurrentPlayer stored
// as NotifyCard. One candidate is sent at once, several open up to four choices, and none sends
// nothing and leaves the panel open.
void ZelmoGameScence::Button_GangAction(engine::Node* pNode, WidgetUserInfo*) {
  BYTE notify = static_cast<BYTE>(utility::parseInt(WidgetFun::getWidgetUserInfo(this, "NotifyCard")));
  std::vector<BYTE> cards;
  m_pPlayer[0]->getGangCard(notify, cards);
  if (cards.empty()) return;
  if (cards.size() == 1) {
    sendOperateCMD(kActKong, cards[0]);
    return;
  }
  engine::Node* panel = widget("SelfActionNode");
  engine::Node* button = pNode ? pNode : panel;
  for (size_t i = 0; i < cards.size() && i < 4; i++) {
    std::string name = "ZelmoButton_GangAction_Card" + std::to_string(i);
    // The click may come from the button or its card face, so a choice not found below the clicked
    // node is looked up from the panel.
    engine::Node* item = WidgetFun::getChildWidgetByName(button, name);
    if (!item) item = WidgetFun::getChildWidgetByName(panel, name);
    if (!item) continue;
    // Button_GangCard reads this value back, so it has to be stored on the choice itself.
    WidgetFun::setWidgetUserInfo(item, "Card", std::to_string(cards[i]));
    setActionBtnCard(item, cards[i], kChoicePrefix);
    item->setVisible(true);
  }
}

void ZelmoGameScence::Button_GangCard(engine::Node*, WidgetUserInfo* pUserInfo) {
  sendOperateCMD(kActKong, userInt(pUserInfo, "Card"));
}

void ZelmoGameScence::Button_ChiAction(engine::Node*, WidgetUserInfo* pUserInfo) {
  showChiChoices(static_cast<dword>(userInt(pUserInfo, "Chi_Type")), userInt(pUserInfo, "Chi_Card"));
}

// Offers one group of three cards for each chow bit set. Mask 0x03 with card 0x05 shows 6-5-7 in
// group 0 and 4-5-6 in group 1, with ChiIndex 1 and 2. Mask 0x02 alone has nothing to choose, so
// 0x02 is sent straight away.
void ZelmoGameScence::showChiChoices(dword dwChiType, int nCard) {
  engine::Node* bg = widget("ChiCardBg");
  std::vector<engine::Node*> items;
  for (int i = 0; i < 4; i++) {
    engine::Node* item = bg ? WidgetFun::getChildWidgetByName(bg, "Chi_Card_Temp" + std::to_string(i)) : nullptr;
    if (item) item->setVisible(false);
    // A missing widget is kept as null so that the index still equals the number in the widget's
    // name.
    items.push_back(item);
  }
  int options = 0;
  dword only = 0;
  for (const ChiChoice& choice : kChiChoices) {
    if ((dwChiType & choice.bit) == 0) continue;
    // Holds the first match, which is the right answer only if the count ends at one.
    if (options == 0) only = choice.bit;
    if (options < 4 && items[options]) {
      engine::Node* item = items[options];
      item->setVisible(true);
      WidgetFun::setWidgetUserInfo(item, "ChiIndex", std::to_string(choice.bit));
      for (int k = 0; k < 3; k++) {
        int card = choice.honour ? choice.cards[k] : nCard + choice.cards[k];
        engine::Node* button = WidgetFun::getChildWidgetByName(item, "ZelmoButton_ChiCard" + std::to_string(k));
        setActionBtnCard(button, card, kChoicePrefix);
      }
    }
    // Counts matches that found no widget too, so a choice that cannot be drawn is not mistaken
    // for a single option.
    options++;
  }
  if (options == 1) {
    hideWidget("SelfActionNode");
    CMD_C_OperateCard operate = {only, 0};
    sendGameData(SUB_C_OPERATE_CARD, &operate, sizeof(operate));
  } else if (options > 1 && bg) {
    bg->setVisible(true);
  }
}

// The three cards of a group act as one button. ChiIndex lives on the group, so the card must be
// its direct child.
void ZelmoGameScence::Button_ChiCard(engine::Node* pNode, WidgetUserInfo*) {
  engine::Node* item = pNode ? pNode->getParent() : nullptr;
  if (!item) return;
  sendOperateCMD(utility::parseInt(WidgetFun::getWidgetUserInfo(item, "ChiIndex")), 0);
}

void ZelmoGameScence::Button_QuXiaoTuoGuan(engine::Node*, WidgetUserInfo*) {
  CMD_C_Trustee trustee = {0};
  sendGameData(SUB_C_TRUSTEE, &trustee, sizeof(trustee));
}

void ZelmoGameScence::Button_ShowCard(engine::Node*, WidgetUserInfo*) { showGameStart(); }

void ZelmoGameScence::Button_ShowNext(engine::Node*, WidgetUserInfo*) {
  engine::Node* dice = widget("SaiZiNode");
  if (dice) showSaiZi(static_cast<unsigned int>(utility::parseInt(WidgetFun::getWidgetUserInfo(dice, "NextValue"))));
}

// One value packs two throws, one die per byte, the first throw in the upper half. 0x03050206
// shows 3 and 5 and stores 0x0206 as "518"; Button_ShowNext then passes 518 back, which shows 2
// and 6. With an empty upper half the second throw is shown at once, and zero does nothing.
void ZelmoGameScence::showSaiZi(unsigned int iValue) {
  engine::Node* dice = widget("SaiZiNode");
  if (!dice) return;
  std::string prefix = ZelmoSeatInfo::text(dice, "Imagic");
  auto face = [&](const char* name, unsigned int value) {
    if (engine::Node* node = WidgetFun::getChildWidgetByName(dice, name)) {
      WidgetFun::setImagic(node, prefix + std::to_string(value) + ".png");
    }
  };
  if ((iValue >> 16) != 0) {
    face("SaiZi0", iValue >> 24);
    face("SaiZi1", (iValue >> 16) & 0xFF);
    WidgetFun::setWidgetUserInfo(dice, "NextValue", std::to_string(iValue & 0xFFFF));
    WidgetFun::runWidgetAction(dice, "ActionStart1");
  } else if ((iValue & 0xFFFF) != 0) {
    face("SaiZi0", (iValue >> 8) & 0xFF);
    face("SaiZi1", iValue & 0xFF);
    WidgetFun::runWidgetAction(dice, "ActionStart2");
    // The banker is marked only with the last throw, so m_nBankerUser must be set by then.
    if (ZelmoPlayer* banker = getPlayerByChairID(m_nBankerUser)) banker->setZhuang();
  }
}
