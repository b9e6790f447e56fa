// The widget manager: building trees, general properties, the callback registry,
// pressing widgets (callbacks, bindings, the default click) and sliding panels.
#include "widget_fixture.h"

#include "engine/render/motion_streak.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

using engine::Node;
using engine::Vec2;

namespace {

// The handlers append to one string, so a single comparison proves which callbacks ran, how often
// and in what order. They are public because a TEST_F body belongs to a derived class, and there
// &WidgetManagerTest::onPress would not compile for a protected member.
class WidgetManagerTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs against an
    // empty skin registry.
    ASSERT_TRUE(WidgetSkinXMLparse("tests/fixtures/widget/skin_basic.xml").ok());
  }
  // A scene with a button "Go" at (200, 200) (covering 152..248 x 168..232), the hidden
  // text "Tip" and the sliding panel "Slide".
  void buildScreen(const std::string& buttonEntries = "") {
    // buttonEntries is pasted unescaped inside the "Go" element, after its "Pos", so it has to be
    // complete XML elements such as <Action Key="Sound" Value="x.mp3"/>. A failed assertion here
    // leaves this helper but not the calling test, which carries on.
    ASSERT_TRUE(build(R"(<Scene><Widget Name="Go" SkinTempName="Btn"><Property Key="Pos" Value="200 200"/>)" +
                      buttonEntries + R"(</Widget><Widget Name="Tip" SkinTempName="Tip"/>
      <Widget Name="Slide" SkinTempName="Slide"/></Scene>)"));
    step();
  }

 public:
  void onPress(Node* sender, WidgetUserInfo* info) {
    // Writes kName, the scene name, without a separator: onPress followed by onOther on "Go" gives
    // "A:GoB:Go".
    log += "A:" + info->kName;
    (void)sender;
  }
  void onOther(Node*, WidgetUserInfo* info) { log += "B:" + info->kName; }
  void onDown(Node*, WidgetUserInfo*) { log += "down;"; }

  std::string log;
};

}  // namespace

