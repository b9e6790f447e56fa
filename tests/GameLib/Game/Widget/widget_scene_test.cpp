// Scene files: instances named by the scene, the "Error" stand-in, entries inside a
// widget, "MoveWidget", nested scene files, the test switch and broken input.
#include "widget_fixture.h"

#include "engine/ui/text.h"

namespace {

// Scenes refer to skins by name, so the basic skin file is read before each test. A test that
// needs a skin to be absent has to clear the registry itself.
class WidgetSceneTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    ASSERT_TRUE(WidgetSkinXMLparse("tests/fixtures/widget/skin_basic.xml").ok());
  }
};

}  // namespace

TEST_F(WidgetSceneTest, AnInstanceAnswersToItsSceneNameAndTheRootIsMarked) {
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Main" SkinTempName="Panel"/></Scene>)"));
  WidgetUserInfo* rootInfo = WidgetFun::getUserInfo(root);
  ASSERT_NE(rootInfo, nullptr);
  // Reading a scene gives the node passed in a record with bRoot set; getBaseNode finds its way
  // back to the root by that mark.
  EXPECT_TRUE(rootInfo->bRoot);
  engine::Node* main = find("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->getParent(), root);
  WidgetUserInfo* info = WidgetFun::getUserInfo(main);
  EXPECT_EQ(info->kSkinName, "Panel");
  EXPECT_EQ(info->kType, "WidgetNode");
  // The instance keeps a pointer to the registered skin record, while its own name comes from the
  // scene. Looking it up by the skin name therefore finds nothing.
  EXPECT_EQ(info->pInfo, manager->findWidgetInfo("Panel"));
  EXPECT_EQ(find("Panel"), nullptr);
  EXPECT_EQ(main->getPosition(), engine::Vec2(10, 20));  // the skin's property
  // A colon in the name steps down one level: "Ok" is searched below "Main".
  EXPECT_NE(find("Main:Ok"), nullptr);
  // The order 5 is set where the panel includes the button; the button skin's own order is 3.
  EXPECT_EQ(find("Main:Ok")->getLocalZOrder(), 5);
  EXPECT_EQ(WidgetManager::getBaseNode(find("Main:Ok")), root);
}

TEST_F(WidgetSceneTest, AnUnregisteredSkinShowsTheErrorSkinUnderTheRequestedName) {
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Missing" SkinTempName="NoSuchSkin"><Property Key="Tag" Value="7"/></Widget></Scene>)"));
  engine::Node* node = find("Missing");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(WidgetFun::getUserInfo(node)->kType, "WidgetImagic");
  EXPECT_EQ(WidgetFun::getUserInfo(node)->kSkinName, "NoSuchSkin");
  EXPECT_EQ(node->getTag(), 7);
}

TEST_F(WidgetSceneTest, WithoutTheErrorSkinTheElementAndItsContentBuildNothing) {
  // Clearing the registry removes the "Error" skin too, so nothing can stand in for an unknown
  // name.
  manager->clearWidgetSkin();
  ASSERT_TRUE(skin(R"(<S><WidgetNode Name="Plain"/></S>)"));
  engine::LogCapture log;
  ASSERT_TRUE(build(R"(<Scene>
    <Widget Name="Gone" SkinTempName="NoSuchSkin"><Widget Name="Inside" SkinTempName="Plain"/><Property Key="Tag" Value="1"/></Widget>
    <Widget Name="Next" SkinTempName="Plain"/>
  </Scene>)"));
  EXPECT_TRUE(log.contains("NoSuchSkin can'fin widget"));
  EXPECT_EQ(find("Inside"), nullptr);
  ASSERT_NE(find("Next"), nullptr);
  // "Next" is the single child: neither the refused widget nor the one nested in it may slip to
  // the root.
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(WidgetSceneTest, EntriesInsideAWidgetAdjustItInFileOrder) {
  ASSERT_TRUE(build(R"(<Scene>
    <Widget Name="T" SkinTempName="Tip">
      <Property Key="Pos" Value="1 1"/><Property Key="Pos" Value="5 6"/>
      <Property Key="ShowTxt" Value="changed"/>
      <UserInfo Key="A" Value="1"/><UserInfo Key="A" Value="2"/>
      <Action Key="Hide" Value="T"/>
    </Widget>
    <Widget Name="P" SkinTempName="Panel"><ChildProperty Name="Title" Key="ShowTxt" Value="set"/></Widget>
  </Scene>)"));
  engine::Node* tip = find("T");
  ASSERT_NE(tip, nullptr);
  // Both "Pos" entries are applied in turn, so the later one wins.
  EXPECT_EQ(tip->getPosition(), engine::Vec2(5, 6));
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(tip)->getString(), "changed");
  // A <UserInfo> entry in a scene overwrites the key. The "UserInfo" property and repeated keys in
  // a skin behave the other way and keep the first value.
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(tip, "A"), "2");
  ASSERT_EQ(WidgetFun::getUserInfo(tip)->kAction.size(), 1u);
  EXPECT_EQ(dynamic_cast<engine::ui::Text*>(find("P:Title"))->getString(), "set");
}

TEST_F(WidgetSceneTest, EntriesOutsideAnyWidgetAreReportedAndIgnored) {
  engine::LogCapture log;
  ASSERT_TRUE(build(R"(<Scene><Property Key="Tag" Value="3"/><UserInfo Key="K" Value="V"/></Scene>)"));
  // One report for each stray entry, while the document as a whole still reads successfully.
  EXPECT_EQ(log.assertCount(), 2);
  EXPECT_NE(root->getTag(), 3);
  // "Not Find" is what the lookup returns for an absent key, so callers cannot test for an empty
  // string.
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(root, "K"), "Not Find");
}

