/*
 * Steps the director by hand and checks what one frame does: it records the delta time, runs
 * scheduled callbacks and drains the autorelease pool. The director is a shared instance, so the
 * fixture resets it around each test and the changes made here do not leak. Lifetimes are observed
 * through a probe object that raises a flag in its destructor. Other cases stop, end or reset the
 * loop, or swap the running scene, and then count callbacks to see what survived.
 */
#include "engine/core/action_interval.h"
#include "engine/core/log_capture.h"
#include "engine/core/scheduler.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

using DirectorTest = CoreTest;

struct Probe : Ref {
  bool* dead;
  explicit Probe(bool* d) : dead(d) {}
  ~Probe() override { *dead = true; }
};

TEST_F(DirectorTest, Defaults) {
  Director* d = Director::getInstance();
  EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(d->getWinSize(), Size(1280, 720));
  EXPECT_TRUE(d->isAnimating());
  EXPECT_FALSE(d->isEnded());
  EXPECT_EQ(d->getRunningScene(), scene);
}

TEST_F(DirectorTest, StepRecordsTheFrameTime) {
  Director* d = Director::getInstance();
  d->step(0.02f);
  EXPECT_FLOAT_EQ(d->getDeltaTime(), 0.02f);
  EXPECT_EQ(d->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, AutoreleasePoolIsDrainedOncePerFrame) {
  bool dead = false;
  autorelease(new Probe(&dead));
  EXPECT_FALSE(dead);
  frames(1);
  EXPECT_TRUE(dead);

  bool kept = false;
  auto* p = autorelease(new Probe(&kept));
  // The extra reference outlives the pool's one. Two frames are stepped to show that the pool
  // releases an object once and not again on the next drain.
  p->retain();
  frames(2);
  EXPECT_FALSE(kept);
  p->release();
  EXPECT_TRUE(kept);
}

TEST_F(DirectorTest, StoppedLoopDoesNothingUntilStarted) {
  Director* d = Director::getInstance();
  int ticks = 0;
  d->getScheduler()->schedule([&](float) { ++ticks; }, this, 0, false, "k");
  bool dead = false;
  autorelease(new Probe(&dead));
  // While stopped, a step skips the pool as well as the scheduler, so autoreleased objects pile up
  // until the loop is started again.
  d->stopAnimation();
  EXPECT_FALSE(d->isAnimating());
  frames(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(dead);
  d->startAnimation();
  frames(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(dead);
}

TEST_F(DirectorTest, EndStopsTheLoop) {
  Director* d = Director::getInstance();
  int ticks = 0;
  d->getScheduler()->schedule([&](float) { ++ticks; }, this, 0, false, "k");
  d->end();
  EXPECT_TRUE(d->isEnded());
  frames(2);
  EXPECT_EQ(ticks, 0);
}

TEST_F(DirectorTest, ReplaceSceneExitsAndCleansTheOldOne) {
  Director* d = Director::getInstance();
  Node* n = addNode();
  n->runAction(MoveBy::create(1, Vec2(10, 0)));
  // Keeps the node readable after the old scene has let go of it. No frame has run, so its
  // one-second action can only have gone through cleanup, not by finishing.
  n->retain();
  Scene* next = Scene::create();
  d->replaceScene(next);
  EXPECT_EQ(d->getRunningScene(), next);
  EXPECT_TRUE(next->isRunning());
  EXPECT_FALSE(n->isRunning());
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  n->release();
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnCallback) {
  struct Self : Node {
    int after = 0;
    void update(float) override {
      Director::getInstance()->replaceScene(Scene::create());
      ++after;  // still alive until the frame ends
    }
  };
  auto* n = createWith<Self>();
  scene->addChild(n);
  frames(1);  // now only the director holds the scene
  // Scheduled only after the frame above has drained the pool, so that the replacement happens
  // while no pool reference props up the old scene.
  n->scheduleUpdate();
  // Used only as an address to compare. The new scene is allocated while the old one is still
  // alive, so the two addresses must differ.
  Scene* old = scene;
  frames(1);  // the old scene and its node are freed at the end of this frame
  EXPECT_NE(Director::getInstance()->getRunningScene(), old);
  frames(1);
}

TEST_F(DirectorTest, WindowSizeIsSettableAndRefusesNonsense) {
  LogCapture capture;
  Director* d = Director::getInstance();
  d->setWinSize(Size(960, 640));
  EXPECT_EQ(d->getWinSize(), Size(960, 640));
  EXPECT_EQ(scene->getContentSize(), Size(960, 640));
  // Each refused call leaves the old value in place and logs one assertion, which gives the count
  // of 2 below.
  d->setWinSize(Size(0, 640));
  d->setAnimationInterval(0);
  EXPECT_EQ(d->getWinSize(), Size(960, 640));
  EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_EQ(capture.assertCount(), 2);
  // Only y is flipped, against the current height: 640 - 40 = 600.
  EXPECT_EQ(d->convertToGL(Vec2(10, 40)), Vec2(10, 600));
}

TEST_F(DirectorTest, ResetForTestsDropsSceneAndWork) {
  Director* d = Director::getInstance();
  int ticks = 0;
  d->getScheduler()->schedule([&](float) { ++ticks; }, this, 0, false, "k");
  d->getScheduler()->performFunctionInMainThread([&] { ++ticks; });
  d->stopAnimation();
  // The pointer d is used again below, so the test relies on the reset keeping the same director
  // object.
  Director::resetForTests();
  EXPECT_EQ(d->getRunningScene(), nullptr);
  EXPECT_TRUE(d->isAnimating());
  frames(1);
  EXPECT_EQ(ticks, 0);
  // Actions still run after a reset.
  Scene* s = Scene::create();
  d->runWithScene(s);
  Node* n = Node::create();
  s->addChild(n);
  n->runAction(MoveBy::create(1, Vec2(10, 0)));
  // Five frames of 0.1 s cover half of the one-second move, so x reaches 5 of 10.
  frames(5);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
}

}  // namespace
}  // namespace engine
