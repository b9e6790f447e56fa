// The reply deadline of a mission's conversation against a loopback server that
// misbehaves: silent, half a packet, keep-alives only, or a reply the mission refuses.
// Each fails the conversation once (error -3 for no reply, -2 for a refused one), to
// the mission and to its failure sink, and closes the connection; a conversation that
// is answered in time, or ended by the client, raises nothing later. Frame time is
// stepped with a chosen dt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Kernel/network/ReplyDeadline.h"
#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"
#include "loopback_server.h"

namespace {

// Asks (main 3, sub 1) and expects sub 101; the reply handler records it and stops.
class AskingMission : public CCallMission {
 public:
  // The reply handler is registered in the constructor, so sub 101 is known before any traffic. It
  // ignores the payload, counts the reply and stops the mission, which is what ends the
  // conversation in the tests that are answered.
  AskingMission(const char* address, int port) : CCallMission("AskingMission", address, port) {
    addNetCall([this](void*, int) { ++replies, stop(); }, 101);
  }
  void ask() {
    // The send is queued as a link callback before start(), because nothing can be sent until the
    // connection is up.
    addLinkCallFun([this] {
      uint8_t value = 7;
      send(3, 1, &value, 1);
    });
    start();
  }
  // Records the code and then hands it to the base class. The base call has to stay, since the
  // tests also expect the mission's own failure handling to run.
  void onEventTCPSocketError(int code) override {
    errors.push_back(code);
    CCallMission::onEventTCPSocketError(code);
  }
  int replies = 0;
  std::vector<int> errors;
};

struct RecordingFailureSink : IMissionFailureSink {
  std::vector<int> codes;
  void onMissionFailure(CSocketMission*, int code) override { codes.push_back(code); }
};

// What the server does with the request: nothing at all, half of a valid reply, keep-alives
// without a reply, or a reply under a sub command the mission has no handler for.
enum class Peer { Silent, HalfPacket, KeepAlivesOnly, RefusedReply };

struct Case {
  const char* name;
  Peer peer;
  int code;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplyDeadlineTest : public ::testing::TestWithParam<Case> {
 protected:
  ReplyDeadlineTest() { EXPECT_TRUE(loadNetCipherFile("config/cipher.json")); }
  ~ReplyDeadlineTest() override {
    // Settings and the director are shared by the whole process, so a changed LogonTimeout or a
    // leftover schedule would otherwise reach the next test.
    engine::Settings::instance().set("LogonTimeout", "");
    engine::Director::resetForTests();
  }
  // Frames of `dt` seconds, the server pumped after each.
  void stepSeconds(float seconds, float dt = 0.5f) {
    // The frame count is the time divided by dt, rounded up: 10.5 seconds at 0.5 is 21 frames, 30
    // seconds at 5 is 6. Both steps are exact in binary, so the sum does not drift.
    for (float t = 0; t < seconds; t += dt) {
      engine::Director::getInstance()->step(dt);
      server.pump();
    }
  }
  // The emptiness check comes first because peer(0) needs an accepted connection.
  bool requestArrived() { return !server.peers().empty() && !server.peer(0).packets.empty(); }

  FreshDirector director;
  engine::LogCapture capture;
  LoopbackServer server;
  RecordingFailureSink failures;
};

TEST_P(ReplyDeadlineTest, MisbehavingServerFailsTheConversationOnce) {
  const Case c = GetParam();
  server.setHandler([&](LoopbackPeer& peer, const ReceivedPacket&) {
    // Silent and KeepAlivesOnly match neither branch, so their request gets no answer here. A
    // whole packet is an 8-byte header and 4 payload bytes, so the half is 6 bytes and not even
    // the header is complete.
    if (c.peer == Peer::HalfPacket) {
      std::vector<uint8_t> whole = peer.packet(3, 101, {1, 2, 3, 4});
      peer.sendRaw(std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    } else if (c.peer == Peer::RefusedReply) {
      // AskingMission registers 101 alone, so 999 finds no handler and is refused.
      peer.reply(3, 999);
    }
  });
  AskingMission mission("127.0.0.1", server.port());
  mission.setFailureSink(&failures);
  mission.ask();
  ASSERT_TRUE(runFrames(&server, [&] { return requestArrived(); }));
  // One keep-alive a second for nine seconds, then 1.5 seconds more, adds up to the same 10.5
  // seconds as the other cases. If a keep-alive restarted the deadline, 1.5 seconds after the last
  // one would be too short for the expected failure.
  for (int second = 0; second < 9 && c.peer == Peer::KeepAlivesOnly; ++second) {
    server.peer(0).reply(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET);
    stepSeconds(1.0f);
  }
  stepSeconds(c.peer == Peer::KeepAlivesOnly ? 1.5f : 10.5f);
  EXPECT_EQ(mission.errors, std::vector<int>{c.code});
  EXPECT_EQ(failures.codes, std::vector<int>{c.code});
  EXPECT_FALSE(mission.isAlive());
  EXPECT_EQ(mission.replies, 0);
  ASSERT_TRUE(runFrames(&server, [&] { return server.peer(0).closed; }));
  // Six long frames go well past another deadline, so a timer left running after the failure would
  // show up as a second code.
  stepSeconds(30.0f, 5.0f);
  EXPECT_EQ(failures.codes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Peers, ReplyDeadlineTest,
                         ::testing::Values(Case{"Silent", Peer::Silent, kSocketErrorNoReply},
                                           Case{"HalfPacket", Peer::HalfPacket, kSocketErrorNoReply},
                                           Case{"KeepAlivesOnly", Peer::KeepAlivesOnly, kSocketErrorNoReply},
                                           Case{"RefusedReply", Peer::RefusedReply, kSocketErrorRefused}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// TEST_F on a parameterized fixture runs once, and must not call GetParam(), which has no value
// here.
TEST_F(ReplyDeadlineTest, SilenceJustShortOfTheDeadlineIsWaitedOut) {
  AskingMission mission("127.0.0.1", server.port());
  mission.setFailureSink(&failures);
  mission.ask();
  ASSERT_TRUE(runFrames(&server, [&] { return requestArrived(); }));
  stepSeconds(9.0f);
  EXPECT_TRUE(mission.isAlive());
  EXPECT_TRUE(failures.codes.empty());
  server.peer(0).reply(3, 101);
  ASSERT_TRUE(runFrames(&server, [&] { return mission.replies == 1; }));
  EXPECT_FALSE(mission.isAlive());  // the handler stopped: the conversation is over
  stepSeconds(30.0f, 5.0f);
  EXPECT_TRUE(failures.codes.empty());
  EXPECT_TRUE(mission.errors.empty());
}

TEST_F(ReplyDeadlineTest, TheSettingSetsTheTimeAndZeroTurnsItOff) {
  // Set before the mission is created, so that its conversation runs under the 3-second limit; 3.5
  // seconds of frames then pass it.
  engine::Settings::instance().set("LogonTimeout", "3");
  EXPECT_FLOAT_EQ(ReplyDeadline::configuredSeconds(), 3.0f);
  {
    AskingMission mission("127.0.0.1", server.port());
    mission.setFailureSink(&failures);
    mission.ask();
    ASSERT_TRUE(runFrames(&server, [&] { return requestArrived(); }));
    stepSeconds(3.5f);
    EXPECT_EQ(failures.codes, std::vector<int>{kSocketErrorNoReply});
  }
  engine::Settings::instance().set("LogonTimeout", "0");
  AskingMission patient("127.0.0.1", server.port());
  patient.setFailureSink(&failures);
  patient.ask();
  // The server keeps the first, finished connection in its list, so the second mission's
  // connection is peer 1.
  ASSERT_TRUE(runFrames(&server, [&] { return server.peers().size() == 2 && !server.peer(1).packets.empty(); }));
  stepSeconds(60.0f, 5.0f);
  EXPECT_TRUE(patient.isAlive());
  // Both missions report to the same sink, so the single code is the one left by the first.
  EXPECT_EQ(failures.codes.size(), 1u);
  // Text that is not a number falls back to the default instead of counting as zero, which would
  // turn the deadline off.
  engine::Settings::instance().set("LogonTimeout", "soon");
  EXPECT_FLOAT_EQ(ReplyDeadline::configuredSeconds(), ReplyDeadline::kDefaultSeconds);
}

}  // namespace
