/*
 * Exercises nodes inside a running scene: transforms, cascaded colour and opacity, child order,
 * drawing, enter and exit, and ownership of children. Expected positions are worked out by hand
 * and compared in world space with a small tolerance. Lifetime tests depend on the frame step,
 * because a new node is also held by the autorelease pool until a frame drains it. Small local
 * subclasses record calls or change the tree from inside a callback.
 */
#include <cmath>

#include "engine/core/log_capture.h"
#include "engine/core/node.h"
#include "engine/core/render_queue.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

// Compares with a tolerance, as rotated and scaled points carry float rounding. The streamed
// letter tells which axis failed.
void expectNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

using NodeTest = CoreTest;

TEST_F(NodeTest, CreatePatternAutoreleasesAndFailedInitGivesNull) {
  struct Failing : Node {
    bool init() override { return false; }
  };
  Node* n = Node::create();
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(AutoreleasePool::instance().contains(n));
  EXPECT_EQ(createWith<Failing>(), nullptr);
}

TEST_F(NodeTest, PropertiesKeepTheirValues) {
  Node* n = addNode();
  n->setPosition(3, 4);
  n->setScaleX(2);
  n->setScaleY(0.5f);
  n->setRotation(30);
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setContentSize(Size(10, 20));
  n->setTag(7);
  n->setName("n");
  n->setVisible(false);
  EXPECT_EQ(n->getPosition(), Vec2(3, 4));
  EXPECT_EQ(n->getScaleX(), 2);
  EXPECT_EQ(n->getScaleY(), 0.5f);
  EXPECT_EQ(n->getRotation(), 30);
  // The anchor is a fraction of the content size: half of 10 by 20 is (5, 10).
  EXPECT_EQ(n->getAnchorPointInPoints(), Vec2(5, 10));
  EXPECT_EQ(scene->getChildByTag(7), n);
  EXPECT_EQ(scene->getChildByName("n"), n);
  EXPECT_EQ(scene->getChildByTag(8), nullptr);
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getParent(), scene);
}

TEST_F(NodeTest, TransformPlacesTheAnchorAtThePosition) {
  Node* n = addNode();
  n->setContentSize(Size(100, 50));
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setPosition(200, 100);
  expectNear(n->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 100));
  // The lower corner lies half the size from the anchor: 200 - 50 = 150 and 100 - 25 = 75.
  expectNear(n->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 75));
  EXPECT_EQ(n->getBoundingBox(), Rect(150, 75, 100, 50));
}

TEST_F(NodeTest, RotationIsClockwiseAndScaleAppliesBeforeIt) {
  Node* n = addNode();
  n->setRotation(90);
  n->setScale(2);
  // Scaling takes (1, 0) to (2, 0), and a clockwise quarter turn with y pointing up takes that to
  // (0, -2).
  expectNear(n->convertToWorldSpace(Vec2(1, 0)), Vec2(0, -2));
  expectNear(n->convertToWorldSpace(Vec2(0, 1)), Vec2(2, 0));
  Rect box = n->getBoundingBox();
  EXPECT_NEAR(box.size.width, 0, 1e-3);  // no content size
}

TEST_F(NodeTest, TransformIsRecomputedAfterAChange) {
  Node* n = addNode();
  n->setPosition(10, 0);
  // Reading the transform between the changes matters: a result cached here and not invalidated
  // would show up in the next check.
  EXPECT_NEAR(n->getNodeToParentTransform().tx, 10, 1e-5);
  n->setPosition(20, 0);
  EXPECT_NEAR(n->getNodeToParentTransform().tx, 20, 1e-5);
  n->setScaleX(3);
  EXPECT_NEAR(n->getNodeToParentTransform().a, 3, 1e-5);
}

TEST_F(NodeTest, WorldConversionsGoThroughParentsAndBack) {
  Node* parent = addNode();
  parent->setPosition(100, 100);
  parent->setScale(2);
  parent->setRotation(45);
  Node* child = addNode(parent);
  child->setPosition(10, 5);
  child->setScaleY(3);
  Vec2 world = child->convertToWorldSpace(Vec2(1, 2));
  expectNear(child->convertToNodeSpace(world), Vec2(1, 2));
  // The child's origin in world space must equal its position mapped through the parent, which
  // ties the two nodes' conversions together.
  expectNear(parent->convertToWorldSpace(child->getPosition()), child->convertToWorldSpace(Vec2()));
}

TEST_F(NodeTest, IgnoredAnchorPlacesByTheCorner) {
  Layer* layer = Layer::create();
  scene->addChild(layer);
  EXPECT_EQ(layer->getContentSize(), Size(1280, 720));
  expectNear(layer->convertToWorldSpace(Vec2()), Vec2());
  layer->setScale(0.5f);  // scales about the centre
  // The centre (640, 360) stays put and the corner moves halfway towards it, to (320, 180).
  expectNear(layer->convertToWorldSpace(Vec2()), Vec2(320, 180));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  Node* parent = addNode();
  Node* child = addNode(parent);
  parent->setOpacity(128);
  parent->setColor(Color3B(255, 0, 128));
  // Cascading is off until the parent enables it, so the child still shows its own values.
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // Enabling the cascade updates existing children at once, without the parent's values being set
  // again.
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
  child->setOpacity(128);
  EXPECT_EQ(child->getOpacity(), 128);
  // The two opacities multiply: 128 * 128 / 255 is about 64. The child's own value stays 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  Node* late = addNode(parent);  // a child added later takes the cascade at once
  EXPECT_EQ(late->getDisplayedOpacity(), 128);
  parent->setOpacity(255);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
  Node* a = addNode();
  Node* b = addNode();
  Node* c = Node::create();
  scene->addChild(c, -1);
  Node* d = addNode();
  b->setLocalZOrder(0);  // unchanged: keeps its place
  scene->reorderChild(b, 0);  // a reorder counts as a new arrival
  scene->sortAllChildren();
  // c leads through its z of -1. The others share z 0 in order of arrival, with b last because of
  // the reorder.
  std::vector<Node*> expected{c, a, d, b};
  EXPECT_EQ(scene->getChildren(), expected);
}

