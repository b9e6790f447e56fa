/*
 * Checks the actions that change nodes over time by stepping frames of a chosen length and reading
 * the node in between. An action is created, handed to a node with runAction, advanced by later
 * frames and dropped once it is done. The tests cover single actions, then those that combine
 * others, and then how actions live and end along with their node. Frame lengths are mostly simple
 * fractions, so the expected values can be worked out by hand.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/log_capture.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

using ActionTest = CoreTest;

// Compares the axes separately, so a failure names the one that is off.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

// Each kind, run on a fresh node from a known state, read after 0.5 s and 1 s of a
// one-second action stepped at 0.25 s.
TEST_F(ActionTest, IntervalKindsAtHalfAndEnd) {
  // The action is made by a function, so that each is created right before it runs on its own
  // node. The read function picks the one value the case is about.
  struct Case {
    const char* name;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    float half, end;
  };
  auto x = [](Node* n) { return n->getPositionX(); };
  auto y = [](Node* n) { return n->getPositionY(); };
  auto scaleX = [](Node* n) { return n->getScaleX(); };
  auto scaleY = [](Node* n) { return n->getScaleY(); };
  auto opacity = [](Node* n) { return static_cast<float>(n->getOpacity()); };
  auto rotation = [](Node* n) { return n->getRotation(); };
  // Every node starts at (10, 20) with scale 1, opacity 200 and rotation 30. MoveTo goes from 10
  // to 110 and is at 60 halfway; MoveBy takes y from 20 through 0 to -20; ScaleBy 4 goes from 1
  // through 2.5 to 4. RotateTo 330 is 300 degrees ahead, so it turns 60 back instead, through 0 to
  // -30.
  const Case cases[] = {
      {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 0)); }, x, 60, 110},
      {"MoveBy", [] { return MoveBy::create(1, Vec2(0, -40)); }, y, 0, -20},
      {"ScaleTo", [] { return ScaleTo::create(1, 3); }, scaleX, 2, 3},
      {"ScaleTo xy", [] { return ScaleTo::create(1, 1, 5); }, scaleY, 3, 5},
      {"ScaleBy", [] { return ScaleBy::create(1, 4); }, scaleX, 2.5f, 4},
      {"FadeOut", [] { return FadeOut::create(1); }, opacity, 100, 0},
      {"FadeTo", [] { return FadeTo::create(1, 0); }, opacity, 100, 0},
      {"RotateBy", [] { return RotateBy::create(1, 90); }, rotation, 75, 120},
      {"RotateTo shorter way", [] { return RotateTo::create(1, 330); }, rotation, 0, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    n->setPosition(10, 20);
    n->setOpacity(200);
    n->setRotation(30);
    n->runAction(c.make());
    frames(2, 0.25f);
    EXPECT_NEAR(c.read(n), c.half, 1e-3);
    frames(2, 0.25f);
    EXPECT_NEAR(c.read(n), c.end, 1e-3);
    // The action is gone after the very frame that completes it, with no extra frame needed.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, FadeInGoesToFullOpacity) {
  Node* n = addNode();
  n->setOpacity(0);
  n->runAction(FadeIn::create(0.5f));
  frames(1, 0.25f);
  // Half of 255 is 127.5, which is rounded up.
  EXPECT_EQ(n->getOpacity(), 128);
  frames(1, 0.25f);
  EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(ActionTest, BezierPassesItsEndAndMidpoint) {
  Node* n = addNode();
  n->setPosition(100, 100);
  // The first point is the end and the other two are the control points, all relative to the start
  // at (100, 100) for BezierBy.
  BezierConfig config{Vec2(40, 0), Vec2(0, 40), Vec2(40, 40)};
  n->runAction(BezierBy::create(1, config));
  frames(2, 0.25f);
  expectNear(n->getPosition(), Vec2(120, 130));  // (0.5^3*0 + 3/8*0 + 3/8*40 + 1/8*40, 3/8*40*2)
  frames(2, 0.25f);
  expectNear(n->getPosition(), Vec2(140, 100));

  Node* m = addNode();
  m->setPosition(10, 10);
  // BezierTo takes absolute points. From (10, 10) the x offsets are 0, 40 and 40, so halfway gives
  // 3/8*40 + 1/8*40 = 20, which is x = 30.
  m->runAction(BezierTo::create(1, BezierConfig{Vec2(50, 10), Vec2(10, 10), Vec2(50, 10)}));
  frames(2, 0.25f);
  expectNear(m->getPosition(), Vec2(30, 10));
  frames(2, 0.25f);
  expectNear(m->getPosition(), Vec2(50, 10));
}

TEST_F(ActionTest, CardinalSplineVisitsEveryPoint) {
  Node* n = addNode();
  // Three points make two sections of half a second each, so the middle point is reached at 0.5 s.
  std::vector<Vec2> points{Vec2(0, 0), Vec2(100, 0), Vec2(100, 100)};
  n->runAction(CardinalSplineTo::create(1, points, 0));
  frames(1, 0.25f);
  // Within a section the path is curved, so this checks just that the node has moved.
  EXPECT_GT(n->getPositionX(), 0);
  frames(1, 0.25f);
  expectNear(n->getPosition(), Vec2(100, 0));
  frames(2, 0.25f);
  expectNear(n->getPosition(), Vec2(100, 100));
  // Tension 1 makes straight lines.
  expectNear(cardinalSplineAt(Vec2(0, 0), Vec2(0, 0), Vec2(10, 10), Vec2(20, 0), 1, 0.5f),
             Vec2(5, 5));
}

TEST_F(ActionTest, ProgressDrivesAPercentageTarget) {
  // The progress actions reach the value through PercentageTarget, so the node has to be one of
  // those as well.
  struct Bar : Node, PercentageTarget {
    float percentage = 20;
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
  };
  auto* bar = createWith<Bar>();
  scene->addChild(bar);
  // ProgressTo starts from the current value: 20 + 80 / 2 = 60 after half a second.
  bar->runAction(ProgressTo::create(1, 100));
  frames(2, 0.25f);
  EXPECT_NEAR(bar->percentage, 60, 1e-3);
  frames(2, 0.25f);
  EXPECT_NEAR(bar->percentage, 100, 1e-3);
  // ProgressFromTo ignores the 100 reached above and starts at 0, so halfway to 50 is 25.
  bar->runAction(ProgressFromTo::create(1, 0, 50));
  frames(2, 0.25f);
  EXPECT_NEAR(bar->percentage, 25, 1e-3);
}

TEST_F(ActionTest, ProgressOnAPlainNodeIsReported) {
  LogCapture capture;
  Node* n = addNode();
  n->runAction(ProgressTo::create(1, 100));
  // Five frames outlast the action, yet a single assertion is expected: the wrong kind of node is
  // not reported anew on every frame.
  frames(5, 0.25f);
  EXPECT_EQ(capture.assertCount(), 1);
}

// Actions without a duration still wait for a frame, then act once and are dropped. The call count
// stays at 1 through the later frames.
TEST_F(ActionTest, InstantKinds) {
  Node* n = addNode();
  std::vector<Node*> calledWith;
  int calls = 0;
  n->runAction(Hide::create());
  n->runAction(Place::create(Vec2(7, 8)));
  n->runAction(CallFunc::create([&] { ++calls; }));
  n->runAction(CallFuncN::create([&](Node* who) { calledWith.push_back(who); }));
  EXPECT_TRUE(n->isVisible());  // nothing happens before the next frame
  frames(1);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getPosition(), Vec2(7, 8));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledWith, std::vector<Node*>{n});
  n->runAction(Show::create());
  frames(1);
  EXPECT_TRUE(n->isVisible());
  n->runAction(ToggleVisibility::create());
  frames(3);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsPartsInOrderAtTheirTimes) {
  Node* n = addNode();
  std::vector<std::string> log;
  // The null pointer ends the argument list. The parts without duration run in the frame in which
  // their turn comes: "start" in the first one, "moved" at 0.5 s together with the end of the
  // move, and "end" at 1 s.
  n->runAction(Sequence::create(CallFunc::create([&] { log.push_back("start"); }),
                                MoveBy::create(0.5f, Vec2(10, 0)),
                                CallFunc::create([&] { log.push_back("moved"); }),
                                DelayTime::create(0.5f),
                                CallFunc::create([&] { log.push_back("end"); }), nullptr));
  frames(1, 0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
  frames(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "moved"}));
  EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
  frames(1, 0.25f);
  EXPECT_EQ(log.size(), 2u);
  frames(1, 0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "moved", "end"}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceFinishesEveryPartOnALongFrame) {
  Node* n = addNode();
  int calls = 0;
  std::vector<FiniteTimeAction*> parts{MoveBy::create(0.2f, Vec2(10, 0)),
                                       CallFunc::create([&] { ++calls; }),
                                       MoveBy::create(0.2f, Vec2(0, 10))};
  n->runAction(Sequence::create(parts));
  // One frame of 5 s is far longer than the 0.4 s sequence. Each part must still reach its end
  // before the next one begins, or the node would not stop at exactly (10, 10).
  frames(1, 5.0f);
  expectNear(n->getPosition(), Vec2(10, 10));
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, SpawnRunsPartsTogether) {
  Node* n = addNode();
  int calls = 0;
  // The spawn lasts as long as its longest part, 1 s. The fade is done after 0.5 s and the call
  // after the first frame, while the move goes on.
  n->runAction(Spawn::create(MoveBy::create(1, Vec2(100, 0)), FadeTo::create(0.5f, 0),
                             CallFunc::create([&] { ++calls; }), nullptr));
  frames(1, 0.25f);
  EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
  // The fade from 255 to 0 is halfway at 127.5, rounded to 128.
  EXPECT_EQ(n->getOpacity(), 128);
  EXPECT_EQ(calls, 1);
  frames(1, 0.25f);
  EXPECT_EQ(n->getOpacity(), 0);
  frames(2, 0.25f);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes) {
  Node* n = addNode();
  int calls = 0;
  // Three rounds of 0.5 s take six frames of 0.25 s. After four frames two rounds are done, so x
  // is 20; the last batch runs two frames past the end and must change nothing more.
  n->runAction(Repeat::create(
      Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), nullptr),
      3));
  frames(1, 0.25f);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
  frames(3, 0.25f);
  EXPECT_NEAR(n->getPositionX(), 20, 1e-3);
  EXPECT_EQ(calls, 2);
  frames(4, 0.25f);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesOverAndNeverEnds) {
  Node* n = addNode();
  int calls = 0;
  n->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&] { ++calls; }), nullptr)));
  // After 1.5 s one round is done and the next is half way, so x is 10 + 5 and there is one call.
  // Twenty more frames bring the total to 11.5 s: x = 115 and 11 calls.
  frames(3, 0.5f);
  EXPECT_NEAR(n->getPositionX(), 15, 1e-3);
  EXPECT_EQ(calls, 1);
  frames(20, 0.5f);
  EXPECT_NEAR(n->getPositionX(), 115, 1e-3);
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
  Node* n = addNode();
  Action* move = MoveBy::create(1, Vec2(10, 0));
  move->setTag(5);
  n->runAction(move);
  Action* other = DelayTime::create(1);
  other->setTag(6);
  n->runAction(other);
  EXPECT_EQ(n->getActionByTag(5), move);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  // The move is stopped before its first frame, so the position stays at exactly 0.
  n->stopActionByTag(5);
  EXPECT_EQ(n->getActionByTag(5), nullptr);
  frames(2);
  EXPECT_EQ(n->getPositionX(), 0);
  n->stopAction(other);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndItsSequence) {
  Node* n = addNode();
  // Removal drops the parent's hold on the node, so the test needs its own reference to go on
  // reading it.
  n->retain();
  int after = 0;
  n->runAction(Sequence::create(DelayTime::create(0.2f), RemoveSelf::create(),
                                CallFunc::create([&] { ++after; }), nullptr));
  // This longer action is still running when the node is removed, and it must go as well.
  n->runAction(MoveBy::create(5, Vec2(100, 0)));
  frames(2);
  EXPECT_EQ(n->getParent(), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // Removing the node also ends the sequence that did it, so the part after RemoveSelf does not
  // run.
  EXPECT_EQ(after, 0);
  frames(2);
  EXPECT_EQ(n->referenceCount(), 1);  // only ours: nothing holds the removed node
  n->release();
}

TEST_F(ActionTest, StopAllActionsInsideASequenceEndsIt) {
  Node* n = addNode();
  int after = 0;
  // The sequence is stopped from inside one of its own parts. It has to get through that and must
  // not go on to the next part.
  n->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                CallFunc::create([&] { ++after; }), nullptr));
  frames(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsStartedByAnActionStepFromTheNextFrame) {
  Node* n = addNode();
  n->runAction(CallFuncN::create([](Node* self) { self->runAction(MoveBy::create(1, Vec2(10, 0))); }));
  // This frame runs the call, which starts the move. The new action is not advanced in the same
  // frame, so x stays 0 and the first half second counts from the next one.
  frames(1, 0.5f);
  EXPECT_EQ(n->getPositionX(), 0);
  frames(1, 0.5f);
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3);
}

// An action on a node outside the running scene is kept but does not advance. Of the 1 s move, the
// half second before the node is added and the half second while it is removed do not count.
TEST_F(ActionTest, ActionsRunOnlyOnRunningNodes) {
  Node* off = Node::create();
  off->runAction(MoveBy::create(1, Vec2(10, 0)));
  frames(2, 0.25f);
  EXPECT_EQ(off->getPositionX(), 0);
  scene->addChild(off);
  frames(2, 0.25f);
  EXPECT_NEAR(off->getPositionX(), 5, 1e-3);
  // Keeps the node alive between its removal and the second addChild; the release at the end gives
  // this reference back.
  off->retain();
  off->removeFromParentAndCleanup(false);  // kept actions wait
  frames(2, 0.25f);
  EXPECT_NEAR(off->getPositionX(), 5, 1e-3);
  scene->addChild(off);
  frames(2, 0.25f);
  EXPECT_NEAR(off->getPositionX(), 10, 1e-3);
  off->release();
}

TEST_F(ActionTest, CustomIntervalActionGetsProgress) {
  struct Record : ActionInterval {
    std::vector<float>* seen;
    void update(float t) override { seen->push_back(t); }
  };
  std::vector<float> seen;
  // The pointer must be set before the action runs, since update writes through it. autorelease
  // hands the test's reference to the pool, so no release follows.
  auto* a = new Record();
  a->initWithDuration(1);
  a->seen = &seen;
  autorelease(a);
  addNode()->runAction(a);
  frames(5, 0.25f);
  // update gets the elapsed share of the duration. The fifth frame adds nothing because the action
  // has ended, and quarters are exact in binary, so the floats can be compared directly.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(ActionTest, RunningOneActionTwiceIsRefused) {
  LogCapture capture;
  Action* move = MoveBy::create(1, Vec2(10, 0));
  addNode()->runAction(move);
  // The action already belongs to the first node, so giving it to a second one raises an
  // assertion.
  addNode()->runAction(move);
  EXPECT_EQ(capture.assertCount(), 1);
}

TEST_F(ActionTest, CompositeWithANullPartIsNull) {
  LogCapture capture;
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{DelayTime::create(1), nullptr}), nullptr);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(CardinalSplineTo::create(1, {}, 0), nullptr);
  // One assertion for each refusal above: a null part in a list, a null action to repeat, and a
  // spline without points.
  EXPECT_EQ(capture.assertCount(), 3);
}

}  // namespace
}  // namespace engine
