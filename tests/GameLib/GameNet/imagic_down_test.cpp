/*
 * Checks that pictures are downloaded once per file, saved to disk and handed to the nodes waiting
 * for them. The fixture points the writable path at a temporary directory, serves answers from a
 * local responder and replaces the show callback with a recorder. Tests add downloads, step the
 * director until the answer is handled, then compare the recorded calls, the waiting list and the
 * requests the responder saw. Waiting uses frames of zero length so that entries do not age.
 */
#include "GameLib/GameNet/ImagicDownManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/menu.h"
#include "engine/render/sprite.h"
#include "tests/engine/net/http_responder.h"

namespace {

// Goes through a temporary file because savePng writes to a path. The bytes are read back in
// binary mode and the file is removed before returning.
std::string pngBytes(int w, int h) {
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kiv_head_src.png";
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
  EXPECT_TRUE(engine::savePng(path, w, h, rgba));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return bytes;
}

// Frames of dt 0 while a download is under way: the entries' age stays put however
// long the worker takes, so only the expiry test moves the frame clock.
bool waitFrames(const std::function<bool()>& done) { return stepUntil(done, 0.0f); }

// One call of the show callback, with its arguments in order.
struct Shown {
  engine::Sprite* sprite;
  std::string path;
  bool keepSize;
};

// The director is reset before the manager is first requested, so the manager attaches to the new
// director. Teardown runs in the opposite direction: requests finish first, then the manager goes,
// then the callback.
class ImagicDownTest : public ::testing::Test {
 protected:
  ImagicDownTest() {
    engine::Director::resetForTests();
    // mkdtemp writes the generated name over the X characters, so the pattern must be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/kiv_heads_XXXXXX";
    dir_ = mkdtemp(pattern);
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
    ImagicDownManager::setShowImage([this](engine::Sprite* s, const std::string& p, bool k) { shown.push_back({s, p, k}); });
    manager = ImagicDownManager::Instance();  // scheduled on the fresh director
  }
  ~ImagicDownTest() override {
    // Downloads must end before the manager is deleted below, since their answers are delivered
    // through director frames.
    stepUntil([] { return engine::HttpClient::getInstance()->requestsUnderWay() == 0; });
    engine::Director::getInstance()->step(0.0f);  // drains the autorelease pool
    delete ImagicDownManager::pInstance();
    // The recorder captures this fixture, so it must not stay installed after the fixture is gone.
    ImagicDownManager::setShowImage(nullptr);
    engine::TextureCache::getInstance()->removeAllTextures();
    std::system(("rm -rf " + dir_).c_str());
  }
  // The RefPtr in held_ keeps the sprite alive until after the destructor body, so the raw
  // pointers stored in shown stay valid for comparison. The retain and release around it cancel
  // out.
  engine::Sprite* sprite() {
    engine::Sprite* s = engine::Sprite::create();
    s->retain();
    held_.emplace_back(s);
    s->release();
    return s;
  }
  std::string file(const std::string& name) { return dir_ + "/" + name + ".png"; }

  HttpResponder responder;
  engine::LogCapture capture;
  ImagicDownManager* manager = nullptr;
  std::vector<Shown> shown;

 private:
  std::string dir_;
  std::vector<engine::RefPtr<engine::Sprite>> held_;
};

TEST(ImagicDownNames, FileNameAndLargePictureUrl) {
  std::string url = "http://h/a/0";
  unsigned sum = 0;
  for (unsigned char c : url) sum += c;
  // The name is the id, the text Idex and the sum of the URL's bytes. Here the bytes add up to
  // 943, giving 10086Idex943.
  EXPECT_EQ(ImagicDownManager::headImageName(url, 10086), "10086Idex" + std::to_string(sum));
  EXPECT_EQ(ImagicDownManager::largeHeadUrl("http://h/a/0"), "http://h/a/132");
  // Only a final /0 is replaced; the earlier zeros in the path stay, and a URL ending in /1 comes
  // back unchanged.
  EXPECT_EQ(ImagicDownManager::largeHeadUrl("http://h/0x/0/0"), "http://h/0x/0/132");
  EXPECT_EQ(ImagicDownManager::largeHeadUrl("http://h/a/1"), "http://h/a/1");
}

TEST_F(ImagicDownTest, TwoSpritesShareOneDownloadAndBothShowIt) {
  // The route is /132 because the overload with a numeric id requests the large picture, although
  // the file name is still built from the original /0 URL.
  responder.route("/head/132", {200, "image/png", pngBytes(4, 4)});
  engine::Sprite* a = sprite();
  engine::Sprite* b = sprite();
  std::string url = responder.url("/head/0");
  manager->addDown(a, url, 7, true);
  manager->addDown(b, url, 7, false);
  manager->addDown(a, url, 7, true);  // same file, same sprite: nothing new
  ASSERT_EQ(manager->waiting().size(), 2u);
  // The first entry for a file owns the request. Later entries have a null request and wait for
  // the same answer.
  EXPECT_NE(manager->waiting()[0].pRequest, nullptr);
  EXPECT_EQ(manager->waiting()[1].pRequest, nullptr);
  ASSERT_TRUE(waitFrames([&] { return shown.size() == 2; }));
  std::string path = file(ImagicDownManager::headImageName(url, 7));
  EXPECT_EQ(shown[0].sprite, a);
  EXPECT_TRUE(shown[0].keepSize);
  EXPECT_EQ(shown[1].sprite, b);
  EXPECT_EQ(shown[1].path, path);
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(path));
  EXPECT_TRUE(manager->waiting().empty());
  ASSERT_EQ(responder.seen().size(), 1u);
  EXPECT_EQ(responder.seen()[0].target, "/head/132");
}

