// A few pictures of widgets on the offscreen surface (one design unit is one pixel).
#include "ui_fixture.h"

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/list_view.h"

using namespace engine;
using namespace engine::ui;

namespace {
struct Pixel {
  int r, g, b;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) { return os << p.r << "," << p.g << "," << p.b; }
}  // namespace

// Draws the running scene into a 1280 x 720 offscreen surface, copies it to frame and samples
// pixels there. draw() has to run after a change to the scene and before at(), which reads the
// copy.
class WidgetPixels : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    renderer = std::make_unique<Renderer>(std::make_unique<SdlOffscreenBackend>(1280, 720));
    // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a backend that
    // is not ready.
    ASSERT_TRUE(renderer->backend().isReady());
  }
  void TearDown() override {
    // The director is reset while the renderer still exists, the reverse of the order in SetUp.
    UiFixture::TearDown();
    renderer.reset();
  }
  void draw() {
    renderer->drawFrame();
    ASSERT_TRUE(renderer->backend().readPixels(frame));
  }
  Pixel at(int x, int y) const {
    // Rows in frame run from the top down while scene y runs up, hence 719 - y: at(150, 150) reads
    // row 569, byte offset 2913880. The caller keeps x within 0..1279 and y within 0..719.
    size_t i = (static_cast<size_t>(719 - y) * 1280 + static_cast<size_t>(x)) * 4;
    return {frame[i], frame[i + 1], frame[i + 2]};
  }
  Layout* colourBox(Size size, Color3B colour) {
    Layout* l = Layout::create();
    l->setContentSize(size);
    l->setBackGroundColor(colour);
    return l;
  }
  std::unique_ptr<Renderer> renderer;
  std::vector<uint8_t> frame;
};

TEST_F(WidgetPixels, LayoutBackgroundColourFillsItsRectangle) {
  Layout* l = colourBox({100, 100}, {255, 0, 0});
  l->setPosition({100, 100});
  scene->addChild(l);
  draw();
  EXPECT_EQ(at(150, 150), (Pixel{255, 0, 0}));
  EXPECT_EQ(at(50, 50), (Pixel{0, 0, 0}));
  EXPECT_EQ(at(205, 150), (Pixel{0, 0, 0}));
}

TEST_F(WidgetPixels, ListViewClipsItemsOutsideTheView) {
  ListView* list = ListView::create();
  list->setContentSize({100, 100});
  list->setPosition({100, 100});
  for (int i = 0; i < 5; ++i) list->pushBackCustomItem(colourBox({100, 40}, {0, 255, 0}));
  scene->addChild(list);
  draw();
  EXPECT_EQ(at(150, 150), (Pixel{0, 255, 0}));
  EXPECT_EQ(at(150, 20), (Pixel{0, 0, 0}));  // the last item lies here, clipped away
  list->setClippingEnabled(false);
  draw();
  EXPECT_EQ(at(150, 20), (Pixel{0, 255, 0}));
}

TEST_F(WidgetPixels, PressedButtonIsDarkenedByThePressColour) {
  Button* b = Button::create("public/btn_blue.png");
  b->setPressedColor({150, 150, 150});
  b->setPosition({300, 300});
  scene->addChild(b);
  draw();
  Pixel normal = at(300, 300);
  // An image that failed to draw would be black before and after, and the comparisons below would
  // pass.
  ASSERT_GT(normal.r + normal.g + normal.b, 100);
  down({300, 300});
  draw();
  Pixel pressed = at(300, 300);
  // Each channel is scaled by 150 / 255, so 200 would become 117. The margin of 3 absorbs
  // rounding.
  EXPECT_NEAR(pressed.r, normal.r * 150 / 255, 3);
  EXPECT_NEAR(pressed.g, normal.g * 150 / 255, 3);
  EXPECT_NEAR(pressed.b, normal.b * 150 / 255, 3);
  up({300, 300});
}

TEST_F(WidgetPixels, EditBoxDrawsItsTextOverTheBackground) {
  EditBox* box = EditBox::create({200, 48}, Scale9Sprite::create("public/edit_bg.png"));
  box->setAnchorPoint({0, 0});
  box->setPosition({100, 100});
  scene->addChild(box);
  draw();
  // The empty box gives the reference colour, taken at its middle height: 100 + 48 / 2 = 124.
  Pixel back = at(150, 124);
  int changed = 0;
  box->setFontColor(Color3B(255, 0, 0));
  box->setText("WWWW");
  draw();
  for (int x = 105; x < 170; ++x)
    for (int y = 110; y < 140; ++y) changed += !(at(x, y) == back);
  EXPECT_GT(changed, 50);
}
