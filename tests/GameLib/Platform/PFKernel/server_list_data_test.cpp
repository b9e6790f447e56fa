// The server list (inserts, updates, deletes, the observer, the choice of a server by
// kind), the parameter records, the global unit settings and the build constants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGlobalUnits.h"
#include "GameLib/Platform/PFKernel/CParameterGlobal.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "GameLib/Platform/PFKernel/DF.h"

namespace {

// Packed wire fields are read by value (a reference to one may be misaligned).
template <class T>
T value(T v) {
  return v;
}

// Flattens the observer calls into one ordered list of strings, so a test can check the order and
// the number of events together. The number after insert, update or delete is the item's genre: 4
// for a server and 0 for a type in the tests below.
struct RecordingListSink : IServerListDataSink {
  std::vector<std::string> events;
  void OnGameItemFinish() override { events.push_back("finish"); }
  void OnGameKindFinish(word kind) override { events.push_back("kindFinish " + std::to_string(kind)); }
  void OnGameItemUpdateFinish() override { events.push_back("updateFinish"); }
  void OnGameItemInsert(CGameListItem* item) override { events.push_back("insert " + std::to_string(item->GetItemGenre())); }
  void OnGameItemUpdate(CGameListItem* item) override { events.push_back("update " + std::to_string(item->GetItemGenre())); }
  void OnGameItemDelete(CGameListItem* item) override { events.push_back("delete " + std::to_string(item->GetItemGenre())); }
};

// Zeroes the whole record first, so the fields a test does not name have fixed values instead of
// stack contents.
tagGameServer server(word id, word kind, word type, dword online) {
  tagGameServer s;
  std::memset(&s, 0, sizeof s);
  s.wServerID = id;
  s.wKindID = kind;
  s.wServerType = type;
  s.dwOnLineCount = online;
  return s;
}

tagGameKind kindRecord(word id, word sort) {
  tagGameKind k;
  std::memset(&k, 0, sizeof k);
  k.wKindID = id;
  k.wSortID = sort;
  return k;
}

// The list is a process-wide singleton that holds a pointer to this fixture's sink. It is purged
// before each test for a fresh start, and again in TearDown, because the sink dies with the
// fixture.
class ServerListDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CServerListData::purge();
    list = CServerListData::shared();
    list->SetServerListDataSink(&sink);
  }
  void TearDown() override { CServerListData::purge(); }

  CServerListData* list = nullptr;
  RecordingListSink sink;
};

// Builds a record byte by byte and copies it over the struct, so a change in packing, field order
// or field width shows up as a wrong value.
TEST(ServerListRecords, FieldOffsetsAsOnTheWire) {
  std::vector<uint8_t> bytes(sizeof(tagGameServer), 0);
  // Little-endian: 0x34 then 0x01 is 0x0134, which is 308.
  bytes[0] = 0x34, bytes[1] = 0x01;    // kind 308
  bytes[4] = 0x02;                     // sort 2
  bytes[6] = 0x07;                     // server 7
  bytes[8] = 0x0C;                     // type bits
  // 0x30 then 0x22 is 0x2230, which is 8752.
  bytes[10] = 0x30, bytes[11] = 0x22;  // port 8752
  bytes[12] = 0xFE;                    // base score -2 (little-endian 64-bit)
  // Bytes 12 to 19 hold the signed 64-bit score. FE followed by seven FF bytes is -2, so the sign
  // is lost if the field is read as unsigned or as 32 bits.
  for (int i = 13; i < 20; ++i) bytes[i] = 0xFF;
  bytes[32] = 9;                       // online count
  // The length 10 takes in the terminating zero of the nine-character address, as 5 does for the
  // name on the next line.
  std::memcpy(&bytes[44], "127.0.0.1", 10);
  std::memcpy(&bytes[76], "Room", 5);
  tagGameServer s;
  std::memcpy(&s, bytes.data(), sizeof s);
  EXPECT_EQ(value(s.wKindID), 308);
  EXPECT_EQ(value(s.wSortID), 2);
  EXPECT_EQ(value(s.wServerID), 7);
  EXPECT_EQ(value(s.wServerType), 0x0C);
  EXPECT_EQ(value(s.wServerPort), 8752);
  EXPECT_EQ(value(s.lCellScore), -2);
  EXPECT_EQ(value(s.dwOnLineCount), 9u);
  EXPECT_STREQ(s.szServerAddr, "127.0.0.1");
  EXPECT_STREQ(s.szServerName, "Room");
  // The kind and type records order their ids differently from the server record: a kind has its
  // sort id at 4 and its own id at 6, whereas a server starts with the kind id at 0.
  EXPECT_EQ(offsetof(tagGameKind, wSortID), 4u);
  EXPECT_EQ(offsetof(tagGameKind, wKindID), 6u);
  EXPECT_EQ(offsetof(tagGameType, wSortID), 2u);
  EXPECT_EQ(offsetof(tagGameType, wTypeID), 4u);
}

