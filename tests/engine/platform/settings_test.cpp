/*
 * Checks the key and value store that is filled from an XML file and then from the command line.
 * Later sources overwrite earlier ones, so the file has to be loaded before the arguments are
 * applied. There is one shared instance, which the fixture clears around each test. Values are
 * logged as they are applied, so keys that hold secrets must be recognised by then.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

const char* kFixture = "tests/fixtures/platform/settings.xml";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::instance().clear(); }
  void TearDown() override { Settings::instance().clear(); }
  Settings& s = Settings::instance();
};

TEST_F(SettingsTest, FileIsRead) {
  LogCapture capture;
  ASSERT_TRUE(s.loadFile(kFixture));
  EXPECT_EQ(s.get("LoginHost"), "127.0.0.1");
  EXPECT_EQ(s.getInt("LoginPort"), 8600);
  EXPECT_EQ(s.get("WeiXinPassword"), "fixture-password");
  EXPECT_TRUE(s.has("Empty"));
  // The default stands in for a missing key, not for one whose value is empty.
  EXPECT_EQ(s.get("Empty", "def"), "");
  EXPECT_FALSE(s.has("Ignored"));
  EXPECT_EQ(s.get("Missing", "def"), "def");
  // The element without a key is reported.
  EXPECT_TRUE(capture.contains("without Key"));
}

TEST_F(SettingsTest, CommandLineOverridesWin) {
  ASSERT_TRUE(s.loadFile(kFixture));
  const char* argv[] = {"kivmj", "--set", "LoginHost=10.0.0.1", "--screenshot", "out",
                        "--set=LoginPort=9000", "--set", "Url=http://h/?a=b", "--set", "bad", "--set"};
  LogCapture capture;
  // The 11 entries cover both spellings, "--set K=V" and "--set=K=V". A pair is split at its first
  // '=', so the Url value keeps its own. "bad" has no '=', and the last --set has nothing after
  // it.
  s.applyArgs(11, const_cast<char**>(argv));
  EXPECT_EQ(s.get("LoginHost"), "10.0.0.1");
  EXPECT_EQ(s.getInt("LoginPort"), 9000);
  EXPECT_EQ(s.get("Url"), "http://h/?a=b");
  EXPECT_FALSE(s.has("bad"));
  EXPECT_FALSE(s.has("--screenshot"));
  EXPECT_TRUE(capture.contains("ignored --set"));
}

TEST_F(SettingsTest, IntegersAreWholeNumbersOnly) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"42", 42}, {"-7", -7}, {"42 ", 42}, {"42x", -1}, {"4.5", -1}, {"", -1}, {"99999999999", -1}};
  // Trailing space is accepted, but other leftovers are not: "42x" gives the fallback -1, not 42.
  // So does 99999999999, which doesn't fit in a 32-bit int.
  for (const auto& c : cases) {
    s.set("N", c.text);
    EXPECT_EQ(s.getInt("N", -1), c.expected) << c.text;
  }
  EXPECT_EQ(s.getInt("Absent", 5), 5);
}

TEST_F(SettingsTest, SecretValuesAreNeverLogged) {
  LogCapture capture;
  ASSERT_TRUE(s.loadFile(kFixture));
  const char* argv[] = {"kivmj", "--set", "WeiXinPassword=topsecret1", "--set", "AppKey=topsecret2",
                        "--set", "access_token=topsecret3", "--set", "Custom=topsecret4", "--set", "LoginHost=host9"};
  // Has to come before applyArgs(), which would otherwise log this value like an ordinary one.
  s.markSecret("Custom");
  s.applyArgs(11, const_cast<char**>(argv));
  // All four values from the command line share this prefix, so one search covers them; the next
  // one covers the password from the file.
  EXPECT_FALSE(capture.contains("topsecret"));
  EXPECT_FALSE(capture.contains("fixture-"));
  EXPECT_TRUE(capture.contains("host9"));
  // Hiding affects printing only; get() still returns the real value.
  EXPECT_EQ(s.get("AppKey"), "topsecret2");
  for (const char* key : {"WeiXinPassword", "WeiXinAppSecret", "AppKey", "access_token", "Custom"}) {
    EXPECT_TRUE(s.isSecret(key)) << key;
    EXPECT_EQ(s.printable(key), "***");
  }
  EXPECT_FALSE(s.isSecret("LoginHost"));
  EXPECT_FALSE(s.isSecret("ShareLink"));
}

TEST_F(SettingsTest, MissingOrBrokenFilesAreReported) {
  testing_support::TempDir dir;
  // The root element is not closed, so the file can be read but fails to parse.
  std::string broken = dir.write("broken.xml", "<Settings>\n<Setting Key=\"A\" Value=\"1\"/>\n");
  LogCapture capture;
  EXPECT_FALSE(s.loadFile(dir.file("missing.xml")));
  EXPECT_FALSE(s.loadFile(broken));
  // Each failed load leaves a single log line, with no second report from the layer above.
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_TRUE(capture.contains("missing.xml"));
  EXPECT_TRUE(capture.contains("broken.xml"));
}

}  // namespace
}  // namespace engine
