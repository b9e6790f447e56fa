// The desktop form of the host calls through JniFun: the recorder's clip, GPS, the
// logged calls, the web view launcher and the WeChat logon against a loopback
// responder standing in for the OAuth host.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/DesktopHostCalls.h"
#include "bridge/desktop/DesktopWeiXinLogon.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/net/http_client.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "tests/bridge/wav_fixture.h"
#include "tests/engine/net/http_responder.h"
#include "tests/support/temp_dir.h"

namespace {

using bridge::CallbackKind;
using bridge::JniFun;
using bridge::NativeCallbacks;

// Installs the real desktop host behind JniFun and points the writable folder at a temporary
// directory, so clips written by the recorder land there. `desktop` is a plain pointer to the host
// that JniFun owns, and it must not be used after TearDown has removed that host.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    NativeCallbacks::clearReceivers();
    engine::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
    auto host = std::make_unique<bridge::DesktopHostCalls>();
    desktop = host.get();
    JniFun::setHostCalls(std::move(host));
    // Settings outlive a test, so each key that these tests set is blanked first; a test then sees
    // its own values alone.
    for (const char* key : {"RecordWavFile", "GpsPosition", "OpenWebView", "WeiXinApiHost", "WeiXinAuthorizePath",
                            "WeiXinAppId", "WeiXinAppSecret", "WeiXinUser", "WeiXinNickname", "WeiXinSex"})
      engine::Settings::instance().set(key, "");
  }
  void TearDown() override {
    JniFun::setHostCalls(nullptr);
    engine::HttpClient::destroyInstance();
    engine::FileUtils::getInstance()->resetForTests();
  }
  // Receives every kind into `got`.
  void receiveAll() {
    // The kind is captured by value because the loop variable is gone when a text arrives. A later
    // text of the same kind replaces the earlier one.
    for (CallbackKind kind : {CallbackKind::WxLoginGetAccessToken, CallbackKind::WxLoginGetFailToken,
                              CallbackKind::GPSGetPos})
      NativeCallbacks::setReceiver(kind, [this, kind](const std::string& text) { got[kind] = text; });
  }

  engine::testing_support::TempDir dir;
  bridge::DesktopHostCalls* desktop = nullptr;
  std::map<CallbackKind, std::string> got;
};

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DesktopHostTest, ARecordingFromAWavFileBecomesAnAmrClipInTheWritableFolder) {
  // 8080 samples are 50 full frames and 80 samples over. The remainder is dropped, so the clip has
  // 6 + 50 * 16 = 806 bytes.
  std::vector<uint8_t> wav = makeWav(8000, 1, 8000 + 80);
  engine::Settings::instance().set("RecordWavFile", dir.write("voice.wav", std::string(wav.begin(), wav.end())));
  JniFun::setSecondsClock([] { return 1700000000LL; });
  JniFun::startSoundRecord();
  JniFun::setSecondsClock(nullptr);
  std::string path = JniFun::stopSoundRecord();
  // The name is the clock's seconds as passed to the recorder, with the ending changed from .wav
  // to .arm.
  EXPECT_EQ(path, dir.path() + "/1700000000.arm");
  std::vector<uint8_t> clip = readBytes(path);
  ASSERT_EQ(clip.size(), 6 + 50 * 16u);
  EXPECT_EQ(std::string(clip.begin(), clip.begin() + 6), "#!AMR\n");
  EXPECT_EQ(JniFun::stopSoundRecord(), "");  // nothing under way any more
}

// 25 seconds go in and 20 are kept: 1000 frames of 16 bytes and the magic make 16006 bytes, which
// stays under the limit of 20000 checked below.
TEST_F(DesktopHostTest, ALongRecordingKeepsItsFirstTwentySeconds) {
  std::vector<uint8_t> wav = makeWav(8000, 1, 8000 * 25);
  engine::Settings::instance().set("RecordWavFile", dir.write("long.wav", std::string(wav.begin(), wav.end())));
  JniFun::startSoundRecord();
  std::vector<uint8_t> clip = readBytes(JniFun::stopSoundRecord());
  EXPECT_EQ(clip.size(), 6 + 20 * 50 * 16u);
  EXPECT_LE(clip.size(), 20000u);
}

