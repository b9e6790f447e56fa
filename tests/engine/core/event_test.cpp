/*
 * Feeds touches and keys straight into the event dispatcher and compares the order in which
 * listeners hear them. Layers append a line to one log shared through the fixture, so a single
 * vector comparison checks who was called, in which phase and in what order. Touch cases cover
 * claiming, swallowing, scene order and visibility; key cases cover order and stopping an event.
 * Several tests remove a layer with or without cleanup, because that decides whether its listeners
 * stay registered.
 */
#include <string>
#include <vector>

#include "engine/core/event_dispatcher.h"
#include "engine/core/touch.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

// A layer that logs what it hears as "<name>:<phase>".
struct LoggingLayer : Layer {
  // Must be set before any event arrives, since note() dereferences it unchecked. The vector
  // belongs to the fixture.
  std::vector<std::string>* log = nullptr;
  // The answer given by onTouchBegan: true claims the touch, false declines it and with it the
  // later phases.
  bool take = true;
  // Written only when a touch begins, so later moves do not change it.
  Vec2 lastLocation;
  void note(const std::string& what) { log->push_back(getName() + ":" + what); }
  bool onTouchBegan(Touch* t, Event*) override {
    lastLocation = t->getLocation();
    note("began");
    return take;
  }
  void onTouchMoved(Touch*, Event*) override { note("moved"); }
  void onTouchEnded(Touch*, Event*) override { note("ended"); }
  void onTouchCancelled(Touch*, Event*) override { note("cancelled"); }
  void onTouchesBegan(const std::vector<Touch*>& t, Event*) override {
    note("all-began" + std::to_string(t.size()));
  }
  void onTouchesEnded(const std::vector<Touch*>&, Event*) override { note("all-ended"); }
  void onKeyReleased(KeyCode key, Event*) override {
    note(key == KeyCode::KEY_BACK ? "back" : key == KeyCode::KEY_BACKSPACE ? "backspace" : "key");
  }
  void onKeyPressed(KeyCode, Event*) override { note("pressed"); }
};

class EventTest : public CoreTest {
 protected:
  // Builds a layer that is fully set up before it joins the tree. The log and name come first
  // because both are needed by the first event it hears.
  LoggingLayer* layer(const std::string& name, TouchMode mode, int z = 0, Node* parent = nullptr) {
    auto* l = createWith<LoggingLayer>();
    l->log = &log;
    l->setName(name);
    l->setTouchMode(mode);
    l->setTouchEnabled(true);
    (parent ? parent : scene)->addChild(l, z);
    return l;
  }
  EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }
  // Begins and ends a touch at one point with no move between, so a claiming one-by-one layer adds
  // exactly two lines.
  void tap(int id = 0, Vec2 p = Vec2(10, 10)) {
    events()->dispatchTouchBegan(id, p);
    events()->dispatchTouchEnded(id, p);
  }
  std::vector<std::string> log;
};

TEST_F(EventTest, FrontMostHearsFirstAndSwallowingStopsTheTouch) {
  layer("back", TouchMode::OneByOne, 0);
  LoggingLayer* front = layer("front", TouchMode::OneByOne, 1);
  LoggingLayer* middle = layer("middle", TouchMode::OneByOne, 0);  // same z, later: above back
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));
  log.clear();
  // With both upper layers declining, the touch falls through to the back one. The decliners log
  // their began but no ended.
  front->take = false;
  middle->take = false;
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "middle:began", "back:began",
                                           "back:ended"}));
}

TEST_F(EventTest, WithoutSwallowingEveryTakerFollowsTheTouch) {
  LoggingLayer* back = layer("back", TouchMode::OneByOne, 0);
  LoggingLayer* front = layer("front", TouchMode::OneByOne, 1);
  // Swallowing has to be switched off explicitly; the previous test shows that a taker otherwise
  // keeps the touch from those behind it.
  front->setSwallowsTouches(false);
  back->setSwallowsTouches(false);
  events()->dispatchTouchBegan(3, Vec2(5, 6));
  events()->dispatchTouchMoved(3, Vec2(7, 8));
  events()->dispatchTouchEnded(3, Vec2(7, 8));
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "front:moved", "back:moved",
                                           "front:ended", "back:ended"}));
  EXPECT_EQ(back->lastLocation, Vec2(5, 6));
}

