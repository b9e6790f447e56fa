// The frame animation: frames from a frame list, the interval, the end function,
// looping, the start delay, and frame texts that are not ranges.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/AnimationWidget.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/platform/sprite_frame_cache.h"

namespace {

// Drives an AnimationWidget frame by frame and watches its frame index, visibility and calls of
// the end function. The fixture adds one widget to a running scene, loads the star sheet and
// counts ends in ends_. Each test then chooses the frames with runFrames and may set loop,
// interval or delay before stepping. With an interval of 0.1 s, one default step advances one
// frame.
class AnimationWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    anim_ = AnimationWidget::createAnimation();
    // Loaded before runFrames is called, so that the names it builds can be found in the sprite
    // frame cache.
    anim_->addPlist("assets/public/star_anim.xml", "assets/public/star_anim.png");
    anim_->setEndCallFun([this] { ++ends_; });
    scene_->addChild(anim_);
  }
  void TearDown() override { engine::Director::resetForTests(); }
  static void step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
  }

  engine::Scene* scene_ = nullptr;
  AnimationWidget* anim_ = nullptr;
  int ends_ = 0;
};

TEST_F(AnimationWidgetTest, NonLoopingAnimationEndsAndHides) {
  // The text holds a prefix, the first and last number and a suffix. Both ends count, so 0 to 2
  // gives three frames, and 0.3 s shared by three is 0.1 s each.
  anim_->runFrames("star_:0:2:.png", 0.3f);
  ASSERT_EQ(anim_->getFrameCout(), 3);
  EXPECT_NEAR(anim_->getIntervalTime(), 0.1f, 1e-6);
  anim_->setLoop(false);
  EXPECT_TRUE(anim_->isVisible());
  // The first frame is shown at once, before any time has passed.
  EXPECT_EQ(anim_->getTextureRect().origin.x, 0.0f);
  step(1);
  EXPECT_EQ(anim_->getActFrameIdex(), 1);
  EXPECT_EQ(anim_->getTextureRect().origin.x, 64.0f);
  step(1);
  EXPECT_EQ(anim_->getActFrameIdex(), 2);
  // Reaching the last frame is not the end yet: it stays for a full interval, and the next step
  // calls the end function.
  EXPECT_EQ(ends_, 0);
  step(1);
  EXPECT_EQ(ends_, 1);
  EXPECT_FALSE(anim_->isVisible());
  step(1);
  EXPECT_EQ(ends_, 2) << "the end repeats at every later interval";
}

TEST_F(AnimationWidgetTest, LoopingAnimationRestartsAtFrameZero) {
  anim_->runFrames("star_:0:2:.png", 0);
  // A total time of 0 gives no useful interval, so it is set directly.
  anim_->setIntervalTime(0.1f);
  step(3);
  // The steps go to frames 1 and 2 and back to 0, and the end function is called once at the wrap.
  EXPECT_EQ(anim_->getActFrameIdex(), 0);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(anim_->isVisible());
}

TEST_F(AnimationWidgetTest, EndFunctionMayRemoveTheWidget) {
  // A one-shot effect removes itself when it ends; the scene held its only reference.
  int removed = 0;
  for (bool loop : {false, true}) {
    AnimationWidget* effect = AnimationWidget::createAnimation();
    scene_->addChild(effect);
    effect->runFrames("star_:0:1:.png", 0.2f);
    effect->setLoop(loop);
    // The widget may be destroyed inside its own callback, so the pointer must not be used after
    // that. Two frames end at the second step; the third shows that nothing more is called in
    // either loop mode.
    effect->setEndCallFun([effect, &removed] {
      ++removed;
      effect->removeFromParent();
    });
    step(3);
  }
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(scene_->getChildrenCount(), 1u) << "only the fixture's widget is left";
}

TEST_F(AnimationWidgetTest, DelayKeepsTheWidgetHidden) {
  anim_->runFrames("star_:0:3:.png", 0.4f);
  anim_->setDelayTime(0.25f);
  step(2);
  EXPECT_FALSE(anim_->isVisible());
  EXPECT_EQ(anim_->getActFrameIdex(), 0);
  // At 0.3 s the delay of 0.25 s is over, and this same step both shows the widget and moves it on
  // to frame 1.
  step(1);
  EXPECT_TRUE(anim_->isVisible());
  EXPECT_EQ(anim_->getActFrameIdex(), 1);
}

TEST_F(AnimationWidgetTest, SingleImageAndBadValues) {
  engine::LogCapture log;
  anim_->runFrames("assets/public/white.png", 0);
  // A text without a range is taken as one image: the texture is set, but no frame is added to the
  // list.
  EXPECT_EQ(anim_->getFrameCout(), 0);
  EXPECT_NE(anim_->getTexture(), nullptr);
  anim_->runFrames("", 0);
  EXPECT_EQ(anim_->getFramesName(), "assets/public/white.png") << "empty frames do nothing";
  // An empty name is reported and not added, which is why the count below is 1 after two calls.
  anim_->addFrame("");
  EXPECT_TRUE(log.contains("frame name error"));
  anim_->addFrame("assets/public/Error.png");
  EXPECT_EQ(anim_->getFrameCout(), 1) << "a name the cache does not know is an image file";
  anim_->setIntervalTime(0);
  EXPECT_TRUE(log.contains("time error"));
}

}  // namespace
