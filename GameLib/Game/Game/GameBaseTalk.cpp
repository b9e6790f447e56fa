// Table talk of the game scene: sending text, preset phrases, expressions and voice
// clips, and receiving them (a voice clip is written to the writable folder, decoded
// to WAV and played while the music pauses).
#include <string>
#include <vector>

#include "GameLib/Game/Game/ArmFun.h"
#include "GameLib/Game/Game/GameBase.h"
#include "GameLib/Game/Game/NoticeMsg.h"
#include "GameLib/Game/Game/TableTalk.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Kernel/kernel/server/IServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace {

const char* kTag = "GameBase";

// The number makes each received clip's file names distinct within one run. It starts over with
// the program, so names from an earlier run come up again.
int& talkFileCounter() {
  static int counter = 0;
  return counter;
}

}  // namespace

int GameBase::voiceSeconds(dword iTalkSize) {
  // The division is between integers, so a started block of 1200 bytes is not counted, and two
  // seconds are added on top. For example, 1199 bytes give 2 seconds, 6000 give 7, and 12000 would
  // give 12 but are held at 10.
  int seconds = static_cast<int>(static_cast<float>(iTalkSize / 1200) + 2.0f);
  return seconds > kMaxVoiceSeconds ? kMaxVoiceSeconds : seconds;
}

// All four kinds of talk are sent through here as one message: a fixed head, then the raw clip.
// Only voice has bytes after the head; the others pass a null clip with size 0 and put their text
// or path into strString.
void GameBase::sendTalk(BYTE cbType, int iChair, const std::string& kText, const void* pVoice, size_t iVoiceSize) {
  IServerItem* item = IServerItem::get();
  if (!KIV_CHECK(item != nullptr, "GameBase::sendTalk without a server item")) return;
  CMD_GR_C_TableTalk head = {};
  head.cbType = cbType;
  head.cbChairID = static_cast<BYTE>(iChair);
  wire::copyTextField(head.strString, kText.c_str(), kText.size(), wire::TextEncoding::Utf8);
  // Tells the receiver how many clip bytes follow the head; a clip of 3000 bytes makes a message
  // of the head's size plus 3000.
  head.iTalkSize = static_cast<dword>(iVoiceSize);
  std::vector<BYTE> message(sizeof head + iVoiceSize);
  wire::writeRecord(head, message.data(), message.size());
  if (iVoiceSize > 0) std::copy_n(static_cast<const BYTE*>(pVoice), iVoiceSize, message.data() + sizeof head);
  // The length is narrowed to word here without a check, so callers must limit the clip first, as
  // sendTalkFile does with LEN_TALK_VOICE.
  item->SendSocketData(MDM_GF_FRAME, SUB_GF_TABLE_TALK, message.data(), static_cast<word>(message.size()));
}

void GameBase::sendTalkString(int iChair, const std::string& strString) {
  sendTalk(table_talk::TALK_TEXT, iChair, strString, nullptr, 0);
}

void GameBase::sendTalkDefine(int iChair, const std::string& strSoundPath) {
  sendTalk(table_talk::TALK_PHRASE, iChair, strSoundPath, nullptr, 0);
}

void GameBase::sendTalkBiaoQing(int iChair, const std::string& strFilePath) {
  sendTalk(table_talk::TALK_EXPRESSION, iChair, strFilePath, nullptr, 0);
}

void GameBase::sendTalkFile(int iChair, const std::string& kFile) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  // A missing file yields an empty clip, so missing and empty recordings share the one error path
  // below.
  std::vector<uint8_t> clip = files->isFileExist(kFile) ? files->getDataFromFile(kFile) : std::vector<uint8_t>();
  if (clip.empty()) {
    NoticeMsg::Instance()->ShowTopMsgByScript("Record Error");
    return;
  }
  // The message's clip field holds at most 20000 bytes: a longer recording is refused.
  if (clip.size() > LEN_TALK_VOICE) {
    engine::logError(kTag, "voice clip of %zu bytes is longer than a talk can carry", clip.size());
    NoticeMsg::Instance()->ShowTopMsgByScript("Record Error");
    return;
  }
  sendTalk(table_talk::TALK_VOICE, iChair, std::string(), clip.data(), clip.size());
}

void GameBase::RevTalk(void* data, int dataSize) {
  if (!IsInGame()) return;
  CMD_GR_C_TableTalk talk;
  const BYTE* voice = nullptr;
  if (!table_talk::readTalk(data, dataSize, talk, voice)) {
    engine::logError(kTag, "a damaged table talk of %d bytes is dropped", dataSize);
    return;
  }
  switch (talk.cbType) {
    case table_talk::TALK_VOICE:
      // An empty clip ends the whole handling, so the seat shows nothing for it either.
      if (talk.iTalkSize == 0) return;
      playVoiceTalk(talk, voice);
      break;
    case table_talk::TALK_PHRASE:
      // The phrase only pauses the background music here and schedules its return; the seat gets
      // the talk itself further down.
      SoundFun::Instance()->PaseBackMusic();
      SoundFun::Instance()->ResumeBackMusic(kPhraseSeconds);
      break;
    default:
      break;
  }
  // A talk from a chair without a seat is not displayed, though the sound handling above has
  // already taken place.
  if (GamePlayer* seat = getBasePlayerByChairID(talk.cbChairID)) seat->showTalkState(&talk);
}

void GameBase::playVoiceTalk(const CMD_GR_C_TableTalk& kTalk, const BYTE* pVoice) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string base = files->getWritablePath() + "TableTalk" + std::to_string(++talkFileCounter());
  const std::string armPath = base + ".arm";
  const std::string wavPath = base + ".wav";
  std::vector<uint8_t> clip(pVoice, pVoice + kTalk.iTalkSize);
  if (!files->writeDataToFile(clip, armPath)) {
    engine::logError(kTag, "voice clip not written to %s", armPath.c_str());
  }
  ArmFun::ArmToWav(armPath, wavPath);
  // Music and effects stay silent for the length estimated from the received size, not measured
  // from the decoded file: 4800 bytes give 6 seconds.
  const float seconds = static_cast<float>(voiceSeconds(kTalk.iTalkSize));
  SoundFun* sound = SoundFun::Instance();
  sound->PaseBackMusic();
  sound->ResumeBackMusic(seconds);
  sound->PaseEffectMusic();
  sound->ResumeEffectMusic(seconds);
  // Started last, after the other effects have been paused, since the clip is itself played as an
  // effect.
  sound->playEffectDirect(wavPath, false);
}