TEST_F(EventTest, ATouchNotTakenInBeganGetsNoMore) {
  LoggingLayer* front = layer("front", TouchMode::OneByOne, 1);
  layer("back", TouchMode::OneByOne, 0);
  front->take = false;
  events()->dispatchTouchBegan(0, Vec2());
  events()->dispatchTouchMoved(0, Vec2(1, 1));
  events()->dispatchTouchEnded(0, Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "back:moved", "back:ended"}));
}

TEST_F(EventTest, AllAtOnceListenersHearWhatIsNotSwallowed) {
  // Its z of 5 does not put it first: one-by-one listeners are served before all-at-once ones, and
  // a swallowed touch never gets here.
  layer("all", TouchMode::AllAtOnce, 5);
  LoggingLayer* one = layer("one", TouchMode::OneByOne, 0);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"one:began", "one:ended"}));
  log.clear();
  one->setSwallowsTouches(false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"one:began", "all:all-began1", "one:ended", "all:all-ended"}));
}

TEST_F(EventTest, ChildrenAreInFrontOfTheirParent) {
  LoggingLayer* parent = layer("parent", TouchMode::OneByOne, 0);
  layer("child", TouchMode::OneByOne, 0, parent);
  // The negative z puts this layer behind its own parent, so the front-to-back order is child,
  // parent, under.
  layer("under", TouchMode::OneByOne, -1, parent);
  parent->take = false;
  tap();
  std::vector<std::string> began;
  // The ended lines are filtered out, as only the question of who was offered the touch matters
  // here.
  for (auto& line : log)
    if (line.find("began") != std::string::npos) began.push_back(line);
  EXPECT_EQ(began, (std::vector<std::string>{"child:began"}));
  log.clear();
  // With the child hidden, the parent is asked first and declines, so the touch reaches the layer
  // behind it.
  scene->getChildByName("parent")->getChildByName("child")->setVisible(false);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"parent:began", "under:began", "under:ended"}));
}

TEST_F(EventTest, InvisibleAndStoppedNodesHearNothing) {
  LoggingLayer* a = layer("a", TouchMode::OneByOne);
  a->setVisible(false);
  tap();
  EXPECT_TRUE(log.empty());
  a->setVisible(true);
  // Removal drops the scene's reference, so the test holds its own until the layer has been added
  // back.
  a->retain();
  a->removeFromParentAndCleanup(false);  // not running, listener kept
  tap();
  EXPECT_TRUE(log.empty());
  scene->addChild(a);
  tap();
  EXPECT_EQ(log.size(), 2u);
  a->release();
}

