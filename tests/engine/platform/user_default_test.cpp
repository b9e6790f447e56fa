/*
 * Stores settings of several types in an XML file and checks what comes back, also after damage or
 * a crash. The store is a singleton, so the tests call resetInstance() to make the next
 * getInstance() read the file again. Each change goes to disk at once through a temporary file,
 * and the store ends up readable by its owner only. Values that do not parse as the requested type
 * give the caller's default.
 */
#include "engine/platform/user_default.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is set before the reset, so that the next instance opens its store in this test's
    // folder and not in an earlier one.
    FileUtils::getInstance()->setWritablePath(dir.path());
    UserDefault::resetInstance();
  }
  void TearDown() override {
    UserDefault::resetInstance();
    FileUtils::getInstance()->resetForTests();
  }
  std::string storePath() const { return dir.file("UserDefault.xml"); }
  testing_support::TempDir dir;
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults) {
  UserDefault* ud = UserDefault::getInstance();
  EXPECT_FALSE(ud->getBoolForKey("Mute"));
  EXPECT_TRUE(ud->getBoolForKey("Mute", true));
  EXPECT_EQ(ud->getIntegerForKey("InGameServerID"), 0);
  EXPECT_EQ(ud->getIntegerForKey("InGameServerID", -1), -1);
  EXPECT_EQ(ud->getFloatForKey("SetBar1"), 0.0f);
  EXPECT_EQ(ud->getFloatForKey("SetBar1", 0.5f), 0.5f);
  EXPECT_EQ(ud->getStringForKey("Accounts"), "");
  EXPECT_EQ(ud->getStringForKey("Accounts", "none"), "none");
  // Asking with a default must not create the key.
  EXPECT_FALSE(ud->hasKey("Accounts"));
}

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveAReload) {
  // The string mixes XML special characters, white space that XML parsers may normalise, a NUL and
  // two bytes that are not valid UTF-8.
  static const char kOddBytes[] = "quote\" amp& lt< tab\t nl\n cr\r nul\0 bin\xff\xfe";
  // The length is passed because construction from a plain pointer would stop at the NUL. The 1
  // taken off is the terminator that sizeof counts.
  const std::string kOdd(kOddBytes, sizeof kOddBytes - 1);
  UserDefault* ud = UserDefault::getInstance();
  ud->setBoolForKey("Mute", true);
  ud->setIntegerForKey("InGameServerID", -123456);
  ud->setFloatForKey("SetBar1", 0.3f);
  ud->setStringForKey("Accounts", "player one");
  ud->setStringForKey("odd", kOdd);
  ud->setStringForKey("", "empty key");
  ASSERT_TRUE(ud->flush());

  UserDefault::resetInstance();
  ud = UserDefault::getInstance();
  EXPECT_TRUE(ud->getBoolForKey("Mute"));
  EXPECT_EQ(ud->getIntegerForKey("InGameServerID"), -123456);
  // The comparison is exact, so the float must be written with enough digits to restore the same
  // bits.
  EXPECT_EQ(ud->getFloatForKey("SetBar1"), 0.3f);
  EXPECT_EQ(ud->getStringForKey("Accounts"), "player one");
  EXPECT_EQ(ud->getStringForKey("odd"), kOdd);
  EXPECT_EQ(ud->getStringForKey(""), "empty key");
}

TEST_F(UserDefaultTest, EveryChangeIsOnDiskWithoutFlush) {
  UserDefault::getInstance()->setStringForKey("access_token", "tok");
  // Read the file as another process would after a crash.
  EXPECT_NE(FileUtils::getInstance()->getStringFromFile(storePath()).find("tok"), std::string::npos);
  UserDefault::getInstance()->deleteValueForKey("access_token");
  EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath()).find("tok"), std::string::npos);
}

TEST_F(UserDefaultTest, TheStoreIsOwnerOnly) {
  UserDefault::getInstance()->setStringForKey("refresh_token", "r");
  struct stat st;
  ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Even when an existing store was readable by others.
  ::chmod(storePath().c_str(), 0644);
  // The next write has to bring the mode back from 0644 to 0600.
  UserDefault::getInstance()->setStringForKey("refresh_token", "r2");
  ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(UserDefault::getInstance()->filePath(), storePath());
}

TEST_F(UserDefaultTest, ALeftoverTemporaryFileFromACrashIsReplaced) {
  // This is the store's name plus ".tmp". Neither its text nor its wide mode, set below, may end
  // up in the new store.
  std::string temp = dir.write("UserDefault.xml.tmp", "half a store from a crashed write");
  ::chmod(temp.c_str(), 0666);
  UserDefault::getInstance()->setStringForKey("openid", "o1");
  UserDefault::resetInstance();
  EXPECT_EQ(UserDefault::getInstance()->getStringForKey("openid"), "o1");
  EXPECT_FALSE(FileUtils::getInstance()->isFileExist(temp));
  struct stat st;
  ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultTest, ACorruptStoreReadsAsEmptyWithOneErrorLine) {
  // In turn: a root that is never closed, text that is not XML, an entry without a key, and a hex
  // key with non-hex digits. The first one holds a readable entry "a", so hasKey("a") would expose
  // a partly loaded store.
  const char* corrupt[] = {"<UserDefault><Entry Key=\"a\" Value=\"1\"/>", "garbage \x01\x02",
                           "<UserDefault><Entry Value=\"no key\"/></UserDefault>",
                           "<UserDefault><Entry KeyHex=\"zz\" Value=\"1\"/></UserDefault>"};
  for (const char* text : corrupt) {
    // The instance of the round before still holds a = 2, so it must go before the damaged text is
    // read.
    UserDefault::resetInstance();
    dir.write("UserDefault.xml", text);
    LogCapture capture;
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->hasKey("a")) << text;
    ASSERT_EQ(capture.lines().size(), 1u) << text;
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    // The broken file is kept aside, and the store works on.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(storePath() + ".corrupt"), text);
    ud->setIntegerForKey("a", 2);
    UserDefault::resetInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("a"), 2);
  }
}

TEST_F(UserDefaultTest, ValuesOfTheWrongFormGiveTheDefault) {
  UserDefault* ud = UserDefault::getInstance();
  // Leading digits are not enough: the whole text must parse, or the default is returned.
  ud->setStringForKey("k", "12abc");
  EXPECT_EQ(ud->getIntegerForKey("k", 7), 7);
  EXPECT_EQ(ud->getFloatForKey("k", 1.5f), 1.5f);
  EXPECT_TRUE(ud->getBoolForKey("k", true));
  // This is above 2147483647, the largest 32-bit int, and must give the default instead of a
  // wrapped or clamped number.
  ud->setStringForKey("k", "99999999999");
  EXPECT_EQ(ud->getIntegerForKey("k", 7), 7);
  // A number can be read as a flag: what was stored as integer 1 counts as true.
  ud->setIntegerForKey("k", 1);
  EXPECT_TRUE(ud->getBoolForKey("k"));
}

}  // namespace
}  // namespace engine
