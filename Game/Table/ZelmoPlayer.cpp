// ZelmoPlayer: construction, card images, head and state marks, animations.
#include "Game/Table/ZelmoPlayer.h"

#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoSeatInfo.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/GameNet/ImagicDownManager.h"

using Zelmo::CGameLogic;

namespace {
// Tags of the mark widgets, by which setCardImagic finds and removes old marks when a node gets
// another card.
constexpr int kTagWildMark = 1;
constexpr int kTagPiMark = 2;
}  // namespace

ZelmoPlayer::ZelmoPlayer(int iIdex, engine::Node* pSeatNode)
    : GamePlayer(nullptr), m_iIdex(iIdex), m_pSeatNode(pSeatNode) {
  // Starts the seat as empty. Inside a constructor this virtual call runs ZelmoPlayer's own
  // version, not an override in a derived class.
  PlayerLeave();
}

engine::Node* ZelmoPlayer::child(const std::string& kName) const {
  if (!m_pSeatNode) return nullptr;
  return WidgetFun::getChildWidgetByName(m_pSeatNode, kName);
}

// Marks of the previous card are removed first, because nodes such as "BigOutNode" are reused from
// card to card. A value below 1, such as the -1 of a hidden meld card, gets the "00" image and no
// marks.
void ZelmoPlayer::setCardImagic(engine::Node* pNode, int nCard, const std::string& kPrefix) {
  if (!pNode) return;
  pNode->removeChildByTag(kTagWildMark);
  pNode->removeChildByTag(kTagPiMark);
  CGameLogic* logic = CGameLogic::Instance();
  if (nCard < 1) {
    WidgetFun::setImagic(pNode, kPrefix + "00.png");
    return;
  }
  BYTE card = static_cast<BYTE>(nCard);
  // The file name is the prefix, the colour and the value: colour 1 with value 5 gives "15.png"
  // after the prefix.
  WidgetFun::setImagic(pNode, kPrefix + std::to_string(logic->GetCardColor(card)) +
                                  std::to_string(logic->GetCardValue(card)) + ".png");
  auto mark = [&](const std::string& skin, int tag) {
    // Not every prefix needs a mark skin; without a template the card simply stays unmarked.
    if (!WidgetManager::Instance()->findWidgetInfo(skin)) return;
    if (engine::Node* widget = WidgetManager::Instance()->createWidget(skin, pNode)) widget->setTag(tag);
  };
  if (logic->IsMagicCard(card)) mark(kPrefix + "jing", kTagWildMark);
  if (logic->isHuaPai(card)) mark(kPrefix + "gang", kTagPiMark);
}

void ZelmoPlayer::PlayerEnter() {
  for (const char* name : {"Name", "GoldImagic", "HeadImagic"}) WidgetFun::setVisible(child(name), true);
  for (const char* name : {"HeadImagicEmpty", "Offline"}) WidgetFun::setVisible(child(name), false);
  if (engine::Node* button = child("ButtonPlayerHeadClick")) {
    WidgetFun::setWidgetUserInfo(button, "UserID", std::to_string(GetUserID()));
  }
}

// Resets the game state as well as the head, so the next user does not inherit cards or texts. The
// "UserID" on the head button stays until PlayerEnter overwrites it.
void ZelmoPlayer::PlayerLeave() {
  showFangZhu(false);
  defaultState();
  WidgetFun::setVisible(child("HeadImagicEmpty"), true);
  for (const char* name : {"HeadImagic", "Name", "GoldImagic"}) WidgetFun::setVisible(child(name), false);
  if (engine::Node* name = child("Name")) WidgetFun::setText(name, "");
  if (engine::Node* gold = child("GoldTxt")) WidgetFun::setText(gold, "");
}

void ZelmoPlayer::upPlayerInfo() {
  if (!getUserItem(false)) return;
  if (engine::Node* name = child("Name")) WidgetFun::setText(name, GetNickName());
  engine::Node* gold = child("GoldTxt");
  // With the score hidden the text is left as it is, not blanked.
  if (gold && !m_bHideScore) WidgetFun::setText(gold, std::to_string(GetUserScore()));
  engine::Node* head = child("HeadImagic");
  if (!head) return;
  // The default picture is set before the download is requested, so a user without a head address
  // still gets a picture.
  WidgetFun::setImagic(head, utility::getScriptString("KivMJHeadImgic"), 1);
  std::string http = GetHeadHttp();
  if (!http.empty()) ImagicDownManager::Instance()->addDown(head, http, static_cast<int>(GetUserID()), true);
}

void ZelmoPlayer::upPlayerState() {
  if (!getUserItem(false)) return;
  // This method switches the ready mark on but never off; defaultState and the two start methods
  // hide it. "Offline" follows the status both ways.
  if (GetUserStatus() == 3) showStatusImagic("Ready");
  WidgetFun::setVisible(child("Offline"), GetUserStatus() == 6);
}

void ZelmoPlayer::showStatusImagic(const std::string& kKey) {
  engine::Node* state = child("ReadyState");
  if (!state) return;
  WidgetFun::setPlaceImagicKey(state, kKey);
  state->setVisible(true);
}

