// Layer colour, nine-slice, clipping and progress timer pictures.
#include "engine/core/action_interval.h"
#include "engine/render/clipping_node.h"
#include "engine/render/layer_color.h"
#include "engine/render/motion_streak.h"
#include "engine/render/progress_timer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class NodesTest : public RenderTest {
 protected:
  // Plain white content over the black background makes each sample a yes or no answer: drawn or
  // not.
  Sprite* whiteSprite(int w, int h) { return Sprite::createWithTexture(solidTexture(w, h, Color4B(255, 255, 255, 255))); }
};

TEST_F(NodesTest, LayerColorFillsItsSizeWithItsColourAndOpacity) {
  LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 128), 200, 100);
  layer->setPosition(50, 50);
  scene->addChild(layer);
  drawFrame();
  // Blue at alpha 128 over black gives 255 * 128 / 255 = 128; the 3 allows for rounding in the
  // blend.
  EXPECT_TRUE(near(at(60, 60), 0, 0, 128, 3));
  EXPECT_TRUE(near(at(245, 145), 0, 0, 128, 3));
  // The layer covers x from 50 to 250, so this point is 5 pixels past its right edge.
  EXPECT_TRUE(near(at(255, 60), 0, 0, 0));
}

// A 30x30 image in 10-pixel cells: corners red (tl), green (tr), blue (bl), yellow
// (br), edges grey, centre white.
Texture2D* nineCellTexture() {
  std::vector<uint8_t> rgba(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // Integer division gives the cell: x = 25, y = 3 is column 2, row 0, the green corner. Row 0
      // is the top of the image, while y in the scene grows upwards, so green is sampled at a high
      // y.
      int cx = x / 10, cy = y / 10;
      Color4B c(128, 128, 128, 255);
      if (cx == 1 && cy == 1) c = Color4B(255, 255, 255, 255);
      if (cx == 0 && cy == 0) c = Color4B(255, 0, 0, 255);
      if (cx == 2 && cy == 0) c = Color4B(0, 255, 0, 255);
      if (cx == 0 && cy == 2) c = Color4B(0, 0, 255, 255);
      if (cx == 2 && cy == 2) c = Color4B(255, 255, 0, 255);
      uint8_t* p = &rgba[(y * 30 + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  return Texture2D::createFromPixels(30, 30, rgba);
}

TEST_F(NodesTest, NineSliceKeepsCornersAndStretchesTheRest) {
  Texture2D* texture = nineCellTexture();
  // The rectangle is the middle cell, which leaves caps of 10 pixels on all four sides.
  Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture), Rect(10, 10, 10, 10));
  ASSERT_NE(panel, nullptr);
  // From (100, 100) the panel reaches (300, 200), with the centre piece from 110 to 290 across and
  // 110 to 190 up.
  panel->setPreferredSize(Size(200, 100));
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(100, 100);
  scene->addChild(panel);
  drawFrame();
  EXPECT_TRUE(near(at(105, 195), 255, 0, 0));      // top-left corner, 10 px
  EXPECT_TRUE(near(at(295, 195), 0, 255, 0));      // top-right
  EXPECT_TRUE(near(at(105, 105), 0, 0, 255));      // bottom-left
  EXPECT_TRUE(near(at(295, 105), 255, 255, 0));    // bottom-right
  // Stretching the image as a whole would make the corner 200 / 3, about 66 pixels wide, and this
  // point would be blue.
  EXPECT_TRUE(near(at(115, 105), 128, 128, 128));  // bottom edge just past the corner
  EXPECT_TRUE(near(at(200, 150), 255, 255, 255));  // stretched centre
  EXPECT_TRUE(near(at(285, 150), 255, 255, 255));
  EXPECT_TRUE(near(at(305, 150), 0, 0, 0));        // outside
}

TEST_F(NodesTest, NineSliceSmallerThanItsCapsShrinksThem) {
  Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(nineCellTexture()), Rect(10, 10, 10, 10));
  // Two caps need 20 pixels but only 10 are there, so each shrinks to 5. The samples at 102 and
  // 107 then fall in opposite corners, and 112 is outside.
  panel->setPreferredSize(Size(10, 10));
  panel->setAnchorPoint(Vec2(0, 0));
  panel->setPosition(100, 100);
  scene->addChild(panel);
  drawFrame();
  EXPECT_TRUE(near(at(102, 107), 255, 0, 0));
  EXPECT_TRUE(near(at(107, 102), 255, 255, 0));
  EXPECT_TRUE(near(at(112, 105), 0, 0, 0));
}

