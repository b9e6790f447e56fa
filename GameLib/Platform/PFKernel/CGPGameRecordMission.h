// The game-record conversation with the login server (main command 3): a player's
// finished private rooms (550), one room's full record with its games (551) and one
// game's record (552). Requests are fixed records, replies stream messages decoded
// into fresh records that live only for the sink call. A queued call mission named
// "CGPGameRecordMission". A truncated reply leaves the fields it lacks at their
// defaults. Depends on CCallMission and msg/CMD_GameRecord.h.
#pragma once

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"

class CGGameRecordSink {
 public:
  virtual ~CGGameRecordSink() = default;
  virtual void onGPBackGameRecordList(tagPrivateRandTotalRecordList* pNetInfo) { (void)pNetInfo; }
  virtual void onGPBackGameTotalRecord(tagPrivateRandTotalRecord* pNetInfo) { (void)pNetInfo; }
  virtual void onGPBackGameChildRecord(tagPrivateRandRecordChild* pNetInfo) { (void)pNetInfo; }
};

class CGPGameRecordMission : public CCallMission {
 public:
  CGPGameRecordMission(const char* address, int port, ISocketEngine* engine = nullptr);

  void setMissionSink(CGGameRecordSink* pSink) { m_pGameRecordSink = pSink; }

  void GetGameRecordList(int iUserID);
  void GetPrivateRandTotalRecord(int iRecordID);
  void GetPrivateRandChildRecord(int iRecordChildID);

 private:
  void CB_GetGameRecordList(int iUserID);
  void CB_GetPrivateRandTotalRecord(int iRecordID);
  void CB_GetPrivateRandChildRecord(int iRecordChildID);

  void Net_GetGameRecordList(void* data, int size);
  void Net_GetPrivateRandTotalRecord(void* data, int size);
  void Net_GetPrivateRandChildRecord(void* data, int size);

  CGGameRecordSink* m_pGameRecordSink = nullptr;
};
