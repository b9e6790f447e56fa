/*
 * Drives the director's scheduler frame by frame and counts which callbacks ran, in which frame
 * and on which thread. A callback is stored under a target address plus a string key, and that
 * pair is what replacing, removing and looking up work on. Time moves only when a test steps the
 * director, so results don't depend on the wall clock. The later tests reach the same scheduler
 * through Node, whose callbacks also follow the node's entering and leaving the scene.
 */
#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/core/scheduler.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

class SchedulerTest : public CoreTest {
 protected:
  Scheduler* sched() { return Director::getInstance()->getScheduler(); }
  int target = 0;  // any address identifies a target
};

TEST_F(SchedulerTest, PerFrameCallbackGetsEachFrameTime) {
  std::vector<float> dts;
  sched()->schedule([&](float dt) { dts.push_back(dt); }, &target, 0, false, "tick");
  frames(1, 0.1f);
  frames(1, 0.25f);
  EXPECT_EQ(dts, (std::vector<float>{0.1f, 0.25f}));
  EXPECT_TRUE(sched()->isScheduled("tick", &target));
  // The same key under another target counts as a different entry.
  EXPECT_FALSE(sched()->isScheduled("tick", this));
}

TEST_F(SchedulerTest, IntervalDelayAndRepeat) {
  struct Case {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> firingFrames;  // frames of 0.1 s, counted from 1
  };
  // The repeat count leaves out the first firing: 2 gives three calls, 0 gives one. In the last
  // case the 0.1 s delay ends in frame 1 and the 0.5 s interval ends five frames later, in frame
  // 6.
  const Case cases[] = {
      {"every half second", 0.5f, Scheduler::kRepeatForever, 0, {5, 10, 15, 20}},
      {"once after a delay", 0, 0, 0.3f, {3}},
      {"three times", 0.2f, 2, 0, {2, 4, 6}},
      {"delay then interval", 0.5f, 1, 0.1f, {1, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> fired;
    int frame = 0;
    sched()->schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat,
                      c.delay, false, "k");
    // The loop advances the variable the callback holds by reference, so the callback records the
    // number of the step in progress.
    for (frame = 1; frame <= 20; ++frame) Director::getInstance()->step(0.1f);
    EXPECT_EQ(fired, c.firingFrames);
    // The callback refers to fired and frame, which die with this iteration, so it has to be gone
    // before the next one starts.
    sched()->unscheduleAllForTarget(&target);
  }
}

TEST_F(SchedulerTest, IntervalFiresAtMostOncePerFrame) {
  int count = 0;
  sched()->schedule([&](float) { ++count; }, &target, 0.1f, false, "k");
  // One second spans ten intervals of 0.1 s, yet the missed firings are not made up.
  frames(1, 1.0f);
  EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, UnscheduleInsideTheCallback) {
  int mine = 0, other = 0;
  int otherTarget = 0;
  sched()->schedule(
      [&](float) {
        // The callback removes its own entry while it is running, then one that is still waiting
        // in the same pass; the scheduler's loop has to survive both.
        ++mine;
        sched()->unschedule("self", &target);
        sched()->unscheduleAllForTarget(&otherTarget);
      },
      &target, 0, false, "self");
  sched()->schedule([&](float) { ++other; }, &otherTarget, 0, false, "later");
  frames(3);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(other, 0);  // removed before its turn in the same frame
  EXPECT_FALSE(sched()->isScheduled("self", &target));
}

TEST_F(SchedulerTest, ScheduledInsideACallbackStartsNextFrame) {
  int added = 0;
  sched()->schedule(
      [&](float) { sched()->schedule([&](float) { ++added; }, this, 0, false, "added"); },
      &target, 0, 0, 0, false, "adder");
  frames(1);
  EXPECT_EQ(added, 0);
  frames(1);
  EXPECT_EQ(added, 1);
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
  int first = 0, second = 0;
  sched()->schedule([&](float) { ++first; }, &target, 0, false, "k");
  sched()->schedule([&](float) { ++second; }, &target, 0, false, "k");
  frames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, PausedTargetsWaitAndResume) {
  int count = 0;
  sched()->schedule([&](float) { ++count; }, &target, 0, false, "k");
  sched()->pauseTarget(&target);
  // Frames spent paused are lost, not saved up: after resuming, two frames give a count of 2, not
  // 5.
  frames(3);
  EXPECT_EQ(count, 0);
  sched()->resumeTarget(&target);
  frames(2);
  EXPECT_EQ(count, 2);
  sched()->schedule([&](float) { ++count; }, this, 0, true, "paused at start");
  frames(1);
  // The rise from 2 to 3 comes from the first callback alone, since the new one was scheduled
  // paused.
  EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, MainThreadQueueFedFromAnotherThread) {
  std::atomic<int> ran{0};
  std::thread::id mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      sched()->performFunctionInMainThread([&] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        ++ran;
      });
  });
  // Joining first means all 100 functions are queued before the count is read, so a 0 shows they
  // were held back and not merely late.
  worker.join();
  EXPECT_EQ(ran, 0);  // nothing runs before the next frame
  frames(1);
  EXPECT_EQ(ran, 100);
  EXPECT_TRUE(allOnMain);
}

TEST_F(SchedulerTest, QueuedWorkRunsEvenWhenQueuedByQueuedWork) {
  std::vector<int> order;
  sched()->performFunctionInMainThread([&] {
    // A frame runs the work that was queued before it began. Work added meanwhile waits for the
    // next frame, so a function that queues itself again can't keep one frame busy forever.
    order.push_back(1);
    sched()->performFunctionInMainThread([&] { order.push_back(2); });
  });
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1}));
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, NodeCallbacksWaitWhileTheNodeIsOffStage) {
  struct Ticker : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  auto* t = createWith<Ticker>();
  // This reference keeps the node alive while it has no parent; the release at the end of the test
  // balances it.
  t->retain();
  t->scheduleUpdate();
  int timed = 0;
  t->schedule([&](float) { ++timed; }, 0.2f, "timed");
  frames(2);
  EXPECT_EQ(t->updates, 0);  // not running yet
  scene->addChild(t);
  frames(4);
  EXPECT_EQ(t->updates, 4);
  EXPECT_EQ(timed, 2);
  // Without cleanup the callbacks are kept but wait, so adding the node again is enough to start
  // them, with no new scheduleUpdate().
  t->removeFromParentAndCleanup(false);
  frames(2);
  EXPECT_EQ(t->updates, 4);
  scene->addChild(t);
  frames(1);
  EXPECT_EQ(t->updates, 5);
  t->unscheduleUpdate();
  t->unschedule("timed");
  frames(2);
  EXPECT_EQ(t->updates, 5);
  t->removeFromParent();
  t->release();
}

TEST_F(SchedulerTest, CleanupEndsNodeCallbacks) {
  Node* n = addNode();
  int count = 0;
  n->schedule([&](float) { ++count; }, "k");
  frames(1);
  // The test holds no reference of its own to n, so n must not be used from here on.
  n->removeFromParent();  // with cleanup
  frames(2);
  EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, ScheduleWithoutCallbackIsReported) {
  LogCapture capture;
  // An empty std::function would throw when called, so it is refused at scheduling time and no
  // entry is stored.
  sched()->schedule(Scheduler::Callback(), &target, 0, false, "k");
  EXPECT_EQ(capture.assertCount(), 1);
  EXPECT_FALSE(sched()->isScheduled("k", &target));
}

}  // namespace
}  // namespace engine
