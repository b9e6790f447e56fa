// Each plaza request of a logged-on player and the reply the client expects:
// individual and account records, profile changes, agent binding, in-game server,
// game records with replay data, room-card sales and their list, shop and notices.
#include <gtest/gtest.h>

#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFDefine/msg/CMD_NoticeShop.h"
#include "GameLib/Platform/PFDefine/msg/CMD_SellItem.h"
#include "server/core/GbkText.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

const char* kPassword = "KivmjWeiXinPwd";  // the fixture accounts' password in config/server.xml

// Starts a fresh in-memory server for each test and logs on two fixture accounts. Requests travel
// over the agent's connection, while the second account is mainly needed for its id. The server is
// declared before the client, so the client is destroyed first.
class RequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start(testConfig(), ":memory:", true));
    ASSERT_TRUE(client.connect(server.loginPort()));
    ASSERT_TRUE(logonOrRegister(client, "WeiXinfixture1", kPassword, "", agent));
    TestClient other(testCipher());
    ASSERT_TRUE(other.connect(server.loginPort()));
    ASSERT_TRUE(logonOrRegister(other, "WeiXinfixture2", kPassword, "", player));
  }

  // Takes the next packet as the answer, so no earlier reply may still be waiting on the
  // connection, or every later answer would be matched to the wrong request. A failed send or
  // receive is recorded and an unfilled packet returned.
  ReceivedPacket ask(uint16_t sub, const void* data, size_t size) {
    ReceivedPacket p;
    EXPECT_TRUE(client.send(MDM_GP_USER_SERVICE, sub, data, size));
    EXPECT_TRUE(client.receive(p));
    return p;
  }
  // Sends the record's memory as it is, which suits only fixed-layout structs. Messages with
  // strings or lists have to go through askStream.
  template <class T>
  ReceivedPacket askRecord(uint16_t sub, const T& record) { return ask(sub, &record, sizeof(record)); }
  // Calling StreamValue with true writes the fields into the stream, and the resulting bytes
  // become the payload.
  template <class T>
  ReceivedPacket askStream(uint16_t sub, T message) {
    datastream s;
    message.StreamValue(s, true);
    return ask(sub, s.data(), s.size());
  }

  // Copies the payload only when its size is exact. Otherwise the caller gets a zeroed record, so
  // its comparisons fail instead of reading past the packet.
  CMD_GP_UserAccountInfo accountInfo(uint32_t userId) {
    ReceivedPacket p = askRecord(SUB_GP_QUERY_ACCOUNTINFO, CMD_GP_QueryIndividual{userId});
    CMD_GP_UserAccountInfo info{};
    EXPECT_EQ(p.wSubCmdID, SUB_GP_QUERY_ACCOUNTINFO);
    if (p.payload.size() == sizeof(info)) std::memcpy(&info, p.payload.data(), sizeof(info));
    return info;
  }

  // Builds a request of a fixed head followed by typed text items. The buffer starts at 2048 bytes
  // to give the helper room behind the head, and is cut at the end to the head plus what the
  // helper wrote.
  std::vector<uint8_t> modification(uint32_t userId, const char* password, BYTE gender,
                                    const std::vector<std::pair<word, std::string>>& items) {
    std::vector<uint8_t> buffer(2048);
    CMD_GP_ModifyIndividual fixed;
    // Clears the fields that are not set below, so no stray stack bytes are sent.
    std::memset(&fixed, 0, sizeof(fixed));
    fixed.cbGender = gender;
    fixed.dwUserID = userId;
    wire::copyTextField(fixed.szPassword, password, wire::TextEncoding::Utf8);
    std::memcpy(buffer.data(), &fixed, sizeof(fixed));
    CSendPacketHelper helper(buffer.data() + sizeof(fixed), word(buffer.size() - sizeof(fixed)));
    for (const auto& [type, text] : items) helper.AddPacket(text.c_str(), type);
    buffer.resize(sizeof(fixed) + helper.GetDataSize());
    return buffer;
  }

  RunningServer server;
  TestClient client{testCipher()};
  LoggedOn agent, player;
};

}  // namespace

