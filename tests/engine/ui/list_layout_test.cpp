/*
 * Checks the arithmetic behind list widgets without a scene, a renderer or touches. The layout
 * cases pass item boxes to one function and compare the returned container size and anchor
 * positions, with y growing upwards. The scroll cases drive a model by hand: view and inner size
 * are set first, since they fix the range, and then drags or timed updates move the position. That
 * position is the container's offset, so at rest it lies between view minus inner size and 0.
 */
#include "engine/ui/list_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_model.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Two items 40x20 and 60x30, anchored at their centres.
std::vector<ListItemBox> twoItems() { return {{{40, 20}, {0.5f, 0.5f}}, {{60, 30}, {0.5f, 0.5f}}}; }
}  // namespace

TEST(ListLayout, VerticalItemsStackFromTheTopWithMarginAndGravity) {
  struct Case { ListGravity gravity; float x0, x1; };
  const Case cases[] = {
      {ListGravity::LEFT, 20, 30},
      {ListGravity::RIGHT, 80, 70},
      {ListGravity::CENTER_HORIZONTAL, 50, 50},
      {ListGravity::TOP, 20, 30},  // not an across-gravity of a vertical list: left
  };
  for (const Case& c : cases) {
    ListLayoutResult r = layoutListItems(twoItems(), ScrollDirection::VERTICAL, c.gravity, 5, {100, 200});
    EXPECT_EQ(r.innerSize, Size(100, 200));
    ASSERT_EQ(r.positions.size(), 2u);
    EXPECT_EQ(r.positions[0], Vec2(c.x0, 190)) << static_cast<int>(c.gravity);
    // Heights are taken off the top: 200 - 20 - 5 puts the second item's top edge at 175, and its
    // centre anchor lies 15 lower, at 160.
    EXPECT_EQ(r.positions[1], Vec2(c.x1, 200 - 20 - 5 - 15)) << static_cast<int>(c.gravity);
  }
}

TEST(ListLayout, HorizontalItemsRunFromTheLeftAlignedAcross) {
  struct Case { ListGravity gravity; float y0, y1; };
  const Case cases[] = {
      {ListGravity::TOP, 40, 35},
      {ListGravity::BOTTOM, 10, 15},
      {ListGravity::CENTER_VERTICAL, 25, 25},
      {ListGravity::LEFT, 40, 35},  // not an across-gravity of a horizontal list: top
  };
  for (const Case& c : cases) {
    ListLayoutResult r = layoutListItems(twoItems(), ScrollDirection::HORIZONTAL, c.gravity, 10, {300, 50});
    ASSERT_EQ(r.positions.size(), 2u);
    EXPECT_EQ(r.positions[0], Vec2(20, c.y0));
    EXPECT_EQ(r.positions[1], Vec2(40 + 10 + 30, c.y1));
  }
}

TEST(ListLayout, ContentLongerThanTheViewGrowsTheContainer) {
  std::vector<ListItemBox> items(5, ListItemBox{{50, 30}, {0, 0}});
  ListLayoutResult r = layoutListItems(items, ScrollDirection::VERTICAL, ListGravity::LEFT, 2, {50, 100});
  EXPECT_EQ(r.innerSize, Size(50, 5 * 30 + 4 * 2));
  EXPECT_EQ(r.positions[0], Vec2(0, 158 - 30));
  EXPECT_EQ(r.positions[4], Vec2(0, 0));
}

TEST(ScrollModel, DragInsideTheRangeFollowsTheFingerAndClampsWithoutBounce) {
  ScrollModel m;
  m.setViewSize({100, 100});
  m.setInnerSize({100, 300});
  m.jumpToTop();
  // The range is 100 - 300 = -200 to 0, and the top of the content shows at the low end.
  EXPECT_EQ(m.position(), Vec2(0, -200));
  m.beginDrag();
  m.dragBy({5, 50});  // x ignored by a vertical view
  EXPECT_EQ(m.position(), Vec2(0, -150));
  m.dragBy({0, 500});
  EXPECT_EQ(m.position(), Vec2(0, 0));
  m.endDrag();
  EXPECT_FALSE(m.isAutoScrolling());
}

TEST(ScrollModel, BouncePullsPastTheEdgeAtHalfSpeedAndSpringsBack) {
  ScrollModel m;
  m.setViewSize({100, 100});
  m.setInnerSize({100, 300});
  m.setBounceEnabled(true);
  m.jumpToBottom();
  m.beginDrag();
  m.dragBy({0, 40});
  EXPECT_FLOAT_EQ(m.position().y, 20);
  m.dragBy({0, 1000});
  EXPECT_FLOAT_EQ(m.position().y, 50);  // the overshoot limit: half the view
  m.endDrag();
  EXPECT_TRUE(m.isAutoScrolling());
  float last = m.position().y;
  for (int i = 0; i < 30 && m.isAutoScrolling(); ++i) {
    m.update(1.0f / 60);
    // The way back must not swing outwards again, and 30 frames, half a second, must be enough to
    // finish it.
    EXPECT_LE(m.position().y, last);
    last = m.position().y;
  }
  EXPECT_FALSE(m.isAutoScrolling());
  EXPECT_EQ(m.position(), Vec2(0, 0));
}

TEST(ScrollModel, ScrollToReachesTheClampedTargetInTheGivenTime) {
  ScrollModel m;
  m.setDirection(ScrollDirection::HORIZONTAL);
  m.setViewSize({100, 50});
  m.setInnerSize({400, 50});
  m.scrollTo({-1000, 0}, 0.5f);
  // 29 frames make about 0.483 s, short of 0.5 s. Two more follow instead of one, so that rounding
  // in the summed 1/60 steps cannot leave the scroll just unfinished.
  for (int i = 0; i < 29; ++i) m.update(1.0f / 60);
  EXPECT_TRUE(m.isAutoScrolling());
  EXPECT_GT(m.position().x, -300);
  m.update(1.0f / 60);
  m.update(1.0f / 60);
  EXPECT_FALSE(m.isAutoScrolling());
  EXPECT_EQ(m.position(), Vec2(-300, 0));
}

TEST(ScrollModel, ContentSmallerThanTheViewCannotScroll) {
  ScrollModel m;
  m.setViewSize({100, 100});
  m.setInnerSize({100, 100});
  m.beginDrag();
  m.dragBy({0, -30});
  EXPECT_EQ(m.position(), Vec2(0, 0));
}
