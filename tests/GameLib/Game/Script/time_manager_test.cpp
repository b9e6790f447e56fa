// Timers on the frame update: delays, repeats, durations, ordering, removal from
// inside callbacks and cancellation by the owner's destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameLib/Game/Script/TimeManager.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "frame_clock.h"

using script_test::stepFrames;

namespace {

// Names in the order tick() ran, across all Owner objects, so a test can compare firing order
// between owners. SetUp empties it because it outlives each test.
std::vector<std::string> g_order;

// A timer owner that records its calls. All its callbacks share one calls counter, so a test that
// registers two of them checks their sum.
struct Owner : TimeNode {
  explicit Owner(std::string n = "o") : name(std::move(n)) {}
  void tick() {
    ++calls;
    g_order.push_back(name);
    firedAt.push_back(TimeManager::Instance()->getPastTime());
  }
  void removeSelf() {
    ++calls;
    TimeManager::Instance()->removeByID(selfId);
  }
  void destroyOther() {
    ++calls;
    other.reset();
  }
  // Counts first and compares after, so the call that reaches limit is the one that returns false
  // and stops the timer.
  bool countdown(int limit) {
    ++calls;
    firedAt.push_back(TimeManager::Instance()->getPastTime());
    return calls < limit;
  }

  std::string name;
  int calls = 0;
  int selfId = 0;
  std::vector<double> firedAt;
  std::unique_ptr<Owner> other;
};

class TimeManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    script_test::resetFrameClock();
    g_order.clear();
    baseline_ = TimeManager::Instance()->activeCount();
  }
  // Runs after the test body's local owners are destroyed, so a record that outlives removal,
  // expiry or its owner fails the very test that left it.
  void TearDown() override { EXPECT_EQ(TimeManager::Instance()->activeCount(), baseline_); }
  TimeManager* tm() { return TimeManager::Instance(); }
  double now() { return tm()->getPastTime(); }

  size_t baseline_ = 0;
};

}  // namespace

TEST_F(TimeManagerTest, ZeroDelayOneShotFiresNextFrameOnce) {
  Owner owner;
  Time_CBInfoBase* record = tm()->addCerterTimeCB(&Owner::tick, &owner, 0.0f, false);
  EXPECT_GT(record->id, 0);
  EXPECT_EQ(owner.calls, 0);
  stepFrames(1);
  EXPECT_EQ(owner.calls, 1);
  stepFrames(5);
  EXPECT_EQ(owner.calls, 1);
}

TEST_F(TimeManagerTest, IdsAreUniqueAndIncreasing) {
  Owner owner;
  int a = tm()->addCerterTimeCB(&Owner::tick, &owner, 1.0f, false)->id;
  int b = tm()->addCerterTimeCB(&Owner::tick, &owner, 1.0f, false)->id;
  EXPECT_EQ(b, a + 1);
  tm()->removeByPoint(&owner);
}

// One frame of 1 s makes all three due together; sorting by due time would put the 0.2 s timer
// first, but registration order decides.
TEST_F(TimeManagerTest, SameFrameFiresInRegistrationOrder) {
  Owner first("first"), second("second"), third("third");
  tm()->addCerterTimeCB(&Owner::tick, &second, 0.5f, false);
  tm()->addCerterTimeCB(&Owner::tick, &first, 0.2f, false);  // due earlier, registered later
  tm()->addCerterTimeCB(&Owner::tick, &third, 0.5f, false);
  stepFrames(1, 1.0f);
  EXPECT_EQ(g_order, (std::vector<std::string>{"second", "first", "third"}));
}

TEST_F(TimeManagerTest, RepeatFiresAtMostOncePerFrame) {
  Owner owner;
  // The 0.01 s interval is shorter than the 1/60 s frame, so the timer is due in each frame: 60
  // calls, where catching up over the full second would give about 100.
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.01f, true);
  stepFrames(60);
  EXPECT_EQ(owner.calls, 60);
  tm()->removeByFun(&Owner::tick, &owner);
}

TEST_F(TimeManagerTest, LongFrameIsNotCaughtUpAndNextFiringCountsFromIt) {
  Owner owner;
  double start = now();
  tm()->addCerterTimeCB(&Owner::tick, &owner, 1.0f, true);
  // The 5 s frame covers five intervals but gives one call, and the next is due at 5 + 1 = 6 s.
  // The step to 5.75 s is too early; the one to 6.25 s fires.
  stepFrames(1, 5.0f);
  EXPECT_EQ(owner.calls, 1);
  stepFrames(1, 0.75f);
  EXPECT_EQ(owner.calls, 1);
  stepFrames(1, 0.5f);
  EXPECT_EQ(owner.calls, 2);
  EXPECT_NEAR(owner.firedAt[1] - start, 6.25, 1e-4);
  tm()->removeByPoint(&owner);
}

