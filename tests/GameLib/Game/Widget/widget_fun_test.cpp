// Widget functions: finding widgets, user strings, text patterns, images kept at
// their on-screen size, opacity factors, timed effects and failures.
#include "widget_fixture.h"

#include "engine/render/sprite.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"

using engine::Node;
using engine::Vec2;

namespace {

// Covers the widget functions, which find a widget by name or path below a node, check its class
// and then read or change it. Tests of searching, layout and failures use plain named nodes, and
// those that need a real class build it from a skin or as a sprite. Where a call cannot find its
// widget or gets the wrong class, the tests look for a log entry or a neutral return value instead
// of a crash. Timed effects are advanced by stepping frames.
class WidgetFunTest : public WidgetFixture {
 protected:
  // The name is set through the widget functions, since the searches go by that name; the parent
  // then holds the node.
  Node* named(Node* parent, const std::string& name) {
    Node* node = Node::create();
    WidgetFun::setName(node, name);
    parent->addChild(node);
    return node;
  }
};

}  // namespace

TEST_F(WidgetFunTest, SearchFindsTheNodeItselfThenDirectChildrenBeforeDeeperOnes) {
  WidgetFun::setName(root, "Self");
  Node* first = named(root, "First");
  Node* deep = named(first, "Target");
  Node* direct = named(root, "Target");
  Node* inner = named(direct, "Inner");
  EXPECT_EQ(WidgetFun::getChildWidgetByName(root, "Self"), root);
  // The nested "Target" belongs to the first child, so a depth-first search would return it. The
  // direct child wins although it was added later.
  EXPECT_EQ(WidgetFun::getChildWidgetByName(root, "Target"), direct);
  EXPECT_EQ(WidgetFun::getChildWidgetByName(first, "Target"), deep);
  // A colon separates the steps of a path, and each step is searched below the result of the one
  // before.
  EXPECT_EQ(WidgetFun::getChildWidget(root, "Target:Inner"), inner);
  EXPECT_EQ(WidgetFun::getChildWidget(root, "First:Inner"), nullptr);
  EXPECT_EQ(WidgetFun::getChildWidget(root, "Nobody"), nullptr);
  EXPECT_EQ(WidgetFun::getChildWidgetByName(nullptr, "Self"), nullptr);
}

TEST_F(WidgetFunTest, UserStringsReadNotFindWhenMissing) {
  Node* node = named(root, "N");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(node, "Key"), "Not Find");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(nullptr, "Key"), "Not Find");
  Node* bare = Node::create();
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(bare, "Key"), "Not Find");
  // A stored empty string is a real value and must differ from "Not Find". The node had no record
  // before this call.
  WidgetFun::setWidgetUserInfo(bare, "Key", "");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(bare, "Key"), "");  // a record was made
  WidgetFun::setWidgetUserInfo(root, "N", "Count", "12");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(root, "N", "Count"), "12");
  EXPECT_EQ(WidgetFun::getUserInfoInt(WidgetFun::getUserInfo(node), "Count"), 12);
  // The integer form gives 0 for a missing key, so a caller cannot tell that from a stored 0.
  EXPECT_EQ(WidgetFun::getUserInfoInt(WidgetFun::getUserInfo(node), "Missing"), 0);
}

