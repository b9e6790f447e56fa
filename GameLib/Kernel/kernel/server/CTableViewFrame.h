// The room's seat map: one CTableView per table holding the user on each chair (not
// owned), and the frame that owns the views. Bookkeeping only: nothing is drawn, so
// the update and flash operations only report whether the table exists. Tables have
// at most MAX_TABLE_CHAIR chairs; a configuration with more is refused.
#pragma once

#include <vector>

#include "GameLib/Kernel/kernel/user/IClientUserItem.h"

#define MAX_TABLE_CHAIR 100

class ITableViewFrame;

class ITableView {
 public:
  virtual ~ITableView() = default;
  // Free chairs; `chair` gets the first free one, or (none free) the first chair of
  // the user with `userID`, else 0xFFFF.
  virtual word GetNullChairCount(word& chair, dword userID) = 0;
  virtual void InitTableView(word tableID, word chairCount, ITableViewFrame* frame) = 0;
  virtual IClientUserItem* GetClientUserItem(word chair) = 0;
  virtual bool SetClientUserItem(word chair, IClientUserItem* user) = 0;
  virtual void SetFocusFrame(bool focus) = 0;
  virtual void SetTableStatus(bool playing, bool locked) = 0;
  virtual bool GetPlayFlag() = 0;
  virtual bool GetLockerFlag() = 0;
};

class ITableViewFrame {
 public:
  virtual ~ITableViewFrame() = default;
  virtual bool ConfigTableFrame(word tableCount, word chairCount, word serverID) = 0;
  virtual word GetTableCount() = 0;
  virtual word GetChairCount() = 0;
  virtual IClientUserItem* GetClientUserItem(word table, word chair) = 0;
  virtual bool SetClientUserItem(word table, word chair, IClientUserItem* user) = 0;
  virtual bool GetPlayFlag(word table) = 0;
  virtual bool GetLockerFlag(word table) = 0;
  virtual void SetFocusFrame(word table, bool focus) = 0;
  virtual void SetTableStatus(word table, bool playing, bool locked) = 0;
  virtual bool FlashGameTable(word table) = 0;
  virtual bool FlashGameChair(word table, word chair) = 0;
  virtual bool UpdateTableView(word table) = 0;
  virtual ITableView* GetTableViewItem(word table) = 0;
  virtual word GetNullChairCount(word table, word& chair, dword userID) = 0;
};

class CTableView : public ITableView {
 public:
  CTableView();
  word GetNullChairCount(word& chair, dword userID) override;
  void InitTableView(word tableID, word chairCount, ITableViewFrame* frame) override;
  IClientUserItem* GetClientUserItem(word chair) override;
  bool SetClientUserItem(word chair, IClientUserItem* user) override;
  void SetFocusFrame(bool focus) override;
  void SetTableStatus(bool playing, bool locked) override;
  bool GetPlayFlag() override { return m_bPlayingFlag; }
  bool GetLockerFlag() override { return m_bLockerFlag; }
  bool GetFocusFlag() const { return m_bFocusFrame; }

 private:
  bool m_bLockerFlag = false;
  bool m_bPlayingFlag = false;
  bool m_bFocusFrame = false;
  word m_wTableID = 0;
  word mChairCount = 0;
  IClientUserItem* m_pIClientUserItem[MAX_TABLE_CHAIR];
  ITableViewFrame* m_pITableViewFrame = nullptr;
};

class CTableViewFrame : public ITableViewFrame {
 public:
  CTableViewFrame() = default;
  ~CTableViewFrame() override;
  CTableViewFrame(const CTableViewFrame&) = delete;
  CTableViewFrame& operator=(const CTableViewFrame&) = delete;

  // False (the previous views discarded, no tables) for a chair count above
  // MAX_TABLE_CHAIR.
  bool ConfigTableFrame(word tableCount, word chairCount, word serverID) override;
  word GetTableCount() override { return mTableCount; }
  word GetChairCount() override { return mChairCount; }
  IClientUserItem* GetClientUserItem(word table, word chair) override;
  bool SetClientUserItem(word table, word chair, IClientUserItem* user) override;
  bool GetPlayFlag(word table) override;
  bool GetLockerFlag(word table) override;
  void SetFocusFrame(word table, bool focus) override;
  void SetTableStatus(word table, bool playing, bool locked) override;
  bool FlashGameTable(word table) override { return GetTableViewItem(table) != nullptr; }
  bool FlashGameChair(word table, word chair) override;
  bool UpdateTableView(word table) override { return GetTableViewItem(table) != nullptr; }
  ITableView* GetTableViewItem(word table) override;
  word GetNullChairCount(word table, word& chair, dword userID) override;

  void SetTableStatus(bool) {}
  bool VisibleTable(word table) { return table < mTableCount; }

 private:
  void clear();

  word mTableCount = 0;
  word mChairCount = 0;
  std::vector<CTableView*> mTableViewArray;
};