TEST_F(ServerListDataTest, SameServerTwiceKeepsOneItemUpdatedWithTheSecondRecord) {
  tagGameServer first = server(3, 308, 8, 1);
  tagGameServer second = server(3, 308, 8, 5);
  EXPECT_TRUE(list->InsertGameServer(&first));
  CGameServerItem* item = list->SearchGameServer(3);
  EXPECT_TRUE(list->InsertGameServer(&second));
  EXPECT_EQ(list->GetGameServerCount(), 1u);
  // The second insert must write into the existing item, so a pointer obtained earlier stays valid
  // and sees the new count of 5. The sink hears an update for it, not a second insert.
  EXPECT_EQ(list->SearchGameServer(3), item);
  EXPECT_EQ(value(item->m_GameServer.dwOnLineCount), 5u);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"insert 4", "update 4"}));
}

TEST_F(ServerListDataTest, NullRecordsAreRefused) {
  EXPECT_FALSE(list->InsertGameType(nullptr));
  EXPECT_FALSE(list->InsertGameKind(nullptr));
  EXPECT_FALSE(list->InsertGameServer(nullptr));
  // A refused record is reported by the return value alone; the sink hears nothing.
  EXPECT_TRUE(sink.events.empty());
}

// A server may arrive before its kind. Its link is then null, and inserting the same server again
// once kind 308 is known sets it.
TEST_F(ServerListDataTest, ServerIsLinkedToItsKindAtEveryInsert) {
  tagGameServer s = server(1, 308, 0, 0);
  list->InsertGameServer(&s);
  EXPECT_EQ(list->SearchGameServer(1)->m_pGameKindItem, nullptr);
  tagGameKind k = kindRecord(308, 4);
  list->InsertGameKind(&k);
  list->InsertGameServer(&s);
  EXPECT_EQ(list->SearchGameServer(1)->m_pGameKindItem, list->SearchGameKind(308));
  EXPECT_EQ(list->SearchGameKind(308)->GetSortID(), 4);
}

TEST_F(ServerListDataTest, DeletingAKindUnlinksItsServers) {
  tagGameKind k = kindRecord(308, 1);
  tagGameServer s = server(1, 308, 0, 0);
  list->InsertGameKind(&k);
  list->InsertGameServer(&s);
  EXPECT_TRUE(list->DeleteGameKind(308));
  // The server outlives its kind, so its link has to be cleared; otherwise it would point at an
  // item that is no longer in the list.
  EXPECT_EQ(list->SearchGameServer(1)->m_pGameKindItem, nullptr);
}

TEST_F(ServerListDataTest, DeleteRaisesThenRemovesAndIsFalseWhenAbsent) {
  tagGameServer s = server(2, 308, 0, 0);
  tagGameType t;
  std::memset(&t, 0, sizeof t);
  t.wTypeID = 5;
  list->InsertGameServer(&s);
  list->InsertGameType(&t);
  // Drops the two insert events, so the comparison at the end sees the deletions alone.
  sink.events.clear();
  EXPECT_TRUE(list->DeleteGameServer(2));
  EXPECT_TRUE(list->DeleteGameType(5));
  EXPECT_FALSE(list->DeleteGameServer(2));
  EXPECT_FALSE(list->DeleteGameKind(9));
  EXPECT_EQ(list->SearchGameServer(2), nullptr);
  // Two events for four calls: the repeated delete of server 2 and the delete of the unknown kind
  // 9 return false and raise nothing.
  EXPECT_EQ(sink.events, (std::vector<std::string>{"delete 4", "delete 0"}));
}