TEST_F(WidgetFunTest, TextPatternsFillTheirPlaceholdersInOrder) {
  ASSERT_TRUE(skin(R"(<S><WidgetTxt Name="T" ShowTxt="x"><UserInfo Key="Txt" Value="# of #"/>
    <UserInfo Key="Plain" Value="no marks"/></WidgetTxt></S>)"));
  Node* text = manager->createWidget("T", root);
  auto* label = dynamic_cast<engine::ui::Text*>(text);
  ASSERT_NE(label, nullptr);
  WidgetFun::setPlaceText(text, "3");
  // One value fills the first mark, and the second stays as it is.
  EXPECT_EQ(label->getString(), "3 of #");
  WidgetFun::setPlaceTextKey2(text, "Txt", "3", "4");
  // The text is filled from the stored pattern each time, not from what the label shows; otherwise
  // the first mark would already be gone.
  EXPECT_EQ(label->getString(), "3 of 4");
  // Found in review: a "#" in the first value took the second value.
  WidgetFun::setPlaceTextKey2(text, "Txt", "#1", "4");
  // Two replacements in a row would have turned "#1 of #" into "41 of #".
  EXPECT_EQ(label->getString(), "#1 of 4");
  WidgetFun::setPlaceTextKey(text, "Plain", "9");
  // A pattern without a mark is shown as it stands and the value is dropped.
  EXPECT_EQ(label->getString(), "no marks");
  WidgetFun::setText(root, "T", 42);
  EXPECT_EQ(WidgetFun::getText(root, "T"), "42");
  WidgetFun::setText(text, 1.5f);
  EXPECT_EQ(label->getString(), "1.5");
}

TEST_F(WidgetFunTest, SetImagicWithKeepSizeKeepsTheOnScreenSize) {
  engine::Sprite* sprite = WidgetFun::createSprite("public/white.png");  // 8 x 8
  ASSERT_NE(sprite, nullptr);
  root->addChild(sprite);
  sprite->setScale(2);
  WidgetFun::setImagic(sprite, "public/check_on.png", 1);  // 48 x 48
  EXPECT_EQ(sprite->getContentSize(), engine::Size(48, 48));
  // The picture measured 8 * 2 = 16 on screen, so the 48 wide texture gets a scale of 16 / 48, one
  // third.
  EXPECT_FLOAT_EQ(sprite->getContentSize().width * sprite->getScaleX(), 16);
  float scale = sprite->getScaleX();
  WidgetFun::setImagic(sprite, "public/white.png", 0);  // without keep size the scale stays
  EXPECT_FLOAT_EQ(sprite->getScaleX(), scale);

  engine::LogCapture log;
  WidgetFun::setImagic(sprite, "public/no_such.png", 1);
  EXPECT_TRUE(log.contains("setImagic public/no_such.png"));
}

TEST_F(WidgetFunTest, SetButtonImagicKeepsTheOnScreenSizeAndCanPressItself) {
  ASSERT_TRUE(skin(R"(<S><WidgetButton Name="B" NomalTexture="public/btn_blue.png" PressTexture="public/btn_blue_press.png"/></S>)"));
  Node* button = manager->createWidget("B", root);
  ASSERT_NE(button, nullptr);
  button->setScale(2);
  // The size on screen is noted before the image changes, because the content size then becomes
  // that of the new texture.
  const engine::Size shown(button->getContentSize().width * 2, button->getContentSize().height * 2);
  WidgetFun::setButtonImagic(button, "public/white.png", 1);  // 8 x 8
  EXPECT_EQ(button->getContentSize(), engine::Size(8, 8));
  EXPECT_FLOAT_EQ(8 * button->getScaleX(), shown.width);
  EXPECT_FLOAT_EQ(8 * button->getScaleY(), shown.height);
  engine::LogCapture log;
  // root is a plain node, so the call has to report the wrong class and leave it alone.
  WidgetFun::setButtonImagic(root, "public/white.png", 0);
  EXPECT_TRUE(log.contains("setButtonImagic: not a button"));
}

TEST_F(WidgetFunTest, CreateSpriteFallsBackToTheErrorImage) {
  // An empty name gives no sprite, while a name that cannot be loaded gives the 64 x 64 error
  // image.
  EXPECT_EQ(WidgetFun::createSprite(""), nullptr);
  engine::LogCapture log;
  engine::Sprite* sprite = WidgetFun::createSprite("public/no_such.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), engine::Size(64, 64));
  // After the colon come x, y, width and height of the part to cut out, here 4 x 2 from the
  // corner.
  WidgeTextureInfo part = WidgetFun::paseTextureInfo("public/white.png:0 0 4 2");
  engine::Sprite* cut = WidgetFun::createSprite(part);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->getContentSize(), engine::Size(4, 2));
}

TEST_F(WidgetFunTest, OpacityFactorsAreClamped) {
  Node* node = named(root, "N");
  // Factors are limited to 0..1 and the product is cut to an integer: 0.5 * 255 = 127.5 gives 127.
  const std::pair<float, int> cases[] = {{1.5f, 255}, {-1.0f, 0}, {0.5f, 127}, {1.0f, 255}};
  for (const auto& c : cases) {
    WidgetFun::setImagicAple(node, c.first);
    EXPECT_EQ(node->getOpacity(), c.second) << c.first;
  }
}

TEST_F(WidgetFunTest, ImagicPercentShowsTheLeftPartOfTheTexture) {
  engine::Sprite* sprite = WidgetFun::createSprite("public/progress_bar.png");  // 400 x 28
  ASSERT_NE(sprite, nullptr);
  // A quarter of the 400 wide texture is 100; the height stays whole.
  WidgetFun::setImagicPercent(sprite, 0.25f);
  EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 100, 28));
}

