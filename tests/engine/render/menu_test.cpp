/*
 * Sends touches through the dispatcher to a menu and checks the item's state, its picture and how
 * often its callback ran. The item has three plain images, red for normal, green for selected and
 * blue for disabled, so one pixel tells which is shown. A touch on the item selects it, moving
 * away deselects it, and release activates it only while selected. The images are written to a
 * temporary folder before each test and loaded by full path.
 */
#include "engine/render/menu.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/image_codec.h"
#include "engine/render/sprite.h"
#include "render_fixture.h"
#include "tests/support/temp_dir.h"

namespace engine::testing {
namespace {

// Writes small PNGs for the item images (menu items load images by file name).
class MenuTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    dir = temp.path() + "/";
    writeImage("menu_normal.png", Color4B(255, 0, 0, 255));
    writeImage("menu_selected.png", Color4B(0, 255, 0, 255));
    writeImage("menu_disabled.png", Color4B(0, 0, 255, 255));
  }
  void writeImage(const std::string& name, Color4B c) {
    std::vector<uint8_t> rgba(40 * 20 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) { rgba[i] = c.r; rgba[i + 1] = c.g; rgba[i + 2] = c.b; rgba[i + 3] = c.a; }
    // A failed ASSERT leaves only this helper; SetUp() goes on with the next image.
    ASSERT_TRUE(savePng(dir + name, 40, 20, rgba));
  }
  MenuItemImage* addItem(int* activations) {
    // The callback keeps the pointer, so the test's counter must stay alive for as long as touches
    // are sent.
    MenuItemImage* item = MenuItemImage::create(dir + "menu_normal.png", dir + "menu_selected.png",
                                                dir + "menu_disabled.png", [activations](Ref*) { ++*activations; });
    EXPECT_NE(item, nullptr);
    // The null ends the variable list of items.
    Menu* menu = Menu::create(item, nullptr);
    // With the menu at the origin, the item's position is also its position in the scene.
    menu->setPosition(0, 0);
    item->setPosition(200, 200);
    scene->addChild(menu);
    return item;
  }
  EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
  // Per test: the test programs run in parallel.
  engine::testing_support::TempDir temp;
  std::string dir;
};

TEST_F(MenuTest, TouchOnTheItemSelectsItAndReleaseActivatesIt) {
  int activations = 0;
  MenuItemImage* item = addItem(&activations);
  drawFrame();
  EXPECT_TRUE(near(at(200, 200), 255, 0, 0));
  events()->dispatchTouchBegan(0, Vec2(205, 205));
  EXPECT_TRUE(item->isSelected());
  drawFrame();
  EXPECT_TRUE(near(at(200, 200), 0, 255, 0));
  events()->dispatchTouchEnded(0, Vec2(205, 205));
  EXPECT_EQ(activations, 1);
  // Activation must also clear the selection, or the item would stay green.
  EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, TouchLeavingTheItemDoesNotActivate) {
  int activations = 0;
  MenuItemImage* item = addItem(&activations);
  events()->dispatchTouchBegan(0, Vec2(200, 200));
  // No frame is drawn in this test: selection follows the touch events alone.
  events()->dispatchTouchMoved(0, Vec2(400, 400));
  EXPECT_FALSE(item->isSelected());
  events()->dispatchTouchEnded(0, Vec2(400, 400));
  EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, DisabledItemShowsItsImageAndIgnoresTouches) {
  int activations = 0;
  MenuItemImage* item = addItem(&activations);
  // A disabled item must neither select nor activate, though the touch below hits the same spot as
  // in the other tests.
  item->setEnabled(false);
  drawFrame();
  EXPECT_TRUE(near(at(200, 200), 0, 0, 255));
  events()->dispatchTouchBegan(0, Vec2(200, 200));
  events()->dispatchTouchEnded(0, Vec2(200, 200));
  EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, TouchOutsideEveryItemIsNotTaken) {
  int activations = 0;
  addItem(&activations);
  bool heardBelow = false;
  Node* below = Node::create();
  // The node lies behind the menu, so its listener hears the touch only if the menu leaves it
  // unclaimed.
  scene->addChild(below, -1);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) { heardBelow = true; return true; };
  events()->addEventListenerWithSceneGraphPriority(listener, below);
  events()->dispatchTouchBegan(0, Vec2(600, 600));
  EXPECT_TRUE(heardBelow);
  // Without its normal image an item cannot be made, and creation returns null.
  EXPECT_EQ(MenuItemImage::create(dir + "missing.png", ""), nullptr);
}

}  // namespace
}  // namespace engine::testing
