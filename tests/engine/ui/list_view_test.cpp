/*
 * Runs a list widget and checks where its items land, how far its inner container scrolls and
 * which touches reach the items. The tests fill a list, change it through its own calls or through
 * injected touches, and read positions back. Container y is negative while content hangs below the
 * view: five 40-high items in a 100-high list start at -100, with the top showing, and reach 0 at
 * the bottom end. Springs and timed scrolls advance with the frames, so those tests step before
 * they read.
 */
#include "ui_fixture.h"

#include "engine/core/log_capture.h"
#include "engine/core/render_queue.h"
#include "engine/ui/list_view.h"

using namespace engine;
using namespace engine::ui;

namespace {
Widget* item(Size size) {
  Widget* w = Widget::create();
  w->setContentSize(size);
  return w;
}
}  // namespace

class ListViewTest : public UiFixture {
 protected:
  // A vertical list 100 x 100 at (100, 100) holding five 100 x 40 items.
  ListView* makeList(int items = 5) {
    ListView* list = ListView::create();
    list->setContentSize({100, 100});
    list->setPosition({100, 100});
    for (int i = 0; i < items; ++i) list->pushBackCustomItem(item({100, 40}));
    scene->addChild(list);
    return list;
  }
};

TEST_F(ListViewTest, ItemsStackFromTheTopAndTheTopIsShownFirst) {
  ListView* list = makeList();
  list->setItemsMargin(10);
  EXPECT_EQ(list->getInnerContainerSize(), Size(100, 5 * 40 + 4 * 10));
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 240 - 40));
  EXPECT_EQ(list->getItem(4)->getPosition(), Vec2(0, 0));
  // Five items and four gaps make 240, so the top shows at 100 - 240 = -140, although the margin
  // was set after filling.
  EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 100 - 240));
}

TEST_F(ListViewTest, InsertAndRemoveKeepTheOrder) {
  ListView* list = makeList(2);
  Node* a = list->getItem(0);
  Node* b = list->getItem(1);
  Node* c = item({100, 20});
  list->insertCustomItem(c, 1);
  EXPECT_EQ(list->getItems(), (std::vector<Node*>{a, c, b}));
  // 40 + 20 + 40 fills the 100 high view exactly: c has its top at 60 and its lower edge 20 below
  // that.
  EXPECT_EQ(c->getPosition(), Vec2(0, 60 - 20));
  list->removeItem(0);
  EXPECT_EQ(list->getItems(), (std::vector<Node*>{c, b}));
  EXPECT_EQ(list->getIndex(b), 1);
  EXPECT_EQ(list->getIndex(a), -1);
  list->removeItem(7);  // out of range: ignored
  list->removeAllItems();
  EXPECT_TRUE(list->getItems().empty());
  // With no items left the inner container falls back to the size of the view and not to zero.
  EXPECT_EQ(list->getInnerContainerSize(), Size(100, 100));
}

TEST_F(ListViewTest, HorizontalListWithGravityAndRefreshAfterResize) {
  ListView* list = ListView::create();
  list->setDirection(ScrollDirection::HORIZONTAL);
  list->setGravity(ListGravity::CENTER_VERTICAL);
  list->setContentSize({200, 50});
  Widget* a = item({30, 20});
  list->pushBackCustomItem(a);
  list->pushBackCustomItem(item({40, 50}));
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(30, 0));
  EXPECT_EQ(a->getPosition(), Vec2(0, 15));
  a->setContentSize({60, 20});
  list->refreshView();
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(60, 0));
}

TEST_F(ListViewTest, DraggingScrollsAndAButtonUnderTheFingerIsCancelled) {
  ListView* list = makeList();
  Widget* first = static_cast<Widget*>(list->getItem(0));
  first->setTouchEnabled(true);
  std::string log;
  record(first, log);
  Vec2 start(150, 180);  // on the first item
  down(start);
  move({150, 183});       // below the drag threshold: nothing scrolls
  EXPECT_EQ(list->getInnerContainerPosition().y, -100);
  move({150, 210});
  // The whole 30 units from the press at 180 count, not the 27 since the move to 183: -100 + 30 =
  // -70.
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -70);
  up({150, 210});
  // The press ends in a cancel, with neither e nor k, so a drag that starts on a button does not
  // fire it.
  EXPECT_EQ(log, "bmmc");
}

