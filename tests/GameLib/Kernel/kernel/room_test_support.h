// Helpers of the room client tests.
//   RecordingSinks: every sink of the server item at once; each call is written to
//     `events` as one short line ("InsertSystemString bye", "OnEventUserEnter 7 0").
//   RoomFixture: a CServerItem given a FakeSocketEngine, the recording sinks, a game
//     server of the list (id 7, kind 302, "127.0.0.1" port 9000), and helpers that feed
//     room messages as byte arrays and bring the room into service.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Kernel/kernel/server/CServerItem.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFKernel/CGameListItem.h"
#include "GameLib/Platform/PFKernel/DF.h"
#include "engine/core/log_capture.h"
#include "tests/GameLib/Platform/PFKernel/mission_test_support.h"

namespace roomtest {

using missiontest::FakeSocketEngine;
using Bytes = std::vector<uint8_t>;

// The order of `events` is the order of the calls, so a test can compare the whole vector or look
// up single lines with has(). Payload pointers are borrowed for the length of a call; what a test
// needs later is copied into the fields below.
struct RecordingSinks : IServerItemSink, IStringMessageSink, IServerPrivateSink, IClientKernelSink {
  std::vector<std::string> events;
  // The answer StartGame() gives after writing its line. A test sets it to false before the own
  // user sits down, to act out a refused game start.
  bool startGame = true;
  // Handed back by OnEventGameMessage() after the call is recorded, so a test can choose the
  // result the item sees.
  bool gameMessageResult = true;
  Bytes lastPayload;
  CMD_GF_Private_Room_Info roomInfo;
  CMD_GF_Private_End_Info endInfo;
  CMD_GR_Private_Info privateInfo{};
  dword dismissAgreed = 0;

  void add(const std::string& e) { events.push_back(e); }
  // Compares whole lines: "OnEventUserEnter 7" does not match a recorded "OnEventUserEnter 7 0",
  // so the arguments must be spelled out.
  bool has(const std::string& e) const {
    for (const std::string& x : events)
      if (x == e) return true;
    return false;
  }
  // Gives the "id lookon" tail of the user events. A null user is written as id 0, so user 7 who
  // is not looking on becomes "7 0".
  static std::string user(IClientUserItem* u, bool lookon) {
    return std::to_string(u ? u->GetUserID() : 0) + " " + (lookon ? "1" : "0");
  }

  // IServerItemSink
  void OnGRLogonSuccess(void* data, int size) override {
    // Copies `size` bytes out of the message, because the sender's buffer need not outlive the
    // call.
    lastPayload.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    add("OnGRLogonSuccess " + std::to_string(size));
  }
  void OnGRLogonFinish() override { add("OnGRLogonFinish"); }
  void OnGRUpdateNotify(unsigned char v, const std::string& url) override {
    // to_string has no unsigned char overload; the value is promoted to int and appears as a
    // number, not as a character.
    add("OnGRUpdateNotify " + std::to_string(v) + " " + url);
  }
  void OnGRConfigColumn() override { add("OnGRConfigColumn"); }
  void OnGRConfigServer() override { add("OnGRConfigServer"); }
  void OnGRConfigProperty() override { add("OnGRConfigProperty"); }
  void OnGRConfigUserRight() override { add("OnGRConfigUserRight"); }
  void OnGRConfigFinish() override { add("OnGRConfigFinish"); }
  void OnGRUserEnter(IClientUserItem* u) override { add("OnGRUserEnter " + std::to_string(u->GetUserID())); }
  void OnGRUserUpdate(IClientUserItem* u) override { add("OnGRUserUpdate " + std::to_string(u->GetUserID())); }
  void OnGRUserDelete(IClientUserItem* u) override { add("OnGRUserDelete " + std::to_string(u->GetUserID())); }
  void OnGFServerClose(const std::string& text) override { add("OnGFServerClose " + text); }
  bool StartGame() override {
    add("StartGame");
    return startGame;
  }
  void HeartTick() override { add("HeartTick"); }
  void onEventTCPSocketError(int code) override { add("onEventTCPSocketError " + std::to_string(code)); }

  // IStringMessageSink
  bool InsertUserEnter(const char* t) override { return add(std::string("InsertUserEnter ") + t), true; }
  // add() returns nothing, so the comma expression records the line first and then yields true.
  // The text must not be null, as it is appended to a std::string.
  bool InsertUserLeave(const char* t) override { return add(std::string("InsertUserLeave ") + t), true; }
  bool InsertSystemString(const char* t) override { return add(std::string("InsertSystemString ") + t), true; }
  bool InsertPromptString(const char* t, int n) override {
    return add(std::string("InsertPromptString ") + t + " " + std::to_string(n)), true;
  }

