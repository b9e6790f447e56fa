// The rolling number label: short form, sign glyphs, the 2 s count with digit pops
// and their cool-downs, the end burst and final text, and the hidden case.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/LabelAtlasAction.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"

namespace {

// Checks the label against a director that the tests advance by hand, so a roll can be read at
// exact moments. The fixture resets the director around each test and puts one label, showing 0,
// in a running scene. The tests set a start value with rolling off, turn rolling on, give a new
// value and step in frames of 0.1 s. Signs, the point and the units have no characters of their
// own in the atlas, so the expected texts use the glyphs that follow '9'.
constexpr const char* kAtlas = "assets/public/num_atlas.png";  // 15 glyphs of 24 x 36 from '0'

// The glyph ':' marks ten thousands, ';' hundred millions, '<' the point and '=' the minus. Digits
// beyond the fourth are cut, not rounded: 1234567 is 123.4567 ten thousands and gives "123<4:".
TEST(LabelAtlasActionShortText, UnitsAndPointGlyphs) {
  struct Case {
    long long value;
    const char* text;
  } cases[] = {
      {12345, "1<234:"},    {20000, "2<0:"},       {-5, "=5"},           {9999, "9999"},
      {1234567, "123<4:"},  {12345678, "1234:"},   {123456789, "1<234;"}, {300000000, "3<0;"},
      {-12345, "=1<234:"},  {0, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(LabelAtlasAction::shortText(c.value), c.text) << c.value;
}

class LabelAtlasActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    label_ = LabelAtlasAction::create("0", kAtlas, 24, 36, '0');
    ASSERT_NE(label_, nullptr);
    scene_->addChild(label_);
  }
  void TearDown() override { engine::Director::resetForTests(); }
  static void step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
  }
  // Starts from 100 shown without rolling.
  void startAt100() {
    // Order matters: with rolling off the value shows at once, and turning it on afterwards lets
    // the next change roll.
    label_->setIsAction(false);
    label_->setStringAction(100);
    label_->setIsAction(true);
  }

  engine::Scene* scene_ = nullptr;
  LabelAtlasAction* label_ = nullptr;
};

TEST_F(LabelAtlasActionTest, SignsUseTheirGlyphPositions) {
  label_->setIsAction(false);
  label_->setString("-3+4");
  EXPECT_EQ(label_->getString(), "=3>4");
}

TEST_F(LabelAtlasActionTest, RollsCountsPopsBurstsAndShowsTheFinalValue) {
  startAt100();
  EXPECT_EQ(label_->getString(), "100");
  label_->setStringAction(200);
  // One frame is 0.1 s of the 2 s count: 100 + 100 * 0.1 / 2 = 105, so just the digit at index 2
  // changes.
  step(1);
  EXPECT_EQ(label_->getString(), "105");
  EXPECT_NEAR(label_->getCoolDown(2), 0.15f + 0.02f * 2, 1e-4) << "the changed digit popped";
  EXPECT_LT(label_->getCoolDown(0), 0.0f) << "an unchanged digit only counts down";
  EXPECT_GT(label_->getChildrenCount(), 0u);
  step(9);
  EXPECT_EQ(label_->getString(), "150");
  step(10);
  EXPECT_EQ(label_->getString(), "200");
  EXPECT_EQ(label_->getValue(), 200);
  step(12);
  EXPECT_EQ(label_->getString(), "200");
  step(20);
  EXPECT_EQ(label_->getChildrenCount(), 0u) << "every pop removes itself";
  EXPECT_EQ(label_->getNumberOfRunningActions(), 0u);
}

TEST_F(LabelAtlasActionTest, HiddenOrNotRollingShowsAtOnce) {
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  scene_->addChild(parent.get());
  label_->removeFromParent();
  parent->addChild(label_);
  // The label's own flag stays visible; a hidden parent is enough to skip the roll.
  parent->setVisible(false);
  label_->setStringAction(300);
  EXPECT_EQ(label_->getString(), "300");
  EXPECT_EQ(label_->getNumberOfRunningActions(), 0u);

  parent->setVisible(true);
  label_->setIsAction(false);
  label_->setIsInShaortTxt(true);
  label_->setStringAction(20000);
  EXPECT_EQ(label_->getString(), "2<0:");
}

TEST_F(LabelAtlasActionTest, SameValueDoesNothing) {
  startAt100();
  label_->setStringAction(100);
  EXPECT_EQ(label_->getNumberOfRunningActions(), 0u);
}

}  // namespace
