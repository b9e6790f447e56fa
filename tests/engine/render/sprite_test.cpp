#include "engine/render/sprite.h"

#include "engine/render/clipping_node.h"

#include "render_fixture.h"

namespace engine::testing {
namespace {

class SpriteTest : public RenderTest {};

TEST_F(SpriteTest, DrawsItsTextureTintedAtItsPosition) {
  Sprite* sprite = Sprite::createWithTexture(solidTexture(40, 20, Color4B(255, 255, 255, 255)));
  // The default anchor is the centre, so the 40x20 sprite covers x 80 to 120 and y 90 to 110. The
  // tint multiplies the texture, and white times red gives pure red.
  sprite->setPosition(100, 100);
  sprite->setColor(Color3B(255, 0, 0));
  scene->addChild(sprite);
  drawFrame();
  EXPECT_TRUE(near(at(100, 100), 255, 0, 0));
  EXPECT_TRUE(near(at(81, 91), 255, 0, 0));     // inside, near the bottom-left corner
  EXPECT_TRUE(near(at(78, 100), 0, 0, 0));      // left of it
  EXPECT_TRUE(near(at(100, 112), 0, 0, 0));     // above it
}

TEST_F(SpriteTest, ImageRowZeroIsTheTopAndAnchorPlacesTheCorner) {
  Sprite* sprite = Sprite::createWithTexture(quadrantTexture(100, 100));
  // With the anchor at the corner the sprite covers 200 to 300 on both axes, and each probe is in
  // the middle of a 50 px quadrant. A centred sprite would cover 150 to 250 and light the last
  // probe.
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setPosition(200, 200);
  scene->addChild(sprite);
  drawFrame();
  EXPECT_TRUE(near(at(225, 275), 255, 0, 0));    // top-left red
  EXPECT_TRUE(near(at(275, 275), 0, 255, 0));    // top-right green
  EXPECT_TRUE(near(at(225, 225), 0, 0, 255));    // bottom-left blue
  EXPECT_TRUE(near(at(275, 225), 255, 255, 255));
  EXPECT_TRUE(near(at(195, 205), 0, 0, 0));
}

// Where the red (top-left) quadrant of a turned sprite ends up; every quarter turn,
// with and without mirroring, since the software renderer takes a shortcut for upright
// rectangles.
TEST_F(SpriteTest, RotationIsClockwise) {
  struct Case { float degrees; bool flipX, flipY; float redX, redY; };
  // A clockwise quarter turn takes an offset (x, y) to (y, -x), so red goes from (-25, 25) to (25,
  // 25). Mirroring comes before turning: with flipX and 90 degrees red first moves to (25, 25),
  // then to (25, -25); the other order would give (-25, 25). At 45 degrees red's centre is about
  // 35 px straight above the middle, so (0, 30) is well inside it.
  const Case cases[] = {
      {0, false, false, -25, 25},  {90, false, false, 25, 25},  {180, false, false, 25, -25},
      {270, false, false, -25, -25}, {90, true, false, 25, -25}, {270, true, false, -25, 25},
      {0, false, true, -25, -25},  {90, false, true, -25, 25},  {180, true, true, -25, 25},
      {45, false, false, 0, 30},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    Sprite* sprite = Sprite::createWithTexture(quadrantTexture(100, 100));
    sprite->setPosition(400, 400);
    sprite->setRotation(c.degrees);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(near(at(400 + c.redX, 400 + c.redY), 255, 0, 0)) << c.degrees << " flip " << c.flipX << c.flipY;
  }
}

// A sprite turned by an angle that is not a quarter, tinted and half transparent: its
// pixels inside, the corners of its box left alone, and the same pixels when it is moved
// by whole pixels or cut by a clip; a card-sized one and one as large as a screen part
// (made for the clipped part only).
TEST_F(SpriteTest, SlantedSpriteIsBlendedTintedAndTheSameMovedOrClipped) {
  struct Case {
    int w, h;
    float firstX, step, y;
  } const cases[] = {{60, 40, 300.5f, 200, 300.25f}, {300, 200, 200.5f, 440, 360.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    scene->removeAllChildren();
    renderer->setClearColor(Color4B(0, 0, 100, 255));
    auto slanted = [&](Node* parent, float x, float y) {
      Sprite* sprite = Sprite::createWithTexture(quadrantTexture(c.w, c.h));
      sprite->setPosition(x, y);
      sprite->setRotation(30);
      sprite->setColor(Color3B(255, 128, 255));
      sprite->setOpacity(128);
      parent->addChild(sprite);
    };
    const float x0 = c.firstX, x1 = x0 + c.step, x2 = x1 + c.step;
    slanted(scene, x0, c.y);
    slanted(scene, x1, c.y);  // the same, moved by whole pixels
    ClippingNode* clipper = ClippingNode::create();
    Node* stencil = Node::create();
    stencil->setContentSize(Size(30, 400));
    clipper->setStencil(stencil);
    clipper->setPosition(x2 - 0.5f, c.y - 200.25f);  // the clip covers 30 px from the third one's centre
    scene->addChild(clipper);
    slanted(clipper, 0.5f, 200.25f);
    drawFrame();
    // The bottom-right quadrant is white: tinted and half over the blue background.
    const Pixel inside = at(x0 + c.w / 5.0f, c.y - c.h / 4.0f);
    EXPECT_NEAR(inside.r, 128, 4);
    EXPECT_NEAR(inside.g, 64, 4);
    EXPECT_NEAR(inside.b, 178, 4);
    // A corner of the box, outside the turned rectangle.
    EXPECT_TRUE(near(at(x0 - c.w * 0.53f, c.y + c.h * 0.6f), 0, 0, 100, 0));
    const int reachX = c.w * 6 / 10, reachY = c.h * 8 / 10;
    for (int dy = -reachY; dy <= reachY; dy += 3) {
      for (int dx = -reachX; dx <= reachX; dx += 3) {
        const Pixel a = at(x0 + dx, c.y + dy), b = at(x1 + dx, c.y + dy);
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << dx << "," << dy;
        if (dx >= 1 && dx < 29) {
          const Pixel clipped = at(x2 + dx, c.y + dy);
          ASSERT_TRUE(a.r == clipped.r && a.g == clipped.g && a.b == clipped.b) << "clipped " << dx << "," << dy;
        }
      }
    }
  }
}

TEST_F(SpriteTest, ScaleAndFlip) {
  Sprite* sprite = Sprite::createWithTexture(quadrantTexture(20, 20));
  sprite->setPosition(600, 300);
  // 20 px times 5 makes 100 px, so the sprite covers x 550 to 650 and y 250 to 350. The last
  // probe, at y 355, is just above it.
  sprite->setScale(5);
  sprite->setFlippedX(true);
  scene->addChild(sprite);
  drawFrame();
  EXPECT_TRUE(near(at(640, 340), 255, 0, 0));  // red now top-right, 50 px out
  EXPECT_TRUE(near(at(560, 340), 0, 255, 0));
  EXPECT_TRUE(near(at(600, 300 + 55), 0, 0, 0));
}

TEST_F(SpriteTest, OpacityCascadesToChildren) {
  Node* parent = Node::create();
  // The sprite itself stays opaque, so its 128 can only come from the parent; without the cascade
  // it would read 255. The second sprite checks a node's own opacity: 255 * 64 / 255 = 64.
  parent->setCascadeOpacityEnabled(true);
  parent->setOpacity(128);
  Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, Color4B(255, 255, 255, 255)));
  sprite->setPosition(100, 100);
  parent->addChild(sprite);
  scene->addChild(parent);
  Sprite* plain = Sprite::createWithTexture(solidTexture(20, 20, Color4B(255, 255, 255, 255)));
  plain->setPosition(200, 100);
  plain->setOpacity(64);
  scene->addChild(plain);
  drawFrame();
  EXPECT_TRUE(near(at(100, 100), 128, 128, 128, 4));
  EXPECT_TRUE(near(at(200, 100), 64, 64, 64, 4));
}

TEST_F(SpriteTest, ZOrderThenArrivalDecidesWhatIsOnTop) {
  struct Case { int zRed, zGreen; int r, g; };
  // With equal z the later child, green, wins. In the other two cases red is added first yet has
  // the higher z, so z must outrank arrival, also among negative values.
  for (const Case& c : {Case{0, 0, 0, 255}, Case{1, 0, 255, 0}, Case{-1, -2, 255, 0}}) {
    scene->removeAllChildren();
    Sprite* red = Sprite::createWithTexture(solidTexture(20, 20, Color4B(255, 0, 0, 255)));
    Sprite* green = Sprite::createWithTexture(solidTexture(20, 20, Color4B(0, 255, 0, 255)));
    red->setPosition(100, 100);
    green->setPosition(100, 100);
    scene->addChild(red, c.zRed);
    scene->addChild(green, c.zGreen);
    drawFrame();
    EXPECT_TRUE(near(at(100, 100), c.r, c.g, 0)) << c.zRed << " " << c.zGreen;
  }
}

TEST_F(SpriteTest, SpriteFramesShowTheirRectangleAlsoWhenTurned) {
  Texture2D* atlas = quadrantTexture(100, 100);
  // The top-right quadrant (green) as a plain frame.
  Sprite* plain = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(50, 0, 50, 50)));
  plain->setPosition(100, 100);
  scene->addChild(plain);
  // A 50x100 frame stored turned clockwise in the top half (100x50: red left, green right):
  // shown upright its top is green... its top-left is the stored top-right.
  Sprite* turned = Sprite::createWithSpriteFrame(SpriteFrame::create(atlas, Rect(0, 0, 50, 100), true));
  turned->setPosition(300, 300);
  scene->addChild(turned);
  drawFrame();
  EXPECT_EQ(plain->getContentSize(), Size(50, 50));
  EXPECT_TRUE(near(at(100, 100), 0, 255, 0));
  EXPECT_EQ(turned->getContentSize(), Size(50, 100));
  EXPECT_TRUE(near(at(300, 340), 0, 255, 0));  // upper part: stored right half
  EXPECT_TRUE(near(at(300, 260), 255, 0, 0));  // lower part: stored left half
}

