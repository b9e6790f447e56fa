// Script actions running on widgets built from a skin fixture, the frame clock
// stepped by hand: steps, followers, saved actions, random waits, StopAllAction,
// CallAction (other widget, self, enclosing loops), the instant and timed kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "GameLib/Game/Widget/AnimationWidget.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetManagerAction.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/render/progress_timer.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace {

using engine::Node;

// Runs script actions on real widgets and judges them by the state of the node after a chosen
// number of frames. SetUp loads the skin fixture into WidgetManager and starts an empty scene;
// make() then builds a widget under it, which also starts the actions that are not marked as
// saved. Saved ones are started through WidgetManagerAction::createActionByName. Time passes only
// in step(), so expected values follow from frame counts, and log reports are captured where an
// action is meant to fail.
class ActionRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    WidgetManager::Instance()->clearWidgetSkin();
    // The reader is only needed while it parses; the skin records stay in WidgetManager after it
    // is gone.
    WidgetSkinXMLparse reader("tests/fixtures/actions/action_skin.xml");
    // A fatal failure in SetUp also skips the test body, so no test runs with a null scene_.
    ASSERT_TRUE(reader.ok());
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
  }
  void TearDown() override {
    WidgetManager::Instance()->clearWidgetSkin();
    engine::Director::resetForTests();
  }

  // The returned pointer owns nothing: the parent keeps the widget alive. Tests whose action
  // removes a node hold a RefPtr to it.
  Node* make(const std::string& skin, Node* parent = nullptr) {
    return WidgetManager::Instance()->createWidget(skin, parent ? parent : scene_);
  }
  // With the default dt, ten frames make one second. Tests usually step a little past the expected
  // end, so that rounding in the summed time does not matter.
  static void step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
  }

  engine::Scene* scene_ = nullptr;
};

TEST_F(ActionRunTest, MoveToWithDestXAddsTheXAtTheStart) {
  Node* node = make("MoveDestX");
  ASSERT_NE(node, nullptr);
  // The position has to be set before the action starts, since the x at the start is what gets
  // added: 5 + 10 = 15. The y goes to 0 whatever it was.
  node->setPosition(5, 7);
  WidgetManagerAction::createActionByName(node, "Move");
  step(12);
  EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3);
}

TEST_F(ActionRunTest, FollowersStartTogetherAndNestedOnesAfterTheirParent) {
  Node* node = make("Followers");
  ASSERT_NE(node, nullptr);
  // -1 means not seen yet; afterwards each holds the index of the first frame that showed the
  // change.
  int movedAt = -1, hiddenAt = -1, scaledAt = -1;
  for (int frame = 0; frame < 20; ++frame) {
    step(1);
    if (movedAt < 0 && node->getPosition() == engine::Vec2(1, 2)) movedAt = frame;
    if (hiddenAt < 0 && !node->isVisible()) hiddenAt = frame;
    if (scaledAt < 0 && node->getScale() == 3.0f) scaledAt = frame;
  }
  EXPECT_GE(movedAt, 4);
  EXPECT_EQ(movedAt, hiddenAt);
  // The nested follower waits for its own parent, so it comes at least five frames, or 0.5 s,
  // after the two that start together.
  EXPECT_GE(scaledAt, hiddenAt + 5);
}

TEST_F(ActionRunTest, RandomWaitIsDrawnAnewOnEveryStart) {
  std::set<int> tenths;
  for (long seed = 1; seed <= 12; ++seed) {
    // A fixed seed makes each draw repeatable, and a different one per round makes the draws
    // differ.
    srand48(seed);
    Node* node = make("RandomWait");
    ASSERT_NE(node, nullptr);
    WidgetManagerAction::createActionByName(node, "Wait");
    float elapsed = 0;
    // The limit of 3 s ends the loop if the node is never hidden.
    while (node->isVisible() && elapsed < 3.0f) {
      step(1, 0.01f);
      elapsed += 0.01f;
    }
    EXPECT_GE(elapsed, 0.995f);
    EXPECT_LT(elapsed, 1.93f);
    // Adding 0.05 before the cut keeps a sum just under a tenth in the right group: 1.1999 gives
    // 11.999 + 0.05 and becomes 12, not 11.
    tenths.insert(static_cast<int>(elapsed * 10.0f + 0.05f));
    node->removeFromParent();
  }
  // A wait drawn once, when the skin is read, would put all twelve rounds in the same tenth.
  EXPECT_GE(tenths.size(), 3u);
}

