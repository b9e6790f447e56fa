// The server item's room users: the user messages (main 3) and the reactions to the
// user manager's changes (seat map, game manager notices, game scene events).
#include <cstring>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CParameterGlobal.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CServerItem";

// A watcher also has a table and chair number but does not occupy the chair, so it must stay out
// of the seat map.
bool isSeated(BYTE status) { return status > US_FREE && status != US_LOOKON; }

// Copies a described text item into a user record field; longer items are skipped.
template <size_t N>
void takeItem(char (&field)[N], const void* data, word size) {
  // N is the field's own size, taken from the array type. A 32-byte field takes an item of up to
  // 32 bytes; one of 33 is skipped and the field keeps its zeros.
  if (size > N) return;
  wire::copyTextField(field, static_cast<const char*>(data), size, wire::TextEncoding::Gbk);
}

}  // namespace

bool CServerItem::OnSocketMainUser(int sub, const uint8_t* data, int size) {
  switch (sub) {
    case SUB_GR_USER_ENTER:
      return OnSocketSubUserEnter(data, size);
    case SUB_GR_USER_SCORE:
      return OnSocketSubUserScore(data, size);
    case SUB_GR_USER_STATUS:
      return OnSocketSubUserStatus(data, size);
    case SUB_GR_REQUEST_FAILURE:
      return OnSocketSubRequestFailure(data, size);
    case SUB_GR_USER_CHAT:
    case SUB_GR_USER_EXPRESSION:
    case SUB_GR_WISPER_CHAT:
    case SUB_GR_WISPER_EXPRESSION:
    case SUB_GR_PROPERTY_SUCCESS:
    case SUB_GR_PROPERTY_FAILURE:
    case SUB_GR_PROPERTY_MESSAGE:
    case SUB_GR_PROPERTY_EFFECT:
    case SUB_GR_PROPERTY_TRUMPET:
    case SUB_GR_GLAD_MESSAGE:
      // These messages are only logged; like unknown ones they return true, so they do not fail
      // the packet.
      engine::logDebug(kTag, "CServerItem::OnSocketMainUser sub:%d size:%d\n", sub, size);
      return true;
    default:
      return true;
  }
}

bool CServerItem::OnSocketSubUserEnter(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubUserEnter\n");
  tagUserInfoHead head;
  // The head is a minimum size, because the names follow it as described items of varying length.
  if (!wire::readRecord(data, size, head, wire::RecordSize::AtLeast)) return false;
  tagUserInfo info;
  // Zeroed first, so a text that is not sent, or is too long, reads as empty.
  std::memset(&info, 0, sizeof info);
  info.dwUserID = head.dwUserID;
  info.dwGameID = head.dwGameID;
  info.dwGroupID = head.dwGroupID;
  info.wFaceID = head.wFaceID;
  info.dwCustomID = head.dwCustomID;
  info.cbGender = head.cbGender;
  info.cbMemberOrder = head.cbMemberOrder;
  info.cbMasterOrder = head.cbMasterOrder;
  info.wTableID = head.wTableID;
  info.wChairID = head.wChairID;
  info.cbUserStatus = head.cbUserStatus;
  info.lScore = head.lScore;
  info.lGrade = head.lGrade;
  info.lInsure = head.lInsure;
  info.dwWinCount = head.dwWinCount;
  info.dwLostCount = head.dwLostCount;
  info.dwDrawCount = head.dwDrawCount;
  info.dwFleeCount = head.dwFleeCount;
  info.dwUserMedal = head.dwUserMedal;
  info.dwExperience = head.dwExperience;
  info.lLoveLiness = head.lLoveLiness;

  // The items start right behind the head. Were the head 100 bytes, a packet of 130 would leave 30
  // for the helper to walk.
  CRecvPacketHelper items(data + sizeof head, static_cast<word>(size - static_cast<int>(sizeof head)));
  tagDataDescribe describe;
  // A type of 0 ends the walk. An item without data is skipped by the continue, which still
  // fetches the next one, and unknown types are passed over.
  for (const void* item = items.GetData(describe); describe.wDataType != 0; item = items.GetData(describe)) {
    if (!item) continue;
    switch (describe.wDataType) {
      case DTP_GR_NICK_NAME:
        takeItem(info.szNickName, item, describe.wDataSize);
        break;
      case DTP_GR_GROUP_NAME:
        takeItem(info.szGroupName, item, describe.wDataSize);
        break;
      case DTP_GR_UNDER_WRITE:
        takeItem(info.szUnderWrite, item, describe.wDataSize);
        break;
      default:
        break;
    }
  }
  tagCustomFaceInfo face;
  std::memset(&face, 0, sizeof face);
  // The user manager takes the record over from here and reports back through OnUserItemAcitve,
  // which does the seating and the notices. The online count is read afterwards so that it
  // includes the new user.
  m_pUserManager->ActiveUserItem(info, face);
  updateOnlineCount();
  return true;
}

