// The server item's seat actions: quick sit-down and its table search, sit-down,
// stand-up, look-on, and the free-table queries. The server decides the seat: the
// sit-down request names no table and no chair.
#include <cstring>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "engine/core/log.h"

namespace {

const char* kTag = "CServerItem";

}  // namespace

IClientUserItem* CServerItem::GetTableUserItem(word chair) {
  // The chair is looked up at the local user's own table, so without a local user there is no
  // table to ask about.
  if (!m_pMeUserItem) return nullptr;
  return m_TableFrame.GetClientUserItem(m_pMeUserItem->GetTableID(), chair);
}

bool CServerItem::GetTableLockState(int table) {
  // The range is tested on the int before the cast, since a negative number would otherwise turn
  // into some other table number. INVALID_TABLE itself also gives false.
  return table >= 0 && table < INVALID_TABLE && m_TableFrame.GetLockerFlag(static_cast<word>(table));
}

bool CServerItem::GetTableGameState(int table) {
  return table >= 0 && table < INVALID_TABLE && m_TableFrame.GetPlayFlag(static_cast<word>(table));
}

word CServerItem::GetSpaceTableId() {
  // The lowest table with a free chair wins. Play and lock flags are not looked at, and an empty
  // table counts too, so this is a looser test than FindGameTable.
  for (word table = 0; table < m_TableFrame.GetTableCount(); ++table) {
    word chair = INVALID_CHAIR;
    if (m_TableFrame.GetNullChairCount(table, chair, 0) > 0) return table;
  }
  return INVALID_TABLE;
}

word CServerItem::GetSpaceChairId(int table) {
  if (table < 0 || table >= m_TableFrame.GetTableCount()) return INVALID_CHAIR;
  word chair = INVALID_CHAIR;
  // The count decides, not the chair: for a full table GetNullChairCount returns 0 but may still
  // fill in the chair of the user it was asked about.
  return m_TableFrame.GetNullChairCount(static_cast<word>(table), chair, 0) > 0 ? chair : INVALID_CHAIR;
}

bool CServerItem::PerformQuickSitDown() {
  if (!IsService() || !m_pMeUserItem) return false;
  if (m_pMeUserItem->GetUserStatus() > US_LOOKON && m_pIStringMessageSink)
    m_pIStringMessageSink->InsertPromptString("InGame", 1);

  tagFindTable find;
  find.bOneNull = 1;
  // The first search wants company, so wholly empty tables are left out. At a two-chair table two
  // free chairs mean an empty table, hence the flag is off there; with four chairs, two free means
  // two players are waiting.
  find.bTwoNull = m_TableFrame.GetChairCount() != 2;
  find.bAllNull = 0;
  find.bNotFull = 1;
  find.bFilterPass = 1;
  // The search starts one past the last table found, so a repeated call moves on round the room
  // instead of offering the same table again.
  find.wBeginTableID = static_cast<word>(m_wFindTableID + 1);
  FindGameTable(find);
  m_wFindTableID = find.wResultTableID;

  if (m_wFindTableID == INVALID_TABLE) {
    tagFindTable again;
    // With every flag set, the second search also takes empty tables. The pass filter stays on, so
    // locked tables are still skipped.
    again.bOneNull = again.bTwoNull = again.bAllNull = again.bNotFull = again.bFilterPass = 1;
    again.wBeginTableID = static_cast<word>(m_wFindTableID + 1);
    FindGameTable(again);
    m_wFindTableID = again.wResultTableID;
    // The chair handed over below is read from find, so it must hold the result of the search that
    // succeeded.
    find = again;
  }

  if (m_wFindTableID != INVALID_TABLE) PerformSitDownAction(m_wFindTableID, find.wResultChairID, false, nullptr);
  else if (m_pIStringMessageSink) m_pIStringMessageSink->InsertPromptString("No Table", 1);
  return true;
}

bool CServerItem::FindGameTable(tagFindTable& find) {
  const word tableCount = m_TableFrame.GetTableCount();
  const word chairCount = m_TableFrame.GetChairCount();
  const word myTable = m_pMeUserItem ? m_pMeUserItem->GetTableID() : INVALID_TABLE;
  const dword myID = m_pMeUserItem ? m_pMeUserItem->GetUserID() : 0;
  for (word i = 0; i < tableCount; ++i) {
    // The index wraps, so each table is tried once from any start: with 10 tables and a start of 8
    // the order is 8, 9, 0, 1 and so on to 7. With no tables the loop never runs, so there is no
    // division by zero.
    const word table = static_cast<word>((find.wBeginTableID + i) % tableCount);
    find.wResultTableID = table;
    if (table == myTable) continue;
    if (m_TableFrame.GetPlayFlag(table)) continue;
    if (find.bFilterPass && m_TableFrame.GetLockerFlag(table)) continue;
    const word free = m_TableFrame.GetNullChairCount(table, find.wResultChairID, myID);
    if (free == 0) continue;
    // The table rule: the room serves and the seat exists.
    if (!IsService() || table >= tableCount || find.wResultChairID >= chairCount) continue;
    // One matching flag is enough. With four chairs and only bNotFull set, 1 to 3 free chairs pass
    // and 4 do not; an empty table then needs bAllNull.
    if ((find.bNotFull && free < chairCount) || (find.bOneNull && free == 1) || (find.bTwoNull && free == 2) ||
        (find.bAllNull && free == chairCount))
      return true;
  }
  // The result fields were overwritten by each table tried, so they are reset here; otherwise a
  // failed search would leave the last rejected table in them.
  find.wResultTableID = INVALID_TABLE;
  find.wResultChairID = INVALID_CHAIR;
  return false;
}

