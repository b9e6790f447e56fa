// The colour text: groups and their colours, text outside groups, wrapping by width
// units, line feeds, the bottom-up layout and the reported misuses.
#include <gtest/gtest.h>

#include "GameLib/Game/Widget/ColorTxt.h"
#include "engine/core/log_capture.h"
#include "engine/core/ref.h"
#include "engine/render/label.h"

namespace {

// Objects made here stay in the autorelease pool until it is drained.
class ColorTxtTest : public ::testing::Test {
 protected:
  // The RefPtr of a test is gone by now, so the pool may hold the last reference to its text.
  void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

// Gives null both for an index past the end and for a child that is no label. Children are in
// layout order, with the lowest line first.
engine::Label* labelAt(ColorTxt* text, size_t i) {
  return i < text->getChildrenCount() ? dynamic_cast<engine::Label*>(text->getChildren()[i]) : nullptr;
}

TEST_F(ColorTxtTest, OneGroupIsOneLabelInItsColour) {
  engine::RefPtr<ColorTxt> text = ColorTxt::create();
  // A group holds the text, a colon and the three colour parts; the alpha is not given and becomes
  // 255.
  text->setShowTxt("[Hello:255 0 0]");
  ASSERT_EQ(text->getChildrenCount(), 1u);
  engine::Label* label = labelAt(text.get(), 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Hello");
  EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 0, 0, 255));
  // With the anchor at the lower left corner, a label's position is that corner, which the layout
  // checks rely on.
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(text->getContentSize(), label->getContentSize());
}

TEST_F(ColorTxtTest, TextOutsideGroupsIsNotShownAndPiecesStandLeftToRight) {
  engine::RefPtr<ColorTxt> text = ColorTxt::create();
  // The text outside the brackets takes no room either: B starts exactly where A ends.
  text->setShowTxt("xx[A:0 255 0]yy[B:0 0 255]");
  ASSERT_EQ(text->getChildrenCount(), 2u);
  engine::Label* a = labelAt(text.get(), 0);
  engine::Label* b = labelAt(text.get(), 1);
  EXPECT_EQ(a->getString(), "A");
  EXPECT_EQ(a->getTextColor(), engine::Color4B(0, 255, 0, 255));
  EXPECT_EQ(b->getString(), "B");
  EXPECT_EQ(b->getTextColor(), engine::Color4B(0, 0, 255, 255));
  EXPECT_FLOAT_EQ(b->getPositionX(), a->getContentSize().width);
}

TEST_F(ColorTxtTest, WideCharactersCountTwoUnits) {
  engine::RefPtr<ColorTxt> text = ColorTxt::create();
  // Two wide characters use up the four units, so the letter after them has to go to a new line.
  text->setMaxLineLength(4);
  text->setVerticalSpacing(3);
  // The literal is split before the letter because a hex escape takes in as many hex digits as
  // follow, and "a" is one.
  text->setShowTxt("[\xE4\xB8\xAD\xE6\x96\x87" "a:255 255 255]");
  ASSERT_EQ(text->getChildrenCount(), 2u);
  engine::Label* lower = labelAt(text.get(), 0);  // the last line stands at y = 0
  engine::Label* upper = labelAt(text.get(), 1);
  EXPECT_EQ(lower->getString(), "a");
  EXPECT_EQ(upper->getString(), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_FLOAT_EQ(lower->getPositionY(), 0.0f);
  // Lines are stacked from the bottom, so the upper one stands at the height of the line below
  // plus the spacing of 3.
  EXPECT_FLOAT_EQ(upper->getPositionY(), lower->getContentSize().height + 3);
}

TEST_F(ColorTxtTest, LineFeedStartsANewLineAndEachShowReplacesTheLast) {
  engine::RefPtr<ColorTxt> text = ColorTxt::create();
  // Ten units are more than the text needs, so the break can come only from the line feed, which
  // appears in neither label.
  text->setMaxLineLength(10);
  text->setShowTxt("[ab\ncd:255 255 255]");
  ASSERT_EQ(text->getChildrenCount(), 2u);
  EXPECT_EQ(labelAt(text.get(), 0)->getString(), "cd");
  EXPECT_EQ(labelAt(text.get(), 1)->getString(), "ab");
  // The old labels are removed first; otherwise there would be three children.
  text->setShowTxt("[z:1 2 3]");
  EXPECT_EQ(text->getChildrenCount(), 1u);
}

TEST_F(ColorTxtTest, MisusesAreReported) {
  engine::LogCapture log;
  engine::RefPtr<ColorTxt> text = ColorTxt::create();
  text->setMaxLineLength(1);
  EXPECT_TRUE(log.contains("len should bigger than 2"));
  // The value is reported but still stored.
  EXPECT_EQ(text->getMaxLineLength(), 1u);
  // Without brackets nothing is left to show, so the text is reported as empty and no label is
  // made.
  text->setShowTxt("no groups");
  EXPECT_TRUE(log.contains("reload data was empty"));
  EXPECT_EQ(text->getChildrenCount(), 0u);
}

}  // namespace
