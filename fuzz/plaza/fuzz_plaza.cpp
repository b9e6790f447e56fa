// Random reply payloads into the reply handlers of the plaza missions (logon,
// individual, game records, selling, notices, shop, in-game server), the way their unit
// tests call them: onEventTCPSocketRead with a byte array, the mission's socket engine
// replaced by one that only records.
// The input is a list of messages; each one is
//   mission byte (0-6 modulo 8: which mission), sub byte (one of the (main, sub)
//   pairs that mission handles; the top values take any main and 16-bit sub), a
//   16-bit length and the payload bytes;
// or a request: mission byte 7 modulo 8, then the mission and the request's arguments;
// the request is queued and sent, so that the next replies meet a mission that waits
// for that answer.
// The missions, the player record and the server list start fresh for every input.
// The sinks read every text and record they are handed, so that a wrong size or a
// missing terminator shows up under ASan. KIV_FUZZ_LOG=1 keeps the log lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Platform/PFKernel/CGPGameRecordMission.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGPLoginMission.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "GameLib/Platform/PFKernel/CGSellItemMission.h"
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/quiet_socket_engine.h"
#include "fuzz/support/touch.h"

namespace {

using fuzzsupport::FuzzInput;
using fuzzsupport::g_touched;
using fuzzsupport::touch;

// Texts of requests are shorter than this.
constexpr size_t kTextLength = 48;

template <class Mission>
class Quiet : public Mission {
 public:
  Quiet() : Mission("127.0.0.1", 1, new fuzzsupport::QuietSocketEngine()) {}
  void link() { this->onEventTCPSocketLink(); }
};

template <class T>
void touchAll(const std::vector<T>& values) {
  for (const T& v : values) g_touched = g_touched + sizeof v;
}
void touchAll(const std::vector<std::string>& values) {
  for (const std::string& v : values) touch(v);
}

struct Sinks : IGPLoginMissionSink,
               IGPIndividualMissionSink,
               CGGameRecordSink,
               CGSellItemMissionSink,
               CGPublicNoticMissionSink,
               CGShopInfoMissionSink,
               ICGUserInGameServerInfoSink {
  void onGPLoginFailure(unsigned int, const char* text) override { touch(text); }
  void onGPAccountInfo(CMD_GP_UserAccountInfo* info) override { g_touched = g_touched + info->dwUserID; }
  void onGPAccountInfoHttpIP(TAG_UserIndividual* r) override {
    touch(r->kUserIP), touch(r->kHeadHttp), touch(r->kUserChannel), touch(r->kUserGps);
  }
  void onGPIndividualSuccess(int, const char* text) override { touch(text); }
  void onGPIndividualFailure(int, const char* text) override { touch(text); }
  void onGPBackGameRecordList(tagPrivateRandTotalRecordList* list) override {
    for (tagPrivateRandTotalRecord& r : list->kList) onGPBackGameTotalRecord(&r);
  }
  void onGPBackGameTotalRecord(tagPrivateRandTotalRecord* r) override {
    touchAll(r->kUserID), touchAll(r->kNickName), touchAll(r->kScore), touch(r->kRecordText);
    for (tagPrivateRandRecordChild& c : r->kRecordChild) onGPBackGameChildRecord(&c);
  }
  void onGPBackGameChildRecord(tagPrivateRandRecordChild* c) override {
    touchAll(c->kScore), touch(c->kRecordText);
    g_touched = g_touched + c->kRecordGame.size();
  }
  void onGPSellTimeResoult(int, std::string text) override { touch(text); }
  void onGPBackSellOderList(CMD_GP_BackSellOderList* list) override {
    for (const CMD_GP_BackSellOderItem& item : list->kList) touch(item.kDestNickName);
  }
  void onGPPublicNoticeResult(std::string key, int, const char* text) override { touch(key), touch(text); }
  void onGPShopInfoListResult(CMD_GP_BackShopInfo* info) override {
    for (const auto& v : info->kItemValue) touchAll(v);
    for (const auto& t : info->kItemText) touchAll(t);
  }
  void onUserInGameServerID(CMD_GP_InGameSeverID* reply) override { g_touched = g_touched + reply->LockServerID; }
};

// The (main, sub) pairs each mission handles.
struct Route {
  int main;
  int sub;
};
const Route kLoginRoutes[] = {
    {MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS},      {MDM_GP_LOGON, SUB_GP_LOGON_FAILURE},
    {MDM_GP_LOGON, SUB_GP_LOGON_FINISH},       {MDM_GP_LOGON, SUB_GP_VALIDATE_MBCARD},
    {MDM_GP_LOGON, SUB_GP_MATCH_SIGNUP_INFO},  {MDM_GP_LOGON, SUB_GP_LOGON_IGNORED},
    {MDM_GP_LOGON, SUB_GP_UPDATE_NOTIFY},      {MDM_GP_SERVER_LIST, SUB_GP_LIST_TYPE},
    {MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND},    {MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER},
    {MDM_GP_SERVER_LIST, SUB_GP_LIST_MATCH},   {MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH},
    {MDM_GP_SERVER_LIST, SUB_GP_ONLINE_COUNT_1}};
const Route kIndividualRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL},
                                   {MDM_GP_USER_SERVICE, SUB_GP_QUERY_ACCOUNTINFO},
                                   {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS},
                                   {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE},
                                   {MDM_GP_USER_SERVICE, SUB_GP_SPREADER_RESOULT}};