bool CServerItem::PerformSitDownAction(word table, word chair, bool, const char*) {
  engine::logDebug(kTag, "CServerItem::PerformSitDownAction...\n");
  if (!IsService()) return false;
  // A request that repeats the remembered table or chair is refused. The marks go back to INVALID
  // when the local user's status update shows a seat change.
  if ((m_wReqTableID != INVALID_TABLE && m_wReqTableID == table) ||
      (m_wReqChairID != INVALID_CHAIR && m_wReqChairID == chair))
    return false;
  m_wReqTableID = 0;
  m_wReqChairID = 0;
  // Forgetting the last found table makes the next quick sit-down start its search afresh.
  m_wFindTableID = INVALID_TABLE;
  engine::logDebug(kTag, "CServerItem::PerformSitDownAction send... wTableID =%d  wCharID =%d \n,", table, chair);
  SendSitDownPacket(INVALID_TABLE, INVALID_CHAIR, "");
  return true;
}

bool CServerItem::SendSitDownPacket(word table, word chair, const char* password) {
  if (!IsService()) return false;
  // A user above US_LOOKON is stopped only when both table and chair differ from the present ones.
  if (m_pMeUserItem && m_pMeUserItem->GetUserStatus() > US_LOOKON && table != m_pMeUserItem->GetTableID() &&
      chair != m_pMeUserItem->GetChairID()) {
    if (m_pIStringMessageSink) m_pIStringMessageSink->InsertPromptString("InGame", 1);
    return false;
  }
  CMD_GR_UserSitDown request;
  // The whole record goes on the wire, so it is zeroed first; a null password then leaves the
  // field all zeros.
  std::memset(&request, 0, sizeof request);
  request.wTableID = table;
  request.wChairID = chair;
  if (password) wire::copyTextField(request.szPassword, password, std::strlen(password), wire::TextEncoding::Utf8);
  SendSocketData(MDM_GR_USER, SUB_GR_USER_SITDOWN, &request, sizeof request);
  return true;
}

bool CServerItem::PerformStandUpAction() {
  engine::logDebug(kTag, "CServerItem::PerformStandUpAction...\n");
  if (!IsService() || !m_pMeUserItem) return false;
  engine::logDebug(kTag, "CServerItem::PerformStandUpAction send\n");
  // The seat comes from the user item, so the request names where the user sits now, without
  // forcing the leave.
  SendStandUpPacket(m_pMeUserItem->GetTableID(), m_pMeUserItem->GetChairID(), 0);
  return true;
}

bool CServerItem::SendStandUpPacket(word table, word chair, BYTE forceLeave) {
  CMD_GR_UserStandUp request;
  request.wTableID = table;
  request.wChairID = chair;
  request.cbForceLeave = forceLeave;
  return SendSocketData(MDM_GR_USER, SUB_GR_USER_STANDUP, &request, sizeof request);
}

bool CServerItem::PerformLookonAction(word table, word chair) {
  engine::logDebug(kTag, "CServerItem::PerformLookonAction...\n");
  if (!IsService() || !m_pMeUserItem || table == INVALID_TABLE || chair == INVALID_CHAIR) return false;
  // Here both numbers must match to count as a repeat, so another chair at the same table can
  // still be asked for.
  if (table == m_wReqTableID && chair == m_wReqChairID) return false;
  if (m_pMeUserItem->GetUserStatus() >= US_PLAYING) {
    if (m_pIStringMessageSink) m_pIStringMessageSink->InsertPromptString(">=US_PLAYING", 1);
    return false;
  }
  if (!CUserRight::CanLookon(m_UserAttribute.dwUserRight)) {
    if (m_pIStringMessageSink) m_pIStringMessageSink->InsertPromptString("CanLookon == false", 1);
    return false;
  }
  // If the seat of the earlier request still holds the local user in the map, it is cleared before
  // the marks change, as its numbers are lost afterwards. The comparison keeps another user's seat
  // untouched.
  if (m_wReqTableID != INVALID_TABLE && m_wReqChairID != INVALID_CHAIR && m_wReqChairID != MAX_TABLE_CHAIR &&
      m_TableFrame.GetClientUserItem(m_wReqTableID, m_wReqChairID) == m_pMeUserItem)
    m_TableFrame.SetClientUserItem(m_wReqTableID, m_wReqChairID, nullptr);
  m_wReqTableID = table;
  m_wReqChairID = chair;
  m_wFindTableID = INVALID_TABLE;
  m_TableFrame.VisibleTable(table);
  engine::logDebug(kTag, "CServerItem::PerformLookonAction send\n");
  SendLookonPacket(table, chair);
  return true;
}

bool CServerItem::PerformBuyProperty(BYTE, const char*, word, word) {
  engine::logDebug(kTag, "CServerItem::PerformBuyProperty...\n");
  return IsService();
}
