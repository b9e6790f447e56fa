// Found in the hostile-peer review: a plaza mission that refused a malformed reply
// closed its conversation but told nobody, so a screen waiting on it could not tell
// the player. Each mission's refusal now reaches the failure sink as -2, once, and a
// well-formed answer raises nothing there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFKernel/CGPShopInfoMission.h"
#include "GameLib/Platform/PFKernel/CGPublicNoticMission.h"
#include "GameLib/Platform/PFKernel/CGSellItemMission.h"
#include "GameLib/Platform/PFKernel/CGUserInGameServerInfo.h"
#include "engine/core/log_capture.h"
#include "mission_test_support.h"

namespace {

using missiontest::WithFakeEngine;
using Bytes = std::vector<uint8_t>;

struct RecordingFailureSink : IMissionFailureSink {
  std::vector<int> codes;
  void onMissionFailure(CSocketMission*, int code) override { codes.push_back(code); }
};

// One mission kind: ask its question, then feed it a reply on `sub`; the failure codes
// it raised come back.
struct Case {
  const char* name;
  int sub;
  Bytes malformed;
  Bytes wellFormed;
  std::function<std::vector<int>(int sub, const Bytes& reply)> converse;
};

template <class Mission>
std::vector<int> converse(const std::function<void(Mission&)>& ask, int sub, const Bytes& reply) {
  RecordingFailureSink failures;
  WithFakeEngine<Mission> mission;
  mission.setFailureSink(&failures);
  ask(mission);
  mission.link();
  mission.reply(sub, reply);
  EXPECT_FALSE(mission.fake->alive);  // the conversation ended either way
  return failures.codes;
}

const Case kCases[] = {
    {"PublicNotice", 501, {0, 0}, missiontest::operateResult(0, "text"),
     [](int sub, const Bytes& r) {
       return converse<CGPublicNoticMission>([](CGPublicNoticMission& m) { m.PublicNotice("A"); }, sub, r);
     }},
    {"ShopOrderResult", SUB_GP_OPERATE_FAILURE, {1}, missiontest::operateResult(1, "no"),
     [](int sub, const Bytes& r) {
       return converse<CGPShopInfoMission>([](CGPShopInfoMission& m) { m.UpShopOder(CMD_GP_UpShopOder()); }, sub, r);
     }},
    {"SellResult", SUB_GP_OPERATE_SUCCESS, {1, 0}, missiontest::operateResult(0, "ok"),
     [](int sub, const Bytes& r) {
       return converse<CGSellItemMission>([](CGSellItemMission& m) { m.GetSellRecordList(7); }, sub, r);
     }},
    {"InGameServer", SUB_GP_USER_INGAME_SERVERID, {1, 0, 0}, {1, 0, 0, 0, 7, 0, 0, 0},
     [](int sub, const Bytes& r) {
       return converse<CGUserInGameServerInfo>([](CGUserInGameServerInfo& m) { m.PerformInGameServerID(1); }, sub, r);
     }},
    {"AccountInfo", SUB_GP_QUERY_ACCOUNTINFO, {1, 2, 3}, Bytes(sizeof(CMD_GP_UserAccountInfo), 0),
     [](int sub, const Bytes& r) {
       return converse<CGPIndividualMission>([](CGPIndividualMission& m) { m.queryAccountInfo(7); }, sub, r);
     }},
};

TEST(MissionRefusal, MalformedRepliesReachTheFailureSinkOnce) {
  engine::LogCapture log;  // the refusals are logged as errors
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.converse(c.sub, c.malformed), std::vector<int>{kSocketErrorRefused});
    EXPECT_TRUE(c.converse(c.sub, c.wellFormed).empty());
  }
}

}  // namespace
