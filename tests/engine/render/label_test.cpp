/*
 * Draws text labels offscreen and judges them by counting pixels that differ from the background,
 * since exact glyph shapes depend on the font found. Caching is judged by the rasterise and
 * measure counters, which are compared with a value read earlier in the same case rather than with
 * zero. Most cases place a label through addLabel, draw a frame, then count ink inside or beside
 * the rectangle from boxOf. The font case changes a process-wide setting and has to put it back.
 */
#include "engine/render/label.h"

#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"
#include "engine/render/font_locator.h"
#include "engine/render/label_atlas.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

class LabelTest : public RenderTest {
 protected:
  // The anchor at (0, 0) makes the position the label's lower left corner, so the text starts at x
  // = 100 whatever its width; the strips counted below rely on this.
  Label* addLabel(const std::string& text, float size = 40) {
    Label* label = Label::createWithSystemFont(text, "Helvetica", size);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 300);
    scene->addChild(label);
    return label;
  }
  // Takes the position as the lower left corner, so it holds only for unscaled labels anchored at
  // (0, 0), as addLabel makes them.
  Rect boxOf(Label* label) const {
    const Size& s = label->getContentSize();
    return Rect(label->getPositionX(), label->getPositionY(), s.width, s.height);
  }
};

TEST_F(LabelTest, ChineseGlyphsAreDrawnInsideTheLabelBox) {
  Label* label = addLabel("麻将房间");
  label->setTextColor(Color4B(255, 255, 0, 255));
  drawFrame();
  Size size = label->getContentSize();
  EXPECT_GT(size.width, 4 * 30);  // four wide glyphs
  EXPECT_GT(size.height, 30);
  int inked = countNonBackground(boxOf(label));
  EXPECT_GT(inked, 400);
  // Nothing outside the box.
  EXPECT_EQ(countNonBackground(Rect(100 + size.width + 2, 300, 50, size.height)), 0);
}

TEST_F(LabelTest, UnchangedLabelIsNotRasterisedAgain) {
  Label* label = addLabel("Score 100");
  drawFrame();
  // Read after the first draw, which has to rasterise once; only what later draws add is checked.
  int after = rasterizeCount();
  drawFrame();
  drawFrame();
  EXPECT_EQ(rasterizeCount(), after);
  label->setString("Score 100");  // same text
  drawFrame();
  EXPECT_EQ(rasterizeCount(), after);
  label->setString("Score 200");
  drawFrame();
  EXPECT_EQ(rasterizeCount(), after + 1);
}

TEST_F(LabelTest, SettersMeasureNothingUntilTheSizeIsRead) {
  const int before = measureCount();
  // The text is used by no other case here: a measurement already kept for it would leave the
  // counter still and fail the check for before + 1.
  Label* label = Label::createWithSystemFont("measured once 7419", "Helvetica", 31);
  label->setSystemFontSize(33);
  label->enableOutline(Color4B(0, 0, 0, 255), 2);
  label->setTextColor(Color4B(255, 0, 0, 255));
  label->setString("measured once 7420");
  EXPECT_EQ(measureCount(), before);
  Size size = label->getContentSize();
  EXPECT_EQ(measureCount(), before + 1);
  EXPECT_EQ(label->getContentSize(), size);
  EXPECT_EQ(measureCount(), before + 1);
  // This direct call must find the kept measurement too, as the count is still before + 1 at the
  // end.
  EXPECT_EQ(size, measureText("measured once 7420", label->getStyle()));
  EXPECT_GT(size.width, 100);
  // The same text and style again is answered from the measurements kept.
  Label* twin = Label::createWithSystemFont("measured once 7420", "Helvetica", 33);
  // The outline has to match because it widens the text. The red colour is left out on the twin,
  // so colour must not matter to the lookup.
  twin->enableOutline(Color4B(0, 0, 0, 255), 2);
  EXPECT_EQ(twin->getContentSize(), size);
  EXPECT_EQ(measureCount(), before + 1);
}

TEST_F(LabelTest, ALabelMeasuredLateIsPlacedByItsSize) {
  // Centred on its anchor: the size is read when the transform is made at the draw.
  Label* label = Label::createWithSystemFont("WWWW", "Helvetica", 40);
  label->setTextColor(Color4B(255, 255, 255, 255));
  label->setPosition(640, 360);
  scene->addChild(label);
  // The text doubles after the label joined the scene; placed by the old size, it would not be
  // centred on x = 640.
  label->setString("WWWWWWWW");
  drawFrame();
  Size size = label->getContentSize();
  EXPECT_GT(countNonBackground(Rect(640 - size.width / 2, 360 - size.height / 2, size.width / 2, size.height)), 50);
  EXPECT_GT(countNonBackground(Rect(640, 360 - size.height / 2, size.width / 2, size.height)), 50);
  EXPECT_EQ(countNonBackground(Rect(640 + size.width / 2 + 2, 300, 60, 120)), 0);
}

