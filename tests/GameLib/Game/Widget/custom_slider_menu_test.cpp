// The slider: the knob follows a drag along its axis, clamped to the travel; the
// value is the share of the travel times the maximum; setActValue tells nobody.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/SliderMenu.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/render/menu_item.h"

namespace {

using engine::Vec2;

// Drives a slider with synthetic touches and reads back the knob position, the value and how often
// the target was told. The fixture gives a travel of 200 and a maximum of 100, so the value is
// half the knob's coordinate. Each drag sends two moves, at the midpoint and at the end, which is
// why the call counts come in twos. The target counts into the fixture, and tests that need
// another reaction replace it.
class SliderMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    engine::MenuItemImage* knob = engine::MenuItemImage::create("assets/public/slider_knob.png", "");
    ASSERT_NE(knob, nullptr);
    slider_ = SliderMenu::create(knob);
    slider_->setPosition(100, 100);
    slider_->setMaxPosY(200);
    slider_->setMaxValue(100);
    slider_->setTarget([this](engine::Ref*) { ++told_; });
    scene_->addChild(slider_);
    engine::Director::getInstance()->step(0.016f);
  }
  void TearDown() override { engine::Director::resetForTests(); }

  void drag(Vec2 from, Vec2 to) {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(1, from);
    events->dispatchTouchMoved(1, (from + to) / 2);
    events->dispatchTouchMoved(1, to);
    events->dispatchTouchEnded(1, to);
  }
  // Touches are sent in world points while the knob's position is local to the slider, hence the
  // conversion.
  Vec2 knobWorld() const { return slider_->convertToWorldSpace(slider_->getControlItem()->getPosition()); }

  engine::Scene* scene_ = nullptr;
  SliderMenu* slider_ = nullptr;
  int told_ = 0;
};

TEST_F(SliderMenuTest, VerticalDragStopsAtTheEndOfTheTravel) {
  Vec2 start = knobWorld();
  // The midpoint move puts the knob at 125; the end at 250 is cut to the travel of 200.
  drag(start, start + Vec2(0, 250));
  EXPECT_EQ(slider_->getControlItem()->getPosition(), Vec2(0, 200));
  EXPECT_FLOAT_EQ(slider_->getValue(), 100.0f);
  EXPECT_EQ(told_, 2) << "told once per move";
}

TEST_F(SliderMenuTest, ValueIsTheShareOfTheTravel) {
  Vec2 start = knobWorld();
  drag(start, start + Vec2(0, 50));
  EXPECT_EQ(slider_->getControlItem()->getPosition(), Vec2(0, 50));
  EXPECT_FLOAT_EQ(slider_->getValue(), 25.0f);
  // Both arguments are worked out before the drag starts, so they share one origin: 50 - 80 = -30,
  // which is cut to 0.
  drag(knobWorld(), knobWorld() + Vec2(0, -80));
  EXPECT_EQ(slider_->getControlItem()->getPosition(), Vec2(0, 0)) << "clamped at 0";
}

TEST_F(SliderMenuTest, TargetMayRemoveTheSlider) {
  // The slider is autoreleased and held by the scene alone once a frame has passed.
  slider_->setTarget([this](engine::Ref* slider) {
    ++told_;
    static_cast<SliderMenu*>(slider)->removeFromParent();
  });
  Vec2 start = knobWorld();
  // The midpoint move, at 25, already tells the target and removes the slider, so the second move
  // must find no listener.
  drag(start, start + Vec2(0, 50));
  EXPECT_EQ(told_, 1) << "a removed slider takes no further moves";
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(SliderMenuTest, TouchOffTheKnobIsNotTaken) {
  drag(knobWorld() + Vec2(300, 300), knobWorld() + Vec2(300, 400));
  EXPECT_FLOAT_EQ(slider_->getValue(), 0.0f);
  EXPECT_EQ(told_, 0);
}

TEST_F(SliderMenuTest, HorizontalTravelAndSetActValue) {
  slider_->setMoveByX(true);
  Vec2 start = knobWorld();
  // The 30 across the axis is dropped, and 120 / 200 * 100 gives 60. The horizontal travel uses
  // the limit given to setMaxPosY.
  drag(start, start + Vec2(120.7f, 30));
  EXPECT_EQ(slider_->getControlItem()->getPosition(), Vec2(120, 0)) << "the integer part of the coordinate";
  EXPECT_FLOAT_EQ(slider_->getValue(), 60.0f);
  // The drag has told the target, so the count restarts to isolate setActValue.
  told_ = 0;
  slider_->setActValue(150);
  EXPECT_EQ(slider_->getControlItem()->getPosition(), Vec2(200, 0));
  EXPECT_FLOAT_EQ(slider_->getValue(), 100.0f);
  EXPECT_EQ(told_, 0);
}

TEST_F(SliderMenuTest, NonPositiveLimitsAreReportedAndKept) {
  engine::LogCapture log;
  slider_->setMaxValue(0);
  slider_->setMaxPosY(-1);
  EXPECT_EQ(log.assertCount(), 2);
  EXPECT_FLOAT_EQ(slider_->getMaxValue(), 0.0f);
}

}  // namespace