TEST_F(SpriteTest, FramesByNameFromTheCacheAndFrameSwitching) {
  Texture2D* atlas = quadrantTexture(100, 100);
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(atlas, Rect(0, 50, 50, 50)), "blue.png");
  SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(atlas, Rect(50, 50, 50, 50)), "white.png");
  Sprite* sprite = Sprite::createWithSpriteFrameName("blue.png");
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  drawFrame();
  EXPECT_TRUE(near(at(100, 100), 0, 0, 255));
  EXPECT_TRUE(sprite->setSpriteFrame("white.png"));
  // A failed switch returns false and keeps the current frame, as the white pixel after the next
  // draw shows.
  EXPECT_FALSE(sprite->setSpriteFrame("none.png"));
  drawFrame();
  EXPECT_TRUE(near(at(100, 100), 255, 255, 255));
  // The cache is a singleton that outlives the test; its names must not leak into later ones.
  SpriteFrameCache::getInstance()->removeSpriteFrames();
}

TEST_F(SpriteTest, ChangedPixelsAreUploadedAgain) {
  Texture2D* texture = solidTexture(10, 10, Color4B(255, 0, 0, 255));
  Sprite* sprite = Sprite::createWithTexture(texture);
  sprite->setPosition(50, 50);
  scene->addChild(sprite);
  // This first draw matters: the renderer has then already used the red pixels, so the blue ones
  // appear only if it notices that the same texture object changed.
  drawFrame();
  EXPECT_TRUE(near(at(50, 50), 255, 0, 0));
  std::vector<uint8_t> blue(10 * 10 * 4);
  // The vector starts zeroed, so only blue and alpha need setting.
  for (size_t i = 0; i < blue.size(); i += 4) { blue[i + 2] = 255; blue[i + 3] = 255; }
  texture->setPixels(10, 10, blue);
  drawFrame();
  EXPECT_TRUE(near(at(50, 50), 0, 0, 255));
}

