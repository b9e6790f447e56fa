// The value store, snapshots by key, the value file reader and the text functions.
#include <gtest/gtest.h>

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "engine/core/log_capture.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/platform/texture_cache.h"

namespace {

// The value store is shared by the whole process, so it is emptied both before and after each test
// to keep keys from leaking between them.
class ScriptDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ScriptDataManager::clear(); }
  void TearDown() override { ScriptDataManager::clear(); }
};

}  // namespace

TEST_F(ScriptDataTest, FirstDefinitionWinsAndIsLogged) {
  engine::LogCapture log;
  ScriptDataManager::addValue<int>("Port", 1);
  ScriptDataManager::addValue<int>("Port", 2);
  EXPECT_EQ(ScriptData<int>("Port").Value(), 1);
  EXPECT_TRUE(log.contains("have already Value Port"));
  // Each value type has its own table, so the same key can hold an int and a string at once and
  // neither hides the other.
  ScriptDataManager::setValue<std::string>("Port", "text");  // another table
  EXPECT_EQ(ScriptData<int>("Port").Value(), 1);
  EXPECT_EQ(ScriptData<std::string>("Port").Value(), "text");
}

// ScriptData copies the value when it is constructed. Code that needs the current value has to
// build a new one, as the last check does.
TEST_F(ScriptDataTest, SnapshotIgnoresLaterChanges) {
  ScriptDataManager::setValue<std::string>("address", "1.1.1.1");
  ScriptData<std::string> snapshot("address");
  ScriptDataManager::setValue<std::string>("address", "2.2.2.2");
  EXPECT_EQ(snapshot.Value(), "1.1.1.1");
  EXPECT_EQ(ScriptData<std::string>("address").Value(), "2.2.2.2");
}

TEST_F(ScriptDataTest, MissingKeyIsReportedAndEmpty) {
  engine::LogCapture log;
  EXPECT_EQ(ScriptData<int>("Nope").Value(), 0);
  EXPECT_EQ(ScriptData<float>("Nope").Value(), 0.0f);
  EXPECT_EQ(ScriptData<std::string>("Nope").Value(), "");
  EXPECT_EQ(ScriptData<engine::Vec2>("Nope").Value(), engine::Vec2());
  // Each of the four reads above reports its own assert and falls back to that type's empty value.
  EXPECT_EQ(log.assertCount(), 4);
  EXPECT_TRUE(log.contains("Nope Can't Find ScriptConstValue"));
  EXPECT_TRUE(log.contains("ScriptData:81"));
}

// Constructing a manager makes it the current store at once, and the static functions then work on
// it. It starts empty, so values added earlier can no longer be found through them.
TEST_F(ScriptDataTest, NewManagerBecomesCurrentStore) {
  ScriptDataManager::addValue<int>("Old", 1);
  ScriptDataManager* before = ScriptDataManager::getInterface();
  auto* fresh = new ScriptDataManager();  // lives for the process, like the system's own
  EXPECT_EQ(ScriptDataManager::getInterface(), fresh);
  EXPECT_FALSE(ScriptDataManager::haveValue<int>("Old"));
  EXPECT_NE(before, fresh);
}

TEST_F(ScriptDataTest, ValueFileFillsEveryTable) {
  engine::LogCapture log;
  // The address is set before the file is read, because the test needs the key to exist when the
  // file's own entry for it arrives.
  ScriptDataManager::setValue<std::string>("address", "192.168.1.9");
  ScriptXMLparse reader("tests/fixtures/script/values.xml");
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(ScriptData<int>("Port").Value(), 8600);
  // Ordinary entries in the file follow the first-definition rule: the second Port is logged and
  // 8600 stays.
  EXPECT_TRUE(log.contains("have already Value Port"));
  EXPECT_EQ(ScriptData<int>("Padded").Value(), 42);
  EXPECT_EQ(ScriptData<int>("Lettered").Value(), 0);
  EXPECT_FLOAT_EQ(ScriptData<float>("UseWidth").Value(), 1280.0f);
  EXPECT_EQ(ScriptData<std::string>("Greeting").Value(), "你好 #");
  EXPECT_EQ(ScriptData<engine::Vec2>("Center").Value(), engine::Vec2(640, 360));
  EXPECT_EQ(ScriptData<engine::Size>("Card").Value(), engine::Size(80, 120));
  EXPECT_EQ(ScriptData<std::string>("Replaced").Value(), "new");
  EXPECT_FALSE(ScriptDataManager::haveValue<int>("Ignored"));
  EXPECT_TRUE(ScriptDataManager::haveValue<std::string>(""));  // missing Key reads as ""
  // The run-time address stays; a value file entry cannot change it.
  EXPECT_EQ(ScriptData<std::string>("address").Value(), "192.168.1.9");
  EXPECT_TRUE(log.contains("have already Value address"));
}