const Route kRecordRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST},
                               {MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_TOTAL},
                               {MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_CHILD}};
const Route kSellRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_SELL_ODER_LIST},
                             {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS},
                             {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE}};
const Route kNoticeRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_PUBLIC_NOTICE_BACK},
                               {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE}};
const Route kShopRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_SHOPINFO_BACK},
                             {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS},
                             {MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE}};
const Route kInGameRoutes[] = {{MDM_GP_USER_SERVICE, SUB_GP_USER_INGAME_SERVERID}};

struct Missions {
  Quiet<CGPLoginMission> login;
  Quiet<CGPIndividualMission> individual;
  Quiet<CGPGameRecordMission> record;
  Quiet<CGSellItemMission> sell;
  Quiet<CGPublicNoticMission> notice;
  Quiet<CGPShopInfoMission> shop;
  Quiet<CGUserInGameServerInfo> inGame;
  Sinks sinks;

  Missions() {
    login.setMissionSink(&sinks);
    individual.setMissionSink(&sinks);
    record.setMissionSink(&sinks);
    sell.setMissionSink(&sinks);
    notice.setMissionSink(&sinks);
    shop.setMissionSink(&sinks);
    inGame.setMissionSink(&sinks);
  }

  // Queues one request of the mission (arguments from the input) and raises the link,
  // so that the mission waits for its answer.
  void request(int which, FuzzInput& in) {
    switch (which) {
      case 0: {
        CMD_GP_LogonAccounts account;
        std::memset(&account, 0, sizeof account);
        login.loginAccount(account);
        login.link();
        break;
      }
      case 1:
        switch (in.byte() % 9) {
          case 0: individual.query(static_cast<int>(in.word16())); break;
          case 1: individual.queryAccountInfo(in.byte() & 1 ? -1 : static_cast<int>(in.word16())); break;
          case 2: individual.modifyName(in.text(kTextLength)); break;
          case 3: individual.modifyGender(in.byte()); break;
          case 4: individual.modifyPhoneNumber(in.text(kTextLength)); break;
          case 5: individual.modifyUserGps(in.text(kTextLength)); break;
          case 6: individual.modifySpreader(in.text(kTextLength)); break;
          case 7: individual.modifyHeadHttp(in.text(kTextLength)); break;
          default: individual.modifyUserChannel(in.text(kTextLength)); break;
        }
        individual.link();
        break;
      case 2: record.GetGameRecordList(in.word16()), record.link(); break;
      case 3: sell.GetSellRecordList(in.word16()), sell.link(); break;
      case 4: notice.PublicNotice(in.text(kTextLength)), notice.link(); break;
      case 5: shop.GetShopInfoList(), shop.link(); break;
      default: inGame.PerformInGameServerID(in.word16()), inGame.link(); break;
    }
  }

  template <size_t N>
  static Route pick(const Route (&routes)[N], uint8_t choice, FuzzInput& in) {
    // The last choices of the byte: any main/sub (the refusal of unknown commands).
    if (choice >= 0xF0) return Route{in.byte() % 4, in.word16()};
    return routes[choice % N];
  }

  void reply(int which, uint8_t choice, FuzzInput& in) {
    Route route{};
    ISocketEngineSink* mission = nullptr;
    switch (which) {
      case 0: route = pick(kLoginRoutes, choice, in), mission = &login; break;
      case 1: route = pick(kIndividualRoutes, choice, in), mission = &individual; break;
      case 2: route = pick(kRecordRoutes, choice, in), mission = &record; break;
      case 3: route = pick(kSellRoutes, choice, in), mission = &sell; break;
      case 4: route = pick(kNoticeRoutes, choice, in), mission = &notice; break;
      case 5: route = pick(kShopRoutes, choice, in), mission = &shop; break;
      default: route = pick(kInGameRoutes, choice, in), mission = &inGame; break;
    }
    // An exact-size copy: a read past the payload is a read past the heap block.
    std::vector<uint8_t> payload = in.take(in.word16());
    mission->onEventTCPSocketRead(route.main, route.sub, payload.empty() ? nullptr : payload.data(),
                                  static_cast<int>(payload.size()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzzsupport::keepLogOnlyWhenAsked(), true);
  (void)ready;

  CServerListData::purge();
  CGlobalUserInfo::GetInstance()->ResetUserInfoData();
  FuzzInput in(data, size);
  {
    Missions missions;
    while (!in.empty()) {
      uint8_t head = in.byte();
      int which = head % 8;
      if (which == 7) {
        missions.request(in.byte() % 7, in);
        continue;
      }
      missions.reply(which, in.byte(), in);
    }
  }
  CServerListData::purge();
  return 0;
}