TEST_F(ServerListDataTest, ServerByKindTakesTheSmallestCountAndTheFirstOnATie) {
  // Servers 9 and 6 share the lowest count of kind 308, 3 against 7 for server 4. Server 1 has 0
  // online but belongs to kind 200, so it must not win.
  tagGameServer records[] = {server(4, 308, 0, 7), server(9, 308, 8, 3), server(6, 308, 0, 3), server(1, 200, 0, 0)};
  for (tagGameServer& r : records) list->InsertGameServer(&r);
  // 0xFFFF asks for no particular type. The tie between 6 and 9 goes to 6 although 9 was inserted
  // earlier, so "first" means the lower id, not the insertion order.
  EXPECT_EQ(value(list->getGameServerByKind(308, 0xFFFF)->m_GameServer.wServerID), 6);
  // With type 8 asked for, server 9 wins over server 6, which has the same count but type 0.
  EXPECT_EQ(value(list->getGameServerByKind(308, 8)->m_GameServer.wServerID), 9);
  EXPECT_EQ(value(list->getGameServerByKind(308, 0)->m_GameServer.wServerID), 6);
  // No server of the kind has type 4, and below no server has kind 77; both searches give null,
  // which a caller has to check before using the item.
  EXPECT_EQ(list->getGameServerByKind(308, 4), nullptr);
  EXPECT_EQ(list->getGameServerByKind(77, 0xFFFF), nullptr);
}

TEST_F(ServerListDataTest, OnlineCountUpdatesKnownServersOnly) {
  tagGameServer s = server(2, 308, 0, 0);
  list->InsertGameServer(&s);
  sink.events.clear();
  list->SetServerOnLineCount(2, 11);
  // Server 3 is not in the list: the count is ignored, and no update is raised for it.
  list->SetServerOnLineCount(3, 11);
  list->SetServerOnLineFinish();
  list->OnEventListFinish();
  list->OnEventKindFinish(308);
  EXPECT_EQ(value(list->SearchGameServer(2)->m_GameServer.dwOnLineCount), 11u);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"update 4", "updateFinish", "finish", "kindFinish 308"}));
}

TEST_F(ServerListDataTest, EnumerationWalksServersInAscendingId) {
  // Inserted as 8, 2, 5, so the ascending result cannot come from the insertion order.
  tagGameServer records[] = {server(8, 1, 0, 0), server(2, 1, 0, 0), server(5, 1, 0, 0)};
  for (tagGameServer& r : records) list->InsertGameServer(&r);
  std::vector<int> ids;
  // The enumeration call advances this iterator itself and returns null past the last server,
  // which is what ends the loop.
  auto it = list->GetServerItemMapBegin();
  while (CGameServerItem* item = list->EmunGameServerItem(it)) ids.push_back(item->m_GameServer.wServerID);
  EXPECT_EQ(ids, (std::vector<int>{2, 5, 8}));
}

// Bit 0x08 alone marks a private room and bit 0x04 alone a match room. The two are independent, so
// 0x0C is both and 0 is neither.
TEST(GameServerItem, TypeBitsAndDefaults) {
  struct Case {
    word type;
    bool privateRoom;
    bool matchRoom;
  } cases[] = {{0x0000, false, false}, {0x0008, true, false}, {0x000C, true, true}, {0x0004, false, true}};
  for (const Case& c : cases) {
    // A new item for each case, so the zero match id and the cleared sign-up flag are checked as
    // constructor defaults.
    CGameServerItem item;
    item.m_GameServer.wServerType = c.type;
    EXPECT_EQ(item.IsPrivateRoom(), c.privateRoom) << c.type;
    EXPECT_EQ(item.IsMatchRoom(), c.matchRoom) << c.type;
    EXPECT_EQ(value(item.m_GameMatch.dwMatchID), 0u);
    EXPECT_EQ(item.m_bSignuped, 0);
    EXPECT_EQ(item.GetItemGenre(), ItemGenre_Server);
  }
  CGameInsideItem inside;
  EXPECT_EQ(inside.GetSortID(), 0);
  EXPECT_EQ(inside.GetItemGenre(), ItemGenre_Inside);
}

