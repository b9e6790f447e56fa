// ZelmoGameScence: the settlement panel at the end of a deal (names, scores, winner and
// banker marks, final hands, win texts, title), the bird row and the bird reveal.
#include "Game/Logic/CChiHuRight.h"
#include "Game/Logic/CGameLogic.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSeatInfo.h"
#include "GameLib/Game/Game/GameManagerBase.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/action_composite.h"
#include "engine/core/action_instant.h"
#include "engine/core/action_interval.h"

using namespace Zelmo;

namespace {
// Turns the end-of-deal message into the settlement panel and its timed reveal. showJieSuanInfo
// finds the winner, builds the birds twice (for the animation and for the panel), schedules when
// things appear, and fills the four seats while the panel is still waiting to be shown. The
// message's arrays are indexed by chair but the widgets and m_pPlayer by view, so chairOfView must
// translate between them. isNiaoHit decides the bird colours in both places.
constexpr dword kFedWin = 0x1000000;
const engine::Color3B kNiaoHitTint(200, 200, 0);
const engine::Color3B kNeutralTint(255, 255, 255);

// Compares the whole value: kFedWin alone is not a win, but any other non-zero value is, even one
// that includes that bit.
bool isWinner(dword right) { return right != 0 && right != kFedWin; }

// An invalid card gets the picture "00.png", so the result always names a file.
std::string cardImageName(const char* prefix, BYTE card) {
  CGameLogic* logic = CGameLogic::Instance();
  if (!logic->IsValidCard(card)) return std::string(prefix) + "00.png";
  return prefix + std::to_string(logic->GetCardColor(card)) + std::to_string(logic->GetCardValue(card)) + ".png";
}
}  // namespace

// The winner's seat relative to the banker selects the values that hit; the card's colour plays no
// part. With banker 2 and winner 3, (3 + 3) % 4 is 2, so 4 and 8 hit. A winner outside 0 to 3,
// such as the 0xFFFF used for no winner, hits nothing.
bool ZelmoGameScence::isNiaoHit(int nWinner, BYTE cbCard) const {
  if (nWinner < 0 || nWinner > 3) return false;
  int v = CGameLogic::Instance()->GetCardValue(cbCard);
  int banker = m_nBankerUser;
  if (nWinner == banker) return v == 1 || v == 5 || v == 9;
  if ((nWinner + 1) % 4 == banker) return v == 2 || v == 6;
  if ((nWinner + 2) % 4 == banker) return v == 3 || v == 7;
  if ((nWinner + 3) % 4 == banker) return v == 4 || v == 8;
  return false;
}

// Adds one word per kong, so two concealed kongs repeat the word. A kong fed by another chair is
// told apart first; cbOpen matters only when the player provided the card himself.
std::string ZelmoGameScence::getStringGang(int nChairID, const CMD_WeaveItem* pWeave, int nCount) {
  std::string text;
  for (int i = 0; i < nCount && i < MAX_MELDS; i++) {
    if (pWeave[i].dwKind != kActKong) continue;
    if (pWeave[i].wProvider != nChairID) {
      text += utility::getScriptString("MingGang");
    } else {
      text += utility::getScriptString(pWeave[i].cbOpen == 0 ? "AnGang" : "ZiMoMingGang");
    }
  }
  return text;
}

// Builds the line in a fixed order: kongs, win types, the two counts, then birds.
std::string ZelmoGameScence::huTypeText(int nChair, const CMD_S_GameEnd* pEnd, int nWinner) {
  std::string text = getStringGang(nChair, pEnd->WeaveItemArray[nChair], pEnd->cbWeaveCount[nChair]);
  for (const std::string& key : CChiHuRight::getHuRightKeys(pEnd->dwChiHuRight[nChair])) {
    text += utility::getScriptString(key);
  }
  // The score left over after the win and the kongs, in 32 bits (wrapping, never overflowing).
  uint32_t left = static_cast<uint32_t>(pEnd->lGameScore[nChair]) - static_cast<uint32_t>(pEnd->lHuScore[nChair]) -
                  static_cast<uint32_t>(pEnd->lGangScore[nChair]);
  // Read as signed again so that a shortfall tests as negative. Score 12 less 8 for the win and 3
  // for kongs leaves 1, and the counts are shown; score 5 less 8 leaves -3, and they are not.
  int32_t rest = static_cast<int32_t>(left);
  auto counted = [&](const char* key, int count) {
    if (count == 0 || rest <= 0) return;
    text += utility::getScriptString(key) + std::to_string(count) + utility::getScriptString("HuRight_zhang");
  };
  counted("HuRight_bao", pEnd->cbBaoCount[nChair]);
  counted("HuRight_hua", pEnd->cbHuaCount[nChair]);
  // Uses the number of birds picked, not the number turned over, and only on the winner's line.
  if (pEnd->cbNiaoPick != 0 && nChair == nWinner) {
    text += utility::getScriptString("ZHONG_NIAO") + std::to_string(pEnd->cbNiaoPick) +
            utility::getScriptString("ZHONG_GE");
  }
  return text;
}