TEST_F(RequestsTest, AccountRecordCarriesBalancesNamesAndAgentLevel) {
  CMD_GP_UserAccountInfo info = accountInfo(agent.userId);
  // The unary plus turns the field into a plain value. EXPECT_EQ takes its arguments by reference,
  // and this way it does not bind to a field inside the wire record; small types such as BYTE also
  // become int and print as numbers.
  EXPECT_EQ(+info.dwUserID, agent.userId);
  EXPECT_EQ(+info.dwSpreaderID, 1u);
  EXPECT_EQ(+info.lUserInsure, 500);
  EXPECT_STREQ(info.szAccounts, "WeiXinfixture1");
  EXPECT_STREQ(info.szUserIP, "127.0.0.1");
  EXPECT_EQ(server::gbkToUtf8(info.szNickName), "一号玩家");

  ReceivedPacket unknown = askRecord(SUB_GP_QUERY_ACCOUNTINFO, CMD_GP_QueryIndividual{99});
  EXPECT_EQ(unknown.wSubCmdID, SUB_GP_OPERATE_FAILURE);
}

TEST_F(RequestsTest, ProfileChangeIsCheckedAppliedAndShownInTheIndividualRecord) {
  auto change = modification(agent.userId, kPassword, 0,
                             {{DTP_GP_UI_NICKNAME, "新名字"}, {DTP_GP_UI_USER_GPS, "28.1,112.9"},
                              {DTP_GP_UI_CHANNEL, "8001"}});
  ReceivedPacket ok = ask(SUB_GP_MODIFY_INDIVIDUAL, change.data(), change.size());
  EXPECT_EQ(ok.wSubCmdID, SUB_GP_OPERATE_SUCCESS);
  EXPECT_EQ(replyCode(ok), 0u);

  // This carries gender 1 and another nickname, so the record read below, which still has gender 0
  // and the first new name, shows that the refused request changed nothing.
  auto wrong = modification(agent.userId, "nope", 1, {{DTP_GP_UI_NICKNAME, "x"}});
  ReceivedPacket refused = ask(SUB_GP_MODIFY_INDIVIDUAL, wrong.data(), wrong.size());
  EXPECT_EQ(refused.wSubCmdID, SUB_GP_OPERATE_FAILURE);
  EXPECT_FALSE(replyText(refused).empty());

  CMD_GP_UserAccountInfo info = accountInfo(agent.userId);
  EXPECT_EQ(server::gbkToUtf8(info.szNickName), "新名字");
  EXPECT_EQ(+info.cbGender, 0);

  ReceivedPacket p = askRecord(SUB_GP_QUERY_INDIVIDUAL, CMD_GP_QueryIndividual{agent.userId});
  ASSERT_EQ(p.wSubCmdID, SUB_GP_USER_INDIVIDUAL);
  ASSERT_GE(p.payload.size(), 12u);
  // The items start after a fixed part of 12 bytes. The size check above keeps the subtraction
  // from wrapping around.
  CRecvPacketHelper items(p.payload.data() + 12, word(p.payload.size() - 12));
  // Collects the items by type, so their order in the packet does not matter. A missing type reads
  // as an empty text and fails its comparison.
  std::map<int, std::string> texts;
  tagDataDescribe d;
  while (const void* data = items.GetData(d)) texts[d.wDataType] = std::string(static_cast<const char*>(data), d.wDataSize);
  EXPECT_EQ(texts[DTP_GP_UI_USER_GPS], "28.1,112.9");
  EXPECT_EQ(texts[DTP_GP_UI_CHANNEL], "8001");
  EXPECT_EQ(texts[DTP_GP_UI_IP], "127.0.0.1");
  EXPECT_NE(texts[DTP_GP_UI_HEAD_HTTP].find("/head/"), std::string::npos);
}