TEST_F(EventTest, HidingATakerMidTouchStillEndsTheTouch) {
  LoggingLayer* a = layer("a", TouchMode::OneByOne);
  events()->dispatchTouchBegan(0, Vec2());
  // Visibility matters when a touch begins, not afterwards. A layer that has claimed a touch still
  // gets its end, so it is not left waiting in a pressed state.
  a->setVisible(false);
  events()->dispatchTouchEnded(0, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST_F(EventTest, ListenersGoAwayWithTheirNode) {
  LoggingLayer* a = layer("a", TouchMode::OneByOne);
  a->setKeyboardEnabled(true);
  // One touch listener plus one keyboard listener.
  size_t before = events()->getListenerCount();
  EXPECT_EQ(before, 2u);
  // The default removal cleans up, so the count falls to 0 at once, before the frame below frees
  // the layer.
  a->removeFromParent();
  EXPECT_EQ(events()->getListenerCount(), 0u);
  frames(1);  // the layer is gone now
  tap();
  events()->dispatchKey(KeyCode::KEY_BACK, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ALayerCleanedUpAndAddedAgainHearsAgain) {
  LoggingLayer* a = layer("a", TouchMode::OneByOne);
  a->setKeyboardEnabled(true);
  a->retain();
  // This removal drops the listeners, unlike one with cleanup set to false. Adding the layer again
  // must register both touch and keyboard from its enabled settings.
  a->removeFromParent();
  scene->addChild(a);
  tap();
  events()->dispatchKey(KeyCode::KEY_BACK, false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:ended", "a:back"}));
  a->release();
}

TEST_F(EventTest, RemovingANodeInsideItsHandlerIsSafe) {
  struct SelfRemoving : LoggingLayer {
    bool onTouchBegan(Touch* t, Event* e) override {
      LoggingLayer::onTouchBegan(t, e);
      // Happens while the dispatcher is still delivering this touch. The pool's reference keeps
      // the object alive for now, as no frame has passed since it was created.
      removeFromParent();
      return true;
    }
  };
  auto* l = createWith<SelfRemoving>();
  l->log = &log;
  l->setName("self");
  l->setTouchMode(TouchMode::OneByOne);
  l->setTouchEnabled(true);
  scene->addChild(l, 1);
  layer("back", TouchMode::OneByOne, 0);
  // The layer claims and swallows this touch before it is gone, so neither its own ended nor
  // anything from the back layer is logged. Only the second tap reaches the back layer.
  tap();
  frames(1);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"self:began", "back:began", "back:ended"}));
}

TEST_F(EventTest, StrayMovesAndEndsAreIgnoredAndARepeatedBeganCancelsTheOldTouch) {
  layer("a", TouchMode::OneByOne);
  // No touch with id 9 has begun, so there is no taker to pass these to.
  events()->dispatchTouchMoved(9, Vec2());
  events()->dispatchTouchEnded(9, Vec2());
  EXPECT_TRUE(log.empty());
  events()->dispatchTouchBegan(1, Vec2());
  // The same id begins twice without an end. The taker hears a cancel for the first touch before
  // the second begins, and one active touch remains rather than two.
  events()->dispatchTouchBegan(1, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:cancelled", "a:began"}));
  EXPECT_EQ(events()->activeTouchCount(), 1u);
}

TEST_F(EventTest, TouchCarriesPreviousAndStartLocations) {
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  // Must return true, or the moves below would not be delivered to this listener.
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    seen = {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()};
  };
  Node* n = addNode();
  events()->addEventListenerWithSceneGraphPriority(l, n);
  events()->dispatchTouchBegan(0, Vec2(1, 1));
  events()->dispatchTouchMoved(0, Vec2(2, 2));
  // A second move is needed to tell the two apart: after it the previous location is (2, 2) while
  // the start is still (1, 1).
  events()->dispatchTouchMoved(0, Vec2(4, 3));
  EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(4, 3), Vec2(2, 2), Vec2(1, 1)}));
}

TEST_F(EventTest, KeysReachKeyboardLayersFrontFirst) {
  LoggingLayer* back = layer("back", TouchMode::AllAtOnce, 0);
  LoggingLayer* front = layer("front", TouchMode::AllAtOnce, 1);
  back->setKeyboardEnabled(true);
  front->setKeyboardEnabled(true);
  // The handler compares with KEY_BACK only, yet this is logged as "back": escape arrives as the
  // back key, while backspace stays distinct.
  events()->dispatchKey(KeyCode::KEY_ESCAPE, false);
  events()->dispatchKey(KeyCode::KEY_BACKSPACE, false);
  events()->dispatchKey(KeyCode::KEY_A, true);
  EXPECT_EQ(log, (std::vector<std::string>{"front:back", "back:back", "front:backspace",
                                           "back:backspace", "front:pressed", "back:pressed"}));
  log.clear();
  front->setKeyboardEnabled(false);
  back->setVisible(false);  // keys are not aimed at anything on screen
  events()->dispatchKey(KeyCode::KEY_BACK, false);
  EXPECT_EQ(log, (std::vector<std::string>{"back:back"}));
  log.clear();
  back->retain();
  // Hidden layers still hear keys, but a layer outside the running scene does not, even though its
  // listener was kept.
  back->removeFromParentAndCleanup(false);
  events()->dispatchKey(KeyCode::KEY_BACK, false);
  EXPECT_TRUE(log.empty());
  back->release();
}

TEST_F(EventTest, StopPropagationEndsAKeyEvent) {
  int later = 0;
  auto* front = EventListenerKeyboard::create();
  front->onKeyReleased = [](KeyCode, Event* e) { e->stopPropagation(); };
  auto* back = EventListenerKeyboard::create();
  back->onKeyReleased = [&](KeyCode, Event*) { ++later; };
  // Both nodes have the same z, so f, added later, is in front. The listener for b is registered
  // first to show that scene order decides, not registration order.
  Node* b = addNode();
  Node* f = addNode();
  events()->addEventListenerWithSceneGraphPriority(back, b);
  events()->addEventListenerWithSceneGraphPriority(front, f);
  events()->dispatchKey(KeyCode::KEY_BACK, false);
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine
