// Frames that change nothing draw nothing; a frame with a small change redraws only its
// rectangle, and the picture is the one a whole redraw makes. Draw calls are counted by
// a back end that forwards to the offscreen surface.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"

namespace engine::testing {
namespace {

// What one frame asked of the back end; FrameChangeTest::frame() sets it back to zero before each
// drawing.
struct Calls {
  int clears = 0, clearRects = 0, draws = 0, presents = 0;
};

// Counts what the renderer asks of the back end and forwards it to a real surface.
class CountingBackend : public RenderBackend {
 public:
  // The counters are held by reference and must outlive the back end. Whether pixels are kept is
  // chosen by the test, so the same surface can also play a window that loses them.
  CountingBackend(Calls& calls, bool keepsPixels) : calls_(calls), keeps_(keepsPixels), real_(1280, 720) {}
  const char* name() const override { return "counting"; }
  bool isReady() const override { return real_.isReady(); }
  int pixelWidth() const override { return real_.pixelWidth(); }
  int pixelHeight() const override { return real_.pixelHeight(); }
  void clear(const Color4B& color) override { ++calls_.clears; real_.clear(color); }
  void clearRect(const Color4B& color, const PixelRect& rect) override {
    ++calls_.clearRects;
    real_.clearRect(color, rect);
  }
  // True lets the renderer repaint only parts of the last picture; false makes each changed frame
  // a whole one.
  bool keepsPixels() const override { return keeps_; }
  void setClipRect(const PixelRect* rect) override { real_.setClipRect(rect); }
  void drawTriangles(const BackendVertex* v, int count, Texture2D* texture, BlendMode blend) override {
    ++calls_.draws;
    real_.drawTriangles(v, count, texture, blend);
  }
  // Only counted: nothing is shown, and readPixels reads the surface as drawn.
  void present() override { ++calls_.presents; }
  bool readPixels(std::vector<uint8_t>& rgba) override { return real_.readPixels(rgba); }

 private:
  Calls& calls_;
  bool keeps_;
  SdlOffscreenBackend real_;
};

// Makes a board of 4 x 4 pixel squares: pixel (0, 0) gets `b` and pixel (4, 0) gets `a`. The alpha
// values are stored as given, so two opaque colours make an opaque image.
Texture2D* checkerTexture(int w, int h, Color4B a, Color4B b) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color4B c = ((x / 4 + y / 4) % 2) ? a : b;
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  return Texture2D::createFromPixels(w, h, std::move(rgba));
}

// The nodes of a small table: a background, a half-transparent panel, cards scaled and
// turned, a clipped card, a label.
struct Table {
  // These pointers do not own the nodes; they are good only while the scene keeps them, and SetUp
  // fills them anew.
  Sprite* background = nullptr;
  LayerColor* panel = nullptr;
  std::vector<Sprite*> cards;
  Sprite* clipped = nullptr;
  ClippingNode* clipper = nullptr;
  Label* label = nullptr;
  Texture2D* cardTexture = nullptr;
};

// Builds the scene from back to front, since nodes of equal z order are drawn in the order they
// are added.
Table buildTable(Scene* scene) {
  Table t;
  t.background = Sprite::createWithTexture(checkerTexture(64, 36, Color4B(18, 92, 70, 255), Color4B(6, 40, 32, 255)));
  t.background->setPosition(640, 360);
  // 64 x 36 scaled by 20 is 1280 x 720: the background covers the whole screen with opaque pixels.
  t.background->setScale(20);
  scene->addChild(t.background);
  t.panel = LayerColor::create(Color4B(252, 244, 222, 140), 400, 200);
  t.panel->setPosition(100, 400);
  scene->addChild(t.panel);
  t.cardTexture = checkerTexture(48, 64, Color4B(240, 230, 200, 255), Color4B(200, 40, 40, 220));
  // Varies the cards by index: scales 0.75, 1 and 1.25 in turn, cards 1, 5 and 9 at 90 degrees, 2
  // and 7 at 20, and even ones partly transparent. Card 4, which several tests move, is upright at
  // scale 1 at (390, 220).
  for (int i = 0; i < 12; ++i) {
    Sprite* card = Sprite::createWithTexture(t.cardTexture);
    card->setPosition(150.0f + i * 60, 200.0f + (i % 3) * 20);
    card->setScale(0.75f + (i % 3) * 0.25f);
    if (i % 4 == 1) card->setRotation(90);
    if (i % 5 == 2) card->setRotation(20);
    card->setOpacity(i % 2 ? 255 : 180);
    scene->addChild(card);
    t.cards.push_back(card);
  }
  t.clipper = ClippingNode::create();
  Node* stencil = Node::create();
  stencil->setContentSize(Size(120, 80));
  t.clipper->setStencil(stencil);
  t.clipper->setPosition(900, 500);
  t.clipped = Sprite::createWithTexture(t.cardTexture);
  t.clipped->setPosition(100, 40);
  // At this scale the card is 96 high, more than the stencil's 80, so part of it is cut off.
  t.clipped->setScale(1.5f);
  t.clipper->addChild(t.clipped);
  scene->addChild(t.clipper);
  t.label = Label::createWithSystemFont("score 120", "Helvetica", 26);
  t.label->setPosition(640, 650);
  scene->addChild(t.label);
  return t;
}

class FrameChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetForTests();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    table = buildTable(scene);
    Director::getInstance()->step(0.016f);
  }
  void TearDown() override {
    // The renderer goes first, while the scene it drew still exists.
    renderer.reset();
    Director::resetForTests();
  }
  void makeRenderer(bool keepsPixels) {
    // The back end keeps a reference to `calls`, which is declared before `renderer` and so
    // outlives it.
    renderer = std::make_unique<Renderer>(std::make_unique<CountingBackend>(calls, keepsPixels));
    renderer->setClearColor(Color4B(30, 30, 30, 255));
  }
  // Draws one frame and returns the calls it made.
  Calls frame() {
    // Reset in place, because the back end goes on counting in this same object.
    calls = Calls();
    renderer->drawFrame();
    return calls;
  }
  std::vector<uint8_t> pixels() {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer->backend().readPixels(rgba));
    return rgba;
  }
  // The same scene drawn whole by a fresh renderer.
  std::vector<uint8_t> wholeRedraw() {
    // Counters of its own keep this drawing out of the frame under test. A new renderer has no
    // earlier frame to compare with, so it must draw everything, and the single clear confirms it.
    // Its clear colour has to equal the one in makeRenderer(), or the pictures would differ.
    Calls other;
    Renderer fresh(std::make_unique<CountingBackend>(other, true));
    fresh.setClearColor(Color4B(30, 30, 30, 255));
    fresh.drawFrame();
    EXPECT_EQ(other.clears, 1);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(fresh.backend().readPixels(rgba));
    return rgba;
  }

  Scene* scene = nullptr;
  Table table;
  Calls calls;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(FrameChangeTest, AnUnchangedFrameDrawsNothingAndKeepsThePicture) {
  makeRenderer(true);
  Calls first = frame();
  EXPECT_EQ(first.clears, 1);
  EXPECT_GT(first.draws, 10);
  std::vector<uint8_t> before = pixels();
  for (int i = 0; i < 3; ++i) {
    // Time passes, but nothing in the scene moves with it.
    Director::getInstance()->step(0.016f);
    Calls again = frame();
    EXPECT_EQ(again.clears, 0);
    EXPECT_EQ(again.clearRects, 0);
    EXPECT_EQ(again.draws, 0);
    EXPECT_EQ(renderer->lastChange(), FrameDiff::Change::None);
  }
  EXPECT_EQ(pixels(), before);
}