// nView selects the widgets and the player, while everything taken from pEnd goes by chair.
void ZelmoGameScence::showJieSuanSeat(int nView, const CMD_S_GameEnd* pEnd) {
  engine::Node* info = widget("JieSuanInfo" + std::to_string(nView));
  ZelmoPlayer* player = m_pPlayer[nView];
  if (!info || !player) return;
  int chair = chairOfView(nView);
  WidgetFun::setText(info, "Jiesuan_Nicke", player->GetNickName());
  SCORE total = pEnd->lGameScore[chair];
  // Zero is written as "+0"; a negative number already carries its sign.
  WidgetFun::setText(info, "Jiesuan_GoldNum", total < 0 ? std::to_string(total) : "+" + std::to_string(total));
  // Clears the marks of the previous deal. Jiesuan_HuType stays hidden until showJieSuanInfo has
  // its text.
  for (const char* name : {"JieSuan_Zhuang", "JieSuan_Hu", "Jiesuan_HuType"}) WidgetFun::setVisible(info, name, false);
  WidgetFun::setVisible(info, "JieSuan_Hu", isWinner(pEnd->dwChiHuRight[chair]));
  WidgetFun::setVisible(info, "JieSuan_Zhuang", chair == m_nBankerUser);
  engine::Node* cards = WidgetFun::getChildWidgetByName(info, "JieSuanCardNode");
  player->showJieSuanCard(cards, pEnd->WeaveItemArray[chair], pEnd->cbWeaveCount[chair], pEnd->cbCardData[chair],
                          pEnd->cbCardCount[chair]);
}

// Times count from this call: birds appear at 2 seconds, at 4 they go and the panel comes up, and
// at 5 the free state is refreshed. The game manager, if there is one, is handed 7 seconds.
void ZelmoGameScence::showJieSuanInfo(const CMD_S_GameEnd* pEnd) {
  float delay = 2.0f;
  hideWidget("GameEndNiaoCardAni");
  // Lies outside the chair range, so without a winner no bird is tinted and no bird text is added.
  int winner = 0xFFFF;
  for (int view = 0; view < 4; view++) {
    int chair = chairOfView(view);
    // With several winners the last one in view order is kept.
    if (isWinner(pEnd->dwChiHuRight[chair])) winner = chair;
  }
  int birds = std::min<int>(pEnd->cbNiaoCount, MAX_BIRDS);
  engine::Node* birdAni = widget("GameEndNiaoCardAni");
  if (birds > 0 && birdAni) {
    setGameEndNiaoCardAni2(winner, birdAni, pEnd->cbNiaoCard, birds, delay);
  }
  float birdShow = delay;
  delay += 2.0f;
  if (GameManagerBase* manager = DuboSingletonBase<GameManagerBase>::pInstanceBase()) {
    manager->OnGameEnd(this, delay + 3.0f);
  }
  engine::Node* panel = widget("GameJieSuanNode");
  if (panel) {
    WidgetFun::setWidgetUserInfo(panel, "Time", std::to_string(static_cast<int>(delay)));
    // Drops a show still pending from an earlier call, which the tag set below makes possible.
    panel->stopActionByTag(kTagJieSuanShow);
    engine::Action* show = engine::Sequence::createWithTwoActions(engine::DelayTime::create(delay),
                                                                  engine::Show::create());
    show->setTag(kTagJieSuanShow);
    panel->runAction(show);
  }
  if (birdAni) {
    birdAni->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    if (birds > 0) {
      steps.push_back(engine::DelayTime::create(birdShow));
      steps.push_back(engine::Show::create());
      // The difference is the 2 seconds the birds stay visible, ending just as the panel appears.
      steps.push_back(engine::DelayTime::create(delay - birdShow));
    } else {
      steps.push_back(engine::DelayTime::create(delay));
    }
    steps.push_back(engine::Hide::create());
    birdAni->runAction(engine::Sequence::create(steps));
  }
  runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(delay + 1.0f),
                                                    engine::CallFunc::create([this] { refreshFreeState(); })));
  if (engine::Node* count = widget("JieSuan_JuShu")) WidgetFun::setPlaceText(count, std::to_string(m_nPlayCount));
  hideWidget("JieSuanNiaoNode");
  if (birds > 0) {
    showWidget("JieSuanNiaoNode", true);
    setJieSuanNiaoCard(winner, widget("JieSuanNiaoNode"), pEnd->cbNiaoCard, birds);
  }
  for (int view = 0; view < 4; view++) showJieSuanSeat(view, pEnd);
  // Must follow the loop above, because showJieSuanSeat hides the win text that is shown again
  // here.
  for (int view = 0; view < 4; view++) {
    engine::Node* info = widget("JieSuanInfo" + std::to_string(view));
    ZelmoPlayer* player = m_pPlayer[view];
    if (!info || !player) continue;
    int chair = chairOfView(view);
    engine::Node* type = WidgetFun::getChildWidgetByName(info, "Jiesuan_HuType");
    engine::Node* nick = WidgetFun::getChildWidgetByName(info, "Jiesuan_Nicke");
    if (!type) continue;
    type->setVisible(true);
    if (nick) WidgetFun::setNodeKeepAfter(info, nick, "Jiesuan_HuType");
    WidgetFun::setText(type, huTypeText(chair, pEnd, winner));
  }
  engine::Node* title = widget("JieSuan_Title");
  engine::Node* npc = widget("JieSuan_NPC");
  auto titles = [&](const char* titleKey, const char* npcKey) {
    if (title) WidgetFun::setPlaceImagicKey(title, titleKey);
    if (npc) WidgetFun::setPlaceImagicKey(npc, npcKey);
  };
  SCORE mine = pEnd->lGameScore[getLocalChair()];
  // A drawn deal takes its title before the score is looked at, even if the local score is not
  // zero.
  if (pEnd->cbLiuJu) {
    titles("Title_LiuJu", "NPC_Smile");
  } else if (mine > 0) {
    titles("Title_Win", "NPC_Smile");
  } else if (mine < 0) {
    titles("Title_Lose", "NPC_Cry");
  }
}

