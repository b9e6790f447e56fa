// The individual mission against the reference login server: individual and account
// queries of the player and of another user, every profile change read back, agent
// binding for another user and for the player, and a refused change.
#include <string>
#include <vector>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "mission_server_fixture.h"

namespace {

// Runs a CGPIndividualMission over loopback against the seeded login server and compares what the
// sink heard with the player's record. Requests are issued back to back, then waitFor steps frames
// until enough sink calls have arrived and the link is down, and the results are examined after
// that. The sink turns each callback into a line of text, so one vector comparison checks kind,
// order and, for changes, the result text.
struct Sink : IGPIndividualMissionSink {
  std::vector<std::string> calls;
  std::vector<TAG_UserIndividual> individuals;
  std::vector<CMD_GP_UserAccountInfo> accounts;
  void onGPIndividualInfo(int type) override { calls.push_back("info " + std::to_string(type)); }
  void onGPAccountInfo(CMD_GP_UserAccountInfo* p) override {
    // The record is copied so that a test can read it after the callback without relying on the
    // pointer.
    accounts.push_back(*p);
    calls.push_back("account");
  }
  void onGPAccountInfoHttpIP(TAG_UserIndividual* p) override {
    individuals.push_back(*p);
    calls.push_back("texts");
  }
  void onGPIndividualSuccess(int type, const char* text) override {
    // The text goes through a_u8 so that it can be compared with the UTF-8 byte strings in the
    // tests.
    calls.push_back("success " + std::to_string(type) + " " + utility::a_u8(text));
  }
  void onGPIndividualFailure(int type, const char* text) override {
    calls.push_back("failure " + std::to_string(type) + " " + utility::a_u8(text));
  }
};

class IndividualMissionServerTest : public missiontest::MissionServerTest {
 protected:
  void SetUp() override {
    // The base must run first: it starts the server, whose port the mission needs, and sets up the
    // logged-on player.
    MissionServerTest::SetUp();
    mission = std::make_unique<CGPIndividualMission>("127.0.0.1", port());
    mission->setMissionSink(&sink);
  }
  void TearDown() override {
    // The mission goes before the base stops the server and resets the director, so it never
    // outlives either of them.
    mission.reset();
    MissionServerTest::TearDown();
  }
  // Steps frames until `count` sink calls arrived and the mission disconnected.
  bool waitFor(size_t count) {
    // Waiting for the disconnect as well lets the mission finish its queue. With >= a surplus call
    // does not stall the wait but shows up in the comparison of calls.
    return plazatest::stepUntil([&] { return sink.calls.size() >= count && !mission->isAlive(); });
  }