bool CServerItem::OnSocketSubUserScore(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubUserScore\n");
  CMD_GR_UserScore score;
  if (!wire::readRecord(data, size, score, wire::RecordSize::AtLeast)) return false;
  IClientUserItem* user = m_pUserManager->SearchUserByUserID(score.dwUserID);
  // A score for a user the manager does not know is ignored, not treated as a bad packet.
  if (!user) return true;
  m_pUserManager->UpdateUserItemScore(user, &score.UserScore);
  return true;
}

bool CServerItem::OnSocketSubUserStatus(const uint8_t* data, int size) {
  engine::logDebug(kTag, "CServerItem::OnSocketSubUserStatus\n");
  CMD_GR_UserStatus status;
  if (!wire::readRecord(data, size, status, wire::RecordSize::AtLeast)) return false;
  IClientUserItem* user = m_pUserManager->SearchUserByUserID(status.dwUserID);
  if (!user) return true;
  // US_NULL means the user is gone from the room, so the item is deleted and must not be used
  // afterwards. Other statuses keep the item and leave the number of users alone, so only this
  // branch refreshes the count.
  if (status.UserStatus.cbUserStatus == US_NULL) {
    m_pUserManager->DeleteUserItem(user);
    updateOnlineCount();
    return true;
  }
  m_pUserManager->UpdateUserItemStatus(user, &status.UserStatus);
  return true;
}

void CServerItem::updateOnlineCount() {
  // The number is taken from the user manager each time rather than counted up and down, so it
  // cannot drift.
  CServerListData::shared()->SetServerOnLineCount(m_ServerAttribute.wServerID, m_pUserManager->GetActiveUserCount());
}

bool CServerItem::isAtMyTable(word table) const {
  // Without the INVALID_TABLE test, two users who both have no table would count as sitting
  // together.
  return m_pMeUserItem && table != INVALID_TABLE && m_pMeUserItem->GetTableID() == table;
}

bool CServerItem::notifyUserInOut() const { return CParameterGlobal::shared()->m_bNotifyUserInOut && IsService(); }

// ---- user manager sink ----