TEST_F(DesktopHostTest, RecorderFailuresDeliverNoClip) {
  engine::LogCapture log;
  // The file has a RIFF start and a WAVE mark but no usable chunks. The start fails with a log
  // line, and the stop then returns an empty path.
  engine::Settings::instance().set("RecordWavFile", dir.write("bad.wav", "RIFF....WAVEjunk"));
  JniFun::startSoundRecord();
  EXPECT_EQ(JniFun::stopSoundRecord(), "");
  EXPECT_TRUE(log.contains("recorder: cannot use"));
  // Goes to the recorder directly, because through JniFun the name always comes from the clock. A
  // name with a folder part is refused, so a clip cannot be written outside the writable folder.
  desktop->recorder().start("../escape.wav");
  EXPECT_FALSE(desktop->recorder().isRecording());
  EXPECT_EQ(bridge::DesktopRecorder::clipName("a/b.wav"), "");
  EXPECT_EQ(bridge::DesktopRecorder::clipName("17.wav"), "17.arm");
}

// The blank RecordWavFile from SetUp is what selects the input device here. An empty path is an
// accepted outcome; if there is a clip, it must at least begin with the magic.
TEST_F(DesktopHostTest, RecordingFromTheInputDeviceNeverCrashes) {
  // The dummy audio driver may or may not offer capture; either way the call ends cleanly.
  JniFun::startSoundRecord();
  std::string path = JniFun::stopSoundRecord();
  if (!path.empty()) {
    std::vector<uint8_t> clip = readBytes(path);
    ASSERT_GE(clip.size(), 6u);
    EXPECT_EQ(std::string(clip.begin(), clip.begin() + 6), "#!AMR\n");
  }
}

TEST_F(DesktopHostTest, GpsComesFromTheSetting) {
  receiveAll();
  // An installed host without a position gives an empty text, unlike the "Error" that JniFun
  // returns when there is no host.
  EXPECT_EQ(JniFun::getGPSLocation(), "");
  JniFun::startGPS();
  engine::Director::getInstance()->step(0.016f);
  // Checked with count, because reading through the index operator would itself add an empty entry
  // to the map.
  EXPECT_EQ(got.count(CallbackKind::GPSGetPos), 0u);  // no position, no report
  engine::Settings::instance().set("GpsPosition", u8"30.59,114.30 武汉");
  EXPECT_EQ(JniFun::getGPSLocation(), u8"30.59,114.30 武汉");
  JniFun::startGPS();
  // Still nothing directly after the call: the position is delivered in the next director step,
  // not from inside startGPS.
  EXPECT_EQ(got.count(CallbackKind::GPSGetPos), 0u);
  engine::Director::getInstance()->step(0.016f);
  EXPECT_EQ(got[CallbackKind::GPSGetPos], u8"30.59,114.30 武汉");
}

TEST_F(DesktopHostTest, SharingPaymentAndWebViewAreLogged) {
  engine::LogCapture log;
  JniFun::shareImageWX("/tmp/shot.png", 1);
  JniFun::shareTextWX(u8"房间 123456", 0);
  JniFun::shareUrlWX("http://s/r?1", "T", "D", 1);
  JniFun::versionUpdate("a", "b", 1, 2);
  // The payment texts carry signing data. The calls have to be logged, but without their argument,
  // and the shared word SECRET lets one check at the end cover both.
  JniFun::startWeiXinPay("sign=SECRETSIGN");
  JniFun::startHuiPay("key=SECRETKEY");
  // OpenWebView is blank, so the address is logged and no program is started.
  JniFun::showWebView("http://x/notice");
  EXPECT_TRUE(log.contains("share image /tmp/shot.png to WeChat scene 1"));
  EXPECT_TRUE(log.contains(u8"share text \"房间 123456\" to WeChat scene 0"));
  EXPECT_TRUE(log.contains("share link http://s/r?1 \"T\" \"D\" to WeChat scene 1"));
  EXPECT_TRUE(log.contains("version update a b 1 2"));
  EXPECT_TRUE(log.contains("web view http://x/notice"));
  EXPECT_TRUE(log.contains("JniFun call startHuiPay over!"));
  EXPECT_FALSE(log.contains("SECRET"));
  EXPECT_FALSE(log.contains("error"));
}

TEST_F(DesktopHostTest, TheWebViewGetsTheAddressAsOneArgument) {
  std::string out = dir.file("args.txt");
  // Stands in for the browser: it writes the number of its arguments and the first one to a file,
  // separated by a bar.
  std::string script = dir.write("open.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + "'\n");
  // The launcher runs the file as a program, so it needs the execute permission.
  ASSERT_EQ(::chmod(script.c_str(), 0700), 0);
  bridge::WebViewLauncher launcher(script);
  // The address contains a space, a semicolon and a command substitution. If it went through a
  // shell it would be split or executed; the expected text shows one argument, unchanged.
  EXPECT_TRUE(launcher.open("http://x/a b;touch pwned&c=$(id)"));
  // The script runs as a separate process, so its output file can be read only after it has ended.
  launcher.waitAll();
  std::ifstream in(out);
  std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "1|http://x/a b;touch pwned&c=$(id)");
  engine::LogCapture log;
  // Refused before any start: a text with a leading dash, which a program could take for an
  // option, schemes other than the web ones, an address with a line break, and the empty text.
  for (const char* refused : {"-h", "file:///etc/passwd", "javascript:x", "http://x/\nline", ""})
    EXPECT_FALSE(launcher.open(refused)) << refused;
  EXPECT_TRUE(log.contains("web view: refused address"));
}