TEST_F(ActionRunTest, SavedActionRunsOnlyByName) {
  Node* node = make("Saved");
  ASSERT_NE(node, nullptr);
  step(3);
  // The rotation comes from an action that started with the widget; the unchanged position shows
  // that the saved one did not.
  EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
  EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
  WidgetManagerAction::createActionByName(node, "Jump");
  step(3);
  EXPECT_EQ(node->getPosition(), engine::Vec2(50, 60));
  WidgetManagerAction::createActionByName(node, "Jump");
  step(3);
  EXPECT_EQ(node->getPosition(), engine::Vec2(50, 60)) << "a saved action may start again";
}

TEST_F(ActionRunTest, RandomPointDrawsEachAxisInItsRange) {
  Node* node = make("Saved");
  std::set<float> xs;
  for (long seed = 1; seed <= 10; ++seed) {
    srand48(seed);
    WidgetManagerAction::createActionByName(node, "Scatter");
    step(2);
    engine::Vec2 p = node->getPosition();
    // The ranges are half open: the lower end may be drawn, the upper end may not.
    EXPECT_GE(p.x, 10.0f);
    EXPECT_LT(p.x, 20.0f);
    EXPECT_GE(p.y, 20.0f);
    EXPECT_LT(p.y, 40.0f);
    xs.insert(p.x);
  }
  EXPECT_GE(xs.size(), 3u);
}

TEST_F(ActionRunTest, MissingActionByNameIsReported) {
  engine::LogCapture log;
  Node* node = make("Saved");
  WidgetManagerAction::createActionByName(node, "Nope");
  EXPECT_TRUE(log.contains("createActionByName: Nope"));
}

TEST_F(ActionRunTest, StopAllActionEndsItsChainAndEveryOtherAction) {
  Node* node = make("Stopper");
  ASSERT_NE(node, nullptr);
  step(30);
  EXPECT_TRUE(node->isVisible()) << "the follower of StopAllAction never starts";
  // 25 units in 0.5 s is 5 units a frame, so the tolerance of 6 allows the stop to come one frame
  // early or late.
  EXPECT_NEAR(node->getPositionX(), 25.0f, 6.0f) << "the move stopped after about 0.5 s";
  // The chain that contained StopAllAction is gone too, not just the move beside it.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionRunTest, CallActionOnAnEnclosingActionLoopsUntilStopped) {
  Node* node = make("Loop");
  ASSERT_NE(node, nullptr);
  step(40);
  float x = node->getPositionX();
  EXPECT_GT(x, 50.0f);
  EXPECT_LE(x, 80.0f);
  // The chain keeps starting itself again, so there is still a running action after 4 s.
  EXPECT_GT(node->getNumberOfRunningActions(), 0u);
  node->stopAllActions();
  step(10);
  // Exact equality after ten more frames shows that no restart was left pending.
  EXPECT_FLOAT_EQ(node->getPositionX(), x);
}

TEST_F(ActionRunTest, CallActionOnAnotherWidgetAndUserInfoValues) {
  engine::LogCapture log;
  Node* node = make("Caller");
  ASSERT_NE(node, nullptr);
  step(3);
  // The guard avoids indexing an empty child list; the assertion below then reports the missing
  // child.
  Node* inner = node->getChildren().empty() ? nullptr : node->getChildren()[0];
  ASSERT_NE(inner, nullptr);
  // The child was moved by an action that its parent started through CallAction.
  EXPECT_EQ(inner->getPosition(), engine::Vec2(7, 8));
  EXPECT_EQ(node->getPosition(), engine::Vec2(30, 40)) << "Pos read from the user info Target";
  EXPECT_TRUE(log.contains("Missing")) << "a CallAction that finds nothing reports its SelfActionName";
}