TEST_F(WidgetManagerTest, BuildingRefusesANullParentAndKindsWithoutObject) {
  engine::LogCapture capture;
  EXPECT_EQ(manager->createWidget(manager->findWidgetInfo("Tip"), nullptr), nullptr);
  EXPECT_TRUE(capture.contains("if (!pRootNode)"));
  // The cast picks the overload that takes a record, as createWidget also accepts a skin name.
  EXPECT_EQ(manager->createWidget(static_cast<WidgetInfo*>(nullptr), root), nullptr);
  EXPECT_TRUE(capture.contains("can't find"));
  // This skin registers without trouble; the refusal comes later, when a node of its kind is asked
  // for. The name and the message are joined without a space, hence "Swcan't find" below.
  ASSERT_TRUE(skin(R"(<S><WidgetSwitch_Button Name="Sw"/></S>)"));
  EXPECT_EQ(manager->createWidget("Sw", root), nullptr);
  EXPECT_TRUE(capture.contains("createWidgetSwitch_Button"));
  EXPECT_TRUE(capture.contains("Swcan't find"));
  // None of the three refused calls may leave a half-built child behind.
  EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(WidgetManagerTest, EveryBuiltNodeCarriesARecordCopiedFromItsSkin) {
  Node* panel = manager->createWidget("Panel", root);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->getChildrenCount(), 3u);
  for (Node* child : panel->getChildren()) {
    WidgetUserInfo* info = WidgetFun::getUserInfo(child);
    ASSERT_NE(info, nullptr);
    // No scene has renamed these nodes, so both names still agree. That includes the child without
    // a "Name", where both are empty.
    EXPECT_EQ(info->kName, info->kSkinName);
    EXPECT_NE(info->pInfo, nullptr);
  }
  Node* ok = WidgetFun::getChildWidgetByName(panel, "Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(ok, "Kind"), "blue");
  // Node and skin must not share the map: a write through the node would otherwise change what
  // later widgets of the same skin start with.
  WidgetFun::setWidgetUserInfo(ok, "Kind", "changed");
  EXPECT_EQ(manager->findWidgetInfo("Btn")->kUserInfo.at("Kind"), "blue");  // a copy
}

TEST_F(WidgetManagerTest, GeneralPropertiesChangeTheNode) {
  Node* panel = manager->createWidget("Panel", root);
  Node* node = WidgetFun::getChildWidgetByName(panel, "Title");
  ASSERT_NE(node, nullptr);
  engine::LogCapture capture;
  // The order of the entries matters. "Scale" sets both axes to 2 before "ScaleX" and "ScaleY"
  // replace them with 3 and 4, and the second "UserInfo" meets a key that the first has already
  // stored. The unknown last key has to pass without an assertion.
  const std::pair<const char*, const char*> props[] = {
      {"Scale", "2"},       {"ScaleX", "3"},          {"ScaleY", "4"},       {"Rotation", "45"},
      {"Pos", "7 8"},       {"AnchorPos", "0 1"},     {"Tag", "12"},         {"Visible", "false"},
      {"Size", "30 40"},    {"Oder", "9"},            {"Card", "true"},      {"UserInfo", "Key|first"},
      {"UserInfo", "Key|second"}, {"NoSuchKey", "x"},
  };
  for (const auto& p : props) manager->changePropertyByType(node, "WidgetTxt", p.first, p.second);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3);
  EXPECT_FLOAT_EQ(node->getScaleY(), 4);
  EXPECT_FLOAT_EQ(node->getRotation(), 45);
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(node->getTag(), 12);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getLocalZOrder(), 9);
  EXPECT_TRUE(node->isCascadeOpacityEnabled());
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(node, "Key"), "first");  // an existing key stays
  EXPECT_EQ(capture.assertCount(), 0);

  // "ParentPos" needs no value: the panel takes over the position of its parent.
  manager->changeProperty(panel, "ParentPos", "");
  EXPECT_EQ(panel->getPosition(), root->getPosition());
  // The value is child name, property key and property value, split at colons. The child is looked
  // up below the panel, so "Title" moves to (3, 4) and not the panel.
  manager->changeProperty(panel, "ChildProperty", "Title:Pos:3 4");
  EXPECT_EQ(node->getPosition(), Vec2(3, 4));
  manager->changeProperty(panel, "AddMotion", "0.5:1:10:public/white.png");
  bool hasStreak = false;
  // The streak is recognised by its class, since the test has no name to look it up by.
  for (Node* child : panel->getChildren()) hasStreak |= dynamic_cast<engine::MotionStreak*>(child) != nullptr;
  EXPECT_TRUE(hasStreak);

  // A node without a parent has nothing to be ordered in, so "Oder" is reported for it.
  Node* loose = Node::create();
  manager->changeProperty(loose, "Oder", "1");
  EXPECT_TRUE(capture.contains("changeProperty Oder"));
  // Each entry is a key, a bar and a malformed value: one part too many for "UserInfo", no value
  // for the child's "Pos", and three parts where the working "AddMotion" above has four.
  for (const char* bad : {"UserInfo|a|b|c", "ChildProperty|Title:Pos", "AddMotion|1:2:3"}) {
    auto pieces = utility::split(bad, "|");
    // The capture already holds the "Oder" report, so the check compares the difference and not
    // the total.
    int before = capture.assertCount();
    // Skips the key and its bar: for "UserInfo|a|b|c" the offset is 8 + 1, which leaves "a|b|c" as
    // the value.
    manager->changeProperty(panel, pieces[0], bad + pieces[0].size() + 1);
    EXPECT_EQ(capture.assertCount(), before + 1) << bad;
  }
}

TEST_F(WidgetManagerTest, EveryCallbackRegisteredForTheSceneNameRunsInOrder) {
  buildScreen();
  manager->addButtonCB("Go", this, &WidgetManagerTest::onPress);
  manager->addButtonCB("Go", this, &WidgetManagerTest::onOther);
  manager->addButtonCB("Btn", this, &WidgetManagerTest::onOther);  // the skin name: never
  manager->addButtonCBBegin("Go", this, &WidgetManagerTest::onDown);
  // Began and ended are sent separately, where tap would do both, so the log can be read between
  // them: the down list runs at the touch, the press list at the release.
  dispatcher()->dispatchTouchBegan(0, Vec2(200, 200));
  EXPECT_EQ(log, "down;");
  dispatcher()->dispatchTouchEnded(0, Vec2(200, 200));
  EXPECT_EQ(log, "down;A:GoB:Go");
  tap(Vec2(100, 100));  // outside
  EXPECT_EQ(log, "down;A:GoB:Go");

  // Drops the press callbacks registered for this object.
  manager->DelBySecnce(this);
  log.clear();
  tap(Vec2(200, 200));
  EXPECT_EQ(log, "down;");  // the touch-down list stays
}