void ZelmoPlayer::showEffect(const std::string& kKey) {
  engine::Node* effect = child("EffectImagic");
  if (!effect) return;
  WidgetFun::setPlaceImagicKey(effect, kKey);
  // Stops an effect that is still running, so that "Start" plays from a clean state.
  effect->stopAllActions();
  WidgetFun::runWidgetAction(effect, "Start");
}

void ZelmoPlayer::showAddGold(int nGold) {
  engine::Node* text = child("AddGoldTxt");
  if (!text) return;
  WidgetFun::setText(text, nGold);
  WidgetFun::runWidgetAction(text, "Start");
}

void ZelmoPlayer::startGame() {
  WidgetFun::runWidgetAction(child("Head"), "Start");
  WidgetFun::setVisible(child("ReadyState"), false);
  WidgetFun::setVisible(child("Name"), true);
  WidgetFun::setVisible(child("GoldImagic"), true);
}

// Differs from startGame only in the head action, "StartNoTime" in place of "Start".
void ZelmoPlayer::startGameNoTime() {
  WidgetFun::runWidgetAction(child("Head"), "StartNoTime");
  WidgetFun::setVisible(child("ReadyState"), false);
  WidgetFun::setVisible(child("Name"), true);
  WidgetFun::setVisible(child("GoldImagic"), true);
}

void ZelmoPlayer::EndGame() {
  WidgetFun::runWidgetAction(child("Head"), "End");
  // An empty seat stops here, so its name and gold stay hidden as PlayerLeave left them.
  if (!getUserItem(false)) return;
  WidgetFun::setVisible(child("Name"), true);
  if (m_iIdex == 0) {
    WidgetFun::runWidgetAction(child("GoldImagic"), "End");
  } else {
    WidgetFun::setVisible(child("GoldImagic"), true);
  }
}

// Clears one game's data and widgets. The hide-score flag and the record chair survive, but the
// replay and open-hand flags do not, so a caller must set those two after this call.
void ZelmoPlayer::defaultState() {
  m_kHandCardCout = 0;
  m_kWeaveCount = 0;
  m_cbChiHuCard = 0;
  m_pLastOutCard = nullptr;
  // Redraws the hand through showHandCard, so the counts must already be zero; otherwise the old
  // cards would be drawn once more.
  setActOutCard(-1, true);
  m_kOutCardList.clear();
  setTuoGuan(false);
  WidgetFun::runWidgetAction(child("MJPoint"), "End");
  for (const char* name : {"Zhuang", "BigOutNode", "ReadyState"}) WidgetFun::setVisible(child(name), false);
  if (engine::Node* hand = child("CardNode1")) hand->removeAllChildren();
  // Removing the discard widgets would leave m_pLastOutCard and m_kOutCardList pointing at them,
  // which is why both were cleared above.
  if (engine::Node* out = child("CardNode2")) out->removeAllChildren();
  // Comes after "ReadyState" was hidden, so that a user whose status is 3 gets the mark back.
  upPlayerState();
  m_bMingPai = false;
  m_bGameRecord = false;
  if (m_iIdex == 0) WidgetFun::setVisible(child("TingNode"), false);
}

void ZelmoPlayer::setZhuang() { WidgetFun::setVisible(child("Zhuang"), true); }

void ZelmoPlayer::setTuoGuan(bool bShow) { WidgetFun::setVisible(child("TuoGuanImagic"), bShow); }

void ZelmoPlayer::showFangZhu(bool bShow) {
  if (engine::Node* mark = child("FangZhu")) mark->setVisible(bShow);
}

// Picture and voice are independent: without "AnimateNode" the voice still plays, and an empty
// voice plays nothing.
void ZelmoPlayer::playAnimation(const std::string& kImage, const std::string& kVoice) {
  engine::Node* parent = child("AnimateNode");
  if (parent) {
    engine::Node* ani = WidgetManager::Instance()->createWidget("THJActionAni", parent);
    if (ani) WidgetFun::setPlaceImagicKey(ani, kImage);
  }
  if (!kVoice.empty()) ZelmoSoundFun::playEffectByKind(GetGender(), kVoice);
}

void ZelmoPlayer::runAniPeng() { playAnimation("PengAni", "peng"); }
void ZelmoPlayer::runAniChi() { playAnimation("ChiAni", "chi"); }
void ZelmoPlayer::runAniMingGang() { playAnimation("GangAni", "gang"); }
void ZelmoPlayer::runAniAnGang() { playAnimation("GangAni", "gang"); }
void ZelmoPlayer::runAniZiMo() { playAnimation("HuAni", "zimo"); }
// A win on a discard shows the same picture as a self-drawn win; only the voice differs.
void ZelmoPlayer::runAniDianPao() { playAnimation("HuAni", "hu"); }
void ZelmoPlayer::runAniXiaoHu(dword) { playAnimation("guo", ""); }
void ZelmoPlayer::showXiaoHu(dword dwKind) { runAniXiaoHu(dwKind); }