// The first request for a kind or a server creates its record and later ones return the same
// pointer, so settings kept in a record are shared by everyone who asks. The purge at the start
// removes records left by other tests, and a null kind gives null.
TEST(ParameterGlobal, OneRecordPerKindAndPerServerKeptForTheProcess) {
  CParameterGlobal::purge();
  tagGameKind k = kindRecord(308, 0);
  tagGameServer s = server(3, 308, 0, 0);
  CParameterGame* game = CParameterGlobal::shared()->GetParameterGame(&k);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->m_wKindID, 308);
  EXPECT_EQ(CParameterGlobal::shared()->GetParameterGame(&k), game);
  CParameterServer* room = CParameterGlobal::shared()->GetParameterServer(&s);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->m_wServerID, 3);
  EXPECT_EQ(CParameterGlobal::shared()->GetParameterServer(&s), room);
  EXPECT_EQ(CParameterGlobal::shared()->GetParameterGame(nullptr), nullptr);
  CParameterGlobal::purge();
}

TEST(GlobalUnits, KeepTheirDefaultsAfterLoading) {
  // Indexed up to kSettingCount below, so this table needs an entry for each setting; adding a
  // setting means extending it.
  const BYTE expected[] = {0, 1, 1, 1, 0, 0, 1, 1};
  gGlobalUnits.InitGlobalUnits();
  for (int i = 0; i < CGlobalUnits::kSettingCount; ++i) EXPECT_EQ(gGlobalUnits.GetSetting(i), expected[i]) << i;
  EXPECT_EQ(gGlobalUnits.GetGameOptionByte(), 0);
  // Index 8 lies past the eight values in the table and reads as 0.
  EXPECT_EQ(gGlobalUnits.GetSetting(8), 0);
}

TEST(BuildConstants, VersionsDeviceAndTheGameGivenToInit) {
  DF* df = DF::shared();
  EXPECT_EQ(df->GetPlazaVersion(), 0x060A0003u);
  EXPECT_EQ(df->GetFrameVersion(), 0x06060003u);
  EXPECT_EQ(df->GetDeviceType(), 0x10);
  df->init(308, 4, 0x06060003, "Game");
  EXPECT_EQ(df->GetGameKindID(), 308);
  EXPECT_EQ(df->GetPlazzKindID(), 308);
  EXPECT_EQ(df->GetGamePlayer(), 4);
  EXPECT_EQ(df->GetGameVersion(), 0x06060003u);
  // One byte more than the name size, because a name that fills all the places still needs its
  // terminating zero.
  char name[DF::kGameNameSize + 1];
  df->GetGameName(name);
  EXPECT_STREQ(name, "Game");
  // Both values are too large on purpose. The kind keeps its low 16 bits, so 0x10134 becomes
  // 0x0134 (308), and the name of 40 letters is cut to 32.
  df->init(0x10134, 4, 1, std::string(40, 'g').c_str());
  EXPECT_EQ(df->GetGameKindID(), 0x0134);
  df->GetGameName(name);
  EXPECT_EQ(std::string(name), std::string(32, 'g'));
  EXPECT_STREQ(df->GetMachineID(), "");
  EXPECT_STREQ(df->GetMobilePhone(), "");
}

// The empty text is padding alone, and the 80-digit text is longer than one 64-byte block, so it
// also covers the carry of the state from block to block.
TEST(BuildConstants, Md5AsPublished) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) EXPECT_EQ(DF::MD5Encrypt(c.text), c.digest) << c.text;
  // A null text is hashed as the empty one, hence the same digest as in the first case.
  EXPECT_EQ(DF::MD5Encrypt(nullptr), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