TEST_F(RequestsTest, AgentBindingSetsAndRemovesTheLevel) {
  // The order matters: "3" sets the level first, so that "0" has something to remove. "x1" is not
  // a number and must be refused.
  struct Case {
    const char* text;
    word sub;
    dword level;
  } cases[] = {{"3", SUB_GP_SPREADER_RESOULT, 3}, {"0", SUB_GP_SPREADER_RESOULT, 0}, {"x1", SUB_GP_OPERATE_FAILURE, 0}};
  for (const Case& c : cases) {
    CMD_GP_ModifySpreader r;
    std::memset(&r, 0, sizeof(r));
    r.dwUserID = player.userId;
    wire::copyTextField(r.szPassword, kPassword, wire::TextEncoding::Utf8);
    wire::copyTextField(r.szSpreader, c.text, wire::TextEncoding::Utf8);
    ReceivedPacket p = askRecord(SUB_GP_MODIFY_SPREADER, r);
    EXPECT_EQ(p.wSubCmdID, c.sub) << c.text;
    if (c.sub == SUB_GP_SPREADER_RESOULT) {
      EXPECT_GE(p.payload.size(), 12u);
      // The text of this reply also begins after 12 fixed bytes, hence the offset.
      EXPECT_FALSE(replyText(p, 12).empty());
      // Reads the level back through a separate request, which shows that it was stored and not
      // merely echoed in the reply.
      EXPECT_EQ(+accountInfo(player.userId).dwSpreaderID, c.level);
    }
  }
}

TEST_F(RequestsTest, InGameServerIsEightBytes) {
  ReceivedPacket p = askRecord(SUB_GP_USER_INGAME_SERVERID, CMD_GP_UserInGameServer{int(agent.userId)});
  EXPECT_EQ(p.wSubCmdID, SUB_GP_USER_INGAME_SERVERID);
  EXPECT_EQ(p.payload.size(), 8u);
}

TEST_F(RequestsTest, GameRecordsListRoomsAndCarryReplayData) {
  auto list = readStream<tagPrivateRandTotalRecordList>(askRecord(SUB_GP_GAME_RECORD_LIST, CMD_GP_GetGameRecordList{agent.userId}));
  ASSERT_EQ(list.kList.size(), 2u);
  const tagPrivateRandTotalRecord& room = list.kList[0];
  // Ids and nicknames are parallel lists with one entry for each of the four seats.
  EXPECT_EQ(room.kUserID.size(), 4u);
  EXPECT_EQ(room.kNickName.size(), 4u);
  EXPECT_EQ(server::gbkToUtf8(room.kNickName[0]), "一号玩家");
  ASSERT_EQ(room.kRecordChild.size(), 2u);

  // The room is asked for again by the id taken from the list, so the two answers can be compared.
  auto total = readStream<tagPrivateRandTotalRecord>(
      askRecord(SUB_GP_GAME_RECORD_TOTAL, CMD_GP_GetGameRecord{0, dword(room.iRecordID)}));
  EXPECT_EQ(total.iRecordID, room.iRecordID);
  ASSERT_EQ(total.kRecordChild.size(), 2u);
  // Works on a copy, so taking values out does not disturb the record itself. The replay data
  // begins with the number of players.
  datastream replay = total.kRecordChild[0].kRecordGame;
  int players = 0;
  replay.popValue(players);
  EXPECT_EQ(players, 4);

  // Asks for the second round alone. Its replay must be as long as the one delivered inside the
  // whole room record.
  auto child = readStream<tagPrivateRandRecordChild>(
      askRecord(SUB_GP_GAME_RECORD_CHILD, CMD_GP_GetGameRecord{0, dword(total.kRecordChild[1].iRecordChildID)}));
  EXPECT_EQ(child.iRecordChildID, total.kRecordChild[1].iRecordChildID);
  EXPECT_EQ(child.kRecordGame.size(), total.kRecordChild[1].kRecordGame.size());

  // A user without games gets an empty list, not a failure reply.
  auto none = readStream<tagPrivateRandTotalRecordList>(askRecord(SUB_GP_GAME_RECORD_LIST, CMD_GP_GetGameRecordList{424242}));
  EXPECT_TRUE(none.kList.empty());
}