TEST_F(WidgetFunTest, VisibilityByTimeAndTimedEffectsFollowTheFrameClock) {
  Node* node = named(root, "N");
  WidgetFun::setVisibleByTime(node, 0.5f, false);
  WidgetFun::setVisibleByTime(node, 0.2f, false);  // replaces the pending one
  // Six frames are 0.1 s. With the next eight it is about 0.23 s, past the 0.2 s timer but before
  // the 0.5 s one, so hiding by then shows that the second call took over.
  steps(6);
  EXPECT_TRUE(node->isVisible());
  steps(8);
  EXPECT_FALSE(node->isVisible());

  bool called = false;
  WidgetFun::WaiteCall(node, 0.1f, [&called] { called = true; });
  WidgetFun::FadeIn(node, 0, 0.1f);
  // The start values apply at once, before any frame has run; the same holds for the scale of 0.5
  // below.
  EXPECT_EQ(node->getOpacity(), 0);
  WidgetFun::ScaleTo(node, 0.05f, 0.1f, 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
  // Twelve frames are 0.2 s, longer than the 0.1 s wait and fade and than the 0.05 + 0.1 s given
  // to the scaling. The node is still hidden from the steps above, and the effects run all the
  // same.
  steps(12);
  EXPECT_TRUE(called);
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
}

TEST_F(WidgetFunTest, LayoutHelpersMoveByContentWidth) {
  Node* left = named(root, "Left");
  left->setContentSize(engine::Size(30, 10));
  left->setPosition(Vec2(10, 5));
  Node* label = named(root, "Label");
  label->setContentSize(engine::Size(20, 10));
  label->setPosition(Vec2(100, 50));
  WidgetFun::setLabelKeepLeft(root, "Label");
  // The label moves right by half its width: 100 + 20 / 2 = 110.
  EXPECT_EQ(label->getPosition(), Vec2(110, 50));
  WidgetFun::setNodeKeepAfter(root, left, "Label");
  // The new x is the left node's x plus its full width, 10 + 30 = 40. The label keeps its own y of
  // 50.
  EXPECT_EQ(label->getPosition(), Vec2(40, 50));
  EXPECT_EQ(WidgetFun::getPos(root, "Label"), Vec2(40, 50));
  EXPECT_EQ(WidgetFun::getWidgetSize(root, "Left"), engine::Size(30, 10));
}

TEST_F(WidgetFunTest, MissingOrWrongWidgetsAreReportedAndGettersGiveNeutralValues) {
  Node* plain = named(root, "Plain");
  // One capture spans the whole test, so each check looks for a text particular to its own call.
  engine::LogCapture log;
  WidgetFun::setText(root, "Nobody", "x");
  WidgetFun::setTextStr(plain, "x");
  EXPECT_EQ(WidgetFun::getText(root, "Plain"), "");
  // A plain node exists but is no check box, button or edit box, so the getters fall back to false
  // or an empty string.
  EXPECT_FALSE(WidgetFun::isChecked(plain));
  EXPECT_EQ(WidgetFun::getButtonTxt(plain), "");
  EXPECT_EQ(WidgetFun::getEditeText(root, "Plain"), "");
  WidgetFun::setProgress(root, "Plain", 1, 2);
  EXPECT_TRUE(log.contains("pProgress error"));
  WidgetFun::setSliderMenuActValue(root, "Plain", 1);
  EXPECT_TRUE(log.contains("pItem  error"));
  WidgetFun::setPos(root, "Nobody", Vec2(1, 1));
  EXPECT_TRUE(log.contains("node error"));
  WidgetFun::setNodeKeepAfter(root, nullptr, "Plain");
  EXPECT_TRUE(log.contains("left node error"));
  WidgetFun::setSelectBoxTag(root, "Nobody", 3);
  EXPECT_TRUE(log.contains("not find btn"));
  WidgetFun::setVisible(root, "Nobody", true);
  EXPECT_TRUE(log.contains("setVisible Nobody"));
  WidgetFun::setWidgetProperty(root, "Nobody", "Pos", "1 1");
  EXPECT_TRUE(log.contains("setWidgetProperty: Nobody"));
  EXPECT_EQ(WidgetFun::getListViewWidget(root, "Plain"), nullptr);
  EXPECT_TRUE(log.contains("pListView error"));
  EXPECT_EQ(WidgetFun::createMaskedSprite("a.png", "b.png"), nullptr);
  EXPECT_EQ(WidgetFun::getWidgetSize(root, "Nobody"), engine::Size());
  EXPECT_FALSE(WidgetFun::isWidgetVisble(root, "Nobody"));
}

TEST_F(WidgetFunTest, EnableAndCheckStateReachTheUiWidget) {
  ASSERT_TRUE(skin(R"(<S><WidgetCheckBox Name="C" UnSelectTexture="public/check_off.png" SelectTexture="public/check_on.png">
    <Property Key="Checked" Value="true"/></WidgetCheckBox></S>)"));
  Node* box = manager->createWidget("C", root);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(WidgetFun::isChecked(box));
  // The functions come in two forms, one taking the widget itself and one taking a node and a name
  // to search below it; both must reach the same box.
  WidgetFun::setChecked(root, "C", false);
  EXPECT_FALSE(WidgetFun::isChecked(root, "C"));
  // Disabling also dims the widget and stops its touches, so three flags change together.
  WidgetFun::setEnable(box, false);
  auto* widget = dynamic_cast<engine::ui::Widget*>(box);
  EXPECT_FALSE(widget->isEnabled());
  EXPECT_FALSE(widget->isBright());
  EXPECT_FALSE(widget->isTouchEnabled());
}
