// Widget kinds: what each kind becomes, and the kind properties that matter.
#include "widget_fixture.h"

#include "GameLib/Game/Widget/ButtonEx.h"
#include "GameLib/Game/Widget/LabelAtlasAction.h"
#include "engine/render/clipping_node.h"
#include "engine/render/label.h"
#include "engine/render/label_atlas.h"
#include "engine/render/layer_color.h"
#include "engine/render/progress_timer.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

using engine::Node;

namespace {

// Turns small skin elements into widgets and checks the class each one gets and what its
// properties do to it. A test passes one element named "K" to the helper, which registers it as a
// skin and creates the widget from it; the result is then cast to the expected engine class and
// read back. Later changes go through the widget functions or the manager by property key. Because
// the name is shared, a test that needs a second element clears the skin registry first.
class WidgetKindTest : public WidgetFixture {
 protected:
  // The element must carry the name "K", since the widget is looked up by it. A parse failure is
  // recorded without ending the test, so the caller still has to check the returned node, which
  // may be null.
  Node* make(const std::string& element) {
    EXPECT_TRUE(skin("<S>" + element + "</S>"));
    const std::string name = "K";
    return manager->createWidget(name, root);
  }
};

}  // namespace

// Each entry pairs an element with a check on the resulting class. The two number labels differ in
// ActionNum alone: without it the label must not be the rolling subclass, which a cast to the base
// class could not reveal.
TEST_F(WidgetKindTest, EachKindBecomesItsEngineObject) {
  struct Case {
    const char* element;
    std::function<bool(Node*)> is;
  };
  const Case cases[] = {
      {R"(<WidgetImagic Name="K" TextureInfo="public/white.png"/>)",
       [](Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; }},
      {R"(<WidgetNodeUI Name="K"/>)", [](Node* n) { return dynamic_cast<engine::ui::Widget*>(n) != nullptr; }},
      {R"(<WidgetClipper Name="K"/>)", [](Node* n) { return dynamic_cast<engine::ClippingNode*>(n) != nullptr; }},
      {R"(<WidgetTxt Name="K" ShowTxt="a" FontSize="20"/>)",
       [](Node* n) { return dynamic_cast<engine::ui::Text*>(n) != nullptr; }},
      {R"(<WidgetTxtAtlas Name="K" ShowTxt="12" Texture="public/num_atlas.png" Width="24" Height="36" StartChar="48"/>)",
       [](Node* n) { return dynamic_cast<engine::LabelAtlas*>(n) && !dynamic_cast<LabelAtlasAction*>(n); }},
      {R"(<WidgetTxtAtlas Name="K" ShowTxt="12" Texture="public/num_atlas.png" Width="24" Height="36" StartChar="48" ActionNum="true"/>)",
       [](Node* n) { return dynamic_cast<LabelAtlasAction*>(n) != nullptr; }},
      {R"(<WidgetEdit Name="K" BackTexture="public/edit_bg.png" ShowTxt="type" Size="200 40"/>)",
       [](Node* n) {
         // In an edit box ShowTxt becomes the placeholder, not the entered text.
         auto* box = dynamic_cast<engine::ui::EditBox*>(n);
         return box && box->getPlaceHolder() == "type" && box->getContentSize() == engine::Size(200, 40);
       }},
      {R"(<WidgetButton Name="K" NomalTexture="public/btn_blue.png" ShowTxt="OK"/>)",
       [](Node* n) {
         auto* b = dynamic_cast<ButtonEx*>(n);
         return b && b->getTitleText() == "OK";
       }},
      {R"(<WidgetCheckBox Name="K" UnSelectTexture="public/check_off.png" SelectTexture="public/check_on.png"/>)",
       [](Node* n) { return dynamic_cast<engine::ui::CheckBox*>(n) != nullptr; }},
      {R"(<WidgetProgressTimer Name="K" Texture="public/progress_bar.png"/>)",
       [](Node* n) { return dynamic_cast<engine::ProgressTimer*>(n) != nullptr; }},
      {R"(<Widget9Sprite Name="K" BackTexture="public/panel_bg.png" Size="300 200" InsetsRect="10 10 76 76"/>)",
       [](Node* n) {
         auto* s = dynamic_cast<engine::Scale9Sprite*>(n);
         return s && s->getPreferredSize() == engine::Size(300, 200) && s->getCapInsets() == engine::Rect(10, 10, 76, 76);
       }},
      {R"(<WidgetList Name="K"/>)",
       [](Node* n) {
         // The element sets no properties, so bouncing, vertical scrolling and top gravity are the
         // defaults of the kind.
         auto* l = dynamic_cast<engine::ui::ListView*>(n);
         return l && l->isBounceEnabled() && l->getDirection() == engine::ui::ScrollDirection::VERTICAL &&
                l->getGravity() == engine::ui::ListGravity::TOP;
       }},
      {R"(<WidgetRichText Name="K"/>)", [](Node* n) { return dynamic_cast<engine::ui::RichText*>(n) != nullptr; }},
      {R"(<WidgetPanle Name="K" Size="50 60" Color="1 2 3"/>)",
       [](Node* n) {
         auto* l = dynamic_cast<engine::LayerColor*>(n);
         return l && l->getContentSize() == engine::Size(50, 60) && l->getColor() == engine::Color3B(1, 2, 3);
       }},
      {R"(<WidgetLayout Name="K"/>)", [](Node* n) { return dynamic_cast<engine::ui::Layout*>(n) != nullptr; }},
  };
  for (const Case& c : cases) {
    // Each round registers a new skin under the same name, so the one from the round before has to
    // go first.
    manager->clearWidgetSkin();
    Node* node = make(c.element);
    // Ends the test at the first missing widget, because the check below needs a node; the element
    // text in the message tells which entry it was.
    ASSERT_NE(node, nullptr) << c.element;
    EXPECT_TRUE(c.is(node)) << c.element;
  }
}