TEST_F(LabelTest, TextAreaWrapsAndAligns) {
  Label* one = addLabel("ab");
  float lineHeight = one->getContentSize().height;
  struct Case { TextHAlignment align; bool inkLeft, inkRight; };
  for (const Case& c : {Case{TextHAlignment::LEFT, true, false}, Case{TextHAlignment::RIGHT, false, true}}) {
    // Also removes the label measured above, whose ink at the same corner would fill the left
    // strip.
    scene->removeAllChildren();
    Label* label = addLabel("ab");
    label->setDimensions(400, 0);
    label->setHorizontalAlignment(c.align);
    drawFrame();
    EXPECT_EQ(label->getContentSize().width, 400);
    // The area runs from x = 100 to 500, so the two strips are its first and last 100 pixels.
    EXPECT_EQ(countNonBackground(Rect(100, 300, 100, lineHeight)) > 0, c.inkLeft);
    EXPECT_EQ(countNonBackground(Rect(400, 300, 100, lineHeight)) > 0, c.inkRight);
  }
  Label* wrapped = addLabel("one two three four five six seven");
  wrapped->setDimensions(150, 0);
  EXPECT_GE(wrapped->getContentSize().height, 3 * lineHeight - 1);
}

TEST_F(LabelTest, OutlineDrawsItsColourAroundTheGlyphs) {
  Label* label = addLabel("Hi", 60);
  label->setTextColor(Color4B(255, 255, 255, 255));
  float plainWidth = label->getContentSize().width;
  label->enableOutline(Color4B(255, 0, 0, 255), 2);
  // Two pixels of outline on the left and two on the right add 4.
  EXPECT_EQ(label->getContentSize().width, plainWidth + 4);
  drawFrame();
  int red = 0;
  Rect box = boxOf(label);
  for (int y = static_cast<int>(box.minY()); y < box.maxY(); ++y) {
    for (int x = static_cast<int>(box.minX()); x < box.maxX(); ++x) {
      Pixel p = at(static_cast<float>(x), static_cast<float>(y));
      // Low green keeps the white glyph fill, which is also high in red, out of the count.
      if (p.r > 200 && p.g < 60) ++red;
    }
  }
  EXPECT_GT(red, 50);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
  Label* label = addLabel("");
  drawFrame();
  EXPECT_EQ(label->getTexture(), nullptr);
  EXPECT_EQ(countNonBackground(Rect(90, 290, 200, 80)), 0);
}

TEST_F(LabelTest, FontSettingThatNamesNoFileFallsBackToTheSystemFont) {
  LogCapture log;
  Settings::instance().set("Font", "/no/such/font.ttf");
  // The reset comes after the setting, so that the draw looks the font up again with the bad path.
  resetSystemFontForTests();
  Label* label = addLabel("房间");
  drawFrame();
  EXPECT_TRUE(log.contains("font setting"));
  EXPECT_GT(countNonBackground(boxOf(label)), 100);
  // Later cases in the process would otherwise run with the bad path.
  Settings::instance().set("Font", "");
  resetSystemFontForTests();
}

TEST_F(LabelTest, HugeTextAreaIsBounded) {
  Label* label = addLabel("x");
  label->setDimensions(100000, 100000);
  // No frame is drawn here: asking for the texture is enough to make it. The assertion guards the
  // two dereferences below.
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_LE(label->getTexture()->width(), 4096);
  EXPECT_LE(label->getTexture()->height(), 4096);
}

TEST_F(LabelTest, AtlasLabelPlacesGlyphCells) {
  // Glyph image of four 10x10 cells for '0'..'3': red, green, blue, white.
  std::vector<uint8_t> rgba(40 * 10 * 4);
  const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) {
      const Color4B& c = colours[x / 10];
      uint8_t* p = &rgba[(y * 40 + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  // A cell's index is the character less the first one: '3' - '0' = 3 is the white cell, while 'x'
  // gives 72, past the four cells.
  LabelAtlas* label = LabelAtlas::createWithTexture("31x0", Texture2D::createFromPixels(40, 10, rgba), 10, 10, '0');
  ASSERT_NE(label, nullptr);
  label->setPosition(200, 200);
  scene->addChild(label);
  drawFrame();
  // The blank 'x' still takes its 10 pixels, so four characters are 40 wide.
  EXPECT_EQ(label->getContentSize(), Size(40, 10));
  EXPECT_TRUE(near(at(205, 205), 255, 255, 255));  // '3'
  EXPECT_TRUE(near(at(215, 205), 0, 255, 0));      // '1'
  EXPECT_TRUE(near(at(225, 205), 0, 0, 0));        // 'x' is outside the map: blank
  EXPECT_TRUE(near(at(235, 205), 255, 0, 0));      // '0'
  EXPECT_EQ(LabelAtlas::createWithTexture("1", nullptr, 10, 10, '0'), nullptr);
}

}  // namespace
}  // namespace engine::testing