TEST_F(ActionRunTest, KindWithoutStepIsReportedAndItsFollowersNeverStart) {
  // Captured before the widget is made, because its actions start from there on.
  engine::LogCapture log;
  Node* node = make("NoStep");
  step(5);
  EXPECT_TRUE(log.contains("SetOder"));
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionRunTest, RemoveSelfWithParentTagRemovesTheTaggedAncestor) {
  // The action takes the holder out of the scene, which would otherwise drop the last reference
  // before getParent() is read.
  engine::RefPtr<Node> holder = Node::create();
  holder->setTag(77);
  scene_->addChild(holder.get());
  Node* node = make("Remover", holder.get());
  ASSERT_NE(node, nullptr);
  step(3);
  EXPECT_EQ(holder->getParent(), nullptr);
}

TEST_F(ActionRunTest, CreateWidgetAsChildOrBesideTheNode) {
  Node* node = make("Spawner");
  ASSERT_NE(node, nullptr);
  // Place and scale are set before the first frame, so the spawned widgets are placed relative to
  // them: an offset of 10 at scale 2 gives 100 + 20 = 120.
  node->setPosition(100, 100);
  node->setScale(2.0f);
  // Counted after make(), so the spawning node itself is included and just one more child is
  // expected.
  size_t sceneChildren = scene_->getChildrenCount();
  step(3);
  EXPECT_EQ(node->getChildrenCount(), 1u);
  ASSERT_EQ(scene_->getChildrenCount(), sceneChildren + 1);
  Node* beside = scene_->getChildren().back();
  EXPECT_NEAR(beside->getPositionX(), 120.0f, 1e-3) << "the offset turns and scales with the node";
  EXPECT_NEAR(beside->getPositionY(), 100.0f, 1e-3);
}

TEST_F(ActionRunTest, CallButtonCallsTheRegisteredCallbacks) {
  int calls = 0;
  Node* sender = nullptr;
  // A non-null marker that is never dereferenced. It shows that the callback really received null,
  // which an initial null could not.
  WidgetUserInfo* record = reinterpret_cast<WidgetUserInfo*>(1);
  // The lambda refers to locals of this test, so the callback must be unregistered before they go
  // out of scope. The fixture pointer serves as the owner under which it is registered.
  WidgetManager::Instance()->addButtonCBFun("PressMe", this, [&](Node* n, WidgetUserInfo* info) {
    ++calls;
    sender = n;
    record = info;
  });
  Node* node = make("Presser");
  step(3);
  // Removes the callback registered under this owner, before the locals it writes to disappear.
  WidgetManager::Instance()->DelBySecnce(this);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, node);
  EXPECT_EQ(record, nullptr);
}

TEST_F(ActionRunTest, InstantAndTimedSteps) {
  engine::LogCapture log;
  Node* node = make("Steps");
  ASSERT_NE(node, nullptr);
  step(1);
  // Half of 255 is 127.5, so 127 is the lowest value expected, and one frame of the fade adds a
  // little to it.
  EXPECT_GE(node->getOpacity(), 127);
  EXPECT_LE(node->getOpacity(), 140) << "SetAple 0.5, then the fade has just begun";
  step(26);
  EXPECT_EQ(node->getContentSize(), engine::Size(30, 40));
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
  // The plain node cannot show progress, so that step is reported, while the other steps still
  // reach their final values.
  EXPECT_TRUE(log.contains("SetProgress on a node that is not a progress timer"));
}

TEST_F(ActionRunTest, MoveBySpeedTakesDistanceOverSpeed) {
  Node* node = make("Speed");
  // The way to (300, 400) is 500 units long. Being at (150, 200) after 2.5 s means 250 units, a
  // speed of 100 per second, so the move needs 5 s; the 30 frames below go past that.
  step(25);
  EXPECT_NEAR(node->getPositionX(), 150.0f, 2.0f);
  EXPECT_NEAR(node->getPositionY(), 200.0f, 2.5f);
  step(30);
  EXPECT_EQ(node->getPosition(), engine::Vec2(300, 400));
}