TEST_F(WidgetKindTest, AnImageThatCannotBeLoadedShowsTheErrorImage) {
  Node* node = make(R"(<WidgetImagic Name="K" TextureInfo="public/no_such.png"/>)");
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->getTexture(), nullptr);
  // The size is that of the error image, which shows that the fallback was really loaded.
  EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 64));
  engine::LogCapture log;
  manager->clearWidgetSkin();
  // No texture given at all is a different case from a file that fails to load: there is no
  // widget, just a log entry.
  EXPECT_EQ(make(R"(<WidgetImagic Name="K"/>)"), nullptr);
  EXPECT_TRUE(log.contains("createWidgetImagic"));
}

TEST_F(WidgetKindTest, ImagicPropertiesChangeTheSprite) {
  Node* node = make(R"(<WidgetImagic Name="K" TextureInfo="public/white.png">
    <Property Key="ImagicSize" Value="32 16"/><Property Key="FlipX" Value="true"/>
    <Property Key="Color" Value="10 20 30"/><Property Key="Aple" Value="0.5"/>
    <Property Key="UV" Value="GL_REPEAT"/></WidgetImagic>)");
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  ASSERT_NE(sprite, nullptr);
  // ImagicSize stretches through the scale: 32 / 8 = 4 across and 16 / 8 = 2 up. The content size
  // stays that of the texture.
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 4);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 2);
  EXPECT_TRUE(sprite->isFlippedX());
  EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 20, 30));
  // "Aple" is a factor, so 0.5 * 255 is cut to 127, while "OPacity" below takes the 0..255 value
  // directly and limits 300 to 255.
  EXPECT_EQ(sprite->getOpacity(), 127);
  WidgetFun::setWidgetProperty(sprite, "OPacity", "300");
  EXPECT_EQ(sprite->getOpacity(), 255);
  // The rectangle picks a part of the texture, and the content size follows it.
  WidgetFun::setWidgetProperty(sprite, "Rect", "0 0 2 3");
  EXPECT_EQ(sprite->getContentSize(), engine::Size(2, 3));
}

