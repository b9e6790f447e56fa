// Commands under an opaque image are left out, a changed frame's rectangles are found by
// matching the two frames in order, and slanted quads are rasterised the same however
// they are cut. Every picture is checked against the same queue drawn command by
// command, with nothing left out, on a fresh surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/clipping_node.h"
#include "engine/render/frame_diff.h"
#include "engine/render/layer_color.h"
#include "engine/render/opaque_cover.h"
#include "engine/render/queue_executor.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/slanted_quad.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// Forwards to a surface and counts draws.
class CountingSurface : public SdlOffscreenBackend {
 public:
  CountingSurface() : SdlOffscreenBackend(1280, 720) {}
  void drawTriangles(const BackendVertex* v, int count, Texture2D* texture, BlendMode blend) override {
    ++draws;
    SdlOffscreenBackend::drawTriangles(v, count, texture, blend);
  }
  void clearRect(const Color4B& color, const PixelRect& rect) override {
    ++clearRects;
    SdlOffscreenBackend::clearRect(color, rect);
  }
  int draws = 0, clearRects = 0;
};

class HiddenCommandsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto made = std::make_unique<CountingSurface>();
    surface = made.get();
    renderer = std::make_unique<Renderer>(std::move(made));
    renderer->setClearColor(Color4B(30, 30, 30, 255));
  }
  Sprite* add(Texture2D* texture, float x, float y, Node* parent = nullptr) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(x, y);
    (parent ? parent : scene)->addChild(sprite);
    return sprite;
  }
  int drawCounted() {
    surface->draws = 0;
    surface->clearRects = 0;
    renderer->drawFrame();
    return surface->draws;
  }
  // The last queue drawn whole, no command left out, on a fresh surface.
  std::vector<uint8_t> everyCommandDrawn() {
    return everyCommandOnAFreshSurface(renderer->lastQueue());
  }
  std::vector<uint8_t> drawn() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer->backend().readPixels(rgba));
    return rgba;
  }
  CountingSurface* surface = nullptr;
};

TEST_F(HiddenCommandsTest, CommandsUnderAnOpaqueImageAreNotDrawn) {
  Texture2D* card = solidTexture(40, 60, Color4B(200, 40, 40, 255));
  add(card, 300, 300);
  add(card, 600, 400);
  scene->addChild(LayerColor::create(Color4B(0, 0, 90, 120), 1280, 720));
  Sprite* cover = add(solidTexture(64, 36, Color4B(10, 120, 60, 255)), 640, 360);
  cover->setScale(20);
  add(card, 500, 500);
  EXPECT_EQ(drawCounted(), 2);  // the cover and the card on it
  EXPECT_TRUE(drawn() == everyCommandDrawn());

  // A cover that lets light through hides nothing.
  renderer->invalidate();
  cover->setOpacity(200);
  Director::getInstance()->step(0.016f);
  EXPECT_EQ(drawCounted(), 5);
  EXPECT_TRUE(drawn() == everyCommandDrawn());
}

TEST_F(HiddenCommandsTest, AnImageWithClearPixelsHidesOnlyWhereItsPartIsOpaque) {
  // Left half opaque, right half clear: a card under the left half is hidden, one under
  // the right half shows.
  std::vector<uint8_t> rgba(200 * 100 * 4, 255);
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) rgba[(static_cast<size_t>(y) * 200 + x) * 4 + 3] = 0;
  Texture2D* half = Texture2D::createFromPixels(200, 100, std::move(rgba));
  Texture2D* card = solidTexture(20, 20, Color4B(200, 40, 40, 255));
  add(card, 560, 360);
  add(card, 700, 360);
  add(half, 640, 360);
  EXPECT_EQ(drawCounted(), 3);  // the image's quad is not wholly opaque: it hides nothing
  EXPECT_TRUE(drawn() == everyCommandDrawn());
}

TEST_F(HiddenCommandsTest, AChangedRectangleUnderAnOpaqueTurnedImageIsNeitherClearedNorDrawnBelow) {
  Sprite* below = add(solidTexture(60, 60, Color4B(220, 200, 40, 255)), 960, 300);
  ClippingNode* window = ClippingNode::create();
  Node* stencil = Node::create();
  stencil->setContentSize(Size(160, 160));
  window->setStencil(stencil);
  window->setPosition(880, 220);
  scene->addChild(window);
  Sprite* picture = add(quadrantTexture(400, 400), 80, 80, window);
  picture->setRotation(30);
  drawCounted();
  for (float angle : {33.0f, 47.0f, 61.0f}) {
    SCOPED_TRACE(angle);
    picture->setRotation(angle);
    below->setOpacity(below->getOpacity() == 255 ? 250 : 255);  // changes under the picture only
    Director::getInstance()->step(0.016f);
    drawCounted();
    ASSERT_EQ(renderer->lastChange(), FrameDiff::Change::Region);
    EXPECT_EQ(surface->clearRects, 0);
    EXPECT_EQ(surface->draws, 1);  // the picture alone
    EXPECT_TRUE(drawn() == everyCommandDrawn());
  }
}