TEST_F(ActionRunTest, GravityFallsBySpeedSquaredPerFrame) {
  Node* node = make("Fall");
  // The squares of 1 to 10 add up to 385, and 385 x 0.1 = 38.5. The five extra frames show that
  // the fall ends after its ten.
  step(15);
  // speed 1, 2, ... 10 after each of the ten frames; y loses speed^2 x 0.1 each time.
  EXPECT_NEAR(node->getPositionY(), -38.5f, 0.05f);
}

TEST_F(ActionRunTest, BizerByPutsAZeroSecondControlXHalfwayAndRotaBy) {
  Node* node = make("Curves");
  // At half time a cubic curve weighs its second control point by 0.375 and its end by 0.125, so x
  // is 0.375 x 50 + 0.125 x 100 = 31.25. With the second control left at 0 it would be only 12.5.
  step(5);
  EXPECT_NEAR(node->getPositionX(), 31.25f, 1.0f);
  EXPECT_NEAR(node->getPositionY(), 18.75f, 1.0f);
  step(7);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
  EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
}

TEST_F(ActionRunTest, SplineToPassesItsPointsInOrder) {
  Node* node = make("Spline");
  step(5);
  // The curve goes through its middle point, where a Bezier curve would only be pulled towards it.
  EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3);
  step(7);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3);
}

TEST_F(ActionRunTest, RemoveSelfEndsTheChainWithTheNode) {
  // Keeps the node alive after it has removed itself from the scene, so that it can still be
  // examined.
  engine::RefPtr<Node> node = make("SelfRemover");
  ASSERT_NE(node.get(), nullptr);
  step(5);
  EXPECT_EQ(node->getParent(), nullptr);
  // The follower would have hidden the node, so being visible means that it never started.
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionRunTest, TextSoundImageAnimationAndProgressSteps) {
  auto backend = std::make_unique<engine::RecordingAudioBackend>();
  // Taken before the move, because the unique_ptr is empty afterwards. The engine owns the
  // recorder from then on, and this pointer is good only while it is installed.
  engine::RecordingAudioBackend* audio = backend.get();
  engine::AudioEngine::setBackend(std::move(backend));
  // The frames are in the cache before the widgets are made, so the frame names that an action
  // uses can be found there.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("assets/public/star_anim.xml",
                                                                   "assets/public/star_anim.png");
  auto* words = dynamic_cast<engine::ui::Text*>(make("Words"));
  auto* face = dynamic_cast<engine::Sprite*>(make("Face"));
  auto* anim = dynamic_cast<AnimationWidget*>(make("Anim"));
  auto* timer = dynamic_cast<engine::ProgressTimer*>(make("Timer"));
  ASSERT_TRUE(words && face && anim && timer);
  step(1);
  EXPECT_NEAR(timer->getPercentage(), 20.0f, 7.0f);
  step(14);
  EXPECT_EQ(words->getString(), "changed");
  EXPECT_EQ(audio->count("playEffect"), 1);
  ASSERT_NE(face->getTexture(), nullptr);
  EXPECT_NE(face->getTexture()->path().find("Error.png"), std::string::npos) << "the file from the user info";
  // The new image may have another size, so the scale is adjusted: scale x content width stays at
  // the 8 units shown before.
  EXPECT_NEAR(face->getScale() * face->getContentSize().width, 8.0f, 1e-3) << "shown at the size it had";
  EXPECT_EQ(anim->getFrameCout(), 4);
  EXPECT_FLOAT_EQ(timer->getPercentage(), 80.0f);
  // Takes the recorder out of the engine so that later tests do not use it; audio must not be used
  // after this.
  engine::AudioEngine::setBackend(nullptr);
}

}  // namespace