  // IServerPrivateSink
  void OnSocketSubPrivateInfo(CMD_GR_Private_Info* info) override {
    // A copy by value, so the test can read the fields after the callback has returned.
    privateInfo = *info;
    add("OnSocketSubPrivateInfo");
  }
  void OnSocketSubPrivateCreateSuceess(CMD_GR_Create_Private_Sucess*) override {
    add("OnSocketSubPrivateCreateSuceess");
  }
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* info) override {
    roomInfo = *info;
    // The prefix tells this call from the "kernel" line that KernelSink writes for the operation
    // of the same name.
    add("private OnSocketSubPrivateRoomInfo");
  }
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* info) override {
    endInfo = *info;
    add("private OnSocketSubPrivateEnd");
  }
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* info) override {
    // Just this one field of the dismiss message is kept for the tests.
    dismissAgreed = info->dwDissUserCout;
    add("private OnSocketSubPrivateDismissInfo");
  }

  // IClientKernelSink (the private-room operations of both sinks share a signature)
  void clearInfo() override { add("clearInfo"); }
  bool SetupGameClient() override { return add("SetupGameClient"), true; }
  void CloseGameClient() override { add("CloseGameClient"); }
  bool OnGFMatchWaitTips(tagMatchWaitTip* tip) override {
    // Records whether a tip came at all; its content is not looked at, so null is accepted here.
    return add(std::string("OnGFMatchWaitTips ") + (tip ? "tip" : "null")), true;
  }
  bool OnEventSceneMessage(unsigned char status, bool lookon, void*, int size) override {
    add("OnEventSceneMessage " + std::to_string(status) + " " + (lookon ? "1" : "0") + " " + std::to_string(size));
    return true;
  }
  bool OnEventGameMessage(int sub, void*, int size) override {
    add("OnEventGameMessage " + std::to_string(sub) + " " + std::to_string(size));
    return gameMessageResult;
  }
  void OnEventUserEnter(IClientUserItem* u, bool l) override { add("OnEventUserEnter " + user(u, l)); }
  void OnEventUserLeave(IClientUserItem* u, bool l) override { add("OnEventUserLeave " + user(u, l)); }
  void OnEventUserScore(IClientUserItem* u, bool l) override { add("OnEventUserScore " + user(u, l)); }
  void OnEventUserStatus(IClientUserItem* u, bool l) override { add("OnEventUserStatus " + user(u, l)); }
  void RevTalk(void*, int size) override { add("RevTalk " + std::to_string(size)); }
};

// Kernel-side private operations are told apart from the private sink's by a wrapper.
struct KernelSink : IClientKernelSink {
  // Keeps only a reference, so the RecordingSinks must be built before this object and outlive it.
  explicit KernelSink(RecordingSinks& r) : rec(r) {}
  RecordingSinks& rec;
  void clearInfo() override { rec.clearInfo(); }
  bool SetupGameClient() override { return rec.SetupGameClient(); }
  void CloseGameClient() override { rec.CloseGameClient(); }
  bool OnGFMatchWaitTips(tagMatchWaitTip* tip) override { return rec.OnGFMatchWaitTips(tip); }
  bool OnEventSceneMessage(unsigned char s, bool l, void* d, int n) override { return rec.OnEventSceneMessage(s, l, d, n); }
  bool OnEventGameMessage(int sub, void* d, int n) override { return rec.OnEventGameMessage(sub, d, n); }
  void OnEventUserEnter(IClientUserItem* u, bool l) override { rec.OnEventUserEnter(u, l); }
  void OnEventUserLeave(IClientUserItem* u, bool l) override { rec.OnEventUserLeave(u, l); }
  void OnEventUserScore(IClientUserItem* u, bool l) override { rec.OnEventUserScore(u, l); }
  void OnEventUserStatus(IClientUserItem* u, bool l) override { rec.OnEventUserStatus(u, l); }
  void RevTalk(void* d, int n) override { rec.RevTalk(d, n); }
  // Not forwarded to the recorder's own override: that one would write the "private" line and
  // overwrite roomInfo, and the two callers could no longer be told apart.
  void OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info*) override { rec.add("kernel OnSocketSubPrivateRoomInfo"); }
  void OnSocketSubPrivateEnd(CMD_GF_Private_End_Info*) override { rec.add("kernel OnSocketSubPrivateEnd"); }
  void OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info*) override {
    rec.add("kernel OnSocketSubPrivateDismissInfo");
  }
};

