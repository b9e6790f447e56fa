// Kinds made of the framework's own widgets, wired to the widget manager: a slider
// inside a progress bar, select boxes, colour texts, rolling labels and animations.
#include "widget_fixture.h"

#include "GameLib/Game/Widget/AnimationWidget.h"
#include "GameLib/Game/Widget/ColorTxt.h"
#include "GameLib/Game/Widget/LabelAtlasAction.h"
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/SelectBox.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "engine/render/label.h"

using engine::Node;
using engine::Vec2;

namespace {

// Builds widgets from skin text and checks that the manager and the widget functions reach the
// right class behind each kind. The slider and select box tests go the whole way from skin through
// scene document to touch input, while the last test creates its widgets straight from their
// skins. The slider callback counts into the fixture, so a test can tell how many changes were
// reported.
class WidgetFrameworkKindTest : public WidgetFixture {
 public:
  // It is public because the tests, which are derived classes, take its address through this
  // class's name; C++ refuses that for a protected member.
  void onSlide(Node* sender, WidgetUserInfo* info) {
    ++slides;
    (void)sender;
    (void)info;
  }
  int slides = 0;
};

}  // namespace

TEST_F(WidgetFrameworkKindTest, ASliderInAProgressBarTellsItsCallbacksAndFillsTheBar) {
  ASSERT_TRUE(skin(R"(<S><WidgetProgressBar Name="Volume" BackTexture="public/progress_bg.png"
      BarTexture="public/progress_bar.png" FontSize="20">
    <WidgetSider Name="Knob" NomalTexture="public/slider_knob.png" PressTexture="public/slider_knob.png"
        MaxValue="100" MaxPosY="200" MoveByX="true">
      <Action Key="ButtonProgress" Value=""/><Action Key="Sound" Value=""/>
    </WidgetSider></WidgetProgressBar></S>)"));
  // The scene document places just the outer widget; the knob comes along because the skin nests
  // it inside the bar.
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Volume" SkinTempName="Volume"><Property Key="Pos" Value="300 300"/></Widget></Scene>)"));
  step();
  auto* bar = dynamic_cast<ProgressBarWidget*>(find("Volume"));
  auto* slider = dynamic_cast<SliderMenu*>(find("Knob"));
  ASSERT_TRUE(bar && slider);
  // The slider answers to "Knob", but the item being dragged inside it carries the name "Button".
  // Callbacks are therefore registered under the slider's name.
  EXPECT_EQ(WidgetFun::getUserInfo(slider->getControlItem())->kName, "Button");
  manager->addButtonCB("Knob", this, &WidgetFrameworkKindTest::onSlide);
  dispatcher()->dispatchTouchBegan(0, Vec2(300, 300));
  dispatcher()->dispatchTouchMoved(0, Vec2(350, 300));
  // The knob has moved 100 of its 200 travel, so the value is 100 / 200 * 100 = 50; the move
  // before it gave 25.
  dispatcher()->dispatchTouchMoved(0, Vec2(400, 300));
  dispatcher()->dispatchTouchEnded(0, Vec2(400, 300));
  EXPECT_EQ(slides, 2);  // once per change
  EXPECT_FLOAT_EQ(slider->getValue(), 50);
  EXPECT_EQ(bar->getLabel()->getString(), "50/100");
  // The fixture turns the default click on, so silence here comes from the skin's empty sound
  // entry.
  EXPECT_EQ(effects("Audio_Button_Click.mp3"), 0);  // an empty sound binding: silent
  WidgetFun::setSliderMenuActValue(root, "Knob", 25);
  EXPECT_FLOAT_EQ(slider->getValue(), 25);
  // Progress set by hand replaces both numbers in the label, whatever the slider last gave.
  WidgetFun::setProgress(root, "Volume", 3, 4);
  EXPECT_EQ(bar->getLabel()->getString(), "3/4");
}

TEST_F(WidgetFrameworkKindTest, SelectBoxesToggleAndReportThroughTheWidgetFunctions) {
  ASSERT_TRUE(skin(R"(<S><WidgetSelectBox Name="Pick" UnSelectTexture="public/check_off.png" SelectTexture="public/check_on.png"/></S>)"));
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Pick" SkinTempName="Pick"><Property Key="Pos" Value="100 100"/></Widget></Scene>)"));
  step();
  std::string log;
  // The last argument becomes the widget's tag, so one call sets both callback and tag.
  WidgetFun::addSelectBoxCB(root, "Pick", [&log](Node*, bool on) { log += on ? "on;" : "off;"; }, 7);
  EXPECT_EQ(find("Pick")->getTag(), 7);
  tap(Vec2(100, 100));
  tap(Vec2(100, 100));
  EXPECT_EQ(log, "on;off;");
  WidgetFun::setSelectStatus(root, "Pick", true);
  EXPECT_TRUE(dynamic_cast<SelectBox*>(find("Pick"))->getSelectStatus());
  EXPECT_EQ(log, "on;off;");  // no callback for a set state
}

TEST_F(WidgetFrameworkKindTest, ColorTextRollingLabelAndAnimationKindsTakeTheirProperties) {
  ASSERT_TRUE(skin(R"(<S>
    <WidgetColorTxt Name="C"><Property Key="MaxLineLength" Value="10"/><Property Key="ShowTxt" Value="[Hi:255 0 0]"/></WidgetColorTxt>
    <WidgetTxtAtlas Name="A" ShowTxt="0" Texture="public/num_atlas.png" Width="24" Height="36" StartChar="48" ActionNum="true">
      <Property Key="IsAction" Value="false"/></WidgetTxtAtlas>
    <WidgetAnimation Name="N"><Property Key="Frame" Value="public/white.png"/><Property Key="Frame" Value="public/check_on.png"/>
      <Property Key="Time" Value="0.1"/><Property Key="Loop" Value="false"/></WidgetAnimation>
  </S>)"));
  // The widget is made by its skin name under root, without a scene document.
  auto* colour = dynamic_cast<ColorTxt*>(manager->createWidget("C", root));
  ASSERT_NE(colour, nullptr);
  // The bracketed text carries its own colour and gives a single child.
  EXPECT_EQ(colour->getChildrenCount(), 1u);
  Node* atlas = manager->createWidget("A", root);
  ASSERT_NE(dynamic_cast<LabelAtlasAction*>(atlas), nullptr);
  WidgetFun::setAtlasActionTxt(atlas, 120);  // rolling off: shown at once
  EXPECT_EQ(WidgetFun::getAtlasActionTxt(atlas), 120);
  auto* anim = dynamic_cast<AnimationWidget*>(manager->createWidget("N", root));
  ASSERT_NE(anim, nullptr);
  // The key "Frame" appears twice in the skin, and each entry adds a picture instead of replacing
  // the one before.
  EXPECT_EQ(anim->getFrameCout(), 2);
}