TEST_F(DesktopHostTest, TheWebViewOpensOnlyWhenEnabled) {
  engine::LogCapture log;
  engine::Settings::instance().set("OpenWebView", "0");
  // A bad address serves as a probe: it is refused only if the launcher is asked to open it. The
  // log thus tells whether the setting was obeyed, and no browser has to start.
  JniFun::showWebView("notaurl");
  EXPECT_FALSE(log.contains("refused"));
  engine::Settings::instance().set("OpenWebView", "1");
  JniFun::showWebView("notaurl");  // enabled: checked (and refused) before any start
  EXPECT_TRUE(log.contains("web view: refused address \"notaurl\""));
}

// The authorize path is left blank, so the request goes to the default one registered with the
// responder below.
TEST_F(DesktopHostTest, WeChatLogonDeliversTheCodeTextLikeThePhone) {
  HttpResponder oauth;
  oauth.route("/connect/oauth2/authorize", {200, "application/json", "{\"code\":\"c0de42\"}"});
  engine::Settings& s = engine::Settings::instance();
  s.set("WeiXinApiHost", "http://127.0.0.1:" + std::to_string(oauth.port()));
  s.set("WeiXinAppId", "wxapp");
  s.set("WeiXinAppSecret", "s3cret");
  // A space and non-ASCII letters, to check the query encoding: the UTF-8 bytes are
  // percent-encoded and the space becomes %20, not a plus sign.
  s.set("WeiXinUser", u8"张 三");
  s.set("WeiXinNickname", "Zhang");
  receiveAll();
  engine::LogCapture log;
  JniFun::longinWX("", "");
  // The answer comes from an HTTP request, so the director is stepped until some text has arrived.
  // Either kind ends the wait, and the next check tells which one it was.
  ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
  // Four parts joined by colons: application id, secret, the code from the answer and the fixed
  // grant type. The receiver gets the secret in full, while the log must not contain it.
  EXPECT_EQ(got[CallbackKind::WxLoginGetAccessToken], "wxapp:s3cret:c0de42:authorization_code");
  ASSERT_EQ(oauth.seen().size(), 1u);
  EXPECT_EQ(oauth.seen()[0].target, "/connect/oauth2/authorize?appid=wxapp&user=%E5%BC%A0%20%E4%B8%89&nickname=Zhang");
  EXPECT_TRUE(log.contains("JniFun call LoginWX over!"));
  EXPECT_FALSE(log.contains("s3cret"));
}

// Each bad answer must end in exactly one kind of callback, the failure text with its reason, so
// that the game is not left waiting for a logon.
TEST_F(DesktopHostTest, WeChatLogonFailuresArriveAsTheFailText) {
  struct Case {
    HttpResponder::Route route;
    std::string reason;
  };
  // The code "a:b" is refused because the delivered text is itself split at colons, and an extra
  // one would shift the parts behind it.
  const std::vector<Case> cases = {
      {{200, "application/json", "{\"errcode\":40013,\"errmsg\":\"invalid appid\"}"}, "errcode 40013 invalid appid"},
      {{200, "application/json", "{\"nocode\":1}"}, "no code in the answer"},
      {{200, "application/json", "{\"code\":\"a:b\"}"}, "a logon part holds ':'"},
      {{200, "text/plain", "not json"}, "bad answer from the OAuth host"},
      {{500, "text/plain", "down"}, "no answer from the OAuth host (status 500)"},
  };
  HttpResponder oauth;
  engine::Settings::instance().set("WeiXinApiHost", "http://127.0.0.1:" + std::to_string(oauth.port()));
  engine::Settings::instance().set("WeiXinAuthorizePath", "/auth");
  engine::Settings::instance().set("WeiXinAppId", "wxapp");
  receiveAll();
  for (const Case& c : cases) {
    // Without this the text from the previous case would end the wait at once and be compared with
    // the wrong reason.
    got.clear();
    oauth.route("/auth", c.route);
    JniFun::longinWX("", "");
    ASSERT_TRUE(stepUntil([&] { return !got.empty(); })) << c.reason;
    EXPECT_EQ(got.count(CallbackKind::WxLoginGetAccessToken), 0u);
    EXPECT_EQ(got[CallbackKind::WxLoginGetFailToken], c.reason);
  }
}

}  // namespace
