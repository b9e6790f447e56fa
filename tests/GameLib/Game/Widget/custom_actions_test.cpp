// The framework's own interval actions: counting text in its three forms on the three
// label kinds, the countdown, and timed visibility; and the marquee's two paths.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/MoveExTxtTime.h"
#include "GameLib/Game/Widget/PaoMaDeng.h"
#include "GameLib/Game/Widget/TimedVisibleAction.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/render/label.h"
#include "engine/render/label_atlas.h"
#include "engine/ui/text.h"

namespace {

using engine::Vec2;

// Checks actions that change text, visibility and position over time, by stepping the director and
// reading the node between steps. The fixture supplies a running scene, and MarqueeTest extends it
// with a named container and text for runPaoMaDeng. The number formatting is tested directly as a
// static function, without a scene. An action must be attached to a node in the running scene
// before step() can advance it.
class CustomActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override { engine::Director::resetForTests(); }
  static void step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
  }

  engine::Scene* scene_ = nullptr;
};

TEST(MoveExTxtTimeFormat, TheThreeTextTypes) {
  // Type 0 cuts the fraction off, so 7.9 gives 7. Type 1 gives minutes and seconds without
  // padding, so 65 is 1:5. Type 2 keeps one decimal.
  struct Case {
    float value;
    int type;
    const char* text;
  } cases[] = {
      {7.9f, 0, "7"}, {75.5f, 1, "1:15"}, {65.0f, 1, "1:5"}, {59.0f, 1, "0:59"}, {3.14159f, 2, "3.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveExTxtTime::formatValue(c.value, c.type), c.text) << c.value;
}

TEST_F(CustomActionsTest, CountsOnEveryLabelKind) {
  engine::Label* label = engine::Label::createWithSystemFont("", "Helvetica", 20);
  engine::ui::Text* text = engine::ui::Text::create("", "Helvetica", 20);
  engine::LabelAtlas* atlas = engine::LabelAtlas::create("", "assets/public/num_atlas.png", 24, 36, '0');
  ASSERT_TRUE(label && text && atlas);
  for (engine::Node* node : std::vector<engine::Node*>{label, text, atlas}) {
    scene_->addChild(node);
    // Each node needs an action of its own, since a running action has a single target. Halfway
    // through the 2 s the count is 10 + 20 / 2 = 20.
    node->runAction(MoveExTxtTime::create(2.0f, 10, 30));
  }
  step(10);
  EXPECT_EQ(label->getString(), "20");
  EXPECT_EQ(text->getString(), "20");
  EXPECT_EQ(atlas->getString(), "20");
  // That makes 2.1 s in all, and the text stops at the end value instead of counting past it.
  step(11);
  EXPECT_EQ(label->getString(), "30");
}

TEST_F(CustomActionsTest, CountdownOfWholeSecondsInMinutesAndSeconds) {
  engine::Label* label = engine::Label::createWithSystemFont("", "Helvetica", 20);
  scene_->addChild(label);
  // With one argument the number is both the start value and the duration: it counts from 90 down
  // to 0 in 90 s, so 89 s, or 1:29, are left after the first.
  MoveExTxtTime* countdown = MoveExTxtTime::create(90.0f);
  countdown->setStrType(MoveExTxtTime::kMinuteSecond);
  label->runAction(countdown);
  step(1, 1.0f);
  EXPECT_EQ(label->getString(), "1:29");
  // 101 s have passed by now, and the text rests at zero without going negative.
  step(100, 1.0f);
  EXPECT_EQ(label->getString(), "0:0");
}

TEST_F(CustomActionsTest, TimedVisibilityChangesOnlyAtTheEnd) {
  engine::Node* node = engine::Node::create();
  scene_->addChild(node);
  node->runAction(TimedVisibleAction::create(0.3f, false));
  // 0.2 s is still short of the 0.3 s duration; the next two frames pass it.
  step(2);
  EXPECT_TRUE(node->isVisible());
  step(2);
  EXPECT_FALSE(node->isVisible());
}

// A container "Box" of 300 x 40 holding the text widget "Msg".
class MarqueeTest : public CustomActionsTest {
 protected:
  void SetUp() override {
    // Comes first because it creates scene_, to which the nodes below are added.
    CustomActionsTest::SetUp();
    root_ = engine::Node::create();
    scene_->addChild(root_);
    box_ = engine::Node::create();
    // The width decides whether a text has to scroll, and the height is the distance it slides in
    // and out.
    box_->setContentSize(engine::Size(300, 40));
    // runPaoMaDeng finds both widgets below root_ by these names.
    WidgetFun::setName(box_, "Box");
    root_->addChild(box_);
    text_ = engine::ui::Text::create("", "Helvetica", 20);
    WidgetFun::setName(text_, "Msg");
    box_->addChild(text_);
  }
  // Gives an action that counts how often the marquee ends. It refers to the fixture, which
  // outlives it because TearDown resets the director first.
  engine::CallFunc* countEnd() {
    return engine::CallFunc::create([this] { ++ends_; });
  }

  engine::Node* root_ = nullptr;
  engine::Node* box_ = nullptr;
  engine::ui::Text* text_ = nullptr;
  int ends_ = 0;
};

TEST_F(MarqueeTest, ShortTextSlidesInRestsAndSlidesOut) {
  // Short text goes in for 0.5 s, rests for 6 s, goes out for 0.5 s and is then hidden. The steps
  // below look at it after 0.6, 6.4, 7.0 and 7.3 s.
  utility::runPaoMaDeng(root_, "Msg", "Box", "hi", countEnd());
  EXPECT_EQ(text_->getString(), "hi");
  EXPECT_EQ(text_->getPosition(), Vec2(0, -40));
  EXPECT_TRUE(text_->isVisible());
  step(6);
  EXPECT_EQ(text_->getPosition(), Vec2(0, 0));
  step(58);
  EXPECT_EQ(text_->getPosition(), Vec2(0, 0)) << "rests 6 s";
  step(6);
  EXPECT_EQ(text_->getPosition(), Vec2(0, 40));
  EXPECT_TRUE(text_->isVisible());
  step(3);
  EXPECT_FALSE(text_->isVisible());
  EXPECT_EQ(ends_, 1);
}

TEST_F(MarqueeTest, WideTextScrollsToItsEndBeforeLeaving) {
  std::string wide(80, 'W');
  utility::runPaoMaDeng(root_, "Msg", "Box", wide, nullptr);
  float w = text_->getContentSize().width;
  // The scrolling path depends on real font metrics, so the test first makes sure that the text is
  // wider than the box.
  ASSERT_GT(w, 300.0f);
  // The scroll distance is the overhang plus 10 more units: a text 900 wide would end at 300 - 900
  // - 10 = -610.
  float d = 300.0f - w - 10.0f;
  step(34);  // in (0.5 s) and most of the first pause (3 s)
  EXPECT_NEAR(text_->getPositionX(), 0.0f, 1e-3);
  step(22);  // the scroll (2 s) ends at 5.5 s
  EXPECT_NEAR(text_->getPositionX(), d, 1e-3);
  step(34);  // the second pause and out end at 9.0 s
  EXPECT_NEAR(text_->getPositionY(), 40.0f, 1e-3);
  EXPECT_NEAR(text_->getPositionX(), d, 1e-3);
  step(3);
  EXPECT_FALSE(text_->isVisible());
}

TEST_F(MarqueeTest, TextExactlyAsWideAsTheContainerScrolls) {
  text_->setString("hello");
  // The text is set first so that it can be measured, and the box then gets the same width. Equal
  // widths take the scrolling path, with a distance of w - w - 10 = -10.
  box_->setContentSize(engine::Size(text_->getContentSize().width, 40));
  utility::runPaoMaDeng(root_, "Msg", "Box", "hello", nullptr);
  step(56);  // in, first pause and scroll end at 5.5 s
  EXPECT_NEAR(text_->getPositionX(), -10.0f, 1e-3);
  EXPECT_NEAR(text_->getPositionY(), 0.0f, 1e-3);
}

TEST_F(MarqueeTest, MissingWidgetsAreReported) {
  engine::LogCapture log;
  utility::runPaoMaDeng(root_, "Nope", "Box", "hi", nullptr);
  EXPECT_TRUE(log.contains("runPaoMaDeng"));
  // The text that does exist is not started when the name asked for is unknown.
  EXPECT_EQ(text_->getNumberOfRunningActions(), 0u);
}

}  // namespace