// Rebuilds the row from nothing, starting at the origin and moving by JieSuanAddPos for each card
// created. An invalid bird is drawn as card 0.
void ZelmoGameScence::setJieSuanNiaoCard(int nWinner, engine::Node* pNode, const BYTE* pNiaoCards, int nCount) {
  engine::Node* row = pNode ? WidgetFun::getChildWidgetByName(pNode, "JieSuan_CardNiao") : nullptr;
  if (!row) return;
  row->removeAllChildren();
  engine::Vec2 step = ZelmoSeatInfo::point(row, "JieSuanAddPos");
  engine::Vec2 pos;
  for (int i = 0; i < nCount && i < MAX_BIRDS; i++) {
    engine::Node* card = WidgetManager::Instance()->createWidget("ZELMO_HAND_0", row);
    if (!card) continue;
    card->setTag(ZelmoPlayer::kTagHandCard);
    card->setLocalZOrder(i);
    card->setPosition(pos);
    BYTE bird = CGameLogic::Instance()->IsValidCard(pNiaoCards[i]) ? pNiaoCards[i] : 0;
    ZelmoPlayer::setCardImagic(card, bird, ZelmoSeatInfo::text(card, "MingImagic"));
    card->setColor(isNiaoHit(nWinner, pNiaoCards[i]) ? kNiaoHitTint : kNeutralTint);
    pos += step;
  }
}

void ZelmoGameScence::setGameEndNiaoCardAni2(int nWinner, engine::Node* pNode, const BYTE* pNiaoCards, int nCount,
                                             float fDelay) {
  engine::Node* row = pNode ? WidgetFun::getChildWidgetByName(pNode, "NiaoCardAniNode") : nullptr;
  // With no birds the row is left as it was, not emptied.
  if (!row || nCount <= 0) return;
  row->removeAllChildren();
  float w = ZelmoSeatInfo::point(row, "JieSuanAddPos").x;
  // Spreads the cards over a width of 700 centred on zero, with equal gaps between them and at
  // both ends. Four cards 60 wide leave gaps of 92, so the step is 152; starting from -380, the
  // centres fall at -228, -76, 76 and 228.
  float gap = (700.0f - w * nCount) / (nCount + 1) + w;
  float x = -350.0f - w / 2;
  for (int i = 0; i < nCount && i < MAX_BIRDS; i++) {
    // Moved before the widget is created, so a failed one leaves its place empty and the others
    // keep theirs.
    x += gap;
    engine::Node* holder = WidgetManager::Instance()->createWidget("ZELMO_NIAO_CARD_NODE2", row);
    if (!holder) continue;
    holder->setTag(1);
    holder->setLocalZOrder(i);
    holder->setPosition(engine::Vec2(x, 0));
    engine::Node* card = WidgetFun::getChildWidgetByName(holder, "ZELMO_NIAO_CARD");
    if (!card) continue;
    // The delay and both pictures are stored on the card before ShowAni is started on it.
    WidgetFun::setWidgetUserInfo(card, "ShowDelayTime", std::to_string(fDelay));
    WidgetFun::setWidgetUserInfo(card, "Pic1", cardImageName("GameZelmo/2/handmah_", pNiaoCards[i]));
    WidgetFun::setWidgetUserInfo(card, "Pic2", cardImageName("GameZelmo/2/mingmah_", pNiaoCards[i]));
    card->setColor(isNiaoHit(nWinner, pNiaoCards[i]) ? kNiaoHitTint : kNeutralTint);
    WidgetFun::runWidgetAction(card, "ShowAni");
  }
}

void ZelmoGameScence::Button_JieSuanStart(engine::Node* pNode, WidgetUserInfo* pInfo) {
  Button_Ready(pNode, pInfo);
  refreshFreeState();
}

// Closes the panel without reporting ready, unlike Button_JieSuanStart, which goes through
// Button_Ready first.
void ZelmoGameScence::Button_JieSuanClose(engine::Node*, WidgetUserInfo*) {
  hideWidget("GameJieSuanNode");
  refreshFreeState();
}
