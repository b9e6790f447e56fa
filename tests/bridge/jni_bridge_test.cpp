// The JNI form in a real JVM: the test creates a JVM with the test's Java bridge class
// on its class path, has it load the JNI library (JNI_OnLoad installs the host calls),
// then checks every JniFun call against what the Java class recorded, and every native
// callback as the Java side fires it.
#include <jni.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/JniFun.h"
#include "bridge/NativeCallbacks.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"

// The JVM uses signals of its own for safepoints and null checks.
extern "C" const char* __asan_default_options() {
  // AddressSanitizer calls this function while it starts, before main. The first two options leave
  // SIGSEGV to the JVM's own handler, and the last turns off the leak check at exit.
  return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

using bridge::CallbackKind;
using bridge::JniFun;
using bridge::NativeCallbacks;

// One JVM for the whole program (a process can create only one).
class Jvm {
 public:
  // The JVM is created by the first call and kept in a function static, so every test shares it.
  // There is no destructor that shuts it down.
  static Jvm& get() {
    static Jvm jvm;
    return jvm;
  }
  // A JNIEnv is valid only on the thread it was given to, here the one that made the first get()
  // call. Other threads must not use this pointer.
  JNIEnv* env() const { return env_; }
  bool ready() const { return ready_; }

  // Calls a static Java method that takes nothing and returns a String, and copies the result as
  // UTF-16. A failure is recorded in the running test and gives empty text, so the caller goes on.
  std::u16string callText(const char* cls, const char* method) {
    jclass c = env_->FindClass(cls);
    jmethodID m = env_->GetStaticMethodID(c, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env_->CallStaticObjectMethod(c, m));
    // A null result counts as a failure as well. The pending exception has to be cleared, because
    // most JNI calls are not allowed while one is pending.
    if (env_->ExceptionCheck() || !text) {
      ADD_FAILURE() << "Java exception in " << method;
      env_->ExceptionClear();
      return std::u16string();
    }
    // The characters from GetStringChars need not end in a zero, so the length is asked for
    // separately. The copy is made before the release, after which the pointer is no longer valid.
    const jchar* chars = env_->GetStringChars(text, nullptr);
    std::u16string out(reinterpret_cast<const char16_t*>(chars), env_->GetStringLength(text));
    env_->ReleaseStringChars(text, chars);
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(c);
    return out;
  }
  // The text pointer chooses the Java signature: null calls a method without parameters, anything
  // else one that takes a single String. An empty string still counts as an argument.
  void callVoid(const char* cls, const char* method, const std::u16string* text = nullptr) {
    jclass c = env_->FindClass(cls);
    jmethodID m = env_->GetStaticMethodID(c, method, text ? "(Ljava/lang/String;)V" : "()V");
    if (text) {
      // NewString takes UTF-16 units and a length, so characters outside the basic plane pass
      // through as surrogate pairs. NewStringUTF would expect the JVM's modified UTF-8 instead.
      jstring s = env_->NewString(reinterpret_cast<const jchar*>(text->data()), static_cast<jsize>(text->size()));
      env_->CallStaticVoidMethod(c, m, s);
      env_->DeleteLocalRef(s);
    } else {
      env_->CallStaticVoidMethod(c, m);
    }
    if (env_->ExceptionCheck()) {
      ADD_FAILURE() << "Java exception in " << method;
      // The description must come before the clear, since it prints the exception that is still
      // pending.
      env_->ExceptionDescribe();
      env_->ExceptionClear();
    }
    env_->DeleteLocalRef(c);
  }

 private:
  Jvm() {
    std::string classPath = std::string("-Djava.class.path=") + KIV_BRIDGE_JAVA_CLASSES;
    // -Xcheck:jni makes the JVM report any misuse (a pending exception, a leaked frame).
    JavaVMOption options[4];
    // The option keeps a bare pointer into classPath, so that string must stay alive and unchanged
    // until JNI_CreateJavaVM returns.
    options[0].optionString = &classPath[0];
    // This option makes the JVM use fewer operating system signals, leaving those for the test
    // program.
    options[1].optionString = const_cast<char*>("-Xrs");
    options[2].optionString = const_cast<char*>("-Xmx64m");
    options[3].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 4;
    args.options = options;
    // With JNI_FALSE an option the JVM does not know makes the creation fail instead of being
    // passed over.
    args.ignoreUnrecognized = JNI_FALSE;
    // Returning here leaves ready_ false, and SetUp then fails every test of the fixture before it
    // touches the JVM.
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &args) != JNI_OK) return;
    // Loading runs the library's JNI_OnLoad.
    std::u16string library;
    // Each byte of the path becomes one UTF-16 unit, which fits a path in plain ASCII.
    for (const char* p = KIV_BRIDGE_JNI_LIBRARY; *p; ++p) library += static_cast<char16_t>(*p);
    callVoidOn("org/kivmj/Native", "loadLibrary", library);
    // Readiness is judged by the effect of the load, the installed host calls. A load that threw
    // has been printed and cleared by then, so it shows up here.
    ready_ = JniFun::getHostCalls() != nullptr;
  }
  // Unlike callVoid, this prints a Java exception without recording a test failure; the
  // constructor reports the outcome through ready_ instead.
  void callVoidOn(const char* cls, const char* method, const std::u16string& text) {
    jclass c = env_->FindClass(cls);
    jmethodID m = env_->GetStaticMethodID(c, method, "(Ljava/lang/String;)V");
    jstring s = env_->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    env_->CallStaticVoidMethod(c, m, s);
    if (env_->ExceptionCheck()) {
      env_->ExceptionDescribe();
      env_->ExceptionClear();
    }
  }

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;
  bool ready_ = false;
};

