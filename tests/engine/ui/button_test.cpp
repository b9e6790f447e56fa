/*
 * Drives buttons, check boxes and a touchable layout with simulated touches and checks which image
 * is shown, how it is tinted or scaled, and which events arrive. The helpers down, move, up and
 * tap take scene coordinates, so a widget has to be positioned and added to the scene before it is
 * touched. record collects a widget's touch events in a string, where one completed tap reads
 * "bek". Looks are checked through the renderer objects, not through drawn pixels.
 */
#include "ui_fixture.h"

#include "engine/render/label.h"
#include "engine/render/scale9_sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/layout.h"

using namespace engine;
using namespace engine::ui;

namespace {
const char* kNormal = "public/btn_blue.png";   // 96 x 64
const char* kPressed = "public/btn_blue_press.png";
const char* kDisabled = "public/btn_disable.png";
}  // namespace

class ButtonTest : public UiFixture {
 protected:
  Button* makeButton(const std::string& pressed = kPressed, const std::string& disabled = kDisabled) {
    Button* b = Button::create(kNormal, pressed, disabled);
    b->setPosition({200, 200});  // anchored at its centre: covers 152..248 x 168..232
    scene->addChild(b);
    return b;
  }
};

TEST_F(ButtonTest, TakesTheNormalImageSizeAndShowsThePressedImageWhilePressed) {
  Button* b = makeButton();
  EXPECT_EQ(b->getContentSize(), Size(96, 64));
  EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
  std::string log;
  record(b, log);
  // The point is 8 px right of the left edge and 7 px above the bottom edge, so the touch area has
  // to reach nearly to the button's corner.
  down({160, 175});
  EXPECT_EQ(b->getShownRenderer(), b->getRendererClicked());
  // The images are swapped, not stacked: the normal one is hidden while the pressed one shows.
  EXPECT_FALSE(b->getRendererNormal()->isVisible());
  up({160, 175});
  EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
  EXPECT_EQ(log, "bek");
  // x 150 is 2 px left of the button's edge at 152, so the log must not grow.
  tap({150, 175});  // just outside
  EXPECT_EQ(log, "bek");
}

TEST_F(ButtonTest, WithoutPressedImageTheNormalOneIsTintedAndZoomed) {
  Button* b = makeButton("", "");
  b->setPressedColor({150, 150, 150});
  b->setPressedActionEnabled(true);
  EXPECT_FALSE(b->isPressedTextureLoaded());
  down({200, 200});
  // With no pressed image to swap in, the normal renderer stays and carries the feedback itself:
  // the pressed colour and a scale of 1.1, both undone on release.
  EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
  EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B(150, 150, 150));
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.1f);
  up({200, 200});
  EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B::white());
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledImageAndIgnoresTouches) {
  Button* b = makeButton();
  std::string log;
  record(b, log);
  b->setEnabled(false);
  EXPECT_EQ(b->getShownRenderer(), b->getRendererDisabled());
  tap({200, 200});
  EXPECT_EQ(log, "");
  b->setEnabled(true);
  EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
  tap({200, 200});
  // The log was still empty after the tap on the disabled button, so this one entry comes from the
  // second tap alone.
  EXPECT_EQ(log, "bek");
  // Without a disabled image the normal one stays.
  Button* plain = makeButton(kPressed, "");
  plain->setEnabled(false);
  EXPECT_EQ(plain->getShownRenderer(), plain->getRendererNormal());
}

TEST_F(ButtonTest, FixedSizeStretchesTheImagesAndPlacesTheTitle) {
  Button* b = makeButton();
  // The button otherwise takes its image's size, 96x64, as the first test shows. Turning that off
  // lets the explicit size hold.
  b->ignoreContentAdaptWithSize(false);
  b->setContentSize({192, 32});
  // The images are scaled to fit: 192 / 96 = 2 across and 32 / 64 = 0.5 up, without keeping
  // proportions.
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleY(), 0.5f);
  b->setTitleText("OK");
  b->setTitleFontSize(18);
  b->setTitleColor({255, 0, 0});
  Label* title = b->getTitleRenderer();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(b->getTitleText(), "OK");
  EXPECT_EQ(title->getSystemFontSize(), 18);
  EXPECT_EQ(title->getTextColor(), Color4B(255, 0, 0, 255));
  struct Case { TextHAlign align; Vec2 position; Vec2 anchor; };
  // Positions are in the button's own coordinates from its bottom-left corner, so y is 32 / 2 =
  // 16. The anchor changes along with the position: on the right, x 192 with anchor 1 pins the end
  // of the text to the edge and lets it grow inwards.
  const Case cases[] = {
      {TextHAlign::LEFT, {0, 16}, {0, 0.5f}},
      {TextHAlign::CENTER, {96, 16}, {0.5f, 0.5f}},
      {TextHAlign::RIGHT, {192, 16}, {1, 0.5f}},
  };
  for (const Case& c : cases) {
    b->setTitleAlignment(c.align);
    EXPECT_EQ(title->getPosition(), c.position);
    EXPECT_EQ(title->getAnchorPoint(), c.anchor);
  }
  b->enableTitleOutline({0, 0, 0, 255});
  EXPECT_GE(title->getOutlineWidth(), 1);
}

TEST_F(ButtonTest, MissingImageLeavesNoRendererAndNoCrash) {
  Button* b = Button::create("public/no_such_button.png");
  // A missing image does not make create fail; the button exists with a null normal renderer.
  // Callers must check that pointer, and touch handling has to cope with it.
  ASSERT_NE(b, nullptr);
  scene->addChild(b);
  EXPECT_EQ(b->getRendererNormal(), nullptr);
  tap({0, 0});
}