// Found on the lobby's buttons (December 2026): a stretched nine-slice at a fractional
// position showed a one-pixel row of the background between its centre and its bottom
// edge, because each scaled piece rounded its position and its size apart.
TEST_F(NodesTest, NineSlicePiecesMeetWithoutGapsAtFractionalPlaces) {
  // Different fractions in x and y make the edges of the pieces round in different directions.
  const float places[][2] = {{100.5f, 100.4f}, {100.3f, 100.7f}, {100.25f, 100.5f}, {100.6f, 100.2f}};
  for (const auto& place : places) {
    scene->removeAllChildren();
    Scale9Sprite* button = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(solidTexture(30, 30, Color4B(255, 255, 255, 255))), Rect(10, 10, 10, 10));
    button->setPreferredSize(Size(240.4f, 76.3f));
    button->setAnchorPoint(Vec2(0, 0));
    button->setPosition(place[0], place[1]);
    scene->addChild(button);
    drawFrame();
    // The rows stay inside the panel at each place: the highest bottom edge is 100.7 and the
    // lowest top edge is 100.2 + 76.3 = 176.5.
    for (int y = 102; y < 176; ++y) {
      // One column through the left cap, one through the centre and one through the right cap,
      // which starts near x = 331. Each crosses both horizontal seams, and the half added below
      // samples the middle of a pixel.
      for (int x : {105, 200, 335}) {
        EXPECT_TRUE(near(at(x + 0.5f, y + 0.5f), 255, 255, 255)) << place[0] << "," << place[1] << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(NodesTest, ClippingShowsChildrenInsideTheStencilOrOutsideWhenInverted) {
  struct Case { bool inverted; bool withStencil; bool inside, outside; };
  // Without a stencil nothing is inside it, so a plain clipper shows nothing and an inverted one
  // shows everything.
  const Case cases[] = {{false, true, true, false}, {true, true, false, true}, {false, false, false, false},
                        {true, false, true, true}};
  for (const Case& c : cases) {
    scene->removeAllChildren();
    ClippingNode* clipper = ClippingNode::create();
    clipper->setPosition(300, 300);
    if (c.withStencil) {
      Node* stencil = Node::create();
      stencil->setContentSize(Size(100, 100));
      // Relative to the clipper at (300, 300), this puts the stencil over 250 to 350 on both axes.
      stencil->setPosition(-50, -50);
      clipper->setStencil(stencil);
    }
    clipper->setInverted(c.inverted);
    // The content spans 150 to 450, so the outside samples at 390 lie on the content but beyond
    // the stencil; black there means clipped, not merely empty.
    Sprite* content = whiteSprite(300, 300);
    clipper->addChild(content);
    scene->addChild(clipper);
    drawFrame();
    EXPECT_EQ(near(at(300, 300), 255, 255, 255), c.inside) << c.inverted << c.withStencil;
    EXPECT_EQ(near(at(300, 390), 255, 255, 255), c.outside) << c.inverted << c.withStencil;
    EXPECT_EQ(near(at(390, 300), 255, 255, 255), c.outside) << c.inverted << c.withStencil;
  }
}

// The outer stencil covers 100 to 300 and the inner one 200 to 400 on both axes, so only 200 to
// 300 may show. The content covers 0 to 600, hence every sample lies on it: 250 is in both
// stencils, 150 only in the outer and 350 only in the inner.
TEST_F(NodesTest, NestedClippingIntersects) {
  ClippingNode* outer = ClippingNode::create();
  Node* outerStencil = Node::create();
  outerStencil->setContentSize(Size(200, 200));
  outerStencil->setPosition(100, 100);
  outer->setStencil(outerStencil);
  ClippingNode* inner = ClippingNode::create();
  Node* innerStencil = Node::create();
  innerStencil->setContentSize(Size(200, 200));
  innerStencil->setPosition(200, 200);
  inner->setStencil(innerStencil);
  Sprite* content = whiteSprite(600, 600);
  content->setPosition(300, 300);
  inner->addChild(content);
  outer->addChild(inner);
  scene->addChild(outer);
  drawFrame();
  EXPECT_TRUE(near(at(250, 250), 255, 255, 255));
  EXPECT_TRUE(near(at(150, 150), 0, 0, 0));
  EXPECT_TRUE(near(at(350, 350), 0, 0, 0));
}

class ProgressTimerTest : public NodesTest {
 protected:
  // The sprite is 100 pixels square and centred on (400, 400), so it covers 350 to 450;
  // quadrants() depends on that place and size.
  ProgressTimer* addTimer(ProgressTimer::Type type, float percent) {
    ProgressTimer* timer = ProgressTimer::create(whiteSprite(100, 100));
    timer->setType(type);
    timer->setPercentage(percent);
    timer->setPosition(400, 400);
    scene->addChild(timer);
    return timer;
  }
  // Which quadrants around (400, 400) are lit: tl, tr, bl, br.
  std::vector<bool> quadrants() const {
    // Each sample is 25 pixels from both centre lines, the middle of its quadrant, well away from
    // the edges of a sweep that stops at a quarter. A larger y is higher, so 425 is the upper
    // pair.
    return {near(at(375, 425), 255, 255, 255), near(at(425, 425), 255, 255, 255),
            near(at(375, 375), 255, 255, 255), near(at(425, 375), 255, 255, 255)};
  }
};

// Each quarter of the percentage lights one more quadrant: 25 gives the top right, 50 adds the
// bottom right, 75 the bottom left. Reversed, the sweep leaves twelve the other way, so 25 lights
// the top left.
TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
  struct Case { float percent; bool reverse; std::vector<bool> lit; };
  const Case cases[] = {
      {0, false, {false, false, false, false}},
      {25, false, {false, true, false, false}},
      {50, false, {false, true, false, true}},
      {75, false, {false, true, true, true}},
      {100, false, {true, true, true, true}},
      {25, true, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    addTimer(ProgressTimer::Type::RADIAL, c.percent)->setReverseDirection(c.reverse);
    drawFrame();
    EXPECT_EQ(quadrants(), c.lit) << c.percent << " reverse " << c.reverse;
  }
}

// The midpoint is the place the bar grows from and the rate picks the axis that grows. With
// midpoint (0, 0.5), rate (1, 0) and 50 percent, the left half is lit over its full height;
// reversing the same values lights the right half instead.
TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongTheChangeRate) {
  struct Case { Vec2 midpoint, rate; float percent; bool reverse; std::vector<bool> lit; };
  const Case cases[] = {
      {{0, 0.5f}, {1, 0}, 50, false, {true, false, true, false}},   // from the left
      {{1, 0.5f}, {1, 0}, 50, false, {false, true, false, true}},   // from the right
      {{0.5f, 0}, {0, 1}, 50, false, {false, false, true, true}},   // from the bottom
      {{0, 0.5f}, {1, 0}, 50, true, {false, true, false, true}},    // reversed: the rest
  };
  for (const Case& c : cases) {
    scene->removeAllChildren();
    ProgressTimer* timer = addTimer(ProgressTimer::Type::BAR, c.percent);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    drawFrame();
    EXPECT_EQ(quadrants(), c.lit) << c.midpoint.x << "," << c.midpoint.y;
  }
}

TEST_F(ProgressTimerTest, ProgressToDrivesThePercentage) {
  ProgressTimer* timer = addTimer(ProgressTimer::Type::RADIAL, 0);
  timer->runAction(ProgressTo::create(1.0f, 80));
  for (int i = 0; i < 5; ++i) Director::getInstance()->step(0.1f);
  // Five steps of 0.1 are half of the one-second action, so half of 80. One step is worth 8, so
  // the margin of 2 would not hide a lost or doubled step.
  EXPECT_NEAR(timer->getPercentage(), 40, 2);
  // A percentage above the range is cut to 100, not kept or refused.
  timer->setPercentage(150);
  EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(NodesTest, MotionStreakLeavesAFadingTrail) {
  MotionStreak* streak = MotionStreak::create(0.5f, 1, 10, Color3B(255, 0, 0), nullptr);
  streak->setPosition(100, 500);
  scene->addChild(streak);
  for (int i = 0; i <= 10; ++i) {
    // The streak moves 20 pixels before each step, so each step sees it at a new place after the
    // first. The 11 steps take 0.22 seconds, less than the 0.5 given at creation, and end with the
    // head at x = 300.
    streak->setPosition(100.0f + i * 20, 500);
    Director::getInstance()->step(0.02f);
  }
  drawFrame();
  EXPECT_GT(streak->pointCount(), 5u);
  EXPECT_GT(at(290, 500).r, 150);   // near the head
  EXPECT_LT(at(290, 520).r, 10);    // beside the stroke
  // The streak now stands still for 40 * 0.02 = 0.8 seconds, longer than 0.5, so the trail runs
  // out; one point may remain.
  for (int i = 0; i < 40; ++i) Director::getInstance()->step(0.02f);
  EXPECT_LE(streak->pointCount(), 1u);  // everything faded
}

}  // namespace
}  // namespace engine::testing