void CServerItem::OnUserItemAcitve(IClientUserItem* item) {
  if (!m_pMeUserItem) m_pMeUserItem = item;  // the room announces the local player first
  const BYTE status = item->GetUserStatus();
  if (isSeated(status)) m_TableFrame.SetClientUserItem(item->GetTableID(), item->GetChairID(), item);
  if (notifyUserInOut() && m_pIStringMessageSink) m_pIStringMessageSink->InsertUserEnter(item->GetNickName());
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserEnter(item);
  // The scene hears of this user whatever the table, unlike score and attribute updates, which are
  // limited to the local user's table.
  if (m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserEnter(item, status == US_LOOKON);
}

void CServerItem::OnUserItemDelete(IClientUserItem* item) {
  // The seat is freed too, so a user who left never keeps a table looking taken.
  const word table = item->GetTableID();
  const word chair = item->GetChairID();
  // The seat is cleared only if it still holds this item. A watcher carries the chair number of a
  // seat that belongs to someone else, and that player must stay in the map.
  if (table != INVALID_TABLE && m_TableFrame.GetClientUserItem(table, chair) == item)
    m_TableFrame.SetClientUserItem(table, chair, nullptr);
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserDelete(item);
  if (notifyUserInOut() && m_pIStringMessageSink) m_pIStringMessageSink->InsertUserLeave(item->GetNickName());
  if (m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserLeave(item, item->GetUserStatus() == US_LOOKON);
  // Cleared last, so the notices above still find the local user. The next user to be announced
  // then takes this place.
  if (item == m_pMeUserItem) m_pMeUserItem = nullptr;
}

void CServerItem::OnUserFaceUpdate(IClientUserItem* item) {
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserUpdate(item);
  // A watcher is not in the seat map, so a new face changes nothing in the table's picture.
  if (item->GetTableID() != INVALID_TABLE && item->GetUserStatus() != US_LOOKON)
    m_TableFrame.UpdateTableView(item->GetTableID());
}

void CServerItem::OnUserItemUpdate(IClientUserItem* item, const tagUserScore& previous) {
  if (item == m_pMeUserItem) {
    CGlobalUserInfo* global = CGlobalUserInfo::GetInstance();
    tagUserInsureInfo* insure = global->GetUserInsureInfo();
    // The account totals move by the difference, not to the room's figure. If the room score goes
    // from 1000 to 1300, a total of 5000 becomes 5300. The insure amount works alike, and both
    // results are then copied to the global user data.
    insure->lUserScore += item->GetUserScore() - previous.lScore;
    insure->lUserInsure += item->GetUserInsure() - previous.lInsure;
    global->GetGlobalUserData()->lUserScore = insure->lUserScore;
    global->GetGlobalUserData()->lUserInsure = insure->lUserInsure;
  }
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserUpdate(item);
  if (m_pIClientKernelSink && isAtMyTable(item->GetTableID()))
    m_pIClientKernelSink->OnEventUserScore(item, item->GetUserStatus() == US_LOOKON);
}

void CServerItem::OnUserItemUpdate(IClientUserItem* item, const tagUserAttrib&) {
  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserUpdate(item);
  if (m_pIClientKernelSink && isAtMyTable(item->GetTableID()))
    m_pIClientKernelSink->OnEventUserAttrib(item, item->GetUserStatus() == US_LOOKON);
}

void CServerItem::OnUserItemUpdate(IClientUserItem* item, const tagUserStatus& previous) {
  // The new values are taken first: closing the game below clears the item's record.
  const word table = item->GetTableID();
  const word chair = item->GetChairID();
  const BYTE status = item->GetUserStatus();
  const bool lookon = status == US_LOOKON;
  // Either number is enough: going from table 2, chair 0 to table 2, chair 1 counts as a move.
  const bool moved = table != previous.wTableID || chair != previous.wChairID;
  const bool isMe = item == m_pMeUserItem;

  if (m_pIServerItemSink) m_pIServerItemSink->OnGRUserUpdate(item);
  // The old seat is freed only while it still holds this user. If another user was put there
  // before this update came, clearing it would wipe out the newcomer.
  if (previous.wTableID != INVALID_TABLE && moved &&
      m_TableFrame.GetClientUserItem(previous.wTableID, previous.wChairID) == item)
    m_TableFrame.SetClientUserItem(previous.wTableID, previous.wChairID, nullptr);
  if (table != INVALID_TABLE && !lookon && moved) m_TableFrame.SetClientUserItem(table, chair, item);
  // Seat changes redraw the table through SetClientUserItem. When the user stays put, only the
  // status has changed, so the redraw has to be asked for here.
  if (!moved && m_TableFrame.GetChairCount() < MAX_TABLE_CHAIR) m_TableFrame.UpdateTableView(table);
  if (previous.wTableID != INVALID_TABLE && moved && isAtMyTable(table) && m_pIClientKernelSink)
    m_pIClientKernelSink->OnEventUserStatus(item, lookon);

  // The local user gave up the old seat. Both request marks are reset, or the next sit-down could
  // be refused as a repeat. In match rooms the game is left open.
  if (isMe && previous.wTableID != INVALID_TABLE && (table == INVALID_TABLE || chair != previous.wChairID)) {
    m_wReqTableID = INVALID_TABLE;
    m_wReqChairID = INVALID_CHAIR;
    if ((m_ServerAttribute.wServerType & GAME_GENRE_MATCH) == 0) OnGFGameClose(0);
  }

  // Without a move this is a plain status change, which the scene hears of if it concerns the
  // local table. A user who now has no table needs no entering step either.
  if (table == INVALID_TABLE || !moved) {
    if (!moved && isAtMyTable(table) && m_pIClientKernelSink) m_pIClientKernelSink->OnEventUserStatus(item, lookon);
    return;
  }
  if (item == m_pMeUserItem) {
    m_wReqTableID = INVALID_TABLE;
    m_wReqChairID = INVALID_CHAIR;
    // The local user has taken a new seat, so the room is asked to start the game. If there is no
    // room sink or it declines, the game is closed with reason 1. For example, going from no table
    // to table 4, chair 2 skips the close above and comes straight here.
    if (!m_pIServerItemSink || !m_pIServerItemSink->StartGame()) OnGFGameClose(1);
  } else if (isAtMyTable(table) && m_pIClientKernelSink) {
    m_pIClientKernelSink->OnEventUserEnter(item, lookon);
  }
}
