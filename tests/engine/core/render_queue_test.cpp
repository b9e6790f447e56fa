/*
 * Checks what a RenderQueue records, with no renderer involved, by reading back its command list.
 * The first tests call the queue directly: shapes and clip changes become commands in call order,
 * and refused input leaves the list empty. The last test goes the long way round, from the
 * director through the node tree to a node's draw(), which receives the queue and its world
 * transform and adds its own commands.
 */
#include "engine/core/log_capture.h"
#include "engine/core/render_queue.h"
#include "tests/engine/core/core_fixture.h"

namespace engine {
namespace {

TEST(RenderQueue, QuadsBecomeTwoTriangles) {
  RenderQueue queue;
  queue.addSolidRect(Rect(0, 0, 10, 20), Color4B(1, 2, 3, 4));
  ASSERT_EQ(queue.size(), 1u);
  const RenderCommand& c = queue.commands()[0];
  EXPECT_EQ(c.type, RenderCommand::Type::Triangles);
  EXPECT_EQ(c.texture, nullptr);
  ASSERT_EQ(c.vertices.size(), 6u);
  // The rect's far corner, (0 + 10, 0 + 20), closes the first triangle, and the corner at (0, 20)
  // closes the second.
  EXPECT_EQ(c.vertices[2].position, Vec2(10, 20));
  EXPECT_EQ(c.vertices[5].position, Vec2(0, 20));
  EXPECT_EQ(c.vertices[0].color, Color4B(1, 2, 3, 4));
}

TEST(RenderQueue, ClipsNestByIntersection) {
  RenderQueue queue;
  queue.pushClip(Rect(0, 0, 100, 100));
  queue.pushClip(Rect(50, 50, 100, 100));
  // Both rects are in the same space: x runs from 50 to min(100, 150) = 100, so the width is 50,
  // and likewise the height.
  EXPECT_EQ(queue.currentClip(), Rect(50, 50, 50, 50));
  queue.popClip();
  EXPECT_EQ(queue.currentClip(), Rect(0, 0, 100, 100));
  queue.pushClip(Rect(200, 200, 10, 10));  // outside: nothing shows
  EXPECT_EQ(queue.currentClip().size, Size(0, 0));
  queue.popClip();
  queue.popClip();
  EXPECT_FALSE(queue.hasClip());
  // Three pushes and three pops each leave a command. A pop carries the clip that is in force
  // after it, so index 2 holds the outer rect again.
  ASSERT_EQ(queue.size(), 6u);
  EXPECT_EQ(queue.commands()[1].clip, Rect(50, 50, 50, 50));
  EXPECT_EQ(queue.commands()[2].type, RenderCommand::Type::PopClip);
  EXPECT_EQ(queue.commands()[2].clip, Rect(0, 0, 100, 100));
}

TEST(RenderQueue, BadInputIsRefused) {
  LogCapture capture;
  RenderQueue queue;
  queue.popClip();
  queue.addTriangles(nullptr, std::vector<Vertex>(4));
  queue.addTriangles(nullptr, {});
  queue.addCustom(nullptr);
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(capture.assertCount(), 2);
}

using VisitTest = CoreTest;

TEST_F(VisitTest, DrawGetsTheWorldTransformAndDisplayedValues) {
  struct Box : Node {
    void draw(RenderQueue& queue, const AffineTransform& world) override {
      Rect r = world.applyToRect(Rect(0, 0, getContentSize().width, getContentSize().height));
      queue.addSolidRect(r, Color4B(getDisplayedColor(), getDisplayedOpacity()));
    }
  };
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  parent->setOpacity(128);
  parent->setCascadeOpacityEnabled(true);
  scene->addChild(parent);
  auto* box = createWith<Box>();
  box->setContentSize(Size(10, 10));
  box->setPosition(5, 5);
  box->setColor(Color3B(10, 20, 30));
  parent->addChild(box);
  RenderQueue queue;
  Director::getInstance()->drawScene(queue);
  ASSERT_EQ(queue.size(), 1u);
  const RenderCommand& c = queue.commands()[0];
  // World position is 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60; the 10-unit side doubles to 20, which
  // puts the far corner at (130, 80).
  EXPECT_EQ(c.vertices[0].position, Vec2(110, 60));
  EXPECT_EQ(c.vertices[2].position, Vec2(130, 80));
  EXPECT_EQ(c.vertices[0].color, Color4B(10, 20, 30, 128));
  // Visiting a subtree alone starts from its parent's world transform.
  RenderQueue alone;
  box->visit(alone);
  EXPECT_EQ(alone.commands()[0].vertices[0].position, Vec2(110, 60));
}

}  // namespace
}  // namespace engine