TEST_F(WidgetManagerTest, APressRunsTheBindingsAndTheDefaultClickUnlessASoundIsBound) {
  // One press per case, with the number of default clicks and of "x.mp3" plays expected from it.
  // The last case shows that a "Sound" binding with an empty value still replaces the default
  // click, so nothing is heard.
  struct Case {
    const char* entries;
    int clicks;
    int named;
  };
  const Case cases[] = {
      {"", 1, 0},
      {R"(<Action Key="Sound" Value="x.mp3"/>)", 0, 1},
      {R"(<Action Key="Sound" Value=""/>)", 0, 0},
  };
  for (const Case& c : cases) {
    // The previous round's widgets have the same names and its sounds would add to the counts, so
    // both are cleared before building again.
    root->removeAllChildren();
    audio->clear();
    buildScreen(c.entries);
    // "Tip" has to start hidden, or its being visible after the tap would prove nothing about the
    // binding.
    ASSERT_FALSE(find("Tip")->isVisible());
    tap(Vec2(200, 200));
    EXPECT_TRUE(find("Tip")->isVisible()) << c.entries;  // the skin's "Show" binding
    EXPECT_EQ(effects("Audio_Button_Click.mp3"), c.clicks) << c.entries;
    EXPECT_EQ(effects("x.mp3"), c.named) << c.entries;
  }
}

TEST_F(WidgetManagerTest, BindingsActOnWidgetsNamedUnderTheSceneRoot) {
  buildScreen();
  Node* go = find("Go");
  Node* tip = find("Tip");
  // Calls the binding directly, without a press. The value starts with the target's name, followed
  // by a colon and arguments where the key needs them, as in "Tip:4 5".
  manager->ButtonAction(go, root, "AutoShow", "Tip");
  EXPECT_TRUE(tip->isVisible());
  manager->ButtonAction(go, root, "Hide", "Tip");
  EXPECT_FALSE(tip->isVisible());
  manager->ButtonAction(go, root, "SetPos", "Tip:4 5");
  EXPECT_EQ(tip->getPosition(), Vec2(4, 5));
  manager->ButtonAction(go, root, "SetOder", "Tip:-2");
  EXPECT_EQ(tip->getLocalZOrder(), -2);
  manager->ButtonAction(go, root, "SetUserInfo", "Tip:K:V");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(tip, "K"), "V");
  manager->ButtonAction(go, root, "Disable", "Go");
  EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(go)->isEnabled());
  manager->ButtonAction(go, root, "Able", "Go");
  EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(go)->isEnabled());
  // The target is absolute: "Tip" starts at (4, 5) and ends at (40, 0), not at (44, 5). The 40
  // steps have to outlast the duration of 0.5.
  manager->ButtonAction(go, root, "Move", "Tip:40 0:0.5");
  steps(40);
  EXPECT_EQ(tip->getPosition(), Vec2(40, 0));

  engine::LogCapture capture;
  manager->ButtonAction(go, root, "Show", "Nobody");  // a missing widget does nothing
  manager->ButtonAction(go, root, "NoSuchKey", "Tip");
  EXPECT_EQ(capture.assertCount(), 0);
  // A missing argument is reported, unlike a missing widget: "SetPos" lacks its position and
  // "Move" its duration, which makes two assertions.
  manager->ButtonAction(go, root, "SetPos", "Tip");
  manager->ButtonAction(go, root, "Move", "Tip:1 1");
  EXPECT_EQ(capture.assertCount(), 2);
}

TEST_F(WidgetManagerTest, CallActionStartsTheNamedScriptActionOfTheWidget) {
  ASSERT_TRUE(skin(R"(<S><WidgetNode Name="Mover"><SetPos Name="Go" Pos="7 8" SaveAction="true"/></WidgetNode></S>)"));
  ASSERT_TRUE(build(R"(<Scene><Widget Name="M" SkinTempName="Mover"/></Scene>)"));
  step();
  EXPECT_EQ(find("M")->getPosition(), Vec2(0, 0));  // saved: not at creation
  // The value is widget name and action name. The root is the sender here, so the widget "M" is
  // found by the value and not by who sent the call.
  manager->ButtonAction(root, root, "CallAction", "M:Go");
  step();
  EXPECT_EQ(find("M")->getPosition(), Vec2(7, 8));
}