// Unlike an ordinary entry, ReplaceStr overwrites a value that is already set, even one set at run
// time.
TEST_F(ScriptDataTest, ReplaceStrOverwritesRunTimeValue) {
  ScriptDataManager::setValue<std::string>("address", "192.168.1.9");
  const char doc[] = "<V><ReplaceStr Key=\"address\" Value=\"10.1.1.1\"/></V>";
  // The size leaves out the terminating zero of the array, so the reader gets only the document
  // text.
  ScriptXMLparse reader(doc, sizeof doc - 1);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(ScriptData<std::string>("address").Value(), "10.1.1.1");
}

// Reading the file also has effects outside the value store: the texture and the sprite frames
// land in engine caches, which the fixture does not clear.
TEST_F(ScriptDataTest, LoadPicAndLoadFramesFillEngineCaches) {
  ScriptXMLparse reader("tests/fixtures/script/values.xml");
  EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("tests/fixtures/script/tiles.png"), nullptr);
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tile_b.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getRect(), engine::Rect(4, 0, 4, 4));
}

TEST_F(ScriptDataTest, MissingOrBrokenFileKeepsGoing) {
  engine::LogCapture log;
  ScriptXMLparse missing("tests/fixtures/script/no_such_file.xml");
  EXPECT_FALSE(missing.ok());
  EXPECT_GE(static_cast<int>(log.lines().size()), 1);
  ScriptXMLparse broken("tests/fixtures/script/broken.xml");
  EXPECT_FALSE(broken.ok());
  // Entries are stored as they are read and are not rolled back, so a file that fails halfway
  // still leaves its earlier values in place.
  EXPECT_EQ(ScriptData<int>("BeforeError").Value(), 1);  // read before the error
}

// A missing string yields the empty text either way. The second argument decides only whether an
// assert is reported, and leaving it out means the string is required.
TEST_F(ScriptDataTest, ScriptStringRequiredOrSilent) {
  engine::LogCapture log;
  EXPECT_EQ(utility::getScriptString("Missing", false), "");
  EXPECT_EQ(log.assertCount(), 0);
  EXPECT_EQ(utility::getScriptString("Missing"), "");
  EXPECT_EQ(log.assertCount(), 1);
}

TEST_F(ScriptDataTest, ReplaceFillsPlaceholdersLeftToRight) {
  ScriptDataManager::setValue<std::string>("Two", "# and #");
  ScriptDataManager::setValue<std::string>("One", "x#y");
  ScriptDataManager::setValue<std::string>("None", "plain");
  // Each argument replaces the first "#" still in the text, so "a" and "b" fill the two
  // placeholders and "c" finds none and is dropped.
  EXPECT_EQ(utility::getScriptReplaceValueStr("Two", "a", "b", "c"), "a and b");
  EXPECT_EQ(utility::getScriptReplaceValueStr("Two", "a"), "a and #");
  // An empty argument is skipped and does not use up a placeholder, so "b" lands in the first one.
  EXPECT_EQ(utility::getScriptReplaceValueStr("Two", "", "b"), "b and #");
  // A "#" inside an argument is taken by the next argument.
  EXPECT_EQ(utility::getScriptReplaceValueStr("One", "1#", "2"), "x12y");
  EXPECT_EQ(utility::getScriptReplaceValueStr("None", "a"), "plain");
  // Numbers are turned into text first, and 1.5f appears without trailing zeros. Surplus values
  // are ignored here too, like the 9 in the next check.
  EXPECT_EQ(utility::getScriptReplaceValue("Two", 3, 1.5f), "3 and 1.5");
  EXPECT_EQ(utility::getScriptReplaceValue("Two", std::string("p"), 7u, static_cast<int64_t>(9)), "p and 7");
}