// Found in review: "UV" was ignored although sprites can repeat their texture.
TEST_F(WidgetKindTest, UvWrapModeReachesTheSprite) {
  auto* sprite = dynamic_cast<engine::Sprite*>(make(R"(<WidgetImagic Name="K" TextureInfo="public/white.png">
    <Property Key="UV" Value="GL_REPEAT"/></WidgetImagic>)"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTextureWrap(), engine::Sprite::Wrap::REPEAT);
  // The sprite is already set to repeat, so a fallback to some default for an unknown word would
  // show here.
  WidgetFun::setWidgetProperty(sprite, "UV", "GL_MIRRORED");  // unknown: nothing changes
  EXPECT_EQ(sprite->getTextureWrap(), engine::Sprite::Wrap::REPEAT);
  WidgetFun::setWidgetProperty(sprite, "UV", "GL_CLAMP_TO_EDGE");
  EXPECT_EQ(sprite->getTextureWrap(), engine::Sprite::Wrap::CLAMP);
}

TEST_F(WidgetKindTest, TextOutlineIsTwoPixelsWithoutAWidth) {
  Node* node = make(R"(<WidgetTxt Name="K" ShowTxt="a" FontSize="20"><Property Key="OutLine" Value="0 0 0 255"/>
    <Property Key="Color" Value="255 0 0"/><Property Key="IsLeft" Value="true"/></WidgetTxt>)");
  auto* text = dynamic_cast<engine::ui::Text*>(node);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getVirtualRenderer()->getOutlineWidth(), 2);
  // The colour was given with three numbers; the missing alpha counts as 255.
  EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(text->getTextHorizontalAlignment(), engine::TextHAlignment::LEFT);
  // An optional width follows the colour after a colon, so "0 0 0 255:5" draws 5 pixels.
  WidgetFun::setWidgetProperty(text, "OutLine", "0 0 0 255:5");
  EXPECT_EQ(text->getVirtualRenderer()->getOutlineWidth(), 5);
}

TEST_F(WidgetKindTest, RichTextElementsNeedTheirExactPieceCount) {
  Node* node = make(R"(<WidgetRichText Name="K"><Property Key="Size" Value="300 50"/>
    <Property Key="ElementText" Value="1:255 0 0:20:hello"/>
    <Property Key="ElementImagic" Value="2:255:public/white.png"/></WidgetRichText>)");
  auto* rich = dynamic_cast<engine::ui::RichText*>(node);
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->getElements().size(), 2u);
  EXPECT_EQ(rich->getContentSize(), engine::Size(300, 50));
  engine::LogCapture log;
  // Text elements take exactly four pieces split at colons. The colon inside "ten:thirty" makes a
  // fifth, so the element is refused instead of being cut short.
  WidgetFun::setWidgetProperty(rich, "ElementText", "1:255 0 0:20:ten:thirty");
  // Image elements take three pieces; with the middle one left out there are two, which is refused
  // as well.
  WidgetFun::setWidgetProperty(rich, "ElementImagic", "2:public/white.png");
  EXPECT_EQ(log.assertCount(), 2);
  // Both refused entries leave the list as it was.
  EXPECT_EQ(rich->getElements().size(), 2u);

  // A further skin can be registered beside the existing ones, and the custom element then names
  // it in its third piece.
  ASSERT_TRUE(skin(R"(<S><WidgetNode Name="Piece"><Property Key="Size" Value="10 10"/></WidgetNode></S>)"));
  WidgetFun::setWidgetProperty(rich, "ElementCustomNode", "3:255:Piece");
  // The count is asserted before the new element is read at index 2.
  ASSERT_EQ(rich->getElements().size(), 3u);
  auto* custom = dynamic_cast<engine::ui::RichElementCustomNode*>(rich->getElements()[2]);
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(WidgetFun::getUserInfo(custom->getCustomNode())->kName, "Piece");
}

