// ZelmoGameScence: the chat panel (quick phrases, emoji, typed text) and the voice
// button, which records a clip through the host while held (at most 5 s) and sends it
// as table talk. The seats show what arrives (ZelmoPlayer::showTalkState).
#include "Game/Protocol/ZelmoTalkPhrase.h"
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/TimeManager.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "bridge/JniFun.h"
#include "engine/ui/list_view.h"

namespace {
// Six pages of eight give the picture numbers 0 to 47.
constexpr int kEmojiPages = 6;
constexpr int kEmojiPerPage = 8;
constexpr float kVoiceMaxSeconds = 5.0f;
}  // namespace

// Fills the phrase list and the emoji pages and binds their buttons. Each button carries its own
// data as user info, so one callback serves many buttons. Without the list widget the emoji and
// the bindings are left out too.
void ZelmoGameScence::initTalk() {
  engine::ui::ListView* list = WidgetFun::getListViewWidget(this, "GameTalkList");
  if (!list) return;
  WidgetManager* manager = WidgetManager::Instance();
  // Emptied first, so a repeated call does not list the phrases twice.
  list->removeAllItems();
  for (int i = 0; i < Zelmo::kTalkPhraseCount; ++i) {
    engine::Node* item = manager->createWidget("ZelmoGameTalkListItem", list);
    if (!item) continue;
    const std::string text = utility::getScriptString(Zelmo::phraseKey(i));
    WidgetFun::setText(item, "TalkListItemTxt", text);
    engine::Node* button = WidgetFun::getChildWidget(item, "Button_TalkDefine");
    WidgetFun::setWidgetUserInfo(button, "Idex", std::to_string(i));
    WidgetFun::setWidgetUserInfo(button, "Txt", text);
  }
  for (int page = 0; page < kEmojiPages; ++page) {
    engine::Node* node = widget("BiaoQing" + std::to_string(page));
    if (!node) continue;
    for (int k = 0; k < kEmojiPerPage; ++k) {
      engine::Node* button = WidgetFun::getChildWidget(node, "ZelmoButton_BiaoQing" + std::to_string(k));
      if (!button) continue;
      // The number runs on across the pages: page 2, button 3 gives 8 * 2 + 3, so EE19.png. The
      // same path is kept as "File" and is what ZelmoButton_BiaoQing sends.
      const std::string file = "GameZelmo/Talk/EE" + std::to_string(kEmojiPerPage * page + k) + ".png";
      WidgetFun::setButtonImagic(button, file, 1);
      WidgetFun::setWidgetUserInfo(button, "File", file);
    }
  }
  // The three chat buttons are bound here so that the panel works from the scene file.
  manager->addButtonCB("Button_TalkDefine", this, &ZelmoGameScence::Button_TalkDefine);
  manager->addButtonCB("Button_Send_TalkStr", this, &ZelmoGameScence::Button_Send_TalkStr);
  // Button names repeat on every page, so eight bindings cover all the pages.
  for (int k = 0; k < kEmojiPerPage; ++k) {
    manager->addButtonCB("ZelmoButton_BiaoQing" + std::to_string(k), this, &ZelmoGameScence::ZelmoButton_BiaoQing);
  }
}

// The begin callback starts the recording on press, the ordinary one ends it on release.
void ZelmoGameScence::initVoiceButton() {
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCBBegin("ZelmoButton_Talk", this, &ZelmoGameScence::ZelmoButton_TalkBegin);
  manager->addButtonCB("ZelmoButton_Talk", this, &ZelmoGameScence::ZelmoButton_TalkEnd);
}

void ZelmoGameScence::Button_TalkDefine(engine::Node*, WidgetUserInfo* pUserInfo) {
  // "Idex" counts from 0, the sound numbers from 1: the first phrase asks for sound 1.
  const int n = WidgetFun::getUserInfoInt(pUserInfo, "Idex") + 1;
  const std::string sound = ZelmoSoundFun::getDefineSound(UserInfo::Instance()->getGender(), n);
  sendTalkDefine(getLocalChair(), Zelmo::phraseTalkText(sound, WidgetFun::getUserInfoValue(pUserInfo, "Txt")));
  hideWidget("GameTalkPlane");
}

void ZelmoGameScence::Button_Send_TalkStr(engine::Node*, WidgetUserInfo*) {
  // Read before the field is emptied below.
  const std::string text = WidgetFun::getEditeText(this, "GameTalkEdit");
  sendTalkString(getLocalChair(), text);
  WidgetFun::setEditeText(this, "GameTalkEdit", "");
  hideWidget("GameTalkPlane");
}

void ZelmoGameScence::ZelmoButton_BiaoQing(engine::Node*, WidgetUserInfo* pUserInfo) {
  sendTalkBiaoQing(getLocalChair(), WidgetFun::getUserInfoValue(pUserInfo, "File"));
  hideWidget("GameTalkPlane");
}

// Whether "TalkImagic" is visible is the recording state that this method and endVoiceRecord
// share; no separate flag exists.
void ZelmoGameScence::ZelmoButton_TalkBegin(engine::Node*, WidgetUserInfo*) {
  engine::Node* recording = widget("TalkImagic");
  if (!recording) return;
  if (recording->isVisible()) {
    // A second press while recording: stop without sending.
    cancelVoiceTimer(recording);
    // The returned file is ignored, so nothing is sent. The release that follows this press finds
    // the image hidden and just resumes the music.
    bridge::JniFun::stopSoundRecord();
    recording->setVisible(false);
    return;
  }
  // Paused before the recorder starts, so the music does not play into the clip.
  SoundFun::Instance()->PaseBackMusic();
  recording->setVisible(true);
  bridge::JniFun::startSoundRecord();
  // At the time limit the clip is ended and sent just as on release. The later release then finds
  // the image hidden, so the clip is not sent twice.
  Time_CBInfoBase* timer = TimeManager::Instance()->addCerterTimeCB1<int>(
      [this](int) {
        endVoiceRecord();
        return false;
      },
      this, kVoiceMaxSeconds, 0, 0.0f);
  // The timer's id is kept as text on the image itself, with 0 for no timer, where
  // cancelVoiceTimer looks for it.
  WidgetFun::setWidgetUserInfo(recording, "TimeID", std::to_string(timer ? timer->id : 0));
}

void ZelmoGameScence::ZelmoButton_TalkEnd(engine::Node*, WidgetUserInfo*) { endVoiceRecord(); }

// Reached from the release and from the time limit; whichever comes first sends the clip.
void ZelmoGameScence::endVoiceRecord() {
  // Comes before the visibility test, because after a cancelling second press this is the call
  // that brings the music back.
  SoundFun::Instance()->OnResumeBackMusic();
  engine::Node* recording = widget("TalkImagic");
  if (!recording || !recording->isVisible()) return;
  // Removes the pending limit, which could otherwise cut short a recording started soon
  // afterwards.
  cancelVoiceTimer(recording);
  recording->setVisible(false);
  const std::string file = bridge::JniFun::stopSoundRecord();
  sendTalkFile(getLocalChair(), file);
}

void ZelmoGameScence::cancelVoiceTimer(engine::Node* pRecording) {
  const int id = utility::parseInt(WidgetFun::getWidgetUserInfo(pRecording, "TimeID"));
  if (id != 0) TimeManager::Instance()->removeByID(id);
  // Back to 0, so a further call does not remove a timer by an outdated id.
  WidgetFun::setWidgetUserInfo(pRecording, "TimeID", "0");
}