TEST_F(WidgetManagerTest, AutoMovePressedTwiceSlidesThePanelOutAndBackIn) {
  // The direction is remembered in the button's own user info under "MoveState": "true" after
  // sliding out, "false" after sliding back.
  buildScreen(R"(<Action Key="AutoMove" Value="Slide"/>)");
  Node* slide = find("Slide");
  tap(Vec2(200, 200));
  steps(40);
  EXPECT_EQ(slide->getPosition(), Vec2(100, 0));
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(find("Go"), "MoveState"), "true");
  tap(Vec2(200, 200));
  // After 15 steps the panel must still be right of 0, which shows that it slides back and does
  // not jump. The next 25 bring this press to the same 40 steps as the first.
  steps(15);
  EXPECT_GT(slide->getPositionX(), 0);  // still on its way
  steps(25);
  EXPECT_EQ(slide->getPosition(), Vec2(0, 0));
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(find("Go"), "MoveState"), "false");

  // No step runs before the check, so this call has to put the panel at its open position at once.
  manager->setBakListVisible(slide, true, true);
  EXPECT_EQ(slide->getPosition(), Vec2(100, 0));
}

TEST_F(WidgetManagerTest, ALayoutWithTouchEnableTriggersCallbacksLikeAButton) {
  ASSERT_TRUE(skin(R"(<S><WidgetLayout Name="Area"><Property Key="Size" Value="100 100"/>
    <Property Key="TouchEnable" Value="true"/></WidgetLayout></S>)"));
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Pad" SkinTempName="Area"/></Scene>)"));
  step();
  manager->addButtonCB("Pad", this, &WidgetManagerTest::onPress);
  // The area is 100 x 100 and has no "Pos", so (50, 50) is its middle.
  tap(Vec2(50, 50));
  EXPECT_EQ(log, "A:Pad");
  EXPECT_EQ(effects("Audio_Button_Click.mp3"), 1);
}

TEST_F(WidgetManagerTest, ACheckBoxCallsItsCallbacksWhenCheckedAndWhenUnchecked) {
  ASSERT_TRUE(skin(R"(<S><WidgetCheckBox Name="C" UnSelectTexture="public/check_off.png"
    SelectTexture="public/check_on.png"><Property Key="Pos" Value="200 200"/></WidgetCheckBox></S>)"));
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Chk" SkinTempName="C"/></Scene>)"));
  step();
  manager->addButtonCB("Chk", this, &WidgetManagerTest::onPress);
  tap(Vec2(200, 200));
  EXPECT_TRUE(WidgetFun::isChecked(find("Chk")));
  tap(Vec2(200, 200));
  EXPECT_FALSE(WidgetFun::isChecked(find("Chk")));
  // The log is not cleared between the taps, so it holds one entry for checking and one for
  // unchecking.
  EXPECT_EQ(log, "A:ChkA:Chk");
}

TEST_F(WidgetManagerTest, AnAutoPressButtonDarkensItsNormalImageWhilePressed) {
  buildScreen();
  auto* button = dynamic_cast<engine::ui::Button*>(find("Go"));
  ASSERT_NE(button, nullptr);
  dispatcher()->dispatchTouchBegan(0, Vec2(200, 200));
  // The skin's press texture is the word "AutoPress" and not a file, so the normal image is tinted
  // to 150 while the touch is down and returns to white on release.
  EXPECT_EQ(button->getShownRenderer()->getColor(), engine::Color3B(150, 150, 150));
  dispatcher()->dispatchTouchEnded(0, Vec2(200, 200));
  EXPECT_EQ(button->getShownRenderer()->getColor(), engine::Color3B::white());
}

TEST_F(WidgetManagerTest, TheBaseNodeIsTheNearestSceneRoot) {
  buildScreen();
  // The search includes the node itself, which makes the root its own base node. It gives null
  // where no marked root is found, and for a null node.
  EXPECT_EQ(WidgetManager::getBaseNode(find("Go")), root);
  EXPECT_EQ(WidgetManager::getBaseNode(root), root);
  EXPECT_EQ(WidgetManager::getBaseNode(scene), nullptr);
  EXPECT_EQ(WidgetManager::getBaseNode(nullptr), nullptr);
}

TEST_F(WidgetManagerTest, ARichTextHoldingItsOwnSkinStopsAtTheDepthLimit) {
  // The element's value names the skin it belongs to, so without a limit each rich text would
  // build another one inside itself forever.
  ASSERT_TRUE(skin(R"(<S><WidgetRichText Name="Loop"><Property Key="ElementCustomNode" Value="1:255:Loop"/></WidgetRichText></S>)"));
  engine::LogCapture log;
  Node* node = manager->createWidget("Loop", root);
  // The limit cuts off the innermost level but does not fail the outer call, which still returns
  // its node.
  EXPECT_NE(node, nullptr);
  EXPECT_TRUE(log.contains("createWidget nests too deep: Loop"));
}
