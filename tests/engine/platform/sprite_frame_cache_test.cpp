/*
 * Tests the cache of named sprite frames, which are rectangles of a sheet texture described by an
 * XML list. The fixture writes a small sheet to a temporary folder and makes that folder the
 * search path; the tests then add lists or single frames and look them up by name. The caches, the
 * autorelease pool and the search paths are shared by the whole process, so TearDown empties them
 * for the next test. The last test reads a list from memory without the cache.
 */
#include "engine/platform/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/frame_list_reader.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/texture_cache.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// A relative path, so the tests have to run from the folder that holds `tests`.
const char* kFrames = "tests/fixtures/platform/frames.xml";

class SpriteFrameCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({dir.path()});
    // An 8 x 6 sheet.
    ASSERT_TRUE(savePng(dir.file("sheet.png"), 8, 6, std::vector<uint8_t>(8 * 6 * 4, 200)));
  }
  void TearDown() override {
    // Both caches let go first; the drain then frees what only the pool still holds.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::instance().drain();
    FileUtils::getInstance()->resetForTests();
  }
  testing_support::TempDir dir;
};

TEST_F(SpriteFrameCacheTest, AListAddedAgainIsReadAgainOnlyWhenItsFramesWentAway) {
  LogCapture capture;  // the fixture list has bad entries, logged on each read
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  // "./" lets the fixture list be found beside the files of the temporary folder.
  FileUtils::getInstance()->setSearchPaths({dir.path(), "./"});
  std::string list = FileUtils::getInstance()->getStringFromFile(kFrames);
  ASSERT_FALSE(list.empty());
  // The test spoils and restores this copy, leaving the fixture itself alone.
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(list, dir.file("copy.xml")));
  ASSERT_TRUE(cache->addSpriteFramesWithFile("copy.xml", "sheet.png"));
  SpriteFrame* a = cache->getSpriteFrameByName("a.png");
  ASSERT_NE(a, nullptr);
  // Unreadable now: a second add that read the file would fail.
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("<broken", dir.file("copy.xml")));
  EXPECT_TRUE(cache->addSpriteFramesWithFile("copy.xml", "sheet.png"));
  // The same pointer shows that the frames were not built anew.
  EXPECT_EQ(cache->getSpriteFrameByName("a.png"), a);
  // One of its frames gone or replaced: the list is read again.
  cache->removeSpriteFrameByName("b.png");
  // The failure is the proof that the file was read: its broken text cannot be parsed.
  EXPECT_FALSE(cache->addSpriteFramesWithFile("copy.xml", "sheet.png"));
  ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(list, dir.file("copy.xml")));
  // A frame of the whole 8 x 6 sheet takes the place of the list's "c.png". The size of 4 x 4
  // below shows that reading the list again put the listed frame back.
  cache->addSpriteFrame(SpriteFrame::createWithTexture(a->getTexture()), "c.png");
  EXPECT_TRUE(cache->addSpriteFramesWithFile("copy.xml", "sheet.png"));
  EXPECT_EQ(cache->getSpriteFrameByName("c.png")->getRect().size, Size(4, 4));
}

TEST_F(SpriteFrameCacheTest, ValidFramesAreAddedAndBadOnesSkipped) {
  LogCapture capture;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  ASSERT_TRUE(cache->addSpriteFramesWithFile(kFrames, "sheet.png"));
  // The sheet is also in the texture cache, under the name given with the list.
  Texture2D* sheet = TextureCache::getInstance()->getTextureForKey("sheet.png");
  ASSERT_NE(sheet, nullptr);

  SpriteFrame* a = cache->getSpriteFrameByName("a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getTexture(), sheet);
  EXPECT_EQ(a->getRect(), Rect(0, 0, 4, 2));
  EXPECT_FALSE(a->isRotated());
  EXPECT_EQ(a->getOffset(), Vec2(0, 0));
  EXPECT_EQ(a->getOriginalSize(), Size(4, 2));

  SpriteFrame* b = cache->getSpriteFrameByName("b.png");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isRotated());
  // The rectangle keeps the upright size. Turned, the frame covers 4 x 2 pixels from x = 4, which
  // just reaches the sheet's right edge at 8.
  EXPECT_EQ(b->getRect(), Rect(4, 0, 2, 4));
  EXPECT_EQ(b->getOffset(), Vec2(1, -1));
  EXPECT_EQ(b->getOriginalSize(), Size(6, 6));
  EXPECT_NE(cache->getSpriteFrameByName("c.png"), nullptr);
  // Stored turned, it covers 8 x 2 pixels of the sheet.
  EXPECT_NE(cache->getSpriteFrameByName("tall.png"), nullptr);

  for (const char* bad : {"no_rect.png", "short_rect.png", "two_spaces.png", "outside.png", "rotated_outside.png",
                          "empty.png", "bad_offset.png"}) {
    EXPECT_EQ(cache->getSpriteFrameByName(bad), nullptr) << bad;
    // The quotes matter: without the leading one, the line about "rotated_outside.png" would also
    // count for "outside.png".
    EXPECT_TRUE(capture.contains(std::string("'") + bad + "'")) << bad;
  }
  EXPECT_EQ(capture.lines().size(), 8u);  // the seven above and the nameless one
}

TEST_F(SpriteFrameCacheTest, MissingImageOrListAddsNothing) {
  LogCapture capture;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  EXPECT_FALSE(cache->addSpriteFramesWithFile(kFrames, "missing.png"));
  EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
  EXPECT_FALSE(cache->addSpriteFramesWithFile("missing.xml", "sheet.png"));
  // The one frame is complete and fits the sheet, but the closing tag is absent. A list that fails
  // to parse must add nothing, not even the frames before the break.
  dir.write("truncated.xml", "<Frames><Frame Name=\"a.png\" Rect=\"0 0 1 1\"/>");
  EXPECT_FALSE(cache->addSpriteFramesWithFile("truncated.xml", "sheet.png"));
  EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
  EXPECT_TRUE(capture.contains("missing.xml"));
  EXPECT_TRUE(capture.contains("truncated.xml"));
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAndRemoved) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  Texture2D* sheet = TextureCache::getInstance()->addImage("sheet.png");
  SpriteFrame* whole = SpriteFrame::createWithTexture(sheet);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 8, 6));
  EXPECT_EQ(whole->getOriginalSize(), Size(8, 6));
  cache->addSpriteFrame(whole, "whole");
  // A null frame is ignored and leaves no entry under its name.
  cache->addSpriteFrame(nullptr, "none");
  EXPECT_EQ(cache->getSpriteFrameByName("whole"), whole);
  EXPECT_EQ(cache->getSpriteFrameByName("none"), nullptr);
  cache->removeSpriteFrameByName("whole");
  EXPECT_EQ(cache->getSpriteFrameByName("whole"), nullptr);
  EXPECT_EQ(SpriteFrame::createWithTexture(nullptr), nullptr);
  EXPECT_EQ(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), nullptr);
}

TEST(FrameListReader, WithoutImageSizeRectanglesAreNotBounded) {
  std::vector<FrameListEntry> entries;
  // A sheet size of 0 x 0 means that it is not known, so a rectangle reaching to 105 passes.
  ASSERT_TRUE(readFrameListData("<Frames><Frame Name=\"far\" Rect=\"100 100 5 5\"/></Frames>", "mem", 0, 0, entries));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rect, Rect(100, 100, 5, 5));
}

}  // namespace
}  // namespace engine
