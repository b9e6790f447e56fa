// Whole frames drawn over the kept layer of unchanged commands: every picture is the one
// the same queue makes drawn command by command on a fresh surface, and a node that
// changes, whether in the layer or over it, is drawn as it now is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/layer_cache.h"
#include "engine/render/layer_color.h"
#include "engine/render/queue_executor.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class LayerCacheTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    renderer->setClearColor(Color4B(30, 30, 30, 255));
    Sprite* felt = Sprite::createWithTexture(quadrantTexture(64, 36));
    felt->setPosition(640, 360);
    felt->setScale(20);
    scene->addChild(felt);
    scene->addChild(LayerColor::create(Color4B(252, 244, 222, 140), 400, 200));
    cardTexture = solidTexture(40, 56, Color4B(240, 230, 200, 255));
    for (int i = 0; i < 10; ++i) {
      Sprite* card = Sprite::createWithTexture(cardTexture);
      card->setPosition(150.0f + i * 34, 200);  // each over the one before
      if (i == 6) card->setRotation(20);
      scene->addChild(card);
      cards.push_back(card);
    }
    ClippingNode* clipper = ClippingNode::create();
    Node* stencil = Node::create();
    stencil->setContentSize(Size(120, 80));
    clipper->setStencil(stencil);
    clipper->setPosition(900, 500);
    clipped = Sprite::createWithTexture(cardTexture);
    clipped->setPosition(100, 40);
    clipper->addChild(clipped);
    scene->addChild(clipper);
    label = Label::createWithSystemFont("0:15", "Helvetica", 26);
    label->setPosition(640, 650);
    scene->addChild(label);
    Director::getInstance()->step(0.016f);
  }
  // One frame drawn whole, as a window draws each frame.
  void wholeFrame() {
    renderer->invalidate();
    Director::getInstance()->step(0.016f);
    drawFrame();
  }
  // Unchanged whole frames until what stays is settled into the layer.
  void settle() {
    for (unsigned i = 0; i <= LayerCache::kSettled; ++i) wholeFrame();
  }
  std::vector<uint8_t> everyCommandDrawn() {
    return everyCommandOnAFreshSurface(renderer->lastQueue());
  }

 public:  // the cases below change these
  Texture2D* cardTexture = nullptr;
  std::vector<Sprite*> cards;
  Sprite* clipped = nullptr;
  Label* label = nullptr;
};

TEST_F(LayerCacheTest, WholeFramesAfterAChangeAreThePictureOfEveryCommand) {
  struct Case {
    const char* what;
    std::function<void(LayerCacheTest&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](LayerCacheTest&) {}},
      {"clock text", [](LayerCacheTest& t) { t.label->setString("0:14"); }},
      {"card under others moved", [](LayerCacheTest& t) { t.cards[2]->setPositionY(215); }},
      {"turned card turned", [](LayerCacheTest& t) { t.cards[6]->setRotation(35); }},
      {"top card faded", [](LayerCacheTest& t) { t.cards[9]->setOpacity(100); }},
      {"card hidden", [](LayerCacheTest& t) { t.cards[4]->setVisible(false); }},
      {"card brought to the front", [](LayerCacheTest& t) { t.cards[1]->setLocalZOrder(3); }},
      {"clipped card moved", [](LayerCacheTest& t) { t.clipped->setPosition(60, 30); }},
      {"card pixels changed", [](LayerCacheTest& t) {
         t.cardTexture->setPixels(40, 56, std::vector<uint8_t>(40 * 56 * 4, 200));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settle();  // unchanged: composes the layer
    EXPECT_TRUE(renderer->lastUsedLayer());
    c.change(*this);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      wholeFrame();
      EXPECT_TRUE(frame == everyCommandDrawn());
    }
    settle();  // the changed commands settle into a new layer
    EXPECT_TRUE(renderer->lastUsedLayer());
    EXPECT_TRUE(frame == everyCommandDrawn());
  }
}

