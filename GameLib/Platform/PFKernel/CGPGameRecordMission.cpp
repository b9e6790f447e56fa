/*
 * Fetches game records in three forms, each with a public method, a send method and a reply
 * handler. The public method queues the CB_ method as a link callback and calls start(); the CB_
 * method fills a fixed request and sends it. The Net_ handler registered under the same sub
 * command decodes the reply, gives it to the sink and calls stop(). No request id is kept here, so
 * the sub command alone ties a reply to its handler.
 */
#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGPGameRecordMission";

template <class T>
void readStream(void* data, int size, T& record) {
  // Null data or a size of zero or less becomes an empty stream, which also keeps a negative size
  // from turning into a huge size_t.
  datastream stream(data, data && size > 0 ? static_cast<size_t>(size) : 0);
  record.StreamValue(stream, false);
}

}  // namespace

CGPGameRecordMission::CGPGameRecordMission(const char* address, int port, ISocketEngine* engine)
    : CCallMission("CGPGameRecordMission", address, port, engine) {
  addNetCall([this](void* data, int size) { Net_GetGameRecordList(data, size); }, SUB_GP_GAME_RECORD_LIST);
  addNetCall([this](void* data, int size) { Net_GetPrivateRandTotalRecord(data, size); }, SUB_GP_GAME_RECORD_TOTAL);
  addNetCall([this](void* data, int size) { Net_GetPrivateRandChildRecord(data, size); }, SUB_GP_GAME_RECORD_CHILD);
}

void CGPGameRecordMission::GetGameRecordList(int iUserID) {
  engine::logDebug(kTag, "CGPGameRecordMission::GetGameRecordList\n");
  addLinkCallFun([this, iUserID] { CB_GetGameRecordList(iUserID); });
  start();
}

void CGPGameRecordMission::GetPrivateRandTotalRecord(int iRecordID) {
  engine::logDebug(kTag, "CGPGameRecordMission::GetGameRecordVideo\n");
  addLinkCallFun([this, iRecordID] { CB_GetPrivateRandTotalRecord(iRecordID); });
  start();
}

void CGPGameRecordMission::GetPrivateRandChildRecord(int iRecordChildID) {
  engine::logDebug(kTag, "CGPGameRecordMission::GetPrivateRandChildRecord\n");
  addLinkCallFun([this, iRecordChildID] { CB_GetPrivateRandChildRecord(iRecordChildID); });
  start();
}

void CGPGameRecordMission::CB_GetGameRecordList(int iUserID) {
  engine::logDebug(kTag, "CGPGameRecordMission::CB_GetGameRecordList\n");
  CMD_GP_GetGameRecordList request{static_cast<dword>(iUserID)};
  send(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, &request, sizeof request);
}

void CGPGameRecordMission::CB_GetPrivateRandTotalRecord(int iRecordID) {
  // The first field goes out as 0 and the id as the second. The child request uses the same
  // record, so the sub command tells the server which kind of id it holds.
  CMD_GP_GetGameRecord request{0, static_cast<dword>(iRecordID)};
  send(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_TOTAL, &request, sizeof request);
}

void CGPGameRecordMission::CB_GetPrivateRandChildRecord(int iRecordChildID) {
  CMD_GP_GetGameRecord request{0, static_cast<dword>(iRecordChildID)};
  send(MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_CHILD, &request, sizeof request);
}

void CGPGameRecordMission::Net_GetGameRecordList(void* data, int size) {
  engine::logDebug(kTag, "CGPGameRecordMission::Net_GetGameRecordList\n");
  tagPrivateRandTotalRecordList list;
  readStream(data, size, list);
  // The sink is optional: without one the reply is still decoded and the mission still stopped.
  if (m_pGameRecordSink) m_pGameRecordSink->onGPBackGameRecordList(&list);
  stop();
}

void CGPGameRecordMission::Net_GetPrivateRandTotalRecord(void* data, int size) {
  tagPrivateRandTotalRecord record;
  readStream(data, size, record);
  if (m_pGameRecordSink) m_pGameRecordSink->onGPBackGameTotalRecord(&record);
  stop();
}

void CGPGameRecordMission::Net_GetPrivateRandChildRecord(void* data, int size) {
  tagPrivateRandRecordChild record;
  readStream(data, size, record);
  if (m_pGameRecordSink) m_pGameRecordSink->onGPBackGameChildRecord(&record);
  stop();
}