TEST_F(ListViewTest, DragOnEmptyListAreaAndJumpsToEitherEnd) {
  ListView* list = makeList(3);  // 120 high: 20 to scroll
  down({150, 150});
  move({150, 160});
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -10);
  up({150, 160});
  list->jumpToBottom();
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  list->jumpToTop();
  EXPECT_EQ(list->getInnerContainerPosition().y, -20);
  list->scrollToBottom(0.5f);
  // 31 frames of 1/60 s come to about 0.517 s, just past the requested 0.5 s.
  for (int i = 0; i < 31; ++i) step();
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
}

TEST_F(ListViewTest, BounceLetsTheListOvershootAndSpringBack) {
  ListView* list = makeList();
  list->setBounceEnabled(true);
  list->jumpToBottom();
  down({150, 150});
  move({150, 190});
  EXPECT_GT(list->getInnerContainerPosition().y, 0);
  up({150, 190});
  for (int i = 0; i < 30; ++i) step();
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  list->setBounceEnabled(false);
  down({150, 150});
  move({150, 190});
  EXPECT_EQ(list->getInnerContainerPosition().y, 0);
  up({150, 190});
}

TEST_F(ListViewTest, ChildrenAreDrawnInsideTheClipAndTouchesOutsideMissItems) {
  ListView* list = makeList();
  RenderQueue queue;
  Director::getInstance()->drawScene(queue);
  ASSERT_TRUE(!queue.commands().empty());
  EXPECT_EQ(queue.commands().front().type, RenderCommand::Type::PushClip);
  // The clip is the list's rectangle in scene coordinates, and the push and pop enclose the other
  // commands of the frame.
  EXPECT_EQ(queue.commands().front().clip, Rect(100, 100, 100, 100));
  EXPECT_EQ(queue.commands().back().type, RenderCommand::Type::PopClip);
  // The last item lies below the view (y 0..40 of a container at -100): not touchable.
  Widget* last = static_cast<Widget*>(list->getItem(4));
  last->setTouchEnabled(true);
  std::string log;
  record(last, log);
  tap({150, 50});
  EXPECT_EQ(log, "");
}

TEST_F(ListViewTest, AddChildMakesAnItemButTheBackgroundImageIsNot) {
  ListView* list = makeList(1);
  Node* added = item({100, 30});
  list->addChild(added);
  EXPECT_EQ(list->getIndex(added), 1);
  EXPECT_EQ(added->getPosition(), Vec2(0, 100 - 40 - 30));
  list->setBackGroundImage("public/panel_bg.png");
  ASSERT_NE(list->getBackGroundImage(), nullptr);
  // The image is a direct child of the list, yet the item count below stays at 2.
  EXPECT_EQ(list->getBackGroundImage()->getParent(), list);
  EXPECT_EQ(list->getItems().size(), 2u);
  // An item removed by other code leaves the list at the next layout.
  added->removeFromParent();
  list->refreshView();
  EXPECT_EQ(list->getItems().size(), 1u);
}

TEST_F(ListViewTest, ASecondFingerDoesNotTakeOverTheDrag) {
  ListView* list = makeList();
  down({150, 150}, 0);
  down({160, 150}, 1);
  move({160, 190}, 1);
  // The list follows the finger that pressed first: 40 units from finger 1 change nothing.
  EXPECT_EQ(list->getInnerContainerPosition().y, -100);
  move({150, 170}, 0);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -80);
  up({160, 190}, 1);
  // Lifting finger 1 leaves the drag of finger 0 alive: 30 units from its start give -100 + 30 =
  // -70.
  move({150, 180}, 0);
  EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -70);
  up({150, 180}, 0);
  EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListViewTest, NullItemsAndItemsOfAnotherParentAreReportedAndRefused) {
  ListView* list = makeList(1);
  LogCapture log;
  list->pushBackCustomItem(nullptr);
  Node* owned = Node::create();
  scene->addChild(owned);
  list->insertCustomItem(owned, 0);
  // Two refused calls give two reports, and neither the list nor the node's parent changes.
  EXPECT_EQ(log.assertCount(), 2);
  EXPECT_EQ(list->getItems().size(), 1u);
  EXPECT_EQ(owned->getParent(), scene);
}