TEST_F(TimeManagerTest, CallbackRemovingItselfIsDeletedOnce) {
  engine::LogCapture log;
  Owner owner;
  owner.selfId = tm()->addCerterTimeCB(&Owner::removeSelf, &owner, 0.0f, true)->id;
  stepFrames(3);
  EXPECT_EQ(owner.calls, 1);
  int deletions = 0;
  for (const auto& line : log.lines()) deletions += line.text == "del Time CB " + std::to_string(owner.selfId);
  EXPECT_EQ(deletions, 1);
}

TEST_F(TimeManagerTest, RecordRemovedEarlierInTheFrameIsNotCalled) {
  Owner victim("victim");
  struct Killer : TimeNode {
    int victimId = 0;
    void run() { TimeManager::Instance()->removeByID(victimId); }
  } k;
  tm()->addCerterTimeCB(&Killer::run, &k, 0.0f, false);
  // Registered second, so the killer runs first in the frame in which both are due. Its victimId
  // is filled in before that frame.
  k.victimId = tm()->addCerterTimeCB(&Owner::tick, &victim, 0.0f, false)->id;
  stepFrames(1);
  EXPECT_EQ(victim.calls, 0);
}

TEST_F(TimeManagerTest, DestroyingOwnerCancelsAllItsCallbacks) {
  Owner survivor;
  {
    Owner doomed;
    tm()->addCerterTimeCB(&Owner::tick, &doomed, 0.1f, true);
    // A lambda has no object of its own to match, so the owner passed beside it is what ties this
    // record to doomed's lifetime.
    tm()->addCerterTimeCB1<int>([](int) { ADD_FAILURE() << "called after owner died"; return true; }, &doomed,
                                0.1f, 0, -1.0f);
    tm()->addCerterTimeCB(&Owner::tick, &survivor, 0.1f, false);
  }
  stepFrames(1, 0.2f);
  EXPECT_EQ(survivor.calls, 1);
}

TEST_F(TimeManagerTest, DurationEndsAtFirstFiringAtOrAfterIt) {
  Owner owner;
  double start = now();
  // Calls come near 1, 2 and 3 s; the third is the first past 2.5 s, is still made, and ends the
  // record. The limit of 100 keeps the return value from ending it earlier.
  tm()->addCerterTimeCB1<int>(&Owner::countdown, &owner, 1.0f, 100, 2.5f);
  stepFrames(50, 0.1f);
  ASSERT_EQ(owner.calls, 3);
  // Each firing can slip by up to one 0.1 s frame and the next interval counts from it, so the
  // tolerance grows by 0.1 per firing.
  EXPECT_NEAR(owner.firedAt[0] - start, 1.0, 0.11);
  EXPECT_NEAR(owner.firedAt[1] - start, 2.0, 0.21);
  EXPECT_NEAR(owner.firedAt[2] - start, 3.0, 0.31);
}

TEST_F(TimeManagerTest, FunctionObjectStopsWhenItReturnsFalse) {
  Owner owner;
  std::vector<int> args;
  // The first call leaves one entry and returns true, the second leaves two and returns false; the
  // other eight frames add nothing.
  tm()->addCerterTimeCB1<int>(
      [&args](int v) {
        args.push_back(v);
        return args.size() < 2;
      },
      &owner, 0.5f, 7, -1.0f);
  stepFrames(10, 0.5f);
  EXPECT_EQ(args, (std::vector<int>{7, 7}));
}

TEST_F(TimeManagerTest, RemoveByFunIntMatchesMemberCallbacks) {
  Owner owner;
  tm()->addCerterTimeCB1<int>(&Owner::countdown, &owner, 0.1f, 100, -1.0f);
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.1f, true);
  tm()->removeByFunInt(&Owner::countdown, &owner);
  EXPECT_EQ(tm()->activeCount(), baseline_ + 1);
  stepFrames(1, 0.2f);
  EXPECT_EQ(owner.calls, 1);  // only tick
  tm()->removeByFun(&Owner::tick, &owner);
}

TEST_F(TimeManagerTest, RemoveByTagAndZeroTagReport) {
  engine::LogCapture log;
  Owner owner;
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.1f, true)->tag = 5;
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.1f, true);
  tm()->removeByPointAndTag(&owner, 5);
  EXPECT_EQ(tm()->activeCount(), baseline_ + 1);
  EXPECT_EQ(log.assertCount(), 0);
  tm()->removeByPointAndTag(&owner, 0);  // reported; the untagged record matches tag 0
  EXPECT_EQ(log.assertCount(), 1);
  EXPECT_EQ(tm()->activeCount(), baseline_);
}

TEST_F(TimeManagerTest, NullOwnerIsRefused) {
  engine::LogCapture log;
  EXPECT_EQ(tm()->addCerterTimeCB(&Owner::tick, static_cast<Owner*>(nullptr), 0.1f, false), nullptr);
  EXPECT_EQ(tm()->addCerterTimeCB1<int>(&Owner::countdown, static_cast<Owner*>(nullptr), 0.1f, 1, -1.0f), nullptr);
  EXPECT_EQ(log.assertCount(), 2);
}