TEST_F(NodeTest, VisitDrawsNegativeZFirstAndSkipsInvisible) {
  struct Recorder : Node {
    std::vector<std::string>* log = nullptr;
    void draw(RenderQueue&, const AffineTransform& world) override {
      // World x is enough to show that the parent's offset was applied: front is at 10 + 5 = 15.
      log->push_back(getName() + "@" + std::to_string(static_cast<int>(world.tx)));
    }
  };
  std::vector<std::string> log;
  auto make = [&](const std::string& name, Node* parent, int z) {
    auto* r = createWith<Recorder>();
    r->log = &log;
    r->setName(name);
    parent->addChild(r, z);
    return r;
  };
  Recorder* root = make("root", scene, 0);
  root->setPosition(10, 0);
  make("front", root, 1)->setPosition(5, 0);
  make("back", root, -1);
  Recorder* hidden = make("hidden", root, 2);
  // Visible itself, but it must not be drawn either, since hiding a node cuts off its whole
  // subtree.
  make("under-hidden", hidden, 0);
  hidden->setVisible(false);
  RenderQueue queue;
  Director::getInstance()->drawScene(queue);
  std::vector<std::string> expected{"back@10", "root@10", "front@15"};
  EXPECT_EQ(log, expected);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
  struct Probe : Node {
    int enters = 0, exits = 0;
    void onEnter() override { Node::onEnter(); ++enters; }
    // Counts before the base call, mirroring onEnter, which counts after it.
    void onExit() override { ++exits; Node::onExit(); }
  };
  Node* holder = Node::create();  // not in the scene yet
  auto* probe = createWith<Probe>();
  holder->addChild(probe);
  EXPECT_FALSE(probe->isRunning());
  scene->addChild(holder);
  EXPECT_TRUE(probe->isRunning());
  EXPECT_EQ(probe->enters, 1);
  // Keeps the probe readable once its holder has been removed.
  probe->retain();
  holder->removeFromParent();
  EXPECT_FALSE(probe->isRunning());
  EXPECT_EQ(probe->exits, 1);
  probe->release();
}

TEST_F(NodeTest, AChildRemovingItsSiblingOnEnterIsSafe) {
  struct Remover : Node {
    void onEnter() override {
      Node::onEnter();
      // Changes the parent's child list while the parent is still passing onEnter to its children,
      // so that walk must survive a removal.
      getParent()->removeChildByTag(2);
    }
  };
  // Holds the parent through the frame below, which would otherwise free it along with the pool's
  // reference.
  RefPtr<Node> holder = Node::create();
  holder->addChild(createWith<Remover>());
  // The last argument is the tag that the remover looks for.
  holder->addChild(Node::create(), 0, 2);
  frames(1);  // only the parent holds its children now
  scene->addChild(holder.get());
  EXPECT_EQ(holder->getChildrenCount(), 1u);
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleased) {
  struct Probe : Ref {
    bool* dead;
    explicit Probe(bool* d) : dead(d) {}
    ~Probe() override { *dead = true; }
  };
  bool dead = false;
  // Not autoreleased, so the counts here are exact and the object dies at the last release, with
  // no frame needed.
  auto* object = new Probe(&dead);
  Node* n = addNode();
  n->setUserObject(object);
  object->release();  // the node holds the only reference now
  EXPECT_FALSE(dead);
  EXPECT_EQ(n->getUserObject(), object);
  n->setUserObject(nullptr);
  EXPECT_TRUE(dead);
}

TEST_F(NodeTest, RemovingChildrenReleasesThem) {
  Node* n = addNode();
  Node* c = addNode(n);
  addNode(n)->setTag(3);
  c->retain();
  n->removeChild(c);
  EXPECT_EQ(c->getParent(), nullptr);
  // The parent's reference is gone already. The pool's is still there because no frame has run
  // since the node was created.
  EXPECT_EQ(c->referenceCount(), 2);  // ours and the pool's
  c->release();
  n->removeChildByTag(3);
  EXPECT_EQ(n->getChildrenCount(), 0u);
  addNode(n);
  addNode(n);
  n->removeAllChildren();
  EXPECT_EQ(n->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsRefused) {
  LogCapture capture;
  Node* a = addNode();
  Node* b = addNode();
  Node* c = addNode(a);
  // Refused with one logged assertion, leaving c under its first parent. A null child is refused
  // in the same way and brings the count to 2.
  b->addChild(c);
  EXPECT_EQ(c->getParent(), a);
  EXPECT_EQ(capture.assertCount(), 1);
  scene->addChild(nullptr);
  EXPECT_EQ(capture.assertCount(), 2);
}

}  // namespace
}  // namespace engine
