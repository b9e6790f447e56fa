// The server item's carriers: the game frame (main 100 and 200) to the game scene,
// the private-room messages (main 10) to the private-room scene and the game scene,
// and the match messages (main 9), which only matter for their side effects.
#include <cstring>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/datastream.h"
#include "GameLib/Platform/PFKernel/CGlobalUnits.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CServerItem";

// Whether a match message has the one size it may have (sizes of 0 mean any).
bool matchSizeFits(int sub, int size) {
  // Only messages with a fixed set of sizes are listed. The fee and the gold update fall to the
  // default and pass at any size, because OnSocketMainMatch checks them itself through readRecord.
  // A new fixed-size message needs a case here or a check there.
  switch (sub) {
    case SUB_GR_MATCH_NUM:
      return size == static_cast<int>(sizeof(CMD_GR_Match_Num));
    case SUB_GR_MATCH_INFO:
      return size == static_cast<int>(sizeof(tagMatchInfo));
    case SUB_GR_MATCH_WAIT_TIP:
      // The wait tip comes either with a full record or with no payload at all; any other size is
      // refused.
      return size == 0 || size == static_cast<int>(sizeof(tagMatchWaitTip));
    case SUB_GR_MATCH_RESULT:
      return size == static_cast<int>(sizeof(tagMatchResult));
    case SUB_GR_MATCH_STATUS:
      return size == SIZE_GR_MATCH_STATUS;
    case SUB_GR_MATCH_ELIMINATE:
      return size == SIZE_GR_MATCH_ELIMINATE;
    default:
      return true;
  }
}

}  // namespace

// ---- game start from the room ----

void CServerItem::OnGFGameReady() {
  engine::logDebug(kTag, "CServerItem::OnGFGameReady\n");
  // The seat is copied before the scene is set up, so SetupGameClient already finds the current
  // table and chair in m_UserAttribute. Without a local user both take the INVALID values instead
  // of keeping an older seat.
  m_UserAttribute.wTableID = m_pMeUserItem ? m_pMeUserItem->GetTableID() : INVALID_TABLE;
  m_UserAttribute.wChairID = m_pMeUserItem ? m_pMeUserItem->GetChairID() : INVALID_CHAIR;
  if (m_pIClientKernelSink) m_pIClientKernelSink->SetupGameClient();
  // The option is sent after the scene setup, so the server hears from this client only once the
  // sink has been told to prepare.
  CMD_GF_GameOption option;
  option.cbAllowLookon = gGlobalUnits.GetGameOptionByte();
  option.dwFrameVersion = DF::shared()->GetFrameVersion();
  option.dwClientVersion = DF::shared()->GetGameVersion();
  SendSocketData(MDM_GF_FRAME, SUB_GF_GAME_OPTION, &option, sizeof option);
  // Set whatever SendSocketData returned: the flag says that the option was handed over, not that
  // it arrived.
  m_bGameOptionSent = true;
}

bool CServerItem::SendUserReady(void*, word) {
  // The ready message has no payload and both arguments are ignored, so the local user is the only
  // thing needed before sending.
  if (!m_pMeUserItem) return false;
  return SendSocketData(MDM_GF_FRAME, SUB_GF_USER_READY);
}

// ---- game frame ----

bool CServerItem::OnSocketMainGameFrame(int main, int sub, void* data, int size) {
  // The limit holds for both main commands, so neither the scene nor the frame handlers see a
  // larger payload; a size of exactly MAX_GF_PAYLOAD still passes.
  if (size > MAX_GF_PAYLOAD) return false;
  if (main == MDM_GF_GAME) {
    // A game message without a scene is a failure, whereas OnSocketSubGameFrame quietly drops a
    // scene message in the same state and returns true.
    if (!m_pIClientKernelSink) {
      KIV_ASSERT_FAIL("CServerItem::OnSocketMainGameFrame: no game scene for a game message");
      return false;
    }
    return m_pIClientKernelSink->OnEventGameMessage(sub, data, size);
  }
  return OnSocketSubGameFrame(sub, data, size);
}

bool CServerItem::OnSocketSubGameFrame(int sub, void* data, int size) {
  switch (sub) {
    case SUB_GF_GAME_STATUS: {
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubGameStatus\n");
      CMD_GF_GameStatus status;
      // The record has to match in size exactly, and a mismatch returns before SetGameStatus, so
      // the current status stays in force.
      if (!wire::readRecord(data, size, status, wire::RecordSize::Exact)) return false;
      SetGameStatus(status.cbGameStatus);
      return true;
    }
    case SUB_GF_GAME_SCENE:
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubGameScene1");
      if (!m_pMeUserItem || !m_pIClientKernelSink) return true;
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubGameScene3");
      // The scene is built with the status held at this moment, so the status message has to come
      // before the scene message. The second argument tells the scene whether the local user only
      // watches.
      m_pIClientKernelSink->OnEventSceneMessage(m_cbGameStatus, m_pMeUserItem->GetUserStatus() == US_LOOKON, data,
                                                size);
      return true;
    case SUB_GF_USER_READY:
      // The server's ready message is answered with the same message, but only while the local
      // user's status is at most US_SIT. Past that point it is accepted without a reply.
      if (m_pMeUserItem && m_pMeUserItem->GetUserStatus() <= US_SIT) {
        SendSocketData(MDM_GF_FRAME, SUB_GF_USER_READY);
        if (m_pIClientKernelSink) m_pIClientKernelSink->OnGFMatchWaitTips(nullptr);
      }
      return true;
    case SUB_GF_TABLE_TALK:
      if (m_pIClientKernelSink) m_pIClientKernelSink->RevTalk(data, size);
      return true;
    case SUB_GF_USER_CHAT:
    case SUB_GF_USER_EXPRESSION:
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubUserChat sub:%d\n", sub);
      return true;
    case SUB_GF_LOOKON_STATUS:
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubLookonStatus\n");
      return true;
    case SUB_GF_SYSTEM_MESSAGE:
      return OnSocketSubSystemMessage(static_cast<const uint8_t*>(data), size);
    case SUB_GF_ACTION_MESSAGE:
      engine::logDebug(kTag, "flow->CClientKernel::OnSocketSubActionMessage\n");
      return true;
    case SUB_GF_MATCH_WAIT:
      // Only an empty message reaches the scene, as a null tip; one with a payload is accepted and
      // goes no further.
      if (m_pIClientKernelSink && size == 0) m_pIClientKernelSink->OnGFMatchWaitTips(nullptr);
      return true;
    default:
      return true;
  }
}