using CheckBoxTest = UiFixture;

TEST_F(CheckBoxTest, ReleaseTogglesAndReportsTheNewState) {
  CheckBox* box = CheckBox::create("public/check_off.png", "public/check_on.png");
  box->setPosition({100, 100});
  scene->addChild(box);
  std::vector<CheckBox::EventType> events;
  box->addEventListener([&](Ref*, CheckBox::EventType e) { events.push_back(e); });
  // The cross has its own renderer, hidden until the box is selected.
  EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
  tap({100, 100});
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
  tap({100, 100});
  EXPECT_FALSE(box->isSelected());
  EXPECT_EQ(events, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
  // Set from code: no event. A release outside: no toggle.
  box->setSelected(true);
  // The press begins on the box but ends outside it, which cancels the toggle. The event count
  // stays at the two from the earlier taps, which also shows that setSelected reported nothing.
  down({100, 100});
  move({300, 300});
  up({300, 300});
  EXPECT_TRUE(box->isSelected());
  EXPECT_EQ(events.size(), 2u);
  box->setEnabled(false);
  tap({100, 100});
  // The disabled box ignores the tap and keeps both its state and its cross.
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
}

TEST_F(CheckBoxTest, SelectedBackgroundShowsWhilePressedAndSelected) {
  CheckBox* box = CheckBox::create("public/check_off.png", "public/check_off.png", "public/check_on.png", "", "");
  box->setPosition({100, 100});
  scene->addChild(box);
  down({100, 100});
  // The selected background replaces the plain one as soon as the press begins. After release the
  // box is selected, so the same background stays for that reason, until setSelected(false) brings
  // back the plain one.
  EXPECT_TRUE(box->getRendererBackgroundSelected()->isVisible());
  EXPECT_FALSE(box->getRendererBackground()->isVisible());
  up({100, 100});
  EXPECT_TRUE(box->isSelected());
  EXPECT_TRUE(box->getRendererBackgroundSelected()->isVisible());
  box->setSelected(false);
  EXPECT_TRUE(box->getRendererBackground()->isVisible());
}

TEST_F(ButtonTest, NineSliceImagesTakeTheContentSizeAsPreferredSize) {
  Button* b = makeButton();
  b->setScale9Enabled(true);
  // The insets leave 10 px on every side of the 96x64 image: 10 + 76 + 10 = 96 and 10 + 44 + 10 =
  // 64.
  b->setCapInsets(Rect(10, 10, 76, 44));
  b->setContentSize({300, 80});
  auto* normal = dynamic_cast<Scale9Sprite*>(b->getRendererNormal());
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->getPreferredSize(), Size(300, 80));
  EXPECT_EQ(normal->getCapInsets(), Rect(10, 10, 76, 44));
  // The renderer is centred in the 300x80 button, hence half of each size.
  EXPECT_EQ(normal->getPosition(), Vec2(150, 40));
  auto* pressed = dynamic_cast<Scale9Sprite*>(b->getRendererClicked());
  ASSERT_NE(pressed, nullptr);
  EXPECT_EQ(pressed->getPreferredSize(), Size(300, 80));
  // Touches follow the new size.
  std::string log;
  record(b, log);
  // x 60 hits only because the button now covers 50 to 350; at its image width it would begin at
  // 152.
  tap({200 - 140, 200});
  EXPECT_EQ(log, "bek");
  b->setScale9Enabled(false);
  // Switching the mode puts a renderer of another type in place, so the pointers fetched above no
  // longer stand for the current ones.
  EXPECT_EQ(dynamic_cast<Scale9Sprite*>(b->getRendererNormal()), nullptr);
}

TEST_F(ButtonTest, TouchEnabledLayoutReportsTouchesLikeAButton) {
  Layout* panel = Layout::create();
  panel->setContentSize({100, 100});
  panel->setTouchEnabled(true);
  scene->addChild(panel);
  std::string log;
  record(panel, log);
  tap({50, 50});
  // The log equals that of a button tap, so touch reporting does not depend on the widget being a
  // button.
  EXPECT_EQ(log, "bek");
}

TEST_F(ButtonTest, PressTintGivesTheNormalImageItsOwnColourBack) {
  Button* b = makeButton("", "");
  b->setPressedColor({150, 150, 150});
  // The colour is deliberately not white: a release that merely reset the tint to white would pass
  // the earlier tint test but fail here.
  b->getRendererNormal()->setColor({200, 100, 50});
  down({200, 200});
  EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B(150, 150, 150));
  move({400, 400});  // leaving the button ends the press look
  EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B(200, 100, 50));
  up({400, 400});
  // The look was already restored when the touch left, and the release outside must not change it
  // again.
  EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B(200, 100, 50));
}

TEST_F(ButtonTest, DimmedButtonLooksDisabledButStillClicks) {
  Button* b = makeButton();
  b->setBright(false);
  EXPECT_EQ(b->getShownRenderer(), b->getRendererDisabled());
  std::string log;
  record(b, log);
  tap({200, 200});
  EXPECT_EQ(log, "bek");
  // The release has to return to the dimmed look, not to the normal image, since setBright changes
  // the appearance without blocking touches.
  EXPECT_EQ(b->getShownRenderer(), b->getRendererDisabled());
}