TEST_F(FrameChangeTest, AnUnchangedWindowFrameIsNeitherDrawnNorPresented) {
  makeRenderer(false);
  EXPECT_EQ(frame().presents, 1);
  Calls idle = frame();
  EXPECT_EQ(idle.draws + idle.clears + idle.presents, 0);
  // A window redraws whole: it cannot keep the pixels of the last frame.
  table.cards[3]->setPosition(500, 300);
  Calls moved = frame();
  EXPECT_EQ(moved.clears, 1);
  EXPECT_EQ(moved.clearRects, 0);
  EXPECT_EQ(moved.presents, 1);
}

TEST_F(FrameChangeTest, AChangedNodeRedrawsItsRectangleAndMatchesAWholeRedraw) {
  struct Case {
    const char* what;
    std::function<void(Table&)> change;
  };
  const std::vector<Case> cases = {
      {"card moved", [](Table& t) { t.cards[4]->setPosition(430, 260); }},
      {"turned card turned further", [](Table& t) { t.cards[2]->setRotation(35); }},
      {"card faded", [](Table& t) { t.cards[7]->setOpacity(90); }},
      {"card tinted", [](Table& t) { t.cards[8]->setColor(Color3B(255, 120, 120)); }},
      {"card hidden", [](Table& t) { t.cards[5]->setVisible(false); }},
      {"card brought to the front", [](Table& t) { t.cards[6]->setLocalZOrder(5); }},
      {"card added", [](Table& t) {
         Sprite* card = Sprite::createWithTexture(t.cardTexture);
         card->setPosition(700, 420);
         // The panel's parent is the scene, which a case cannot reach otherwise.
         t.panel->getParent()->addChild(card);
       }},
      {"card removed", [](Table& t) { t.cards[9]->removeFromParent(); }},
      {"label text", [](Table& t) { t.label->setString("score 9870"); }},
      {"panel resized", [](Table& t) { t.panel->setContentSize(Size(300, 150)); }},
      {"clipped card moved", [](Table& t) { t.clipped->setPosition(60, 30); }},
      {"far cards changed at once", [](Table& t) {
         t.cards[0]->setPosition(160, 190);
         t.cards[11]->setOpacity(60);
         t.label->setString("score 77");
       }},
      {"card pixels changed", [](Table& t) {
         // No node is touched here: the cards share this texture, so the renderer has to notice
         // the new pixels themselves.
         t.cardTexture->setPixels(48, 64, std::vector<uint8_t>(48 * 64 * 4, 200));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an untouched table, so the fixture is torn down and set up again by hand.
    TearDown();
    SetUp();
    makeRenderer(true);
    // The first frame is drawn whole and is what the change is measured against.
    frame();
    c.change(table);
    Director::getInstance()->step(0.016f);
    Calls changed = frame();
    // Both outcomes are accepted, because the renderer decides when a change is too large for
    // rectangles; each has its own rules for clearing.
    if (renderer->lastChange() == FrameDiff::Change::Region) {
      EXPECT_EQ(changed.clears, 0);
      ASSERT_FALSE(renderer->lastRegions().empty());
      // A rectangle is cleared unless an opaque image fills it (the background here).
      EXPECT_LE(changed.clearRects, static_cast<int>(renderer->lastRegions().size()));
      int area = 0;
      for (const PixelRect& r : renderer->lastRegions()) area += r.w * r.h;
      // The rectangles together must stay below half the screen, 460,800 pixels.
      EXPECT_LT(area, 1280 * 720 / 2);
    } else {
      // Only a change covering most of the screen is drawn whole.
      EXPECT_NE(renderer->lastChange(), FrameDiff::Change::None);
      EXPECT_EQ(changed.clears, 1);
    }
    EXPECT_GT(changed.draws, 0);
    // Compares the whole screen, so a stale pixel left outside the redrawn rectangles fails too.
    EXPECT_TRUE(pixels() == wholeRedraw());
  }
}

TEST_F(FrameChangeTest, SmallChangesAreDrawnAsRectangles) {
  makeRenderer(true);
  frame();
  table.cards[4]->setPosition(430, 260);
  // No Director step is needed: the renderer finds the card's new position when it draws.
  frame();
  ASSERT_EQ(renderer->lastChange(), FrameDiff::Change::Region);
  // One rectangle holds the card where it was and where it is now, and little more.
  ASSERT_EQ(renderer->lastRegions().size(), 1u);
  const PixelRect& r = renderer->lastRegions()[0];
  EXPECT_LE(r.x, 430 - 48);
  EXPECT_GE(r.x + r.w, 390);
  // The 48 x 64 card moves by 40 both ways, so its two places span 88 x 104, or 9,152 pixels, well
  // below the 40,000 allowed.
  EXPECT_LT(r.w * r.h, 200 * 200);
  // Changes far apart are redrawn as rectangles of their own, each drawing only the
  // commands that reach into it.
  table.label->setString("score 121");
  // Card 0 is near (150, 200) and the label at (640, 650); one rectangle around both would take in
  // much that did not change.
  table.cards[0]->setOpacity(120);
  Calls two = frame();
  EXPECT_EQ(renderer->lastChange(), FrameDiff::Change::Region);
  EXPECT_EQ(renderer->lastRegions().size(), 2u);
  EXPECT_LE(two.clearRects, 2);
  // So few draws for two rectangles show that cards outside them are skipped.
  EXPECT_LT(two.draws, 12);
  EXPECT_TRUE(pixels() == wholeRedraw());
}

TEST_F(FrameChangeTest, AWholeScreenChangeOrANewClearColourDrawsTheWholeFrame) {
  makeRenderer(true);
  frame();
  // The background fills the screen, so fading it changes every pixel; no longer opaque, it also
  // needs the clear beneath it.
  table.background->setOpacity(200);
  EXPECT_EQ(frame().clears, 1);
  EXPECT_EQ(renderer->lastChange(), FrameDiff::Change::Full);
  // The whole redraw has become the new reference, so the next frame has nothing to do.
  EXPECT_EQ(frame().draws, 0);
  // The clear colour belongs to no node, yet a new one must repaint everything.
  renderer->setClearColor(Color4B(0, 0, 80, 255));
  EXPECT_EQ(frame().clears, 1);
  // Forces a whole frame although nothing in the scene has changed.
  renderer->invalidate();
  EXPECT_EQ(frame().clears, 1);
}

TEST_F(FrameChangeTest, ABackEndWithoutLayersDrawsEveryWholeFrameCommandByCommand) {
  makeRenderer(false);  // a window whose back end has no layers
  // Twelve frames in a row move only one card, from x = 430 to 441, while the rest of the scene
  // stays the same. Even then no layer may be used.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    table.cards[4]->setPosition(430.0f + i, 260);
    Director::getInstance()->step(0.016f);
    Calls drawn = frame();
    EXPECT_EQ(drawn.clears, 1);
    EXPECT_FALSE(renderer->lastUsedLayer());
    // The reference comes from a back end that does keep its pixels, so both kinds must give the
    // same picture.
    EXPECT_TRUE(pixels() == wholeRedraw());
  }
}

TEST_F(FrameChangeTest, ACaptureOfAnUnchangedFrameHoldsTheWholePicture) {
  makeRenderer(true);
  frame();
  std::vector<uint8_t> whole = pixels();
  // This frame draws nothing, so the pixels read afterwards are those the first one left on the
  // surface.
  frame();
  ASSERT_EQ(renderer->lastChange(), FrameDiff::Change::None);
  EXPECT_EQ(pixels(), whole);
}

}  // namespace
}  // namespace engine::testing
