/*
 * Checks text widgets set in a real font, so glyph sizes are compared with each other or with a
 * measured width instead of fixed numbers. Plain text follows its label at once. Rich text
 * collects elements first and builds its pieces when it is formatted, by a direct call or by the
 * next draw, so one of these has to happen before lines, pieces or sizes are read.
 */
#include "ui_fixture.h"

#include "engine/core/render_queue.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

using namespace engine;
using namespace engine::ui;

using TextTest = UiFixture;

TEST_F(TextTest, TakesTheLabelSizeAndFollowsItsText) {
  Text* t = Text::create("Hi", "Helvetica", 20);
  ASSERT_NE(t, nullptr);
  Size small = t->getContentSize();
  EXPECT_GT(small.width, 0);
  EXPECT_EQ(small, t->getVirtualRenderer()->getContentSize());
  t->setString("Hello there");
  EXPECT_GT(t->getContentSize().width, small.width);
  t->setFontSize(40);
  EXPECT_GT(t->getContentSize().height, small.height);
  t->setTextAreaSize({300, 100});
  EXPECT_EQ(t->getContentSize(), Size(300, 100));
  // Once the area is fixed the label no longer sets the size; it is centred in it, at half of 300
  // x 100.
  EXPECT_EQ(t->getVirtualRenderer()->getPosition(), Vec2(150, 50));
}

TEST_F(TextTest, TouchableLikeAnyWidget) {
  Text* t = Text::create("Press", "Helvetica", 30);
  t->setPosition({400, 300});
  t->setTouchEnabled(true);
  scene->addChild(t);
  std::string log;
  record(t, log);
  tap({400, 300});
  EXPECT_EQ(log, "bek");
}

namespace {
float widthOf(const std::string& s, float size) {
  Label* l = Label::createWithSystemFont(s, "Helvetica", size);
  return l->getContentSize().width;
}
}  // namespace

TEST_F(TextTest, RichTextWrapsAtTheFixedWidthFromTheTop) {
  RichText* r = RichText::create();
  // Turned off so that the content size set below acts as the wrap width. The test with images
  // leaves it on and gets the size of the line instead.
  r->ignoreContentAdaptWithSize(false);
  float lineWidth = widthOf("abcdefghij", 20);
  // One spare unit lets the ten letters fit despite rounding, yet is too narrow for k, so klm
  // starts a second line.
  r->setContentSize({lineWidth + 1, 200});
  r->pushBackElement(RichElementText::create(1, {255, 0, 0}, 255, "abcdefghij", "Helvetica", 20));
  r->pushBackElement(RichElementText::create(2, {0, 255, 0}, 128, "klm", "Helvetica", 20));
  r->formatText();
  ASSERT_EQ(r->getLineCount(), 2u);
  const auto& pieces = r->getRenderContainer()->getChildren();
  ASSERT_EQ(pieces.size(), 2u);
  auto* first = static_cast<Label*>(pieces[0]);
  auto* second = static_cast<Label*>(pieces[1]);
  EXPECT_EQ(first->getString(), "abcdefghij");
  EXPECT_EQ(second->getString(), "klm");
  EXPECT_EQ(second->getPositionX(), 0);
  EXPECT_LT(second->getPositionY(), first->getPositionY());
  // The first line touches the top of the 200 high area: lower edge plus height gives 200.
  EXPECT_FLOAT_EQ(first->getPositionY() + first->getContentSize().height, 200);
  EXPECT_EQ(first->getColor(), Color3B(255, 0, 0));
  EXPECT_EQ(second->getOpacity(), 128);
}

TEST_F(TextTest, RichTextImagesAndCustomNodesSitInTheLine) {
  RichText* r = RichText::create();
  Node* custom = Node::create();
  custom->setContentSize({30, 10});
  r->pushBackElement(RichElementImage::create(1, Color3B::white(), 255, "public/check_on.png"));  // 48 x 48
  r->pushBackElement(RichElementCustomNode::create(2, Color3B::white(), 255, custom));
  r->pushBackElement(RichElementImage::create(3, Color3B::white(), 255, "public/missing.png"));
  r->formatText();
  EXPECT_EQ(r->getLineCount(), 1u);
  // 48 + 30 = 78: the missing image adds no width and does not stop the others from being laid
  // out.
  EXPECT_EQ(r->getContentSize(), Size(78, 48));  // adapting: the size of its line
  EXPECT_EQ(custom->getParent(), r->getRenderContainer());
  EXPECT_EQ(custom->getPosition(), Vec2(48, 0));
  // Formatting again keeps the custom node.
  r->removeElement(0);
  r->formatText();
  EXPECT_EQ(custom->getPosition(), Vec2(0, 0));
  EXPECT_EQ(r->getContentSize(), Size(30, 10));
}

TEST_F(TextTest, RichTextFormatsAtTheNextDrawAfterAChange) {
  RichText* r = RichText::create();
  scene->addChild(r);
  r->pushBackElement(RichElementText::create(1, Color3B::white(), 255, "abc", "Helvetica", 20));
  // Adding an element builds nothing yet.
  EXPECT_TRUE(r->getRenderContainer()->getChildren().empty());
  RenderQueue queue;
  Director::getInstance()->drawScene(queue);
  EXPECT_EQ(r->getRenderContainer()->getChildren().size(), 1u);
}
