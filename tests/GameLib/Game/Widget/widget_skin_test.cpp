// Skin files: records, kinds and their attributes, children and skin copies,
// registration rules, nested and looping skin files, broken documents.
#include "widget_fixture.h"

#include "GameLib/Game/Widget/WidgetInfo.h"

using engine::Node;

namespace {

// No skin file is read up front, unlike in the other widget tests, so a test can count the
// registered skins and decide what is known at each point of a document.
class WidgetSkinTest : public WidgetFixture {};

const char* kBasic = "tests/fixtures/widget/skin_basic.xml";

}  // namespace

TEST_F(WidgetSkinTest, ReadsRecordsWithTheirEntriesInFileOrder) {
  ASSERT_TRUE(WidgetSkinXMLparse(kBasic).ok());
  WidgetInfo* btn = manager->findWidgetInfo("Btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->kType, "WidgetButton");
  EXPECT_EQ(btn->iOder, 3);
  EXPECT_EQ(btn->kUserInfo.at("Kind"), "blue");  // a repeated key keeps its first value
  ASSERT_EQ(btn->kAction.size(), 1u);
  EXPECT_EQ(btn->kAction[0].Key, "Show");
  // The fields shared by all kinds are in WidgetInfo; the textures belong to the button's own
  // record type, so a cast is needed to reach them.
  auto* button = dynamic_cast<WidgetButton*>(btn);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->kNomalTexture, "public/btn_blue.png");
  // The word is stored as it stands in the texture field and gets its meaning when a button is
  // pressed.
  EXPECT_EQ(button->kPressTexture, "AutoPress");

  WidgetInfo* panel = manager->findWidgetInfo("Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->kChild.size(), 3u);
  EXPECT_EQ(panel->kChild[0]->kName, "Title");
  EXPECT_EQ(panel->kChild[1]->kName, "Ok");
  // "Ok" is a copy of the skin "Btn": it keeps the kind and the user info, while its own order 5
  // replaces the 3 of the original.
  EXPECT_EQ(panel->kChild[1]->kType, "WidgetButton");  // the copy keeps its kind
  EXPECT_EQ(panel->kChild[1]->iOder, 5);
  EXPECT_EQ(panel->kChild[1]->kUserInfo.at("Kind"), "blue");
  EXPECT_EQ(panel->kChild[2]->kName, "");  // no "Name": not findable by name
  EXPECT_EQ(panel->kChild[2]->iOder, 0);
  // Children are not registered as skins.
  EXPECT_EQ(manager->findWidgetInfo("Title"), nullptr);
}

TEST_F(WidgetSkinTest, KindAttributesAreReadWithTheValueSyntax) {
  // The attributes cover the forms a value may take: a file with an optional rect after a colon,
  // numbers separated by spaces, and flags written as "true", "True" or "1".
  ASSERT_TRUE(skin(R"(<S>
    <WidgetImagic Name="I" TextureInfo="public/white.png:1 2 3 4" UsePixWidth="true"/>
    <WidgetTxtAtlas Name="A" ShowTxt="12" Texture="public/num_atlas.png" Width="36" Height="36" StartChar="48" ActionNum="1"/>
    <WidgetSider Name="S" MaxValue="100" MaxPosY="200" MoveByX="True"/>
    <Widget9Sprite Name="N" BackTexture="public/panel_bg.png" Size="200 100" InsetsRect="8 8 80 80"/>
    <WidgetPanle Name="P" Size="30 40" Color="10 20 30"/>
    <WidgetEdit Name="E" Size="bad"/>
  </S>)"));
  auto* imagic = dynamic_cast<WidgetImagic*>(manager->findWidgetInfo("I"));
  ASSERT_NE(imagic, nullptr);
  EXPECT_EQ(imagic->kTexture.kFile, "public/white.png");
  EXPECT_TRUE(imagic->kTexture.bHaveRect);
  EXPECT_EQ(imagic->kTexture.kRect, engine::Rect(1, 2, 3, 4));
  EXPECT_TRUE(imagic->bUsePixWidth);
  auto* atlas = dynamic_cast<WidgetTxtAtlas*>(manager->findWidgetInfo("A"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->iWidth, 36);
  EXPECT_EQ(atlas->iStartChar, 48);
  EXPECT_TRUE(atlas->bActionNum);
  auto* slider = dynamic_cast<WidgetSider*>(manager->findWidgetInfo("S"));
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->fMaxValue, 100);
  EXPECT_FLOAT_EQ(slider->fMaxPosY, 200);
  EXPECT_TRUE(slider->bMoveByX);
  auto* nine = dynamic_cast<Widget9Sprite*>(manager->findWidgetInfo("N"));
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->kSize, engine::Size(200, 100));
  EXPECT_EQ(nine->kInsetsRect, engine::Rect(8, 8, 80, 80));
  auto* panle = dynamic_cast<WidgetPanle*>(manager->findWidgetInfo("P"));
  ASSERT_NE(panle, nullptr);
  EXPECT_EQ(panle->kColor, engine::Color3B(10, 20, 30));
  auto* edit = dynamic_cast<WidgetEdit*>(manager->findWidgetInfo("E"));
  ASSERT_NE(edit, nullptr);
  // The unreadable "bad" gives a default size, and the document still counts as read.
  EXPECT_EQ(edit->kSize, engine::Size());  // broken values fall back
}

TEST_F(WidgetSkinTest, TheFirstSkinOfANameStaysAndUnnamedSkinsAreNotRegistered) {
  ASSERT_TRUE(skin(R"(<S>
    <WidgetNode Name="Twice"><Property Key="Tag" Value="1"/></WidgetNode>
    <WidgetNode Name="Twice"><Property Key="Tag" Value="2"/></WidgetNode>
    <WidgetNode><WidgetNode Name="Hidden"/></WidgetNode>
  </S>)"));
  WidgetInfo* twice = manager->findWidgetInfo("Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->kProperty[0].Value, "1");
  // One skin in total: the second "Twice" is refused, and the unnamed node is not registered, nor
  // is the "Hidden" child inside it.
  EXPECT_EQ(manager->skins().size(), 1u);
}

TEST_F(WidgetSkinTest, SkinCopiesAreDeepWhileScriptActionsStayShared) {
  ASSERT_TRUE(skin(R"(<S>
    <WidgetNode Name="Leaf"><WaiteTime Name="Wait" Time="1" SaveAction="true"/></WidgetNode>
    <WidgetNode Name="Tree"><WidgetSkinChild SkinTempName="Leaf" Name="A"/><WidgetSkinChild SkinTempName="Leaf" Name="B"/></WidgetNode>
  </S>)"));
  WidgetInfo* leaf = manager->findWidgetInfo("Leaf");
  WidgetInfo* tree = manager->findWidgetInfo("Tree");
  ASSERT_TRUE(leaf && tree);
  ASSERT_EQ(tree->kChild.size(), 2u);
  // Each use of a skin gets its own record, so changing "A" affects neither "B" nor the skin
  // "Leaf".
  EXPECT_NE(tree->kChild[0], leaf);
  EXPECT_NE(tree->kChild[0], tree->kChild[1]);
  ASSERT_EQ(leaf->kActionList.size(), 1u);
  // The action lists compare equal because the copy refers to the same script actions and does not
  // duplicate them.
  EXPECT_EQ(tree->kChild[0]->kActionList, leaf->kActionList);

  // The caller owns the record that copyAll returns, hence the unique_ptr. Its children are new
  // records too, so releasing the copy must leave the registered tree intact.
  std::unique_ptr<WidgetInfo> copy(tree->copyAll());
  EXPECT_EQ(copy->kType, "WidgetNode");
  ASSERT_EQ(copy->kChild.size(), 2u);
  EXPECT_NE(copy->kChild[0], tree->kChild[0]);
  EXPECT_EQ(copy->kChild[1]->kName, "B");
  // The copy has to keep its real class and not just the kType text, because the fields of a kind
  // are reached by dynamic_cast.
  EXPECT_NE(dynamic_cast<WidgetNode*>(copy.get()), nullptr);
}

TEST_F(WidgetSkinTest, AChildOfAnUnregisteredSkinIsReportedAndBuildsNothing) {
  engine::LogCapture log;
  // Order decides here: "Later" is registered after "Holder", so it is still unknown when the
  // child refers to it. The same reference would work further down the document.
  ASSERT_TRUE(skin(R"(<S>
    <WidgetNode Name="Holder">
      <WidgetSkinChild SkinTempName="Later" Name="X"><Property Key="Tag" Value="9"/><WidgetNode Name="Deep"/></WidgetSkinChild>
      <WidgetNode Name="After"/>
    </WidgetNode>
    <WidgetNode Name="Later"/>
  </S>)"));
  EXPECT_TRUE(log.contains("Later can'fin widget"));
  WidgetInfo* holder = manager->findWidgetInfo("Holder");
  ASSERT_NE(holder, nullptr);
  // The refused child is skipped with all its content. Its "Tag" must not land on "Holder" and
  // "Deep" must not become a child of it, while the sibling "After" is read as usual.
  ASSERT_EQ(holder->kChild.size(), 1u);
  EXPECT_EQ(holder->kChild[0]->kName, "After");
  EXPECT_TRUE(holder->kProperty.empty());
  EXPECT_EQ(manager->findWidgetInfo("Deep"), nullptr);
}

TEST_F(WidgetSkinTest, LoadSkinReadsTheOtherFileFirstAndALoopIsRefused) {
  ASSERT_TRUE(WidgetSkinXMLparse("tests/fixtures/widget/skin_nested.xml").ok());
  WidgetInfo* outer = manager->findWidgetInfo("Outer");
  ASSERT_NE(outer, nullptr);
  ASSERT_EQ(outer->kChild.size(), 1u);
  // The copied skin arrives with its three children, which is possible because the file it comes
  // from was read before this reference was resolved.
  EXPECT_EQ(outer->kChild[0]->kChild.size(), 3u);

  engine::LogCapture log;
  // The constructor does the reading, so the log can be checked straight after this line.
  WidgetSkinXMLparse loop("tests/fixtures/widget/skin_loop.xml");
  EXPECT_TRUE(log.contains("already being read"));
  // The refusal concerns the repeated file alone; the skins written in the looping file are still
  // registered.
  EXPECT_NE(manager->findWidgetInfo("LoopNode"), nullptr);
}

TEST_F(WidgetSkinTest, BrokenDocumentsAndMissingFilesAreReportedWithoutHarm) {
  engine::LogCapture log;
  EXPECT_FALSE(WidgetSkinXMLparse("tests/fixtures/widget/no_such_skin.xml").ok());
  // Two elements are still open when the text ends.
  EXPECT_FALSE(skin("<S><WidgetNode Name=\"Half\"><WidgetNode Name=\"Open\">"));
  EXPECT_FALSE(skin("<S><WidgetNode Name=\"Bad\" Oder=\"x\"></S>"));
  // A stray entry or an unknown element does not make a document fail, unlike the broken nesting
  // above, and the skin after them is still registered.
  EXPECT_TRUE(skin("<S><Property Key=\"A\" Value=\"B\"/><Unknown/><WidgetNode Name=\"Fine\"/></S>"));
  EXPECT_NE(manager->findWidgetInfo("Fine"), nullptr);
  EXPECT_FALSE(log.lines().empty());
}

TEST_F(WidgetSkinTest, TextureReferencesTakeAFileAndAnOptionalRect) {
  struct Case {
    const char* text;
    const char* file;
    bool hasRect;
    bool reported;
  };
  // The last case has three parts where at most two are accepted. The file name is then dropped as
  // well, so a malformed text never yields half a reference.
  const Case cases[] = {
      {"a.png", "a.png", false, false},
      {"a.png:1 2 3 4", "a.png", true, false},
      {"a.png:1:2", "", false, true},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the report of one from being counted for the next.
    engine::LogCapture log;
    WidgeTextureInfo info = WidgetFun::paseTextureInfo(c.text);
    EXPECT_EQ(info.kFile, c.file) << c.text;
    EXPECT_EQ(info.bHaveRect, c.hasRect) << c.text;
    EXPECT_EQ(log.contains(std::string(c.text) + " paseTextureInfo Error"), c.reported) << c.text;
  }
}

TEST_F(WidgetSkinTest, ASkinCopiedInsideItselfIsRefused) {
  engine::LogCapture log;
  // The skin is still being read when it asks for a copy of itself. That child is refused, "Kid"
  // stays, and the entries after it are still read into "Self".
  ASSERT_TRUE(skin(R"(<S><WidgetNode Name="Self"><WidgetNode Name="Kid"/><WidgetSkinChild SkinTempName="Self" Name="Again"/>
    <Property Key="Tag" Value="1"/><Property Key="Tag" Value="2"/></WidgetNode></S>)"));
  EXPECT_TRUE(log.contains("WidgetSkinChild inside itself: Self"));
  WidgetInfo* self = manager->findWidgetInfo("Self");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->kChild.size(), 1u);
  ASSERT_EQ(self->kProperty.size(), 2u);  // repeats kept, in file order
  EXPECT_EQ(self->kProperty[1].Value, "2");
  Node* node = manager->createWidget(self, root);
  ASSERT_NE(node, nullptr);
  // The record keeps both tags and creation applies them in order, 1 and then 2.
  EXPECT_EQ(node->getTag(), 2);  // the later value wins
}

TEST_F(WidgetSkinTest, CopiesThatWouldGrowWithoutBoundAreRefused) {
  // Each skin holds two copies of the one before: the twelfth has more than 4096 records.
  std::string xml = "<S><WidgetNode Name=\"L0\"/>";
  // Counting itself, skin L<n> has 2^(n+1) - 1 records: L0 has 1, L1 has 3, L11 has 4095 and L12
  // has 8191. Copying L11 therefore stays below 4096 and copying L12 does not. The loop has to go
  // on to 13 because L13 is the first to ask for a copy of L12.
  for (int i = 1; i <= 13; ++i) {
    std::string prev = "L" + std::to_string(i - 1);
    xml += "<WidgetNode Name=\"L" + std::to_string(i) + "\"><WidgetSkinChild SkinTempName=\"" + prev +
           "\"/><WidgetSkinChild SkinTempName=\"" + prev + "\"/></WidgetNode>";
  }
  xml += "</S>";
  engine::LogCapture log;
  ASSERT_TRUE(skin(xml));
  EXPECT_TRUE(log.contains("WidgetSkinChild too large: L12"));
  // "L13" is registered all the same, without the two refused copies.
  EXPECT_EQ(manager->findWidgetInfo("L13")->kChild.size(), 0u);
  // Skins below the limit are unaffected and keep both of their children.
  EXPECT_EQ(manager->findWidgetInfo("L11")->kChild.size(), 2u);
}