  Sink sink;
  std::unique_ptr<CGPIndividualMission> mission;
  // Points at the live record, not a copy. The base fixture resets it and fills in just the user
  // ID and password, so a name or account found here was put there during the test.
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
};

TEST_F(IndividualMissionServerTest, AccountAndIndividualQueries) {
  // -1 asks for the logged-on player, so the answer carries kFixture1 and also fills the player's
  // record.
  mission->queryAccountInfo(-1);
  mission->query(missiontest::kFixture1);
  mission->queryAccountInfo(missiontest::kFixture2);
  ASSERT_TRUE(waitFor(3));
  // No "texts" call precedes "info 1" here, unlike in the next test, where head image, GPS and
  // channel have been stored first.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"account", "info 1", "account"}));
  ASSERT_EQ(sink.accounts.size(), 2u);
  EXPECT_EQ(missiontest::value(sink.accounts[0].dwUserID), missiontest::kFixture1);
  EXPECT_EQ(std::string(user->szAccounts), "WeiXinfixture1");
  EXPECT_EQ(std::string(user->szNickName), "\xE4\xB8\x80\xE5\x8F\xB7\xE7\x8E\xA9\xE5\xAE\xB6");
  EXPECT_EQ(missiontest::value(user->lUserInsure), 500);
  EXPECT_EQ(missiontest::value(user->dwSpreaderID), 1u);
  // Another user's record reaches the sink and leaves the player's alone.
  EXPECT_EQ(missiontest::value(sink.accounts[1].dwUserID), missiontest::kFixture2);
  EXPECT_EQ(std::string(sink.accounts[1].szAccounts), "WeiXinfixture2");
  EXPECT_EQ(missiontest::value(user->dwUserID), missiontest::kFixture1);
  EXPECT_EQ(std::string(user->szAccounts), "WeiXinfixture1");
}

TEST_F(IndividualMissionServerTest, EveryProfileChangeIsStoredAndReadBack) {
  // The reset leaves the gender at 0, so it is set to 1 first; otherwise the change to 0 could not
  // be seen.
  user->cbGender = 1;
  mission->modifyName("\xE6\x96\xB0\xE5\x90\x8D");  // UTF-8, as the lobby holds names
  mission->modifyGender(0);
  mission->modifyPhoneNumber("13800000000");
  mission->modifyUserGps("28.2,112.9");
  mission->modifyHeadHttp("http://img.example/head.png");
  mission->modifyUserChannel("8001");
  ASSERT_TRUE(waitFor(6));
  const std::string ok = " \xE8\xB5\x84\xE6\x96\x99\xE4\xBF\xAE\xE6\x94\xB9\xE6\x88\x90\xE5\x8A\x9F";
  // Answers come in request order: name, gender, phone and GPS report type 3, the head image 5 and
  // the channel 6.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 3" + ok, "success 3" + ok, "success 3" + ok,
                                                  "success 3" + ok, "success 5" + ok, "success 6" + ok}));
  EXPECT_EQ(std::string(user->szNickName), "\xE6\x96\xB0\xE5\x90\x8D");
  EXPECT_EQ(missiontest::value(user->cbGender), 0);
  EXPECT_EQ(std::string(CGlobalUserInfo::GetInstance()->getPhoneNumber()), "13800000000");
  EXPECT_EQ(std::string(user->szHeadHttp), "");  // a head image change is not taken over locally
  EXPECT_EQ(std::string(user->szUserChannel), "8001");

  // Cleared so that waitFor counts the second round alone. The mission has disconnected by now, so
  // these queries also need it to connect again.
  sink.calls.clear();
  mission->query(missiontest::kFixture1);
  mission->queryAccountInfo(-1);
  ASSERT_TRUE(waitFor(3));
  // Two requests give three calls, because the individual query reports the texts and then its
  // completion.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"texts", "info 1", "account"}));
  ASSERT_EQ(sink.individuals.size(), 1u);
  EXPECT_EQ(sink.individuals[0].kHeadHttp, "http://img.example/head.png");
  EXPECT_EQ(sink.individuals[0].kUserChannel, "8001");
  EXPECT_EQ(sink.individuals[0].kUserGps, "28.2,112.9");
  // The address was still empty after the change; the read-back is what fills it.
  EXPECT_EQ(std::string(user->szHeadHttp), "http://img.example/head.png");
  EXPECT_EQ(std::string(user->szUserGps), "28.2,112.9");
  EXPECT_EQ(std::string(user->szNickName), "\xE6\x96\xB0\xE5\x90\x8D");
  EXPECT_EQ(missiontest::value(sink.accounts.at(0).cbGender), 0);
}

TEST_F(IndividualMissionServerTest, AgentBindingForAnotherUserAndForThePlayer) {
  // The text "100002:1" binds user 100002 to agent 1, while a bare "3" binds the player. An
  // account query follows each change to read the stored agent back.
  mission->modifySpreader(std::to_string(missiontest::kFixture2) + ":1");
  mission->queryAccountInfo(missiontest::kFixture2);
  mission->modifySpreader("3");
  mission->queryAccountInfo(-1);
  ASSERT_TRUE(waitFor(4));
  const std::string ok = " \xE4\xBB\xA3\xE7\x90\x86\xE8\xAE\xBE\xE7\xBD\xAE\xE6\x88\x90\xE5\x8A\x9F";
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"success 4" + ok, "account", "success 4" + ok, "account"}));
  EXPECT_EQ(missiontest::value(sink.accounts.at(0).dwSpreaderID), 1u);
  EXPECT_EQ(missiontest::value(user->dwSpreaderID), 3u);
}

TEST_F(IndividualMissionServerTest, AWrongPasswordIsRefusedAndChangesNothing) {
  // Overwrites the password the fixture stored, so both changes go out with a wrong one. The
  // length 5 leaves out the terminator.
  wire::copyTextField(user->szPassword, "wrong", 5, wire::TextEncoding::Utf8);
  mission->modifyName("Nobody");
  mission->modifySpreader("9");
  ASSERT_TRUE(waitFor(2));
  ASSERT_EQ(sink.calls.size(), 2u);
  // rfind with position 0 matches at the start only, so this pins the kind and type of the failure
  // but not the server's wording.
  EXPECT_EQ(sink.calls[0].rfind("failure 3 ", 0), 0u) << sink.calls[0];
  EXPECT_EQ(sink.calls[1].rfind("failure 4 ", 0), 0u) << sink.calls[1];
  // The name is still empty from the fixture's reset: a refused change is not taken over locally.
  EXPECT_EQ(std::string(user->szNickName), "");
}

}  // namespace
