/*
 * Injects touches into a scene of plain widgets and compares what they report, written as a short
 * string of letters. A press is hit-tested, and the widget that takes it gets the later moves and
 * the release, even outside its rectangle. A release inside gives e and then k, one outside gives
 * c. Around this path the tests vary what may take a press: flags, visibility, overlap, clipping,
 * transforms and removal from the scene.
 */
#include "ui_fixture.h"

#include "engine/ui/layout.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The widget extends right and up from position: at (100, 100) with 50 x 40 it covers up to (150,
// 140).
Widget* makeWidget(Node* parent, Vec2 position, Size size) {
  Widget* w = Widget::create();
  w->setContentSize(size);
  w->setPosition(position);
  w->setTouchEnabled(true);
  parent->addChild(w);
  return w;
}
}  // namespace

using WidgetTouch = UiFixture;

TEST_F(WidgetTouch, ReleaseOnTheWidgetEndsAndClicks) {
  Widget* w = makeWidget(scene, {100, 100}, {50, 40});
  std::string log;
  record(w, log);
  down({110, 110});
  EXPECT_TRUE(w->isHighlighted());
  move({120, 120});
  up({120, 120});
  EXPECT_EQ(log, "bmek");
  EXPECT_FALSE(w->isHighlighted());
  EXPECT_EQ(w->getTouchBeganPosition(), Vec2(110, 110));
  EXPECT_EQ(w->getTouchEndPosition(), Vec2(120, 120));
}

TEST_F(WidgetTouch, LeavingTheWidgetCancelsTheClick) {
  Widget* w = makeWidget(scene, {100, 100}, {50, 40});
  std::string log;
  record(w, log);
  down({110, 110});
  move({300, 300});
  EXPECT_FALSE(w->isHighlighted());
  up({300, 300});
  EXPECT_EQ(log, "bmc");
  // Coming back before the release makes it a click again.
  log.clear();
  down({110, 110});
  move({300, 300});
  move({111, 111});
  up({111, 111});
  // Both moves are reported, the one outside as well; what counts is where the finger is at the
  // release.
  EXPECT_EQ(log, "bmmek");
}

TEST_F(WidgetTouch, DisabledHiddenAndUntouchableWidgetsTakeNothing) {
  struct Case { const char* name; void (*change)(Widget*); };
  const Case cases[] = {
      {"disabled", [](Widget* w) { w->setEnabled(false); }},
      {"touch off", [](Widget* w) { w->setTouchEnabled(false); }},
      {"hidden", [](Widget* w) { w->setVisible(false); }},
      {"hidden parent", [](Widget* w) { w->getParent()->setVisible(false); }},
  };
  for (const Case& c : cases) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Widget* w = makeWidget(holder, {0, 0}, {50, 50});
    std::string log;
    record(w, log);
    c.change(w);
    tap({10, 10});
    EXPECT_EQ(log, "") << c.name;
    // The listeners hold a reference to this round's log, so the widget leaves the scene before
    // the log is destroyed.
    holder->removeFromParent();
  }
}

TEST_F(WidgetTouch, FrontWidgetSwallowsUnlessSwallowingIsOff) {
  Widget* back = makeWidget(scene, {0, 0}, {100, 100});
  Widget* front = makeWidget(scene, {0, 0}, {100, 100});
  std::string backLog, frontLog;
  record(back, backLog);
  record(front, frontLog);
  tap({50, 50});
  EXPECT_EQ(frontLog, "bek");
  EXPECT_EQ(backLog, "");
  front->setSwallowTouches(false);
  tap({50, 50});
  EXPECT_EQ(backLog, "bek");
}

TEST_F(WidgetTouch, HitTestUsesTheContentRectInNodeSpace) {
  Widget* w = makeWidget(scene, {200, 200}, {100, 50});
  w->setAnchorPoint({0.5f, 0.5f});
  // Now 200 x 100 around (200, 200): x 100 to 300, y 150 to 250.
  w->setScale(2);
  EXPECT_TRUE(w->hitTest({105, 155}));   // bottom-left corner area after scaling
  EXPECT_FALSE(w->hitTest({95, 200}));
  // A quarter turn swaps the extents: x 150 to 250 and y 100 to 300.
  w->setRotation(90);
  EXPECT_TRUE(w->hitTest({200, 295}));
  EXPECT_FALSE(w->hitTest({295, 200}));
}

TEST_F(WidgetTouch, ClippingParentHidesTouchesOutsideIt) {
  Layout* clip = Layout::create();
  clip->setContentSize({100, 100});
  clip->setClippingEnabled(true);
  scene->addChild(clip);
  Widget* w = makeWidget(clip, {50, 50}, {100, 100});  // half of it sticks out
  std::string log;
  record(w, log);
  // (120, 120) is inside the widget, which reaches (150, 150), but outside the parent's 100 x 100.
  tap({120, 120});
  EXPECT_EQ(log, "");
  tap({60, 60});
  EXPECT_EQ(log, "bek");
  clip->setClippingEnabled(false);
  log.clear();
  tap({120, 120});
  EXPECT_EQ(log, "bek");
}

TEST_F(WidgetTouch, ParentWidgetsSeeThePhasesWhenPropagationIsOn) {
  struct Watcher : Widget {
    std::string seen;
    static Watcher* create() { return createWith<Watcher>(); }
    void interceptTouchEvent(TouchEventType t, Widget*, Touch*) override { seen += "bmec"[static_cast<int>(t)]; }
  };
  Watcher* parent = Watcher::create();
  parent->setContentSize({200, 200});
  scene->addChild(parent);
  Widget* child = makeWidget(parent, {0, 0}, {50, 50});
  down({10, 10});
  move({12, 12});
  up({12, 12});
  // Propagation is on without being set, and the parent sees the phases, not the click.
  EXPECT_EQ(parent->seen, "bme");
  child->setPropagateTouchEvents(false);
  tap({10, 10});
  EXPECT_EQ(parent->seen, "bme");
}

TEST_F(WidgetTouch, CallbackMayRemoveTheWidget) {
  Widget* w = makeWidget(scene, {0, 0}, {50, 50});
  // Removes the sender while its own click is still being delivered.
  w->addClickEventListener([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
  tap({10, 10});
  step();
  EXPECT_TRUE(scene->getChildren().empty());
  tap({10, 10});  // nothing left to hear it
}

TEST_F(WidgetTouch, ListenerComesBackAfterTheWidgetIsAddedAgain) {
  Widget* w = makeWidget(scene, {0, 0}, {50, 50});
  // Keeps the widget alive while it has no parent; the release comes after the scene holds it
  // again.
  w->retain();
  w->removeFromParent();
  scene->addChild(w);
  w->release();
  std::string log;
  record(w, log);
  tap({10, 10});
  EXPECT_EQ(log, "bek");
}

TEST_F(WidgetTouch, DisablingDuringAPressEndsItWithoutAClick) {
  Widget* w = makeWidget(scene, {0, 0}, {50, 50});
  std::string log;
  record(w, log);
  down({10, 10});
  w->setEnabled(false);
  EXPECT_FALSE(w->isHighlighted());
  up({10, 10});
  EXPECT_EQ(log.find('k'), std::string::npos);
}