TEST_F(SpriteTest, RepeatWrapTilesARectLargerThanTheImage) {
  Sprite* tiled = Sprite::createWithTexture(quadrantTexture(20, 20));
  tiled->setTextureWrap(Sprite::Wrap::REPEAT);
  // A rectangle 60 px wide over a 20 px image makes three tiles, starting at x 100, 120 and 140.
  // Each tile's red quadrant spans its first 10 px, so x 105 is red in the upper half and x 115
  // white in the lower half.
  tiled->setTextureRect(Rect(0, 0, 60, 20));
  tiled->setAnchorPoint(Vec2(0, 0));
  tiled->setPosition(100, 100);
  scene->addChild(tiled);
  drawFrame();
  EXPECT_EQ(tiled->getContentSize(), Size(60, 20));
  for (float x : {105.0f, 125.0f, 145.0f}) {
    EXPECT_TRUE(near(at(x, 115), 255, 0, 0)) << x;   // each tile's top-left red
    EXPECT_TRUE(near(at(x + 10, 105), 255, 255, 255)) << x;
  }
}

TEST_F(SpriteTest, MissingImageGivesNull) {
  // Failure to find an image or a frame is reported by null, not by an empty sprite, so callers
  // can test the result.
  EXPECT_EQ(Sprite::create("no/such/image.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame"), nullptr);
}

}  // namespace
}  // namespace engine::testing