// Low byte first: 0x012E is appended as 2E 01.
inline void putU16(Bytes& b, uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
inline void putU32(Bytes& b, uint32_t v) { missiontest::putU32(b, v); }

// A user enter message: the 78-byte head, then described items (type, text).
inline Bytes userEnter(dword userID, word table, word chair, BYTE status,
                       const std::vector<std::pair<word, std::string>>& items = {}) {
  // The head is zeroed first, so each field not set below reads as zero in the message, such as
  // the face id and the win and lost counts.
  tagUserInfoHead head;
  std::memset(&head, 0, sizeof head);
  head.dwUserID = userID;
  // The game id follows from the user id, so user 7 can be searched for as game id 1007.
  head.dwGameID = userID + 1000;
  head.wTableID = table;
  head.wChairID = chair;
  head.cbUserStatus = status;
  // Starting amounts that the score test counts its differences from.
  head.lScore = 100;
  head.lInsure = 50;
  Bytes b = wire::recordBytes(head);
  for (const auto& item : items) {
    // An item is its length, its type and then the text without a terminator: {10, "me"} becomes
    // 02 00 0A 00 6D 65. Length and type take two bytes each, so a text must stay below 65536
    // bytes.
    putU16(b, static_cast<uint16_t>(item.second.size()));
    putU16(b, item.first);
    b.insert(b.end(), item.second.begin(), item.second.end());
  }
  return b;
}

inline Bytes userStatus(dword userID, word table, word chair, BYTE status) {
  CMD_GR_UserStatus s{userID, {table, chair, status}};
  return wire::recordBytes(s);
}

// Builds type, length, text and a closing zero. The stated length counts the zero, so "hi" gives
// 3; `lengthDelta` makes the stated length disagree with the bytes that follow (1 gives 4, -1
// gives 2) to test the length check.
inline Bytes systemMessage(word type, const std::string& text, int lengthDelta = 0) {
  Bytes b;
  putU16(b, type);
  putU16(b, static_cast<uint16_t>(static_cast<int>(text.size()) + 1 + lengthDelta));
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
  return b;
}

inline Bytes configServer(word tables, word chairs) {
  // Value-initialised, so the fields other than the two counts are zero.
  CMD_GR_ConfigServer c{};
  c.wTableCount = tables;
  c.wChairCount = chairs;
  return wire::recordBytes(c);
}

class RoomFixture : public ::testing::Test {
 protected:
  static constexpr dword kMe = 100001;

  // Members are built in the order of their declaration: the sinks before the kernel wrapper that
  // refers to them, and the engine before the item that takes it over.
  RoomFixture() : kernel(sinks), engine(new FakeSocketEngine()), item(engine) {
    missiontest::logOnFixturePlayer(kMe);
    // The logon test looks for 0x01020304 in the sent record, as the bytes 04 03 02 01; changing
    // it here means changing the expected bytes there.
    DF::shared()->init(302, 4, 0x01020304, "mj");
    kind.m_GameKind.wKindID = 302;
    server.m_GameServer.wKindID = 302;
    server.m_GameServer.wServerID = 7;
    server.m_GameServer.wServerPort = 9000;
    std::strcpy(server.m_GameServer.szServerAddr, "127.0.0.1");
    std::strcpy(server.m_GameServer.szServerName, "room");
    // The server entry holds a plain pointer to `kind`, which therefore is declared before it and
    // is destroyed after it.
    server.m_pGameKindItem = &kind;
    item.SetServerItemSink(&sinks);
    item.SetStringMessageSink(&sinks);
    item.SetServerPrivateSink(&sinks);
  }

  // Delivers one message straight to the item and returns its verdict. The item gets a private,
  // writable copy that is gone after the call, and an empty message arrives as a null pointer with
  // size 0.
  bool read(int main, int sub, const Bytes& bytes) {
    Bytes copy = bytes;
    return item.onEventTCPSocketRead(main, sub, copy.empty() ? nullptr : copy.data(), static_cast<int>(copy.size()));
  }

  void connect() {
    // A failing ASSERT leaves only this helper, not the test that called it. The link event is
    // then delivered by hand, which makes the item send its logon.
    ASSERT_TRUE(item.ConnectServer(&server, 0, 0));
    item.onEventTCPSocketLink();
  }

  // Connected, logged on, configured (tables x chairs), own user entered, in service.
  void inService(word tables = 4, word chairs = 4, word table = INVALID_TABLE, word chair = INVALID_CHAIR,
                 BYTE status = US_FREE) {
    // The steps follow the order of a real logon: the table frame gets its size before the own
    // user, who may already have a seat, enters, and the finish comes last because it puts the
    // room into service.
    connect();
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, Bytes(8, 0)));
    ASSERT_TRUE(read(MDM_GR_CONFIG, SUB_GR_CONFIG_SERVER, configServer(tables, chairs)));
    ASSERT_TRUE(read(MDM_GR_USER, SUB_GR_USER_ENTER, userEnter(kMe, table, chair, status, {{10, "me"}})));
    ASSERT_TRUE(read(MDM_GR_LOGON, SUB_GR_LOGON_FINISH, {}));
    ASSERT_TRUE(item.IsService());
    // Drops what the logon itself produced, so a test sees only the events and packets it caused.
    sinks.events.clear();
    engine->sent.clear();
  }

  void attachKernel() {
    // Kernel events such as CloseGameClient are recorded only after this call. Lines written while
    // attaching are dropped, so call it before the step under test.
    item.SetClientKernelSink(&kernel);
    sinks.events.clear();
  }

  // Declared first, so it is already capturing while the other members are built and still
  // capturing while they are destroyed.
  engine::LogCapture capture;
  RecordingSinks sinks;
  KernelSink kernel;
  CGameKindItem kind;
  CGameServerItem server;
  FakeSocketEngine* engine;  // owned by the item
  CServerItem item;          // destroyed first: it still reports to the sinks
};

}  // namespace roomtest