TEST_F(RequestsTest, SaleMovesCardsAndIsListedForSellerAndTarget) {
  CMD_GP_SellItem sale;
  sale.dwUserID = agent.userId;
  sale.kPassword = kPassword;
  sale.dwTargetUserID = player.userId;
  sale.dwItemType = 1;
  sale.dwItemCount = 7;
  ReceivedPacket ok = askStream(SUB_GP_SELL_ITEM, sale);
  EXPECT_EQ(ok.wSubCmdID, SUB_GP_OPERATE_SUCCESS);
  // The seller goes from 500 to 493 and the target from 10 to 17, so the seven cards are moved and
  // not created.
  EXPECT_EQ(+accountInfo(agent.userId).lUserInsure, 493);
  EXPECT_EQ(+accountInfo(player.userId).lUserInsure, 17);

  // One case for each reason to refuse: a wrong password, more cards than the 493 left, and a
  // seller who may not sell. In the last case the password is right and the player holds 17 cards,
  // so neither of the first two reasons can explain the refusal.
  struct Refusal {
    const char* password;
    uint32_t seller, count;
  } refusals[] = {{"bad", agent.userId, 1}, {kPassword, agent.userId, 100000}, {kPassword, player.userId, 1}};
  for (const Refusal& r : refusals) {
    CMD_GP_SellItem bad = sale;
    bad.kPassword = r.password;
    bad.dwUserID = r.seller;
    // The target is the other account in each case, so no refusal can be put down to selling to
    // oneself.
    bad.dwTargetUserID = r.seller == agent.userId ? player.userId : agent.userId;
    bad.dwItemCount = r.count;
    EXPECT_EQ(askStream(SUB_GP_SELL_ITEM, bad).wSubCmdID, SUB_GP_OPERATE_FAILURE);
  }
  EXPECT_EQ(+accountInfo(agent.userId).lUserInsure, 493);

  // A positive id lists the sales made by that user. The single entry also shows that the refused
  // attempts were not recorded.
  auto mine = readStream<CMD_GP_BackSellOderList>(askRecord(SUB_GP_SELL_ODER_LIST, CMD_GP_GetSellOderList{int(agent.userId)}));
  ASSERT_EQ(mine.kList.size(), 1u);
  EXPECT_EQ(mine.kList[0].iDestUserID, int(player.userId));
  EXPECT_EQ(mine.kList[0].iItemCount, 7);
  EXPECT_EQ(server::gbkToUtf8(mine.kList[0].kDestNickName), "Player2");
  // A negative id asks for the sales made to that user, so the same sale turns up from the
  // target's side.
  auto toTarget = readStream<CMD_GP_BackSellOderList>(askRecord(SUB_GP_SELL_ODER_LIST, CMD_GP_GetSellOderList{-int(player.userId)}));
  EXPECT_EQ(toTarget.kList.size(), 1u);
}