TEST_F(ImagicDownTest, SavedImageIsShownAtOnceWithoutARequest) {
  responder.route("/p.png", {200, "image/png", pngBytes(2, 3)});
  manager->addDown(sprite(), responder.url("/p.png"), std::string("card"), false);
  ASSERT_TRUE(waitFrames([&] { return shown.size() == 1; }));
  shown.clear();
  manager->addDown(sprite(), responder.url("/p.png"), std::string("card"), true);
  // No frame runs after the second addDown, so the callback must have been called inside it, using
  // the file on disk.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].path, file("card"));
  EXPECT_EQ(responder.seen().size(), 1u);
  EXPECT_TRUE(manager->waiting().empty());
}

TEST_F(ImagicDownTest, DefaultShowSetsTheSpritesImage) {
  // Null brings back the built-in behaviour, which loads the picture into the sprite. The uneven 8
  // by 6 size would reveal swapped dimensions.
  ImagicDownManager::setShowImage(nullptr);
  responder.route("/big.png", {200, "image/png", pngBytes(8, 6)});
  engine::Sprite* s = sprite();
  manager->addDown(s, responder.url("/big.png"), std::string("big"), false);
  ASSERT_TRUE(waitFrames([&] { return s->getTexture() != nullptr; }));
  EXPECT_EQ(s->getContentSize().width, 8);
  EXPECT_EQ(s->getContentSize().height, 6);
}

TEST_F(ImagicDownTest, NotAnImageSavesNothingButTheSpritesAreTold) {
  // The header claims a PNG, so the refusal to save has to come from the bytes themselves. The
  // waiting node is still called back.
  responder.route("/junk", {200, "image/png", "this is not a picture"});
  manager->addDown(sprite(), responder.url("/junk"), std::string("junk"), false);
  ASSERT_TRUE(waitFrames([&] { return shown.size() == 1; }));
  EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(file("junk")));
  EXPECT_TRUE(manager->waiting().empty());
}

TEST_F(ImagicDownTest, FailedDownloadIsDroppedAfterTwentySecondsOfFrames) {
  responder.route("/missing", {404, "text/plain", "no such head"});
  manager->addDown(sprite(), responder.url("/missing"), std::string("gone"), false);
  ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance()->requestsUnderWay() == 0; }, 0.0f));
  engine::Director::getInstance()->step(0.0f);  // the answer is handled: it finishes nothing
  EXPECT_EQ(manager->waiting().size(), 1u);
  // Twenty one-second frames bring the age to 20, which is still kept. The next frame makes it 21
  // and drops the entry, without calling the show callback.
  for (int second = 0; second < 20; ++second) engine::Director::getInstance()->step(1.0f);
  EXPECT_EQ(manager->waiting().size(), 1u);
  engine::Director::getInstance()->step(1.0f);
  EXPECT_TRUE(manager->waiting().empty());
  EXPECT_TRUE(shown.empty());
  // The next request for the same file downloads again.
  manager->addDown(sprite(), responder.url("/missing"), std::string("gone"), false);
  EXPECT_NE(manager->waiting()[0].pRequest, nullptr);
}

TEST_F(ImagicDownTest, MenusAreKeptButNeverShownAndOtherNodesAreRefused) {
  responder.route("/m.png", {200, "image/png", pngBytes(2, 2)});
  engine::Menu* menu = engine::Menu::create();
  engine::RefPtr<engine::Menu> hold(menu);
  // Measured rather than assumed, because the autorelease pool may still hold a reference of its
  // own. The waiting entry must add exactly one.
  const int before = menu->referenceCount();
  manager->addDown(menu, responder.url("/m.png"), std::string("menu"), false);
  EXPECT_EQ(menu->referenceCount(), before + 1);
  ASSERT_TRUE(waitFrames([&] { return manager->waiting().empty(); }));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(menu->referenceCount(), 1);  // the pool drained; only the test holds it
  // A plain node raises one assert and is not queued. The empty URL below is not queued either, as
  // the final check shows for both.
  manager->addDown(engine::Node::create(), responder.url("/m.png"), std::string("menu2"), false);
  EXPECT_EQ(capture.assertCount(), 1);
  manager->addDown(sprite(), "", std::string("none"), false);
  EXPECT_TRUE(manager->waiting().empty());
}

}  // namespace
