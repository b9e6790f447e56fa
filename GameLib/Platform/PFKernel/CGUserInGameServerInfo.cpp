/*
 * Asks the login server which game server a user is in and passes the answer to the sink. The
 * public call queues the request and starts the mission; query and reply use the same sub command,
 * so the handler is registered under the number that is sent.
 */
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CGUserInGameServerInfo";

}  // namespace

CGUserInGameServerInfo::CGUserInGameServerInfo(const char* address, int port, ISocketEngine* engine)
    : CCallMission("CGUserInGameServerInfo", address, port, engine) {
  addNetCall([this](void* data, int size) { Net_InGameServerID(data, size); }, SUB_GP_USER_INGAME_SERVERID);
}

void CGUserInGameServerInfo::PerformInGameServerID(int iUserID) {
  addLinkCallFun([this, iUserID] { CB_InGameServerID(iUserID); });
  start();
}

void CGUserInGameServerInfo::CB_InGameServerID(int iUserID) {
  CMD_GP_UserInGameServer request{iUserID};
  send(MDM_GP_USER_SERVICE, SUB_GP_USER_INGAME_SERVERID, &request, sizeof request);
}

void CGUserInGameServerInfo::Net_InGameServerID(void* data, int size) {
  CMD_GP_InGameSeverID reply;
  // Exact refuses longer payloads as well as shorter ones, since no text follows this record.
  if (!wire::readRecord(data, size, reply, wire::RecordSize::Exact)) {
    engine::logError(kTag, "in-game server reply of %d bytes refused", size);
    refuseReply();
    if (m_pInGameServerSink) m_pInGameServerSink->onUserInGameServerIDFailure();
    return;
  }
  // The sink gets a pointer to a local record and must copy what it wants to keep.
  if (m_pInGameServerSink) m_pInGameServerSink->onUserInGameServerID(&reply);
  stop();
}