TEST_F(WidgetKindTest, CheckBoxAndButtonPropertiesReachTheirImages) {
  Node* node = make(R"(<WidgetCheckBox Name="K" UnSelectTexture="public/check_off.png" SelectTexture="public/check_on.png">
    <Property Key="UnSelectTexture" Value="public/check_off.png"/></WidgetCheckBox>)");
  auto* box = dynamic_cast<engine::ui::CheckBox*>(node);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->getRendererBackgroundSelected(), nullptr);
  // The property gives the box the same picture for its selected background, darkened to 150 so
  // the two can be told apart.
  EXPECT_EQ(box->getRendererBackgroundSelected()->getColor(), engine::Color3B(150, 150, 150));

  manager->clearWidgetSkin();
  Node* b = make(R"(<WidgetButton Name="K" NomalTexture="public/btn_blue.png" PressTexture="public/btn_blue_press.png">
    <Property Key="ShowTxt" Value="Go"/><Property Key="FontSize" Value="30"/><Property Key="Alignment" Value="0"/>
    <Property Key="Enable" Value="false"/></WidgetButton>)");
  auto* button = dynamic_cast<engine::ui::Button*>(b);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTitleText(), "Go");
  EXPECT_FLOAT_EQ(button->getTitleFontSize(), 30);
  // The number 0 in the skin means left alignment.
  EXPECT_EQ(button->getTitleAlignment(), engine::ui::TextHAlign::LEFT);
  EXPECT_TRUE(button->isPressedTextureLoaded());
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(WidgetKindTest, ProgressTimerAndListPropertiesPassThroughTheEngineNumbering) {
  Node* node = make(R"(<WidgetProgressTimer Name="K" Texture="public/progress_bar.png">
    <Property Key="Bar" Value="true"/><Property Key="Midpoint" Value="0 0.5"/><Property Key="ChangeRate" Value="1 0"/>
    <Property Key="Percent" Value="40"/></WidgetProgressTimer>)");
  auto* timer = dynamic_cast<engine::ProgressTimer*>(node);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->getType(), engine::ProgressTimer::Type::BAR);
  EXPECT_EQ(timer->getMidpoint(), engine::Vec2(0, 0.5f));
  // The value is a percentage from 0 to 100, not a share from 0 to 1.
  EXPECT_FLOAT_EQ(timer->getPercentage(), 40);

  manager->clearWidgetSkin();
  // The numbers are the engine's own: direction 2 is horizontal and gravity 5 is centred
  // vertically. Gravity comes twice on purpose; the unknown 99 is applied last and must leave the
  // 5 in force.
  Node* l = make(R"(<WidgetList Name="K"><Property Key="Direction" Value="2"/><Property Key="Gravity" Value="5"/>
    <Property Key="Margin" Value="6"/><Property Key="Gravity" Value="99"/></WidgetList>)");
  auto* list = dynamic_cast<engine::ui::ListView*>(l);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getDirection(), engine::ui::ScrollDirection::HORIZONTAL);
  EXPECT_EQ(list->getGravity(), engine::ui::ListGravity::CENTER_VERTICAL);
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 6);
}

// Both properties in the skin belong to other classes: one to the rolling label, the other to a
// masked sprite. The widget must still be created as a plain number label.
TEST_F(WidgetKindTest, AKindPropertyOnAnotherClassDoesNothing) {
  Node* node = make(R"(<WidgetTxtAtlas Name="K" ShowTxt="12" Texture="public/num_atlas.png" Width="24" Height="36" StartChar="48">
    <Property Key="IsAction" Value="true"/><Property Key="PixWidth" Value="3"/></WidgetTxtAtlas>)");
  auto* label = dynamic_cast<engine::LabelAtlas*>(node);
  ASSERT_NE(label, nullptr);
  engine::LogCapture log;
  // A key that the class does know still works after the ones that did not fit.
  WidgetFun::setWidgetProperty(label, "ShowTxt", "345");
  EXPECT_EQ(label->getString(), "345");
  // Here the kind is named by the caller and does not match the node, so the change has to be
  // dropped without an assert.
  manager->changePropertyByType(label, "WidgetImagic", "PixWidth", "2");
  EXPECT_EQ(log.assertCount(), 0);
}
