/*
 * Keeps the seat map of a room: who sits on which chair, and which tables are playing or locked. A
 * CTableViewFrame owns one CTableView per table, built by ConfigTableFrame, and passes each call
 * to the view found by GetTableViewItem. A view that changes calls back to its frame with
 * UpdateTableView, so the display follows the map. The users are only pointed to and never deleted
 * here, so a seat must be cleared before its user item goes away.
 */
#include "GameLib/Kernel/kernel/server/CTableViewFrame.h"

CTableView::CTableView() {
  // A null pointer is what marks a chair as free, so the whole array is cleared, not just the
  // chairs in use.
  for (IClientUserItem*& seat : m_pIClientUserItem) seat = nullptr;
}

word CTableView::GetNullChairCount(word& chair, dword userID) {
  chair = INVALID_CHAIR;
  word free = 0;
  for (word i = 0; i < mChairCount; ++i) {
    if (m_pIClientUserItem[i] != nullptr) continue;
    // The first free chair is reported. With four chairs and 0 and 2 taken, the result is 2 and
    // chair becomes 1.
    if (free == 0) chair = i;
    ++free;
  }
  if (free > 0) return free;
  // On a full table the count stays 0, but chair is set to the seat of the given user if it sits
  // here. Callers must therefore test the count, not the chair.
  for (word i = 0; i < mChairCount; ++i) {
    if (m_pIClientUserItem[i] && m_pIClientUserItem[i]->GetUserID() == userID) {
      chair = i;
      break;
    }
  }
  return 0;
}

void CTableView::InitTableView(word tableID, word chairCount, ITableViewFrame* frame) {
  m_wTableID = tableID;
  // The count is capped at the array's size, as the loops and range checks here rely on it.
  mChairCount = chairCount > MAX_TABLE_CHAIR ? MAX_TABLE_CHAIR : chairCount;
  m_pITableViewFrame = frame;
}

IClientUserItem* CTableView::GetClientUserItem(word chair) {
  return chair < mChairCount ? m_pIClientUserItem[chair] : nullptr;
}

bool CTableView::SetClientUserItem(word chair, IClientUserItem* user) {
  if (chair >= mChairCount) return false;
  m_pIClientUserItem[chair] = user;
  if (m_pITableViewFrame) m_pITableViewFrame->UpdateTableView(m_wTableID);
  return true;
}

void CTableView::SetFocusFrame(bool focus) {
  // Setting the same value again returns early, so it causes no redraw.
  if (m_bFocusFrame == focus) return;
  m_bFocusFrame = focus;
  if (m_pITableViewFrame) m_pITableViewFrame->UpdateTableView(m_wTableID);
}

void CTableView::SetTableStatus(bool playing, bool locked) {
  if (m_bPlayingFlag == playing && m_bLockerFlag == locked) return;
  m_bPlayingFlag = playing;
  m_bLockerFlag = locked;
  if (m_pITableViewFrame) m_pITableViewFrame->UpdateTableView(m_wTableID);
}

CTableViewFrame::~CTableViewFrame() { clear(); }

void CTableViewFrame::clear() {
  for (CTableView* view : mTableViewArray) delete view;
  mTableViewArray.clear();
  mTableCount = 0;
  mChairCount = 0;
}

bool CTableViewFrame::ConfigTableFrame(word tableCount, word chairCount, word) {
  // The old tables go before the chair count is checked, so a refused setup leaves an empty frame.
  // Views from an earlier setup are deleted and must not be held across this call.
  clear();
  if (chairCount > MAX_TABLE_CHAIR) return false;
  mTableCount = tableCount;
  mChairCount = chairCount;
  mTableViewArray.reserve(tableCount);
  for (word i = 0; i < tableCount; ++i) {
    CTableView* view = new CTableView();
    // The number given to the view equals its place in the array, which is what lets
    // GetTableViewItem index by table number.
    view->InitTableView(i, chairCount, this);
    mTableViewArray.push_back(view);
  }
  return true;
}

ITableView* CTableViewFrame::GetTableViewItem(word table) {
  if (table == INVALID_TABLE || table >= mTableCount) return nullptr;
  return mTableViewArray[table];
}

IClientUserItem* CTableViewFrame::GetClientUserItem(word table, word chair) {
  ITableView* view = GetTableViewItem(table);
  return view ? view->GetClientUserItem(chair) : nullptr;
}

bool CTableViewFrame::SetClientUserItem(word table, word chair, IClientUserItem* user) {
  ITableView* view = GetTableViewItem(table);
  // An unknown table or chair changes nothing, and the result is true all the same.
  if (view) view->SetClientUserItem(chair, user);
  return true;
}

bool CTableViewFrame::GetPlayFlag(word table) {
  ITableView* view = GetTableViewItem(table);
  return view ? view->GetPlayFlag() : false;
}

bool CTableViewFrame::GetLockerFlag(word table) {
  ITableView* view = GetTableViewItem(table);
  return view ? view->GetLockerFlag() : false;
}

void CTableViewFrame::SetFocusFrame(word table, bool focus) {
  ITableView* view = GetTableViewItem(table);
  if (view) view->SetFocusFrame(focus);
}

void CTableViewFrame::SetTableStatus(word table, bool playing, bool locked) {
  ITableView* view = GetTableViewItem(table);
  if (view) view->SetTableStatus(playing, locked);
}

bool CTableViewFrame::FlashGameChair(word table, word) { return GetTableViewItem(table) != nullptr; }

word CTableViewFrame::GetNullChairCount(word table, word& chair, dword userID) {
  ITableView* view = GetTableViewItem(table);
  if (!view) {
    // Set here as well, so a caller never keeps a chair from an earlier table.
    chair = INVALID_CHAIR;
    return 0;
  }
  return view->GetNullChairCount(chair, userID);
}