TEST_F(RequestsTest, ShopListAndOrdersCreditOncePerOrder) {
  CMD_GP_GetShopInfo query;
  std::memset(&query, 0, sizeof(query));
  query.dwUserID = player.userId;
  wire::copyTextField(query.szPassword, kPassword, wire::TextEncoding::Utf8);
  ReceivedPacket p = askRecord(SUB_GP_SHOPINFO_LIST, query);
  ASSERT_EQ(p.wSubCmdID, SUB_GP_SHOPINFO_BACK);
  auto shop = readStream<CMD_GP_BackShopInfo>(p);
  ASSERT_EQ(shop.kItemValue[0].size(), 2u);
  EXPECT_EQ(shop.kItemText[0].size(), 2u);

  CMD_GP_UpShopOder order;
  order.dwUserID = player.userId;
  order.dwItemType = 1;
  order.dwAmount = 600;
  order.kOderText1 = "wxkivmjdesktop";
  order.kOderText2 = "mch1";
  order.kOderText3 = "prepay-1";
  // The same order is sent three times and succeeds each time, so a client may repeat it, yet it
  // is credited once: 10 + 6 = 16 cards, not 10 + 18 = 28.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(askStream(SUB_GP_UP_SHOP_ODER, order).wSubCmdID, SUB_GP_OPERATE_SUCCESS);
  EXPECT_EQ(+accountInfo(player.userId).lUserInsure, 10 + 6);

  CMD_GP_UpShopOder wrongPrice = order;
  // A new order text keeps this from being taken as a repeat of the paid order, which would
  // succeed. Only the amount is left as a reason to refuse.
  wrongPrice.kOderText3 = "prepay-2";
  wrongPrice.dwAmount = 1;
  EXPECT_EQ(askStream(SUB_GP_UP_SHOP_ODER, wrongPrice).wSubCmdID, SUB_GP_OPERATE_FAILURE);
  EXPECT_EQ(+accountInfo(player.userId).lUserInsure, 16);
}

TEST_F(RequestsTest, NoticesByKeyAnswerInOrder) {
  CMD_GP_QueryNotice known{}, unknown{};
  std::strcpy(known.szKeyName, "SystemNotice");
  // Fills the whole field, so the server has to stop at the field's length and cannot rely on
  // finding a zero byte.
  std::memset(unknown.szKeyName, 'k', sizeof(unknown.szKeyName));  // 32 bytes, no terminator
  // Both requests are sent before a reply is read. The replies carry no key, so the client can
  // match them only if they come back in the order of the requests.
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, known));
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, unknown));
  ReceivedPacket first, second;
  ASSERT_TRUE(client.receive(first));
  ASSERT_TRUE(client.receive(second));
  EXPECT_EQ(first.wSubCmdID, SUB_GP_PUBLIC_NOTICE_BACK);
  EXPECT_EQ(replyCode(first), 0u);
  EXPECT_EQ(replyText(first), "欢迎来到麻将|文明游戏");
  EXPECT_EQ(second.wSubCmdID, SUB_GP_OPERATE_FAILURE);
  EXPECT_NE(replyCode(second), 0u);
}

TEST_F(RequestsTest, ShopTitleNoticeIsSentAsUtf8AndTickerAsGbk) {
  CMD_GP_QueryNotice shop{}, ticker{};
  std::strcpy(shop.szKeyName, "NORV_SHOP_TXT");
  std::strcpy(ticker.szKeyName, "KIV_SC_NOTICE");
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, shop));
  ASSERT_TRUE(client.sendRecord(MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE, ticker));
  ReceivedPacket first, second;
  ASSERT_TRUE(client.receive(first));
  ASSERT_TRUE(client.receive(second));
  ASSERT_EQ(first.wSubCmdID, SUB_GP_PUBLIC_NOTICE_BACK);
  EXPECT_EQ(replyCode(first), 0u);
  // Reads the text directly behind the 4-byte code and not through replyText, so the bytes are
  // compared without conversion.
  std::string raw(reinterpret_cast<const char*>(first.payload.data() + 4));
  EXPECT_EQ(raw, "房卡请联系代理");  // the shop panel shows these bytes as they are
  ASSERT_EQ(second.wSubCmdID, SUB_GP_PUBLIC_NOTICE_BACK);
  EXPECT_EQ(replyText(second), "欢迎来到麻将|文明游戏");  // the ticker converts from GBK
}