TEST_F(LayerCacheTest, AChangedNodeInTheLayerIsRedrawnAsItNowIs) {
  settle();
  ASSERT_TRUE(renderer->lastUsedLayer());
  const Pixel before = at(150 + 9 * 34, 200);
  EXPECT_TRUE(near(before, 240, 230, 200));
  cards[9]->setColor(Color3B(255, 0, 0));
  wholeFrame();
  EXPECT_TRUE(near(at(150 + 9 * 34, 200), 240, 0, 0));
  label->setString("0:09");
  wholeFrame();
  EXPECT_TRUE(frame == everyCommandDrawn());
}

TEST_F(LayerCacheTest, ACommandChangingEveryFewFramesStaysOutOfTheLayer) {
  settle();
  ASSERT_TRUE(renderer->lastUsedLayer());
  // The label changes every third frame: the layer is made without it once, then kept.
  for (int i = 0; i < 12; ++i) {
    if (i % 3 == 0) label->setString(i % 2 ? "0:07" : "0:06");
    wholeFrame();
    EXPECT_TRUE(renderer->lastUsedLayer());
    EXPECT_TRUE(frame == everyCommandDrawn());
  }
}

TEST_F(LayerCacheTest, AnOverlayOverEverythingStaysInTheLayerWhileACardUnderItMovesEachFrame) {
  // A guide over the whole screen, clear but for a cross, half faded (as a viewer's).
  std::vector<uint8_t> rgba(128 * 72 * 4, 0);
  for (int x = 0; x < 128; ++x) rgba[(36 * 128 + x) * 4 + 0] = 255, rgba[(36 * 128 + x) * 4 + 3] = 255;
  for (int y = 0; y < 72; ++y) rgba[(y * 128 + 64) * 4 + 0] = 255, rgba[(y * 128 + 64) * 4 + 3] = 255;
  Sprite* guide = Sprite::createWithTexture(Texture2D::createFromPixels(128, 72, std::move(rgba)));
  guide->setPosition(640, 360);
  guide->setScale(10);
  guide->setOpacity(120);
  scene->addChild(guide, 5);
  settle();
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    cards[3]->setPositionY(200.0f + i * 4);
    wholeFrame();
    EXPECT_TRUE(renderer->lastUsedLayer());
    EXPECT_TRUE(frame == everyCommandDrawn());
  }
}

// Found while making the layer: one chosen in a frame where most of the screen changed
// was kept without being composed, and a later frame copied the old layer's pixels.
TEST_F(LayerCacheTest, ALayerChosenWhenMostOfTheScreenChangesIsNotKeptUncomposed) {
  settle();
  ASSERT_TRUE(renderer->lastUsedLayer());
  Node* felt = scene->getChildren().front();
  cards[0]->setColor(Color3B(255, 0, 0));
  felt->setPositionX(650);
  wholeFrame();
  EXPECT_FALSE(renderer->lastUsedLayer());
  EXPECT_TRUE(frame == everyCommandDrawn());
  felt->setVisible(false);
  wholeFrame();
  EXPECT_TRUE(frame == everyCommandDrawn());
  EXPECT_TRUE(near(at(150, 200), 240, 0, 0));
}

TEST_F(LayerCacheTest, NoLayerWhenTurnedOffOrWhenMostOfTheFrameChanges) {
  renderer->setLayersEnabled(false);
  settle();
  EXPECT_FALSE(renderer->lastUsedLayer());
  renderer->setLayersEnabled(true);
  wholeFrame();
  EXPECT_TRUE(renderer->lastUsedLayer());
  // Every card and the felt change at once: nothing worth keeping.
  float y = 200;
  for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
    y += 3;
    for (Sprite* card : cards) card->setPositionY(y);
    scene->getChildren().front()->setPositionX(640.0f + frameNumber);
    clipped->setPositionX(100.0f + frameNumber);
    label->setString(frameNumber % 2 ? "a" : "b");
    wholeFrame();
    EXPECT_FALSE(renderer->lastUsedLayer());
    EXPECT_TRUE(frame == everyCommandDrawn());
  }
}

}  // namespace
}  // namespace engine::testing
