/*
 * Tests how image files and bytes become textures: a file is found through the search path, its
 * header gives the size, its pixels are decoded on first use, and the cache shares the texture by
 * name and by full path. The fixture writes a 2 x 3 PNG to a temporary folder for each of its
 * tests. The cache, the autorelease pool and the search paths are shared by the whole process, so
 * TearDown empties them. The last two tests build textures straight from pixels, held only by the
 * pool.
 */
#include "engine/platform/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// 2 x 3 pixels: top row red and green, middle row blue and half-transparent white,
// bottom row black and transparent.
std::vector<uint8_t> samplePixels() {
  // Six different pixels, so swapped rows, columns or channels all show.
  return {255, 0, 0, 255,   0, 255, 0, 255,
          0, 0, 255, 255,   255, 255, 255, 128,
          0, 0, 0, 255,     0, 0, 0, 0};
}

class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({dir.path()});
    ASSERT_TRUE(savePng(dir.file("sample.png"), 2, 3, samplePixels()));
  }
  void TearDown() override {
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::instance().drain();
    FileUtils::getInstance()->resetForTests();
  }
  testing_support::TempDir dir;
};

TEST_F(TextureCacheTest, PngDecodesToRgbaWithRowZeroAtTheTop) {
  Texture2D* texture = TextureCache::getInstance()->addImage("sample.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 3);
  EXPECT_EQ(texture->getContentSize(), Size(2, 3));
  EXPECT_EQ(texture->pixels(), samplePixels());
  // The path is that of the file found, not the name asked for.
  EXPECT_EQ(texture->path(), dir.file("sample.png"));
}

TEST_F(TextureCacheTest, AnImageIsDecodedOnceAndKeptByNameAndPath) {
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* first = cache->addImage("sample.png");
  // Without this drain the pool's reference would be in the count checked below.
  AutoreleasePool::instance().drain();  // the cache keeps its own reference
  EXPECT_EQ(cache->addImage("sample.png"), first);
  EXPECT_EQ(cache->addImage(dir.file("sample.png")), first);
  EXPECT_EQ(cache->getTextureForKey("sample.png"), first);
  EXPECT_EQ(first->referenceCount(), 2);  // name and path entries
  // Only this key's entry goes; the path entry keeps the texture alive, so `first` may still be
  // used.
  cache->removeTextureForKey("sample.png");
  EXPECT_EQ(cache->getTextureForKey("sample.png"), nullptr);
  EXPECT_EQ(cache->getTextureForKey(dir.file("sample.png")), first);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesGiveNullAndOneErrorLineEach) {
  // The signature is right, so the file fails on what follows it.
  dir.write("broken.png", "\x89PNG\r\n\x1a\n not really");
  LogCapture capture;
  TextureCache* cache = TextureCache::getInstance();
  // Failures are remembered: the second and third rounds return null without logging.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
  }
  EXPECT_EQ(cache->addImage(""), nullptr);
  // Seven failed calls give three lines: one for each file and one for the empty name.
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_TRUE(capture.contains("missing.png"));
  EXPECT_TRUE(capture.contains("broken.png"));
}

TEST_F(TextureCacheTest, APngIsDecodedOnlyWhenItsPixelsAreFirstUsed) {
  Texture2D* texture = TextureCache::getInstance()->addImage("sample.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_FALSE(texture->isDecoded());
  EXPECT_EQ(texture->getContentSize(), Size(2, 3));  // from the header
  // The version rises when pixels are replaced, as setPixels does; a late decode must leave it
  // alone, or the texture would seem changed.
  const uint64_t version = texture->version;
  EXPECT_EQ(texture->pixels(), samplePixels());
  EXPECT_TRUE(texture->isDecoded());
  EXPECT_EQ(texture->version, version);  // the same pixels as before
}

TEST_F(TextureCacheTest, APngWhoseDataIsBrokenGivesTransparentPixelsAndOneErrorLine) {
  std::string png = FileUtils::getInstance()->getStringFromFile("sample.png");
  // Takes off the 12 bytes of the end chunk and the 4-byte CRC before it.
  png.resize(png.size() - 16);  // a good header, the data cut short
  dir.write("cut.png", png);
  LogCapture capture;
  Texture2D* texture = TextureCache::getInstance()->addImage("cut.png");
  ASSERT_NE(texture, nullptr);
  // Adding the image reads only the header, so the damage is not noticed yet.
  EXPECT_EQ(capture.lines().size(), 0u);
  EXPECT_EQ(texture->pixels(), std::vector<uint8_t>(2 * 3 * 4, 0));
  // This second use must not try and log again; the count below stays at 1.
  EXPECT_EQ(texture->pixels().size(), 24u);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.contains("cut.png"));
}

TEST_F(TextureCacheTest, ImagesFromMemory) {
  std::vector<uint8_t> png = FileUtils::getInstance()->getDataFromFile("sample.png");
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* texture = cache->addImageFromData("head/1", png);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->pixels(), samplePixels());
  EXPECT_EQ(cache->getTextureForKey("head/1"), texture);
  LogCapture capture;
  EXPECT_EQ(cache->addImageFromData("head/2", {1, 2, 3}), nullptr);
  // Empty data is refused and logged like the three stray bytes above.
  EXPECT_EQ(cache->addImageFromData("head/3", {}), nullptr);
  EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(Texture2D, PixelsMustMatchTheSize) {
  LogCapture capture;
  // 2 x 2 pixels need 16 bytes.
  EXPECT_EQ(Texture2D::createFromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
  EXPECT_EQ(Texture2D::createFromPixels(0, 0, {}), nullptr);
  // -1 x -4 x 4 is 16, the length given, so a test of the product alone would let this through.
  EXPECT_EQ(Texture2D::createFromPixels(-1, -4, std::vector<uint8_t>(16)), nullptr);
  EXPECT_EQ(capture.assertCount(), 3);
  Texture2D* texture = Texture2D::createFromPixels(1, 1, {1, 2, 3, 4});
  ASSERT_NE(texture, nullptr);
  uint64_t version = texture->version;
  // New pixels may bring a new size: 1 x 2 needs 8 bytes.
  EXPECT_TRUE(texture->setPixels(1, 2, std::vector<uint8_t>(8, 9)));
  EXPECT_TRUE(texture->isDecoded());
  EXPECT_GT(texture->version, version);
  EXPECT_EQ(texture->height(), 2);
  // No fixture cleans up here, so the test frees its texture itself.
  AutoreleasePool::instance().drain();
}

TEST(Texture2D, TheBackEndHandleIsReleasedWithTheTexture) {
  int released = 0;
  int handle = 0;
  Texture2D* texture = Texture2D::createFromPixels(1, 1, {1, 2, 3, 4});
  texture->backendHandle = &handle;
  // The callback refers to this test's locals, so the texture has to die before they do.
  texture->backendRelease = [&](void* h) {
    EXPECT_EQ(h, &handle);
    ++released;
  };
  // Only the pool holds the texture, so the drain destroys it and the callback runs once.
  AutoreleasePool::instance().drain();
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace engine