TEST_F(TimeManagerTest, RemovingUnknownIdOrOwnerDoesNothing) {
  Owner owner, stranger;
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.1f, false);
  tm()->removeByID(-5);
  tm()->removeByPoint(&stranger);
  stepFrames(1, 0.2f);
  EXPECT_EQ(owner.calls, 1);
}

TEST_F(TimeManagerTest, StoppedFrameLoopPausesTimers) {
  Owner owner;
  tm()->addCerterTimeCB(&Owner::tick, &owner, 0.5f, false);
  engine::Director::getInstance()->stopAnimation();
  // Ten steps of 0.2 s would be ample for the 0.5 s delay, yet nothing fires while stopped; after
  // the restart 3 x 0.2 = 0.6 s passes it.
  stepFrames(10, 0.2f);
  EXPECT_EQ(owner.calls, 0);
  engine::Director::getInstance()->startAnimation();
  stepFrames(3, 0.2f);
  EXPECT_EQ(owner.calls, 1);
}

// Found while building the timers: a record at its end time was still called after an
// earlier callback of the same frame destroyed its owner.
TEST_F(TimeManagerTest, EndingRecordOfOwnerDestroyedThisFrameIsNotCalled) {
  Owner killer;
  killer.other = std::make_unique<Owner>();
  Owner* victim = killer.other.get();
  tm()->addCerterTimeCB(&Owner::destroyOther, &killer, 1.0f, false);
  // Its 0.5 s duration is shorter than its 1 s interval, so its first firing is also its last and
  // falls in the killer's frame. The killer, registered first, has destroyed the owner by then.
  tm()->addCerterTimeCB1<int>([](int) { ADD_FAILURE() << "called after owner died"; return true; }, victim, 1.0f, 0,
                              0.5f);
  stepFrames(1, 1.0f);
  EXPECT_EQ(killer.calls, 1);
  EXPECT_EQ(killer.other, nullptr);
}

TEST_F(TimeManagerTest, OwnerDestroyingItselfInsideItsCallback) {
  struct SelfDestruct : TimeNode {
    int* calls = nullptr;
    void go() {
      ++*calls;
      delete this;
    }
  };
  int calls = 0;
  auto* node = new SelfDestruct;
  node->calls = &calls;
  TimeManager::Instance()->addCerterTimeCB(&SelfDestruct::go, node, 0.1f, true);
  stepFrames(5, 0.2f);
  EXPECT_EQ(calls, 1);
}

// A record in its last firing (end time reached) that deletes itself through
// deleteCBInfo was freed twice: once as retired, once as ended.
TEST_F(TimeManagerTest, RecordDeletingItselfInItsLastFiringIsFreedOnce) {
  engine::LogCapture log;
  Owner owner;
  Time_CBInfoBase* record = nullptr;
  int calls = 0;
  // The lambda captures record by reference because the pointer is assigned only when the add call
  // returns. Interval and duration are both 0.5 s, so the first firing is the last.
  record = tm()->addCerterTimeCB1<int>(
      [&record, &calls](int) {
        ++calls;
        TimeManager::Instance()->deleteCBInfo(record);
        return true;
      },
      &owner, 0.5f, 0, 0.5f);
  // Copied now, since the record no longer exists once the frames have run.
  const int id = record->id;
  stepFrames(3, 0.5f);
  EXPECT_EQ(calls, 1);
  int deletions = 0;
  for (const auto& line : log.lines()) deletions += line.text == "del Time CB " + std::to_string(id);
  EXPECT_EQ(deletions, 1);
}

// Found by the sanitizer build (December 2026): a member timer of a class whose
// TimeNode is its second base was called through a TimeNode member pointer on the
// whole object, which the undefined-behaviour checks refuse.
TEST_F(TimeManagerTest, MemberOfAClassWithTimeNodeAsSecondBaseIsCalledAndRemovedByFun) {
  // The virtual destructor and the data member give First a size of its own, so the TimeNode part
  // of Late does not start at Late's address. A call through an unadjusted pointer would touch the
  // wrong bytes.
  struct First {
    virtual ~First() = default;
    int padding = 7;
  };
  struct Late : First, TimeNode {
    void tick() { ++calls; }
    bool count(int limit) { return ++counted < limit; }
    int calls = 0;
    int counted = 0;
  };
  Late late;
  tm()->addCerterTimeCB(&Late::tick, &late, 0.1f, true);
  tm()->addCerterTimeCB1(&Late::count, &late, 0.1f, 2, -1.0f);
  // Seven frames are about 0.117 s, past one 0.1 s interval and short of two. The later twelve add
  // 0.2 s, enough for count to reach 2 and return false while the removed tick stays at 1.
  stepFrames(7);
  EXPECT_EQ(late.calls, 1);
  EXPECT_EQ(late.counted, 1);
  EXPECT_EQ(late.padding, 7);
  tm()->removeByFun(&Late::tick, &late);
  stepFrames(12);
  EXPECT_EQ(late.calls, 1);
  EXPECT_EQ(late.counted, 2) << "the counter stopped itself at its limit";
}
