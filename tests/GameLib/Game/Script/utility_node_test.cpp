// Node helpers: exact-size scaling, visibility up the tree, sprite hit tests,
// pointing rotation and offsets through a node's transform.
#include <gtest/gtest.h>

#include "GameLib/Game/Script/UtilityNode.h"
#include "engine/core/node.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {
// Nodes made with create() are auto-released; the pool is drained after each test
// as a frame would.
class UtilityNode : public ::testing::Test {
 protected:
  void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};
}  // namespace

TEST_F(UtilityNode, ScaleBySize) {
  RefPtr<Node> node(Node::create());
  node->setContentSize(engine::Size(50, 20));
  // The scale is the wanted size over the content size on each axis: 100 / 50 = 2 and 10 / 20 =
  // 0.5.
  utility::setSpriteScaleBySize(node.get(), engine::Size(100, 10));
  EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
  utility::setSpriteScaleBySize(nullptr, engine::Size(1, 1));  // left alone
}

TEST_F(UtilityNode, AllVisibleChecksAncestors) {
  RefPtr<Node> root(Node::create());
  // The parent keeps the children alive once they are added, so plain pointers are enough while
  // root is held.
  Node* mid = Node::create();
  Node* leaf = Node::create();
  root->addChild(mid);
  mid->addChild(leaf);
  EXPECT_TRUE(utility::isAllVisible(leaf));
  // The leaf's own flag is still true; the hidden parent alone makes the answer false.
  mid->setVisible(false);
  EXPECT_FALSE(utility::isAllVisible(leaf));
  EXPECT_TRUE(utility::isAllVisible(nullptr));
}

TEST_F(UtilityNode, SpriteTouchInNodeSpace) {
  RefPtr<Node> root(Node::create());
  Node* sprite = Node::create();
  sprite->setContentSize(engine::Size(100, 50));
  sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
  sprite->setPosition(200, 100);
  root->addChild(sprite);
  EXPECT_TRUE(utility::IsSpriteInTouch(Vec2(200, 100), sprite));
  // Anchored at its centre, the sprite covers x from 150 to 250 and y from 75 to 125, so this
  // point is just inside and x = 149 is just outside. At scale 2 it covers x from 100 to 300,
  // which takes in 110.
  EXPECT_TRUE(utility::IsSpriteInTouch(Vec2(151, 76), sprite));
  EXPECT_FALSE(utility::IsSpriteInTouch(Vec2(149, 100), sprite));
  sprite->setScale(2.0f);
  EXPECT_TRUE(utility::IsSpriteInTouch(Vec2(110, 100), sprite));
}

TEST_F(UtilityNode, RotationUsesTheSystemsPi) {
  // The result is in degrees and negative for a target above. An exact pi would give 90; the extra
  // 0.05 fits a pi of 3.14, since 90 * 3.14159 / 3.14 is about 90.046.
  EXPECT_NEAR(utility::getRotation(Vec2(0, 0), Vec2(0, 10)), -90.05, 0.01);
  EXPECT_NEAR(utility::getRotation(Vec2(5, 5), Vec2(10, 5)), 0.0, 1e-5);
  EXPECT_NEAR(utility::getRotation(Vec2(0, 0), Vec2(0, -10)), 90.05, 0.01);
}

TEST_F(UtilityNode, OffsetThroughRotationAndScaleOnly) {
  RefPtr<Node> node(Node::create());
  node->setPosition(500, 500);
  node->setScale(2.0f);
  // The position of 500, 500 must not enter the result: the offset is only scaled, to 3 * 2 and 4
  // * 2.
  Vec2 scaled = utility::getOffectParentPos(node.get(), Vec2(3, 4));
  EXPECT_NEAR(scaled.x, 6, 1e-4);
  EXPECT_NEAR(scaled.y, 8, 1e-4);
  node->setScale(1.0f);
  node->setRotation(90);  // clockwise
  // A clockwise quarter turn with y pointing up takes the positive x axis to the negative y axis.
  Vec2 turned = utility::getOffectParentPos(node.get(), Vec2(10, 0));
  EXPECT_NEAR(turned.x, 0, 1e-4);
  EXPECT_NEAR(turned.y, -10, 1e-4);
}