const char* kNative = "org/kivmj/Native";

// Puts the process-wide state back before each test: a fresh director, no receivers, the usual
// Java class, the real clock and an empty call record. The tests share one JVM and one set of
// settings, so leftovers would otherwise carry over.
class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Jvm::get().ready());
    engine::Director::resetForTests();
    NativeCallbacks::clearReceivers();
    engine::Settings::instance().set("JniNativeClass", kNative);
    JniFun::setSecondsClock(nullptr);
    // Reading the record also empties it, so this throws away whatever an earlier test left there.
    takeCalls();
  }
  // Some tests name another Java class, and the setting outlives the fixture.
  void TearDown() override { engine::Settings::instance().set("JniNativeClass", kNative); }
  std::u16string takeCalls() { return Jvm::get().callText(kNative, "takeCalls"); }
};

// Runs a table of calls, comparing the Java side's record and the success line in the log for each
// one.
TEST_F(JniBridgeTest, EveryCallReachesTheHostWithItsArguments) {
  struct Case {
    std::function<void()> call;
    std::u16string recorded;
    std::string overLine;
  };
  // The emoji goes in as four UTF-8 bytes and is expected back as a surrogate pair. In the
  // malformed case 0xFF can never start a character and 0xC3 lacks its second byte, so two
  // replacement characters arrive. The space after \xc3 matters: without it the "e" of "end" would
  // be read as another hex digit.
  const std::vector<Case> cases = {
      {[] { JniFun::longinWX("", ""); }, u"LoginWX(,)\n", "JniFun call LoginWX over!"},
      {[] { JniFun::shareImageWX("/tmp/shot.png", 1); }, u"ShareImageWX(/tmp/shot.png,1)\n",
       "JniFun call ShareImageWX over!"},
      {[] { JniFun::shareTextWX(u8"房间 123456 😀", 0); }, u"ShareTextWX(房间 123456 😀,0)\n",
       "JniFun call ShareTextWX over!"},
      {[] { JniFun::shareTextWX("bad \xff\xc3 end", 1); }, u"ShareTextWX(bad \uFFFD\uFFFD end,1)\n",
       "JniFun call ShareTextWX over!"},  // malformed UTF-8 arrives as replacement characters
      {[] { JniFun::shareUrlWX("http://a/b?c=1", u8"标题", "desc", 2); }, u"ShareUrlWX(http://a/b?c=1,标题,desc,2)\n",
       "JniFun call ShareUrlWX over!"},
      {[] { JniFun::showWebView("http://x/notice"); }, u"showWebView(http://x/notice)\n",
       "JniFun call showWebView over!"},
      {[] { JniFun::versionUpdate("1.0", "http://d", -1, 7); }, u"versionUpdate(1.0,http://d,-1,7)\n",
       "JniFun call versionUpdate over!"},
      {[] { JniFun::startWeiXinPay("order-w"); }, u"startWeiXinPay(order-w)\n", "JniFun call startWeiXinPay over!"},
      {[] { JniFun::startHuiPay("order-h"); }, u"startHuiPay(order-h)\n", "JniFun call startHuiPay over!"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps a line logged by one call from satisfying the check of the
    // next.
    engine::LogCapture log;
    c.call();
    EXPECT_EQ(takeCalls(), c.recorded);
    EXPECT_TRUE(log.contains(c.overLine)) << c.overLine;
    EXPECT_FALSE(log.contains("error!"));
  }
}

TEST_F(JniBridgeTest, CallsWithResultsReturnTheHostsText) {
  engine::LogCapture log;
  EXPECT_EQ(JniFun::stopSoundRecord(), "/data/rec/1700000000.arm");
  // The two lines indexed below must exist. The result is logged as a line of its own after the
  // "over :" line.
  ASSERT_GE(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "JniFun call stopSoundRecord over :");
  EXPECT_EQ(log.lines()[1].text, "/data/rec/1700000000.arm");
  EXPECT_EQ(JniFun::getGPSLocation(), u8"30.59,114.30 武汉 📍");
  JniFun::startGPS();
  // The record was not read in between, so it holds the three calls in the order they were made.
  EXPECT_EQ(takeCalls(), u"stopSoundRecord()\ngetGPSLocation()\nstartGPS()\n");
}

TEST_F(JniBridgeTest, RecordingsInTheSameSecondShareAName) {
  // The file name is the clock's seconds plus ".wav", so a fixed clock gives both recordings the
  // name 1700000123.wav.
  JniFun::setSecondsClock([] { return 1700000123LL; });
  JniFun::startSoundRecord();
  JniFun::startSoundRecord();
  EXPECT_EQ(takeCalls(), u"startSoundRecord(1700000123.wav)\nstartSoundRecord(1700000123.wav)\n");
  // Null brings back the real clock. The number in the name is then unknown, so just the text
  // around it is checked.
  JniFun::setSecondsClock(nullptr);
  JniFun::startSoundRecord();
  std::u16string call = takeCalls();
  // Searching backwards from position 0 can match at the very start only, which makes this a
  // "starts with" test.
  EXPECT_EQ(call.rfind(u"startSoundRecord(", 0), 0u);
  EXPECT_NE(call.find(u".wav)\n"), std::u16string::npos);
}

// The configured class exists but lacks the expected methods. Calls with a result then give their
// fallback, "Error" for the location and empty text for the recording, and each call logs its own
// error line.
TEST_F(JniBridgeTest, AHostWithoutTheMethodsLogsEveryErrorLine) {
  engine::Settings::instance().set("JniNativeClass", "org/kivmj/BareNative");
  engine::LogCapture log;
  EXPECT_EQ(JniFun::getGPSLocation(), "Error");  // present there with another signature
  EXPECT_EQ(JniFun::stopSoundRecord(), "");
  JniFun::longinWX("", "");
  JniFun::shareImageWX("p", 0);
  JniFun::shareTextWX("t", 0);
  JniFun::shareUrlWX("u", "t", "d", 0);
  JniFun::showWebView("u");
  JniFun::versionUpdate("a", "b", 1, 2);
  JniFun::startSoundRecord();
  JniFun::startWeiXinPay("o");
  JniFun::startHuiPay("o");
  JniFun::startGPS();
  for (const char* method : {"getGPSLocation", "stopSoundRecord", "LoginWX", "ShareImageWX", "ShareTextWX",
                             "ShareUrlWX", "showWebView", "versionUpdate", "startSoundRecord", "startWeiXinPay",
                             "startHuiPay", "startGPS"})
    EXPECT_TRUE(log.contains(std::string("JniFun call ") + method + " error!")) << method;
  // Every success line contains "over", so its absence shows that no call was reported as done.
  EXPECT_FALSE(log.contains("over"));
  // The record belongs to the usual class, so an empty one shows that no call fell back to it.
  EXPECT_EQ(takeCalls(), u"");
}

// A class that cannot be found gives the same "Error" result and log line as a class without the
// method.
TEST_F(JniBridgeTest, AMissingClassIsAMissingMethod) {
  engine::Settings::instance().set("JniNativeClass", "org/kivmj/NoSuchClass");
  engine::LogCapture log;
  EXPECT_EQ(JniFun::getGPSLocation(), "Error");
  EXPECT_TRUE(log.contains("JniFun call getGPSLocation error!"));
}

// The class name changes after the library was loaded, and the next call already goes to the new
// class, so the setting is not fixed at load time.
TEST_F(JniBridgeTest, AnotherConfiguredClassGetsItsCallsAndItsNativeMethods) {
  engine::Settings::instance().set("JniNativeClass", "org/kivmj/OtherNative");
  EXPECT_EQ(JniFun::getGPSLocation(), "other");
  std::string got;
  NativeCallbacks::setReceiver(CallbackKind::GPSGetPos, [&](const std::string& text) { got = text; });
  std::u16string position = u"5,6";
  Jvm::get().callVoid("org/kivmj/OtherNative", "firePosition", &position);
  // Firing from Java only queues the text; the receiver runs within this step.
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(got, "5,6");
}

// One Java call fires the five kinds with the same text. The map is keyed by kind, so five entries
// mean that each kind reached its own receiver.
TEST_F(JniBridgeTest, CallbacksReachTheirReceiversOnTheMainThreadAfterAStep) {
  std::map<CallbackKind, std::string> got;
  std::thread::id mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  for (CallbackKind kind : {CallbackKind::WxLoginGetAccessToken, CallbackKind::WxLoginGetFailToken,
                            CallbackKind::WxPayResp, CallbackKind::HuiPayResp, CallbackKind::GPSGetPos})
    NativeCallbacks::setReceiver(kind, [&got, &allOnMain, mainThread, kind](const std::string& text) {
      got[kind] = text;
      allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
  engine::LogCapture log;
  Jvm::get().callVoid(kNative, "fireSample");
  EXPECT_TRUE(got.empty());  // not before the engine's next frame
  engine::Director::getInstance()->step(1.0f / 60);
  ASSERT_EQ(got.size(), 5u);
  for (auto& entry : got) EXPECT_EQ(entry.second, u8"微信登录 😀 ok") << NativeCallbacks::name(entry.first);
  EXPECT_TRUE(allOnMain);
  EXPECT_TRUE(log.contains(u8"JinCallBack :微信登录 😀 ok"));
}

// The Java side fires from a thread of its own, yet the receiver runs inside step on the test's
// thread. That is why the captured variables need no lock.
TEST_F(JniBridgeTest, ACallbackFromAnotherJavaThreadRunsOnTheMainThread) {
  std::string got;
  std::thread::id ranOn;
  NativeCallbacks::setReceiver(CallbackKind::WxPayResp, [&](const std::string& text) {
    got = text;
    ranOn = std::this_thread::get_id();
  });
  std::u16string result = u"0";
  Jvm::get().callVoid(kNative, "firePayFromThread", &result);
  EXPECT_EQ(got, "");
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(got, "0");
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The receiver gets the whole text while the log shows the second and third fields as ***. Of
// "wxapp:s3cret:c0de:authorization_code" the first and last fields stay readable.
TEST_F(JniBridgeTest, TheWeChatCodeTextIsLoggedWithoutItsSecrets) {
  std::string got;
  NativeCallbacks::setReceiver(CallbackKind::WxLoginGetAccessToken, [&](const std::string& text) { got = text; });
  engine::LogCapture log;
  std::u16string code = u"wxapp:s3cret:c0de:authorization_code";
  Jvm::get().callVoid(kNative, "WxLoginGetAccessToken", &code);
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_EQ(got, "wxapp:s3cret:c0de:authorization_code");
  EXPECT_TRUE(log.contains("JinCallBack :wxapp:***:***:authorization_code"));
  EXPECT_FALSE(log.contains("s3cret"));
  EXPECT_FALSE(log.contains("c0de"));
}

// The text is logged even when nobody takes it, and a second line names the kind that was dropped.
TEST_F(JniBridgeTest, ACallbackWithoutAReceiverIsDropped) {
  engine::LogCapture log;
  std::u16string position = u"1,2";
  Jvm::get().callVoid(kNative, "GPSGetPos", &position);
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_TRUE(log.contains("JinCallBack :1,2"));
  EXPECT_TRUE(log.contains("GPSGetPos: no receiver, text dropped"));
}

}  // namespace
