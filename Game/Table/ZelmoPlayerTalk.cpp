// ZelmoPlayer: the chat bubbles of a seat (voice clip mark, text marquee, quick phrase
// with its spoken sound, emoji).
#include <cstring>

#include "Game/Table/ZelmoPlayer.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Widget/PaoMaDeng.h"
#include "GameLib/Game/Widget/WidgetFun.h"

namespace {
constexpr float kTextShowTime = 6.0f;
constexpr float kEmojiShowTime = 4.0f;

// The talk's text field up to its terminator (the field may lack one).
std::string talkText(const CMD_GR_C_TableTalk* pTalk) {
  // strnlen stops at the field's size, so a field filled to its last byte is read whole and never
  // past its end.
  return std::string(pTalk->strString, strnlen(pTalk->strString, sizeof(pTalk->strString)));
}
}  // namespace

// Looks up all three nodes before touching any, since the marquee is started by name from the seat
// node; if one is missing, no bubble appears.
void ZelmoPlayer::showTalkText(const std::string& kText) {
  engine::Node* node = child("TalkTxtNode");
  if (!node || !child("LayoutNode") || !child("TalkTxt")) return;
  utility::runPaoMaDeng(m_pSeatNode, "TalkTxt", "LayoutNode", kText, nullptr);
  node->setVisible(true);
  WidgetFun::setVisibleByTime(node, kTextShowTime, false);
}

// cbType decides what the text means: unused for 0, the words for 1, sound and words for 2, an
// image name for 3. Other types do nothing.
void ZelmoPlayer::showTalkState(CMD_GR_C_TableTalk* pTalk) {
  if (!pTalk) return;
  std::string text = talkText(pTalk);
  switch (pTalk->cbType) {
    case 0:
      if (engine::Node* file = child("TalkFile")) WidgetFun::runWidgetAction(file, "Start");
      break;
    case 1:
      showTalkText(text);
      break;
    case 2: {
      size_t colon = text.find(':');
      // Exactly one colon is accepted: "a.mp3:Hello" gives sound "a.mp3" and words "Hello", while
      // "Hello" or "a:b:c" is dropped before anything shows or plays.
      if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return;
      if (engine::Node* file = child("TalkFile")) WidgetFun::runWidgetAction(file, "Start");
      SoundFun::Instance()->playEffect(text.substr(0, colon));
      showTalkText(text.substr(colon + 1));
      break;
    }
    case 3: {
      engine::Node* node = child("BiaoQingNode");
      engine::Node* pic = child("BiaoQingPic");
      if (!node || !pic) return;
      WidgetFun::setImagic(pic, text);
      node->setVisible(true);
      WidgetFun::setVisibleByTime(node, kEmojiShowTime, false);
      break;
    }
    default:
      break;
  }
}