TEST_F(WidgetSceneTest, MoveWidgetAddsUnderAnExistingWidgetAndLaterElementsGoToTheRoot) {
  ASSERT_TRUE(build(R"(<Scene><Widget Name="Box" SkinTempName="Panel"/></Scene>)"));
  // The second document works on widgets left by the first, which is why "Box" can be found.
  // Entries inside <MoveWidget> act on the widget it names, and closing it sends the next element
  // back to the root.
  ASSERT_TRUE(build(R"(<Scene>
    <MoveWidget Name="Box"><Widget Name="Added" SkinTempName="Tip"/><Property Key="Tag" Value="4"/></MoveWidget>
    <Widget Name="AtRoot" SkinTempName="Tip"/>
    <MoveWidget Name="Box:Title"><UserInfo Key="K" Value="moved"/></MoveWidget>
    <MoveWidget Name="Nowhere"><Widget Name="Lost" SkinTempName="Tip"/></MoveWidget>
  </Scene>)"));
  engine::Node* box = find("Box");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(find("Added"), nullptr);
  EXPECT_EQ(find("Added")->getParent(), box);
  EXPECT_EQ(box->getTag(), 4);
  EXPECT_EQ(find("AtRoot")->getParent(), root);
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(find("Box:Title"), "K"), "moved");
  // When the named widget does not exist, the content is dropped and not added to the root.
  EXPECT_EQ(find("Lost"), nullptr);
}

TEST_F(WidgetSceneTest, NestedSceneFilesBuildUnderTheOpenWidgetWithTheirOwnRoot) {
  ASSERT_TRUE(WidgetScenceXMLparse("tests/fixtures/widget/scene_main.xml", root).ok());
  ASSERT_NE(find("Tip"), nullptr);
  engine::Node* inner = find("InnerTip");
  ASSERT_NE(inner, nullptr);
  // A nested file gets a node of its own between the outer root and its widgets. That node is
  // marked as a root as well, so getBaseNode from "InnerTip" stops there and does not reach the
  // outer root.
  engine::Node* nestedRoot = inner->getParent();
  EXPECT_NE(nestedRoot, root);
  EXPECT_EQ(nestedRoot->getParent(), root);
  EXPECT_TRUE(WidgetFun::getUserInfo(nestedRoot)->bRoot);
  EXPECT_EQ(WidgetManager::getBaseNode(inner), nestedRoot);

  engine::LogCapture log;
  WidgetScenceXMLparse("tests/fixtures/widget/scene_loop.xml", root);
  EXPECT_TRUE(log.contains("already being read"));
  // Refusing the repeated file does not undo the widgets around it.
  EXPECT_NE(find("Once"), nullptr);
}

TEST_F(WidgetSceneTest, WithTheSwitchOffASceneFileCreatesNothing) {
  // The switch is static and outlives this test. The check after it is an EXPECT so that a failure
  // still reaches the line that turns the switch on again; an ASSERT would leave the following
  // tests with scenes that build nothing.
  WidgetScenceXMLparse::setTest(false);
  EXPECT_FALSE(build(R"(<Scene><Widget Name="Main" SkinTempName="Panel"/></Scene>)"));
  WidgetScenceXMLparse::setTest(true);
  EXPECT_EQ(root->getChildrenCount(), 0u);
  // The root must not even receive its record, so it is not marked as a scene root.
  EXPECT_EQ(root->getUserObject(), nullptr);
}

TEST_F(WidgetSceneTest, ReloadSoundPreloadsTheEffect) {
  ASSERT_TRUE(build(R"(<Scene><ReloadSound SoundName="a.mp3"/></Scene>)"));
  // Comparing the whole call list also shows that the effect is loaded and not played.
  EXPECT_EQ(audio->callTexts(), std::vector<std::string>{"preloadEffect(a.mp3)"});
}

TEST_F(WidgetSceneTest, BrokenDocumentsAndNullRootsAreReportedWithoutHarm) {
  engine::LogCapture log;
  EXPECT_FALSE(build("<Scene><Widget Name=\"A\" SkinTempName=\"Tip\">"));
  EXPECT_NE(find("A"), nullptr);  // what was read before the error stays
  EXPECT_FALSE(WidgetScenceXMLparse("tests/fixtures/widget/no_such_scene.xml", root).ok());
  // A well-formed document, so the null root is the sole reason for the refusal.
  std::string xml = "<Scene/>";
  EXPECT_FALSE(WidgetScenceXMLparse(xml.data(), xml.size(), nullptr).ok());
  // Nameless elements: the root itself is the widget named "", the Error skin stands in.
  EXPECT_TRUE(build("<Scene><MoveWidget/><Widget/><ScenceXml/></Scene>"));
  EXPECT_FALSE(log.lines().empty());
}