// ---- private rooms ----

bool CServerItem::OnSocketMainPrivate(int sub, const uint8_t* data, int size) {
  switch (sub) {
    case SUB_GR_PRIVATE_INFO: {
      engine::logDebug(kTag, "CServerItem::OnSocketSubPrivateInfo\n");
      // The sink gets a whole record: a shorter payload reads as zero at the end.
      CMD_GR_Private_Info info;
      std::memset(&info, 0, sizeof info);
      // With no payload the read is skipped and the sink still gets a record, all zeros.
      if (size > 0) wire::readRecordPrefix(data, size, 0, info);
      if (m_pIServerPrivateSink) m_pIServerPrivateSink->OnSocketSubPrivateInfo(&info);
      return true;
    }
    case SUB_GR_CREATE_PRIVATE_SUCESS: {
      engine::logDebug(kTag, "CServerItem::OnSocketSubPrivateCreateSuceess\n");
      CMD_GR_Create_Private_Sucess created;
      if (!wire::readRecord(data, size, created, wire::RecordSize::Exact)) return false;
      if (m_pIServerPrivateSink) m_pIServerPrivateSink->OnSocketSubPrivateCreateSuceess(&created);
      return true;
    }
    case SUB_GF_PRIVATE_ROOM_INFO: {
      engine::logDebug(kTag, "CServerItem::OnSocketSubPrivateRoomInfo\n");
      // This record is read field by field from a stream, so there is no exact size to compare
      // with, unlike the create and dismiss messages.
      datastream stream(data, static_cast<size_t>(size));
      CMD_GF_Private_Room_Info info;
      info.StreamValue(stream, false);
      // Both sinks get the address of the same local record, the private-room scene first. It is
      // gone when this case returns, so a sink must copy what it wants to keep.
      if (m_pIServerPrivateSink) m_pIServerPrivateSink->OnSocketSubPrivateRoomInfo(&info);
      if (m_pIClientKernelSink) m_pIClientKernelSink->OnSocketSubPrivateRoomInfo(&info);
      return true;
    }
    case SUB_GR_PRIVATE_DISMISS: {
      engine::logDebug(kTag, "CServerItem::OnSocketSubPrivateDismissInfo\n");
      CMD_GF_Private_Dismiss_Info dismiss;
      if (!wire::readRecord(data, size, dismiss, wire::RecordSize::Exact)) return false;
      if (m_pIServerPrivateSink) m_pIServerPrivateSink->OnSocketSubPrivateDismissInfo(&dismiss);
      if (m_pIClientKernelSink) m_pIClientKernelSink->OnSocketSubPrivateDismissInfo(&dismiss);
      return true;
    }
    case SUB_GF_PRIVATE_END: {
      engine::logDebug(kTag, "CServerItem::OnSocketSubPrivateEnd\n");
      datastream stream(data, static_cast<size_t>(size));
      CMD_GF_Private_End_Info end;
      end.StreamValue(stream, false);
      if (m_pIServerPrivateSink) m_pIServerPrivateSink->OnSocketSubPrivateEnd(&end);
      if (m_pIClientKernelSink) m_pIClientKernelSink->OnSocketSubPrivateEnd(&end);
      return true;
    }
    default:
      return true;
  }
}

// ---- matches ----

bool CServerItem::OnSocketMainMatch(int sub, const uint8_t* data, int size) {
  // A wrong size for a listed message returns false, while a bad fee or gold update below is
  // logged and still returns true, so those two never fail the packet.
  if (!matchSizeFits(sub, size)) return false;
  if (sub == SUB_GR_MATCH_FEE) {
    if (!wire::readRecord(data, size, m_MatchFee, wire::RecordSize::Exact))
      engine::logError(kTag, "match fee of %d bytes dropped", size);
    return true;
  }
  if (sub == SUB_GR_MATCH_GOLDUPDATE) {
    CMD_GR_MatchGoldUpdate gold;
    if (!wire::readRecord(data, size, gold, wire::RecordSize::Exact)) {
      engine::logError(kTag, "gold update of %d bytes dropped", size);
      return true;
    }
    // The message carries the new total, not a difference, so it replaces the stored score. It is
    // stored before upPlayerInfo is called, so that call runs with the new value in place.
    CGlobalUserInfo::GetInstance()->GetGlobalUserData()->lUserScore = gold.lCurrGold;
    CGlobalUserInfo::upPlayerInfo();
  }
  return true;
}
