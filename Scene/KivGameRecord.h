// The lobby layer of the player's battle records ("zhanji"): the list of finished
// private rooms with every player's total, and for one room its games with their
// scores and a replay button. The records come from the login server through the game
// record mission; a replay is started with the game data kept from the room record.
// Words: room record = one finished private room (tagPrivateRandTotalRecord); game
// record = one game of it (tagPrivateRandRecordChild); "RecordID" and "RecordChildID"
// = the user values the rows' buttons carry.
// Limits: main thread only; one object for the process, built by the scene manager.
// At most four players are shown per row. Depends on CGPGameRecordMission, UserInfo,
// WidgetFun, WidgetManager and the script values "address" and "Port".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"
#include "engine/core/node.h"

class KivGameRecord : public engine::Node, public CGGameRecordSink, public DuboSingleton<KivGameRecord> {
 public:
  // Starts the replay of one game from its recorded data; installed by the shell's
  // game manager (without one, a replay request is only logged).
  using ReplayStarter = std::function<void(datastream&)>;

  KivGameRecord();
  ~KivGameRecord() override;
  static KivGameRecord* create();

  bool init() override;
  void EnterScence();
  void hideAll();

  static void setReplayStarter(ReplayStarter starter);
  // The replay data of every game of the room record last shown, in its order (empty
  // for a game whose data the record does not carry): the replay's deal choice.
  std::vector<datastream> roomDeals() const;
  static bool hasReplayStarter();

  // "2017-03-05\n09:07:02".
  static std::string timeToString(const systemtime& time);
  // "+5", "0", "-3".
  static std::string scoreToString(int score);

  void onGPBackGameRecordList(tagPrivateRandTotalRecordList* pNetInfo) override;
  void onGPBackGameTotalRecord(tagPrivateRandTotalRecord* pNetInfo) override;

  void Button_zhanji(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void Button_ShowTotal(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void Button_GameRecordBack(engine::Node* pNode, WidgetUserInfo* pUserInfo);
  void Button_StartGameRecord(engine::Node* pNode, WidgetUserInfo* pUserInfo);

  CGPGameRecordMission& recordMission() { return m_kGameRecordMission; }
  const tagPrivateRandTotalRecord& shownRecord() const { return m_kPrivateRandTotalRecord; }

 private:
  void fillListItem(engine::Node* pItem, const tagPrivateRandTotalRecord& kRecord);
  void fillTotalItem(engine::Node* pItem, const tagPrivateRandRecordChild& kChild, int iIndex);

  CGPGameRecordMission m_kGameRecordMission;
  tagPrivateRandTotalRecord m_kPrivateRandTotalRecord;
};
