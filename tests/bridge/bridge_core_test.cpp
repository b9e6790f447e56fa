// JniFun over a fake host (no host installed, argument lists) and the callback registry.
#include <gtest/gtest.h>

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"

namespace {

using bridge::CallbackKind;
using bridge::HostArg;
using bridge::JniFun;
using bridge::NativeCallbacks;

// Records each call as "name signature args..."; knows only the methods it is given.
class FakeHost : public bridge::HostCalls {
 public:
  // The host writes into a vector owned by the fixture. JniFun owns the host itself, so TearDown
  // removes it from JniFun before the vector is destroyed.
  explicit FakeHost(std::vector<std::string>* seen) : seen_(seen) {}
  bool callStatic(const std::string& name, const std::string& signature, const std::vector<HostArg>& args,
                  std::string* returned) override {
    std::string line = name + " " + signature;
    // Texts are quoted and numbers are not, so a number passed as text would show in the recorded
    // line.
    for (const HostArg& a : args) line += " " + (a.isText ? "'" + a.text + "'" : std::to_string(a.number));
    seen_->push_back(line);
    // The pointer may be null, which means that the caller does not want a result.
    if (returned) *returned = "text of " + name;
    return true;
  }

 private:
  std::vector<std::string>* seen_;
};

class BridgeCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    NativeCallbacks::clearReceivers();
    JniFun::setHostCalls(std::make_unique<FakeHost>(&seen));
  }
  void TearDown() override { JniFun::setHostCalls(nullptr); }
  std::vector<std::string> seen;
};

TEST_F(BridgeCoreTest, ArgumentsMatchTheirSignatures) {
  JniFun::shareUrlWX("u", "t", "d", 3);
  JniFun::versionUpdate("a", "b", 4, 5);
  // The recording's file name comes from this clock, so a fixed 42 gives "42.wav". The null set
  // afterwards removes the fake clock, which would otherwise stay in force for later tests.
  JniFun::setSecondsClock([] { return 42LL; });
  JniFun::startSoundRecord();
  JniFun::setSecondsClock(nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "ShareUrlWX (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V 'u' 't' 'd' 3");
  EXPECT_EQ(seen[1], "versionUpdate (Ljava/lang/String;Ljava/lang/String;II)V 'a' 'b' 4 5");
  EXPECT_EQ(seen[2], "startSoundRecord (Ljava/lang/String;)V '42.wav'");
  // Gives the parameter part alone; the return type, such as the V in the lines above, is not part
  // of it.
  EXPECT_EQ(bridge::jniParameters({HostArg::ofText("x"), HostArg::ofInt(1)}), "(Ljava/lang/String;I)");
}

TEST_F(BridgeCoreTest, WithoutAHostEveryCallLogsItsErrorAndResultsFallBack) {
  // Also discards the fake installed by SetUp, so nothing is recorded from here on.
  JniFun::setHostCalls(nullptr);
  engine::LogCapture log;
  // The fallbacks differ: the location gives the text "Error" while a stopped recording gives an
  // empty path, so callers have to test each in its own way.
  EXPECT_EQ(JniFun::getGPSLocation(), "Error");
  EXPECT_EQ(JniFun::stopSoundRecord(), "");
  JniFun::longinWX("", "");
  EXPECT_TRUE(log.contains("JniFun call getGPSLocation error!"));
  EXPECT_TRUE(log.contains("JniFun call stopSoundRecord error!"));
  EXPECT_TRUE(log.contains("JniFun call LoginWX error!"));
}

TEST_F(BridgeCoreTest, AReceiverRegisteredLaterGetsOnlyLaterTexts) {
  NativeCallbacks::deliver(CallbackKind::HuiPayResp, "early");
  std::vector<std::string> got;
  // Texts are handed out during a director step. This one passes while no receiver is set, so
  // "early" is dropped and not kept for a later receiver.
  engine::Director::getInstance()->step(0.016f);
  NativeCallbacks::setReceiver(CallbackKind::HuiPayResp, [&](const std::string& t) { got.push_back(t); });
  NativeCallbacks::deliver(CallbackKind::HuiPayResp, "01");
  NativeCallbacks::deliver(CallbackKind::HuiPayResp, "02");
  engine::Director::getInstance()->step(0.016f);
  EXPECT_EQ(got, (std::vector<std::string>{"01", "02"}));
  // The receiver holds a reference to the local vector, so it has to be removed before the test
  // returns.
  NativeCallbacks::setReceiver(CallbackKind::HuiPayResp, nullptr);
  EXPECT_FALSE(NativeCallbacks::hasReceiver(CallbackKind::HuiPayResp));
}

TEST_F(BridgeCoreTest, OnlyTheWeChatCodeTextIsMasked) {
  // In a text of four parts the two middle ones are hidden. A text of another shape is hidden
  // completely, since it is unknown which part is secret, and other kinds are logged unchanged.
  EXPECT_EQ(NativeCallbacks::loggable(CallbackKind::WxLoginGetAccessToken, "a:b:c:d"), "a:***:***:d");
  EXPECT_EQ(NativeCallbacks::loggable(CallbackKind::WxLoginGetAccessToken, "token"), "***");
  EXPECT_EQ(NativeCallbacks::loggable(CallbackKind::WxPayResp, "a:b:c:d"), "a:b:c:d");
}

}  // namespace