TEST_F(HiddenCommandsTest, ANodeAddedOrTakenAwayRedrawsItsOwnRectangleOnly) {
  Texture2D* card = solidTexture(40, 60, Color4B(200, 40, 40, 255));
  std::vector<Sprite*> row;
  for (int i = 0; i < 10; ++i) row.push_back(add(card, 100.0f + i * 110, 300));
  drawCounted();
  // Added first in the drawing order, far from the rest, and the last of the row moved.
  Sprite* added = Sprite::createWithTexture(card);
  added->setPosition(640, 650);
  scene->addChild(added, -1);
  row[9]->setPosition(1090, 320);
  Director::getInstance()->step(0.016f);
  drawCounted();
  ASSERT_EQ(renderer->lastChange(), FrameDiff::Change::Region);
  ASSERT_EQ(renderer->lastRegions().size(), 2u);
  for (const PixelRect& r : renderer->lastRegions()) EXPECT_LT(r.w * r.h, 80 * 100);
  EXPECT_TRUE(drawn() == everyCommandDrawn());

  added->removeFromParent();
  row[4]->setVisible(false);
  Director::getInstance()->step(0.016f);
  drawCounted();
  ASSERT_EQ(renderer->lastChange(), FrameDiff::Change::Region);
  EXPECT_EQ(renderer->lastRegions().size(), 2u);
  EXPECT_TRUE(drawn() == everyCommandDrawn());
}

TEST(MergePixelRects, UnitesNearRectanglesUnlessTheUnionDrawsMuchMore) {
  struct Case {
    const char* what;
    std::vector<PixelRect> rects;
    size_t expected;
  };
  const std::vector<Case> cases = {
      {"overlapping", {{100, 100, 50, 50}, {120, 120, 50, 50}}, 1},
      {"touching small ones", {{100, 100, 20, 20}, {125, 100, 20, 20}}, 1},
      {"far apart", {{100, 100, 50, 50}, {600, 400, 50, 50}}, 2},
      {"near, but the union is mostly new", {{100, 100, 160, 160}, {270, 20, 50, 50}}, 2},
      {"empty ones dropped", {{100, 100, 0, 50}, {600, 400, 50, 50}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mergePixelRects(c.rects, 8).size(), c.expected);
  }
  std::vector<PixelRect> many;
  for (int i = 0; i < 12; ++i) many.push_back(PixelRect{i * 100, (i % 2) * 300, 10, 10});
  EXPECT_EQ(mergePixelRects(many, 8).size(), 1u);
}

TEST(SlantedQuadRaster, AWindowOfTheBoxHasThePixelsOfTheWholeAndTellsWhenItIsFull) {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 % 251);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // A 64-texel image turned by 30 degrees and doubled, its box's corner at (0, 0).
  BackendVertex q[6];
  const float c = 0.8660254f * 128, s = 0.5f * 128;
  const float ox = s, oy = 0;
  BackendVertex tl{ox, oy, Color4B(255, 255, 255, 255), 0, 0};
  BackendVertex tr{ox + c, oy + s, Color4B(255, 255, 255, 255), 1, 0};
  BackendVertex br{ox + c - s, oy + s + c, Color4B(255, 255, 255, 255), 1, 1};
  BackendVertex bl{ox - s, oy + c, Color4B(255, 255, 255, 255), 0, 1};
  q[0] = bl; q[1] = br; q[2] = tr; q[3] = bl; q[4] = tr; q[5] = tl;
  SlantedQuad shape;
  int left = 0, top = 0;
  ASSERT_TRUE(slantedQuadOf(q, 64, 64, shape, left, top));
  std::vector<uint32_t> whole, part;
  EXPECT_FALSE(rasterSlantedQuad(rgba.data(), 64, shape, Color4B(255, 255, 255, 255), whole));
  const PixelRect window{60, 60, 40, 30};  // well inside the turned image
  EXPECT_TRUE(rasterSlantedQuad(rgba.data(), 64, shape, Color4B(255, 255, 255, 255), part, &window));
  for (int y = 0; y < window.h; ++y)
    for (int x = 0; x < window.w; ++x)
      ASSERT_EQ(part[static_cast<size_t>(y) * window.w + x],
                whole[static_cast<size_t>(window.y + y) * shape.width + window.x + x]);
  // Tinted half transparent: not full.
  EXPECT_FALSE(rasterSlantedQuad(rgba.data(), 64, shape, Color4B(255, 255, 255, 128), part, &window));
}

}  // namespace
}  // namespace engine::testing
