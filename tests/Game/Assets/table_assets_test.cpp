// The mahjong table's asset files, loaded through the widget framework the way the
// table scene loads them: every widget, template, user info and script action the
// table's code looks up by name exists with the kind the code expects; panels start
// hidden; every image a file or a card prefix names and every sound the table plays is
// shipped; the seats' hands, melds and discards laid out with the layout's own steps
// stay apart; the compass pointers land on the seats of their chairs for every local
// chair; and the scripted pieces (volume knobs, dice, bird cards, the flying discard,
// claim words, panel closers) behave when driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "GameLib/Game/Widget/WidgetManagerAction.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/texture2d.h"
#include "engine/render/sprite.h"
#include "tests/GameLib/Game/Widget/widget_fixture.h"

namespace {

const char* const kSkinFile = "Script/KivWidgetSkin.xml";
const char* const kValueFiles[] = {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                                   "Script/KivScriptValueSame.xml", "GameZelmo/xml/ScriptValueStr.xml"};
// Scanned as plain text by EveryImageTheFilesNameIsShipped. A new table file has to be added here,
// or the images it names go unchecked.
const char* const kTableFiles[] = {"GameZelmo/xml/GameScence.xml",          "GameZelmo/xml/ZelmoWidgetSkin.xml",
                                   "GameZelmo/xml/GameScence_THJ.xml",      "GameZelmo/xml/GameScence_HZ.xml",
                                   "GameZelmo/xml/GameScence_Kiv.xml",      "GameZelmo/xml/GameSetScence.xml",
                                   "GameZelmo/xml/KivGamePrivateScence.xml", "GameZelmo/xml/MasterGameScence.xml",
                                   "Script/KivGameRecordChild.xml"};

// Card bytes the seats can draw: three suits, honours and flowers.
std::vector<int> everyCard() {
  // A card byte holds the colour in its high four bits and the value in its low four. That gives
  // 27 suit cards from 0x01 to 0x29, 7 honours from 0x31 to 0x37 and 8 flowers from 0x41 to 0x48,
  // 42 in all.
  std::vector<int> cards;
  for (int colour = 0; colour < 3; ++colour)
    for (int v = 1; v <= 9; ++v) cards.push_back(colour << 4 | v);
  for (int v = 1; v <= 7; ++v) cards.push_back(0x30 | v);
  for (int v = 1; v <= 8; ++v) cards.push_back(0x40 | v);
  return cards;
}

// The file name a card prefix gives a card byte: colour + 1 and value, "00" for none.
std::string cardFile(const std::string& prefix, int card) {
  // Card 0x15 has colour 1 and value 5 and gives "25.png" behind the prefix; flower 0x48 gives
  // "58.png". The values used here stay below 10, so each name ends in exactly two digits.
  if (card < 1) return prefix + "00.png";
  return prefix + std::to_string((card >> 4) + 1) + std::to_string(card & 15) + ".png";
}

// The result of the read is not looked at. Callers check the text's length instead, since it
// starts out empty.
std::string readFile(const std::string& name) {
  std::string text;
  engine::FileUtils::getInstance()->readFile(name, text);
  return text;
}

// An upright rectangle with x0 <= x1 and y0 <= y1. The comparisons are strict, so boxes that share
// only an edge do not overlap: 0 to 10 and 10 to 20 are apart.
struct Box {
  float x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Each test starts from script data filled afresh and a newly loaded table, so it can look widgets
// up at once. The script data is static and outlives a fixture, which is why it is cleared both
// before loading and after the test.
class TableAssetsTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
    ScriptDataManager::clear();
    engine::LogCapture capture;
    ASSERT_TRUE(WidgetSkinXMLparse(kSkinFile).ok());
    for (const char* file : kValueFiles) ASSERT_TRUE(ScriptXMLparse(file).ok()) << file;
    EXPECT_EQ(capture.assertCount(), 0);
    // A failed ASSERT above leaves SetUp early with table still null; googletest then skips the
    // test body, so tests need not check table itself.
    table = loadTable();
  }
  void TearDown() override {
    ScriptDataManager::clear();
    WidgetFixture::TearDown();
  }

  // Only lines of level Error fail, each as a failure of its own with its tag and text; lower
  // levels pass.
  static void expectQuiet(const engine::LogCapture& capture, const std::string& what) {
    for (const auto& line : capture.lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << what << ": " << line.tag << ": " << line.text;
    }
  }

  // The scene file into the table's node, the kind's layout and the settings into
  // "GameTypeScenceNode", then the private-room panel, the card panel and the replay
  // controls into the table, as the table scene's start-up and replay do.
  engine::Node* loadTable() {
    engine::Node* scene = engine::Node::create();
    root->addChild(scene);
    engine::LogCapture capture;
    EXPECT_TRUE(WidgetScenceXMLparse("GameZelmo/xml/GameScence.xml", scene).ok());
    // The node for the kind's layout comes out of the scene file just parsed, so that file has to
    // be loaded first.
    engine::Node* kind = WidgetFun::getChildWidget(scene, "GameTypeScenceNode");
    EXPECT_NE(kind, nullptr);
    // A null node has already been reported. The fatal ASSERT forms cannot be used in a function
    // that returns a value, so this branch is what keeps the parser from getting a null parent.
    if (kind) {
      EXPECT_TRUE(WidgetScenceXMLparse("GameZelmo/xml/GameScence_THJ.xml", kind).ok());
      EXPECT_TRUE(WidgetScenceXMLparse("GameZelmo/xml/GameSetScence.xml", kind).ok());
    }
    for (const char* file : {"GameZelmo/xml/KivGamePrivateScence.xml", "GameZelmo/xml/MasterGameScence.xml",
                             "Script/KivGameRecordChild.xml"}) {
      EXPECT_TRUE(WidgetScenceXMLparse(file, scene).ok()) << file;
    }
    expectQuiet(capture, "the table's files");
    return scene;
  }

  // A path may join names with ':' to search inside a named widget, as in "Player2:AnimateNode".
  // That is needed wherever a name repeats, since the four seats use the same names for their
  // parts.
  engine::Node* get(const std::string& path) { return WidgetFun::getChildWidget(table, path); }
  // The number is a view, the place on the screen with 0 for the local player, and not a chair
  // number. The clock pointer test shows how a chair maps to a view.
  engine::Node* seat(int view) { return get("Player" + std::to_string(view)); }
  // An absent key comes back as the text "Not Find", which is what the tests compare against to
  // see whether a key is there.
  std::string info(engine::Node* node, const std::string& key) { return WidgetFun::getWidgetUserInfo(node, key); }

  // A null node or one without user info gives an empty string. A lookup can therefore be passed
  // straight in, and a missing widget shows up as a wrong kind instead of a crash.
  static std::string kindOf(engine::Node* node) {
    WidgetUserInfo* record = node ? WidgetFun::getUserInfo(node) : nullptr;
    return record ? record->kType : "";
  }
  static bool exists(const std::string& file) { return engine::FileUtils::getInstance()->isFileExist(file); }

  // A template built on its own, as the seat and panel code build them.
  engine::Node* make(const std::string& skin) {
    // The template is hung under root beside the table, so get() does not find it and it cannot
    // satisfy a check meant for the table's own widgets.
    engine::LogCapture capture;
    engine::Node* node = manager->createWidget(skin, root);
    expectQuiet(capture, skin);
    return node;
  }

  // World position of the node's anchor point, used both as the place to tap and as the point
  // whose direction is compared.
  engine::Vec2 worldOf(engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2()); }

  engine::Node* table = nullptr;
};

TEST_F(TableAssetsTest, EveryWidgetTheTableLooksUpExistsWithItsKind) {
  const struct {
    const char* path;
    const char* kind;
  } named[] = {
      {"GameZelmoPlane", "WidgetNode"},
      {"TimeNode", "WidgetNode"},                {"TimeNodeChild", "WidgetNode"},
      {"ActPlayerLastTime", "WidgetTxtAtlas"},   {"LastCardNode", "WidgetNode"},
      {"LastCardCout", "WidgetTxt"},             {"SelfActionNode", "WidgetNode"},
      {"ChiCardBg", "WidgetNode"},               {"MagicCardBg", "WidgetNode"},
      {"MagicCardBg:MagicCard", "WidgetImagic"}, {"MagicCardBg:MagicCardPi", "WidgetImagic"},
      {"SaiZiNode", "WidgetNode"},               {"SaiZi0", "WidgetImagic"},
      {"SaiZi1", "WidgetImagic"},                {"GameJieSuanNode", "WidgetNode"},
      {"GameEndNiaoCardAni", "WidgetNode"},      {"NiaoCardAniNode", "WidgetNode"},
      {"FreeStateNode", "WidgetNode"},           {"TuoGuanStateNode", "WidgetNode"},
      {"GameHaiDiNode", "WidgetNode"},           {"GamePiaoNode", "WidgetNode"},
      {"GameSetPlane", "WidgetNode"},            {"JieSuan_Title", "WidgetImagic"},
      {"JieSuan_NPC", "WidgetImagic"},           {"JieSuan_JuShu", "WidgetTxt"},
      {"JieSuanNiaoNode", "WidgetNode"},         {"JieSuan_CardNiao", "WidgetNode"},
      {"TalkImagic", "WidgetImagic"},            {"GameTalkPlane", "WidgetNode"},
      {"GameTalkList", "WidgetList"},            {"GameTalkEdit", "WidgetEdit"},
      {"SetBarSider1", "WidgetSider"},           {"SetBarSider2", "WidgetSider"},
      {"SetBar1", "WidgetProgressBar"},          {"SetBar2", "WidgetProgressBar"},
      {"PrivateInfo", "WidgetNode"},             {"GoldRoomInfo", "WidgetNode"},
      {"RoomID", "WidgetTxt"},                   {"RoomNum", "WidgetTxt"},
      {"RoomGameRule0", "WidgetTxt"},            {"RoomGameRule1", "WidgetTxt"},
      {"RoomGameRule2", "WidgetTxt"},            {"PrivateDismissPlane", "WidgetNode"},
      {"DissPrivateStateWaiteTime", "WidgetTxtAtlas"}, {"PrivateDismissAction", "WidgetNode"},
      {"PrivateEndPlane", "WidgetNode"},         {"GameMaterPlane", "WidgetNode"},
      {"MasterCardNode", "WidgetNode"},          {"MasterCheakCard", "WidgetImagic"},
      {"GameRecordControlPlane", "WidgetNode"},  {"GameRecordPercentTxt", "WidgetTxt"},
      {"GameRecordStepTxt", "WidgetTxt"},
  };
  // The null check is fatal and ends the test at the first missing widget, because later parts of
  // the test use some of these nodes without checking again.
  for (const auto& n : named) {
    engine::Node* widget = get(n.path);
    ASSERT_NE(widget, nullptr) << n.path;
    EXPECT_EQ(kindOf(widget), n.kind) << n.path;
  }
  // A missing button yields an empty kind, so the loop names every missing one in a single run
  // instead of stopping at the first.
  for (const char* button :
       {"ZelmoButton_Ready", "ZelmoButton_GuoAction", "ZelmoButton_GangAction", "ZelmoButton_PengAction",
        "ZelmoButton_ChiAction", "ZelmoButton_HuAction", "ZelmoButton_HuanAction", "ZelmoButton_GangCS",
        "ZelmoButton_BuAction", "ZelmoButton_QuXiaoTuoGuan", "ZelmoButton_GangAction_Card0",
        "ZelmoButton_GangAction_Card1", "ZelmoButton_GangAction_Card2", "ZelmoButton_GangAction_Card3",
        "ZelmoButton_JieSuanShare", "ZelmoButton_JieSuanStart", "ZelmoButton_JieSuanClose", "ZelmoButton_Talk",
        "ZelmoButton_GameExit", "Button_Master", "Button_MasterClose", "ZELMO_Button_HideSet",
        "ZELMO_Button_GameSet", "Button_Send_TalkStr", "Button_PrivateWeiXinFriend",
        "Button_DismissPrivate", "Button_SureeDismissPrivate", "Button_DismissPrivateNot",
        "ZelmoButton_PrivateEndWeiXinShare", "Button_PrivateReturnHome", "Button_PrivateAgagin",
        "Button_GameRecordPlay", "Button_GameRecordPase", "Button_GameRecordLeft", "Button_GameRecordRight",
        "Button_GameRecordExit", "Button_GameRecordStepBack", "Button_GameRecordStepNext"}) {
    EXPECT_EQ(kindOf(get(button)), "WidgetButton") << button;
  }
  // The action buttons' card pictures sit inside their buttons.
  for (const char* action : {"GuoAction", "ChiAction", "PengAction", "GangAction", "HuAction"}) {
    // The button's name appears twice in the path, as in
    // "ZelmoButton_HuAction:ZelmoButton_HuAction_Card", so a picture of that name outside its
    // button does not count.
    const std::string name = std::string("ZelmoButton_") + action;
    EXPECT_EQ(kindOf(get(name + ":" + name + "_Card")), "WidgetImagic") << name;
  }
  // Four items of three buttons each. The buttons are called ZelmoButton_ChiCard0 to
  // ZelmoButton_ChiCard2 in every item, so they can only be told apart by going through the item.
  for (int i = 0; i < 4; ++i) {
    const std::string item = "Chi_Card_Temp" + std::to_string(i);
    ASSERT_NE(get("ChiCardBg:" + item), nullptr) << item;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(kindOf(get(item + ":ZelmoButton_ChiCard" + std::to_string(k))), "WidgetButton") << item;
    }
  }
  for (int n = 1; n <= 6; ++n) {
    engine::Node* box = get("MasterZhaNiao" + std::to_string(n));
    EXPECT_EQ(kindOf(box), "WidgetCheckBox") << n;
    EXPECT_EQ(info(box, "NiaoCout"), std::to_string(n));
  }
  for (int c = 0; c < 4; ++c) EXPECT_EQ(kindOf(get("TimePoint" + std::to_string(c))), "WidgetImagic");
  // The dialect choices: "0" the regional voices, anything else the standard ones.
  std::vector<engine::Node*> dialects;
  // Both choices carry the same name, so a lookup by name cannot return the pair. The panel's
  // direct children are walked instead, skipping those without user info, and the checks below
  // rely on the order in which the children stand.
  for (engine::Node* child : get("GameSetPlane")->getChildren()) {
    if (WidgetFun::getUserInfo(child) && WidgetFun::getUserInfo(child)->kName == "ZELMO_Button_Hua") dialects.push_back(child);
  }
  ASSERT_EQ(dialects.size(), 2u);
  EXPECT_EQ(kindOf(dialects[0]), "WidgetCheckBox");
  // The child order is part of the check: the choice with "1", the standard voices, stands first
  // and the one with "0" second.
  EXPECT_EQ(info(dialects[0], "Idex"), "1");
  EXPECT_EQ(info(dialects[1], "Idex"), "0");
  // One row for each of the four players. Text0 and Text1 are the words for agreed and refused,
  // and they must match exactly.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(kindOf(get("DissPrivateName" + std::to_string(r))), "WidgetTxt");
    engine::Node* state = get("DissPrivateState" + std::to_string(r));
    EXPECT_EQ(info(state, "Text0"), "已同意");
    EXPECT_EQ(info(state, "Text1"), "已拒绝");
  }
  for (int v = 0; v < 4; ++v) {
    engine::Node* player = get("PrivateEndPlayer" + std::to_string(v));
    ASSERT_NE(player, nullptr) << v;
    // Parts are searched for inside their own player's node, because all four result columns use
    // the same part names.
    for (const char* part : {"Name", "ID", "ActionTxt0", "ActionTxt1", "ActionTxt2", "ActionTxt3", "ActionTxt4",
                             "TotalScore", "FangZhu", "Head", "DaYingJia", "ZuiJiaPaoShou"}) {
      EXPECT_NE(WidgetFun::getChildWidgetByName(player, part), nullptr) << "PrivateEndPlayer" << v << ": " << part;
    }
  }
  for (int i = 0; i < 4; ++i) {
    engine::Node* row = get("JieSuanInfo" + std::to_string(i));
    ASSERT_NE(row, nullptr) << i;
    for (const char* part : {"Jiesuan_Nicke", "Jiesuan_GoldNum", "JieSuan_Zhuang", "JieSuan_Hu", "Jiesuan_HuType",
                             "JieSuanCardNode"}) {
      EXPECT_NE(WidgetFun::getChildWidgetByName(row, part), nullptr) << "JieSuanInfo" << i << ": " << part;
    }
  }
  // Six pages of eight buttons make 48, the same number of emoji pictures that
  // ImageKeysTheCodeShowsNameShippedImages expects, EE0 to EE47.
  for (int j = 0; j < 6; ++j) {
    engine::Node* page = get("BiaoQing" + std::to_string(j));
    ASSERT_NE(page, nullptr) << j;
    for (int k = 0; k < 8; ++k) {
      engine::Node* emoji = WidgetFun::getChildWidgetByName(page, "ZelmoButton_BiaoQing" + std::to_string(k));
      EXPECT_EQ(kindOf(emoji), "WidgetButton") << j << " " << k;
    }
  }
}

// The other game kinds' layouts carry the same panels.
TEST_F(TableAssetsTest, EveryKindLayoutLoadsWithThePanels) {
  // loadTable already covers the THJ layout, so these are the other two. Each goes into a fresh
  // node and is searched from there, so the panels of the loaded table cannot stand in for missing
  // ones.
  for (const char* file : {"GameZelmo/xml/GameScence_HZ.xml", "GameZelmo/xml/GameScence_Kiv.xml"}) {
    engine::Node* kind = engine::Node::create();
    root->addChild(kind);
    engine::LogCapture capture;
    EXPECT_TRUE(WidgetScenceXMLparse(file, kind).ok()) << file;
    expectQuiet(capture, file);
    for (const char* name : {"SelfActionNode", "ChiCardBg", "SaiZiNode", "GameJieSuanNode", "GameEndNiaoCardAni",
                             "NiaoCardAniNode", "ZelmoButton_HuAction", "ZelmoButton_JieSuanStart"}) {
      EXPECT_NE(WidgetFun::getChildWidget(kind, name), nullptr) << file << ": " << name;
    }
  }
}

// Checks that the parts and step values are present, not what the values are. TableLayoutTest
// parses the same user infos into positions and needs them to be there.
TEST_F(TableAssetsTest, EverySeatHasItsPartsAndSteps) {
  for (int v = 0; v < 4; ++v) {
    engine::Node* player = seat(v);
    ASSERT_NE(player, nullptr) << v;
    for (const char* part :
         {"CardNode1", "CardNode2", "HandPosNode", "OutPosNode", "BigOutNode", "MJPoint", "GameMJPointPic", "Head",
          "Name", "GoldImagic", "GoldTxt", "HeadImagic", "HeadImagicEmpty", "Offline", "ReadyState", "Zhuang",
          "TuoGuanImagic", "FangZhu", "ButtonPlayerHeadClick", "AddGoldTxt", "EffectImagic", "AnimateNode",
          "TalkFile", "TalkTxtNode", "TalkTxt", "LayoutNode", "BiaoQingNode", "BiaoQingPic"}) {
      EXPECT_NE(WidgetFun::getChildWidget(player, part), nullptr) << "Player" << v << ": " << part;
    }
    engine::Node* hand = WidgetFun::getChildWidget(player, "HandPosNode");
    for (const char* key : {"AddOder", "HandAddPos", "WeaveAddPos", "NewInAddPos"}) {
      EXPECT_NE(info(hand, key), "Not Find") << v << ": " << key;
    }
    engine::Node* out = WidgetFun::getChildWidget(player, "OutPosNode");
    for (const char* key : {"AddOder", "OutAddPos", "NextAddPos"}) EXPECT_NE(info(out, key), "Not Find") << v;
    EXPECT_NE(info(WidgetFun::getChildWidget(player, "BigOutNode"), "Imagic"), "Not Find") << v;
    // The hand and the discards are placed in the coordinates of their parents.
    for (const char* parent : {"CardNode1", "CardNode2"}) {
      engine::Node* node = WidgetFun::getChildWidget(player, parent);
      // With both card nodes at the origin and under the same parent as HandPosNode, a position
      // taken from HandPosNode can be used unchanged for a card put into either of them.
      EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0)) << v << ": " << parent;
      EXPECT_EQ(node->getParent(), hand->getParent()) << v << ": " << parent;
    }
    EXPECT_EQ(kindOf(WidgetFun::getChildWidget(player, "ButtonPlayerHeadClick")), "WidgetButton") << v;
    EXPECT_EQ(kindOf(WidgetFun::getChildWidget(player, "TalkTxt")), "WidgetTxt") << v;
    EXPECT_EQ(kindOf(WidgetFun::getChildWidget(player, "LayoutNode")), "WidgetClipper") << v;
  }
  EXPECT_NE(WidgetFun::getChildWidget(seat(0), "TingNode"), nullptr);
  EXPECT_EQ(info(get("SelfActionNode"), "ImagicFront"), "GameZelmo/2/mingmah_");
  EXPECT_NE(info(get("SelfActionNode"), "StartPos"), "Not Find");
  EXPECT_NE(info(get("SelfActionNode"), "AddPos"), "Not Find");
  for (const char* key : {"AddOder", "JieSuanAddPos", "JieSuanWeaveGap", "JieSuanChiHuPos"}) {
    EXPECT_NE(info(get("JieSuanInfo0:JieSuanCardNode"), key), "Not Find") << key;
  }
  EXPECT_NE(info(get("JieSuan_CardNiao"), "JieSuanAddPos"), "Not Find");
  EXPECT_NE(info(get("NiaoCardAniNode"), "JieSuanAddPos"), "Not Find");
  EXPECT_EQ(info(get("SaiZiNode"), "Imagic"), "GameZelmo/2/saizi_");
  // The "#" marks the place where the number goes, so the text must keep it: "第#局" with 3 filled
  // in reads "第3局".
  EXPECT_EQ(info(get("RoomNum"), "Txt"), "#局");
  EXPECT_EQ(info(get("JieSuan_JuShu"), "Txt"), "第#局");
}

// The templates the seats, panels and settlement build, with the children and user
// infos the code reads, and every card image of every prefix those user infos name.
TEST_F(TableAssetsTest, CardTemplatesAndEveryCardImageOfTheirPrefixes) {
  // Starts with two prefixes that are always wanted and collects the rest from the user infos met
  // on the way. Being a set, it checks a prefix that several templates share only once.
  std::set<std::string> prefixes = {"GameZelmo/2/mingmah_", "GameZelmo/2/handmah_"};
  for (int v = 0; v < 4; ++v) {
    const std::string n = std::to_string(v);
    engine::Node* hand = make("ZELMO_HAND_" + n);
    ASSERT_NE(hand, nullptr) << v;
    EXPECT_EQ(kindOf(hand), "WidgetImagic");
    for (const char* key : {"Imagic", "MingImagic"}) prefixes.insert(info(hand, key));
    // A missing key would give "Not Find", on which stof throws; googletest reports that as a
    // failure of this test.
    EXPECT_GT(std::stof(info(hand, "HuScale")), 0.f) << v;
    // The number is how many cards the meld has. Card0 to Card3 are all asked for and presence
    // must equal c < count, so a ZELMO_PENG_ template with a fourth card fails just as one with
    // only two does.
    for (const auto& [skin, count] : {std::pair<std::string, int>{"ZELMO_PENG_", 3}, {"ZELMO_GANG_", 4}}) {
      engine::Node* meld = make(skin + n);
      ASSERT_NE(meld, nullptr) << skin << v;
      prefixes.insert(info(meld, "Imagic"));
      for (int c = 0; c < 4; ++c) {
        engine::Node* card = WidgetFun::getChildWidgetByName(meld, "Card" + std::to_string(c));
        EXPECT_EQ(card != nullptr, c < count) << skin << v << " Card" << c;
        if (card) {
          EXPECT_EQ(kindOf(card), "WidgetImagic");
        }
      }
    }
    engine::Node* out = make("ZELMO_OUT_" + n);
    ASSERT_NE(out, nullptr);
    prefixes.insert(info(out, "Imagic"));
  }
  prefixes.insert(info(get("BigOutNode"), "Imagic"));
  prefixes.insert(info(get("MagicCardBg:MagicCard"), "Imagic"));
  prefixes.insert(info(get("MagicCardBg:MagicCardPi"), "Imagic"));
  prefixes.insert(info(get("JieSuan_CardNiao"), "MingImagic"));
  engine::Node* grid = make("QUOLB_MASTER_LEFTCARD");
  ASSERT_NE(grid, nullptr);
  EXPECT_NE(WidgetFun::getChildWidgetByName(grid, "LeftNum"), nullptr);
  prefixes.insert(info(grid, "MingImagic"));
  EXPECT_NE(info(grid, "HuScale"), "Not Find");
  EXPECT_NE(info(grid, "HandAddPosX"), "Not Find");
  EXPECT_NE(info(grid, "HandAddPosY"), "Not Find");
  engine::Node* bird = make("ZELMO_NIAO_CARD_NODE2");
  ASSERT_NE(bird, nullptr);
  EXPECT_NE(WidgetFun::getChildWidgetByName(bird, "ZELMO_NIAO_CARD"), nullptr);
  engine::Node* talk = make("ZelmoGameTalkListItem");
  ASSERT_NE(talk, nullptr);
  EXPECT_GT(talk->getContentSize().height, 0) << "the list needs the row's size";
  EXPECT_NE(WidgetFun::getChildWidgetByName(talk, "TalkListItemTxt"), nullptr);
  EXPECT_EQ(kindOf(WidgetFun::getChildWidgetByName(talk, "Button_TalkDefine")), "WidgetButton");

  // Catches every prefix lookup above in one place, since an absent user info would have put this
  // text into the set. The image checks below would otherwise fail 43 times for the one missing
  // key.
  EXPECT_EQ(prefixes.count("Not Find"), 0u);
  for (const std::string& prefix : prefixes) {
    // 42 faces per prefix, plus the picture for card 0 checked after them, which is the "00.png"
    // file.
    for (int card : everyCard()) EXPECT_TRUE(exists(cardFile(prefix, card))) << cardFile(prefix, card);
    EXPECT_TRUE(exists(cardFile(prefix, 0))) << prefix;
    // The wild-card and pi-card marks are templates named after the prefix.
    for (const char* mark : {"jing", "gang"}) {
      EXPECT_NE(manager->getWidgetInfo(prefix + mark, false), nullptr) << prefix << mark;
    }
  }
}

TEST_F(TableAssetsTest, ImageKeysTheCodeShowsNameShippedImages) {
  const struct {
    const char* widget;
    std::vector<const char*> keys;
  } keyed[] = {
      {"Player0:ReadyState", {"Ready", "ZiMo", "Hu"}},
      {"Player0:EffectImagic", {"Hu"}},
      {"JieSuan_Title", {"Title_Win", "Title_Lose", "Title_LiuJu"}},
      {"JieSuan_NPC", {"NPC_Smile", "NPC_Cry"}},
  };
  for (const auto& k : keyed) {
    engine::Node* node = get(k.widget);
    ASSERT_NE(node, nullptr) << k.widget;
    // A missing key needs no check of its own: info() then gives "Not Find", which is not the name
    // of a shipped file.
    for (const char* key : k.keys) EXPECT_TRUE(exists(info(node, key))) << k.widget << ": " << key;
  }
  engine::Node* words = make("THJActionAni");
  ASSERT_NE(words, nullptr);
  for (const char* key : {"PengAni", "ChiAni", "GangAni", "HuAni", "guo"}) {
    EXPECT_TRUE(exists(info(words, key))) << key;
  }
  // The six faces of a die. The path is the prefix that SaiZiNode carries as its Imagic, which
  // EverySeatHasItsPartsAndSteps compares, so a changed prefix has to be changed in both places.
  for (int n = 1; n <= 6; ++n) EXPECT_TRUE(exists("GameZelmo/2/saizi_" + std::to_string(n) + ".png")) << n;
  for (int n = 0; n < 48; ++n) EXPECT_TRUE(exists("GameZelmo/Talk/EE" + std::to_string(n) + ".png")) << n;
  for (int j = 0; j < 6; ++j) {
    for (int k = 0; k < 8; ++k) {
      engine::Node* emoji = get("BiaoQing" + std::to_string(j) + ":ZelmoButton_BiaoQing" + std::to_string(k));
      // Pictures are numbered straight through the pages, eight to a page: button 3 on page 2 must
      // name EE19.png.
      EXPECT_EQ(info(emoji, "File"), "GameZelmo/Talk/EE" + std::to_string(8 * j + k) + ".png");
    }
  }
}

TEST_F(TableAssetsTest, EveryImageTheFilesNameIsShipped) {
  // Group 1 is the path up to .png and may contain neither a quote nor a colon. Group 2 takes an
  // optional part from a colon to the closing quote, so "a.png:rest" is checked as a.png.
  const std::regex image("\"([^\":]+\\.png)(:[^\"]*)?\"");
  // Counts the matches over all files. Without it, a pattern that matched nothing would let the
  // test pass with no image looked at.
  int seen = 0;
  for (const char* file : kTableFiles) {
    const std::string text = readFile(file);
    ASSERT_FALSE(text.empty()) << file;
    for (std::sregex_iterator it(text.begin(), text.end(), image), end; it != end; ++it, ++seen) {
      EXPECT_TRUE(exists((*it)[1].str())) << file << ": " << (*it)[1];
    }
  }
  EXPECT_GT(seen, 150) << "the pattern no longer matches the files' image references";
}

TEST_F(TableAssetsTest, EverySoundTheTablePlaysIsShipped) {
  // The names come to 61: this one, 27 suit cards, 7 honours, 16 claim and win calls and 10 fixed
  // messages. Each exists for two dialects and two genders, which with the two common sounds makes
  // 246 files.
  std::vector<std::string> names = {"buhua"};
  for (const char* suit : {"mjt1_", "mjt2_", "mjt3_"})
    for (int v = 1; v <= 9; ++v) names.push_back(suit + std::to_string(v));
  for (int v = 1; v <= 7; ++v) names.push_back("mjt4_" + std::to_string(v));
  for (const auto& [kind, variants] : {std::pair<const char*, int>{"hu", 3}, {"gang", 3}, {"peng", 4},
                                       {"chi", 4}, {"zimo", 2}}) {
    for (int n = 1; n <= variants; ++n) names.push_back(kind + std::to_string(n));
  }
  for (int n = 1; n <= 10; ++n) names.push_back("fix_msg_" + std::to_string(n));
  std::vector<std::string> files = {"GameZelmo/sound/csmj.mp3", "GameZelmo/sound/warning.mp3"};
  for (const char* dialect : {"putong/", "changsha/"})
    for (const char* gender : {"woman/", "man/"})
      for (const std::string& name : names) files.push_back(std::string("GameZelmo/sound/") + dialect + gender + name + ".mp3");
  for (const std::string& file : files) {
    const std::string data = readFile(file);
    // Fatal because the bytes below are read by index. The minimum length also catches an empty or
    // cut-off file that would still have the right name.
    ASSERT_GT(data.size(), 200u) << file;
    // An MP3 starts with a tag or a frame sync.
    const bool tag = data.compare(0, 3, "ID3") == 0;
    // A frame sync is eleven set bits: a byte of 0xFF and the top three bits of the next, so FF FB
    // passes since 0xFB & 0xE0 is 0xE0. The casts matter where char is signed, as 0xFF would
    // otherwise compare as -1.
    const bool sync = static_cast<unsigned char>(data[0]) == 0xFF && (static_cast<unsigned char>(data[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(tag || sync) << file;
  }
}

// Looks at the table straight after loading, with no frame stepped by the test, so the visibility
// seen here is the one the files give.
TEST_F(TableAssetsTest, PanelsStartHidden) {
  for (const char* name :
       {"GameZelmoPlane", "TimeNode", "LastCardNode", "SaiZiNode", "SelfActionNode", "GameJieSuanNode",
        "FreeStateNode", "GameEndNiaoCardAni", "TuoGuanStateNode", "GameHaiDiNode", "GamePiaoNode", "GameSetPlane",
        "ChiCardBg", "PrivateInfo", "PrivateDismissPlane", "PrivateEndPlane", "GameMaterPlane",
        "GameRecordControlPlane", "Button_GameRecordPase", "TalkImagic", "GameTalkPlane", "Button_Master",
        "TimePoint0", "TimePoint1", "TimePoint2", "TimePoint3", "ZelmoButton_GangAction_Card0",
        "ZelmoButton_GuoAction", "ZelmoButton_HuAction", "JieSuanNiaoNode", "MasterCheakCard"}) {
    engine::Node* widget = get(name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_FALSE(widget->isVisible()) << name;
  }
  for (int v = 0; v < 4; ++v) {
    for (const char* part : {"BigOutNode", "MJPoint", "ReadyState", "Zhuang", "TuoGuanImagic", "Offline",
                             "EffectImagic", "TalkTxtNode", "BiaoQingNode", "TalkFile", "AddGoldTxt"}) {
      EXPECT_FALSE(WidgetFun::getChildWidget(seat(v), part)->isVisible()) << "Player" << v << ": " << part;
    }
  }
}

TEST_F(TableAssetsTest, ScriptActionsTheCodeRunsExist) {
  const struct {
    const char* widget;
    std::vector<const char*> actions;
  } owners[] = {
      {"Player0:Head", {"Start", "End", "StartNoTime"}}, {"Player0:GoldImagic", {"End"}},
      {"Player0:BigOutNode", {"Start"}},                 {"Player0:MJPoint", {"Start", "End"}},
      {"Player0:EffectImagic", {"Start"}},               {"Player0:AddGoldTxt", {"Start"}},
      {"Player0:TalkFile", {"Start"}},                   {"SaiZiNode", {"ActionStart1", "ActionStart2"}},
  };
  // Entries that begin with "Player0:" stand for all four seats. Index 6 is the digit behind
  // "Player", so "Player0:Head" becomes "Player3:Head" for v = 3; SaiZiNode has no such digit and
  // is looked up under its own name each time.
  for (const auto& owner : owners) {
    for (int v = 0; v < 4; ++v) {
      std::string path = owner.widget;
      if (path.rfind("Player0:", 0) == 0) path.replace(6, 1, std::to_string(v));
      engine::Node* node = get(path);
      ASSERT_NE(node, nullptr) << path;
      for (const char* action : owner.actions) {
        // Only the presence of the action is tested. What the dice, bird card and discard actions
        // do is covered by the tests that run them frame by frame.
        EXPECT_NE(WidgetManagerAction::getAction(node, action), nullptr) << path << ": " << action;
      }
    }
  }
  for (int v = 0; v < 4; ++v) {
    engine::Node* out = make("ZELMO_OUT_" + std::to_string(v));
    EXPECT_NE(WidgetManagerAction::getAction(out, "OutAni"), nullptr) << v;
  }
  engine::Node* bird = WidgetFun::getChildWidgetByName(make("ZELMO_NIAO_CARD_NODE2"), "ZELMO_NIAO_CARD");
  EXPECT_NE(WidgetManagerAction::getAction(bird, "ShowAni"), nullptr);
}

// ---------------------------------------------------------------- layout

struct Step {
  // start is where the first card goes and add the offset from one card to the next. next takes
  // the place of add once, in front of the newly drawn card.
  engine::Vec2 start, add, next;
  int order = 0;
};

// Works out positions from the step values and template sizes in the files instead of running the
// seat code. A changed step, scale or picture size therefore shows up as an overlap or as a box
// off the screen.
class TableLayoutTest : public TableAssetsTest {
 protected:
  Step handSteps(int v, const char* addKey) {
    engine::Node* hand = WidgetFun::getChildWidget(seat(v), "HandPosNode");
    return {hand->getPosition(), utility::parsePoint(info(hand, addKey)), utility::parsePoint(info(hand, "NewInAddPos")),
            std::atoi(info(hand, "AddOder").c_str())};
  }

  // The displayed box of a template at a position (its image size times its scale).
  Box boxOf(const std::string& skin, engine::Vec2 at, float scale = -1) {
    // The default scale of -1 means the template's own. Size and scale are read before the node is
    // removed, and the removal keeps the many calls from piling up nodes under root.
    engine::Node* node = make(skin);
    const float s = scale > 0 ? scale : node->getScale();
    const engine::Size size = node->getContentSize();
    node->removeFromParent();
    // The position is taken as the middle of the picture: one of 80 by 120 at scale 0.5 placed at
    // (100, 100) covers x 80 to 120 and y 70 to 130.
    return {at.x - size.width * s / 2, at.y - size.height * s / 2, at.x + size.width * s / 2,
            at.y + size.height * s / 2};
  }

  // A full hand as the seat lays it out: `melds` melds, then the hand cards with the gap
  // before the new card; meld boxes cover their cards' span.
  std::vector<Box> handBoxes(int v, int melds) {
    const Step hand = handSteps(v, "HandAddPos");
    const engine::Vec2 weave = utility::parsePoint(info(WidgetFun::getChildWidget(seat(v), "HandPosNode"), "WeaveAddPos"));
    engine::Vec2 pos = hand.start;
    // The hands of views 1 and 3 run along the side, and their start moves with the number of
    // melds: 24 units without melds, 18 with one, none with four. View 1 moves up and view 3 down.
    if (v == 1) pos.y += (4 - melds) * 6;
    if (v == 3) pos.y -= (4 - melds) * 6;
    std::vector<Box> boxes;
    const std::string n = std::to_string(v);
    for (int m = 0; m < melds; ++m) {
      Box box = boxOf("ZELMO_HAND_" + n, pos);  // the meld's first card sits at pos
      engine::Node* meld = make("ZELMO_PENG_" + n);
      for (engine::Node* card : meld->getChildren()) {
        const engine::Vec2 c = pos + card->getPosition();
        const float w = card->getContentSize().width * card->getScale() / 2;
        const float h = card->getContentSize().height * card->getScale() / 2;
        // Grows the box until it holds every card of the meld. The child positions count from the
        // meld's place, which is why pos is added to each of them above.
        box = {std::min(box.x0, c.x - w), std::min(box.y0, c.y - h), std::max(box.x1, c.x + w),
               std::max(box.y1, c.y + h)};
      }
      meld->removeFromParent();
      boxes.push_back(box);
      // A meld is three cards long, so the place of the next one is three weave steps on.
      pos += weave * 3;
    }
    // A full hand is 14 cards and each meld takes three of them: 14 without melds, 2 with four.
    const int cards = 14 - 3 * melds;
    for (int i = 0; i < cards; ++i) {
      boxes.push_back(boxOf("ZELMO_HAND_" + n, pos));
      // The step after the last but one card is the wider one. With 14 cards that is after index
      // 12, so the card at index 13 stands apart; with 2 cards it is after index 0.
      pos += (i == cards - 2) ? hand.next : hand.add;
    }
    return boxes;
  }

  // Three rows of discards (48 on the long sides, 21 on the short ones).
  std::vector<Box> discardBoxes(int v) {
    engine::Node* out = WidgetFun::getChildWidget(seat(v), "OutPosNode");
    const engine::Vec2 add = utility::parsePoint(info(out, "OutAddPos")), next = utility::parsePoint(info(out, "NextAddPos"));
    // Cards in one row of discards. Below, n % row is the place in the row and n / row the row
    // itself: on a short side n = 9 is the third card of the second row.
    const int row = (v == 0 || v == 2) ? 16 : 7;
    std::vector<Box> boxes;
    for (int n = 0; n < 3 * row; ++n) {
      boxes.push_back(boxOf("ZELMO_OUT_" + std::to_string(v), out->getPosition() + add * float(n % row) +
                                                                 next * float(n / row)));
    }
    return boxes;
  }

  // The screen box of a widget as it stands, from its content corners.
  Box worldBox(engine::Node* node) {
    // Two opposite corners are enough for a widget turned by quarter turns. Such a turn can swap
    // which corner is the lower or left one, so the result is sorted with min and max to keep
    // Box's order.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = node->getContentSize();
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
};

// Hands (without melds and with four), a lifted card of the local hand and three rows of
// discards per seat: nothing of one seat runs into another seat, into the turn clock or
// off the screen.
TEST_F(TableLayoutTest, SeatsHandsAndDiscardsStayApart) {
  // Each seat's list holds the hand without melds, the hand with four melds and the discards: 14 +
  // 6 + 48 = 68 boxes for view 0 and 14 + 6 + 21 = 41 for view 1. The two hands lie on the same
  // ground, so boxes are compared only between different seats.
  std::vector<std::vector<Box>> seats(4);
  for (int v = 0; v < 4; ++v) {
    for (int melds : {0, 4}) {
      for (const Box& b : handBoxes(v, melds)) seats[v].push_back(b);
    }
    for (const Box& b : discardBoxes(v)) seats[v].push_back(b);
    for (const Box& b : seats[v]) {
      // The screen is 1280 by 720 with its origin in a corner, and a box may touch an edge.
      EXPECT_GE(b.x0, 0);
      EXPECT_GE(b.y0, 0);
      EXPECT_LE(b.x1, 1280);
      EXPECT_LE(b.y1, 720);
    }
  }
  // The local player's first discard row must stay clear of a lifted card (y 110).
  Box lifted = boxOf("ZELMO_HAND_0", engine::Vec2(640, 110));
  for (const Box& b : discardBoxes(0)) {
    if (b.y0 > 200) {
      EXPECT_FALSE(b.overlaps(lifted));
    }
  }
  // This box is in world coordinates while the seats' boxes come from positions inside their
  // parents. The two can be compared only as long as the seats' parents stand at the world's
  // origin without scaling.
  const Box clock = worldBox(get("ClockBack"));
  for (int v = 0; v < 4; ++v) {
    for (const Box& b : seats[v]) EXPECT_FALSE(b.overlaps(clock)) << "view " << v << " reaches the clock";
    for (int o = v + 1; o < 4; ++o) {
      // Overlaps are added up as 0 or 1 and judged once, so a pair of seats that collide gives one
      // failure with a count and not hundreds. Starting at v + 1 visits each of the six pairs
      // once.
      int clashes = 0;
      for (const Box& a : seats[v])
        for (const Box& b : seats[o]) clashes += a.overlaps(b);
      EXPECT_EQ(clashes, 0) << "views " << v << " and " << o;
    }
  }
}

// The heads, the table's icon buttons, the room line and the wild-card box stay clear of
// each other and of every seat's hands and discards.
TEST_F(TableLayoutTest, HeadsAndButtonsStayClearOfTheCards) {
  // One list for all seats is enough here, because a head or button may cover no card at all,
  // whichever seat the card belongs to.
  std::vector<Box> cards;
  for (int v = 0; v < 4; ++v) {
    for (int melds : {0, 4}) {
      for (const Box& b : handBoxes(v, melds)) cards.push_back(b);
    }
    for (const Box& b : discardBoxes(v)) cards.push_back(b);
  }
  std::vector<std::pair<std::string, Box>> fixed;
  for (int v = 0; v < 4; ++v) {
    fixed.push_back({"head " + std::to_string(v), worldBox(WidgetFun::getChildWidget(seat(v), "HeadFrame"))});
  }
  for (const char* name : {"ZelmoButton_GameExit", "ZELMO_Button_GameSet", "ZelmoButton_ShowTalk",
                           "ZelmoButton_Talk", "Button_Master", "Button_DismissPrivate", "MagicCardBack",
                           "PrivateInfoBack"}) {
    fixed.push_back({name, worldBox(get(name))});
  }
  for (size_t i = 0; i < fixed.size(); ++i) {
    // Guards the checks that follow: a widget without a real width could slip between the cards
    // and pass them without showing anything.
    EXPECT_GT(fixed[i].second.x1 - fixed[i].second.x0, 10) << fixed[i].first;
    for (const Box& card : cards) EXPECT_FALSE(fixed[i].second.overlaps(card)) << fixed[i].first << " covers cards";
    // Starts behind i, so that no widget is compared with itself and no pair twice.
    for (size_t k = i + 1; k < fixed.size(); ++k) {
      EXPECT_FALSE(fixed[i].second.overlaps(fixed[k].second)) << fixed[i].first << " and " << fixed[k].first;
    }
  }
}

// The compass turns by -90 degrees per local chair; the pointer of chair c must then
// point at the seat that chair c has: view (local - c + 4) mod 4.
TEST_F(TableLayoutTest, ClockPointersFaceTheirChairsSeatsForEveryLocalChair) {
  engine::Node* compass = get("TimeNodeChild");
  const engine::Vec2 centre = worldOf(compass);
  // The axis with the larger offset from the compass decides, so (-300, 80) is "left"; y grows
  // upwards. The lambda returns character pointers, and the callers store them in strings so that
  // the texts are compared and not the addresses.
  auto direction = [&](engine::Vec2 p) {
    const engine::Vec2 d = p - centre;
    return std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? "right" : "left") : (d.y > 0 ? "up" : "down");
  };
  for (int local = 0; local < 4; ++local) {
    compass->setRotation(-90.0f * local);
    step();
    for (int chair = 0; chair < 4; ++chair) {
      // Adding 4 keeps the value from going negative: with local chair 2, chair 3 gives (2 - 3 +
      // 4) % 4 = 3, while the local chair itself gives 0.
      const int view = (local - chair + 4) % 4;
      const std::string pointer = direction(worldOf(get("TimePoint" + std::to_string(chair))));
      // The seat's status word sits in front of it, towards the table's middle.
      const std::string seatSide = direction(worldOf(WidgetFun::getChildWidget(seat(view), "ReadyState")));
      EXPECT_EQ(pointer, seatSide) << "local chair " << local << ", chair " << chair << ", view " << view;
    }
  }
}

// ---------------------------------------------------------------- scripted pieces

TEST_F(TableAssetsTest, VolumeKnobsDriveTheirBarsAndTheTableHandlers) {
  for (int n : {1, 2}) {
    int calls = 0;
    // Kept to compare with the slider afterwards, since the handler has to be given the very knob
    // that was moved.
    engine::Node* sender = nullptr;
    manager->addButtonCBFun("ZELMO_SetBarSider" + std::to_string(n), this, [&](engine::Node* node, WidgetUserInfo*) {
      ++calls;
      sender = node;
    });
    // The cast tests the class behind the widget, which its kind in the user info alone does not
    // prove.
    auto* slider = dynamic_cast<SliderMenu*>(get("SetBarSider" + std::to_string(n)));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getMaxValue(), 100.0f);
    auto* bar = dynamic_cast<ProgressBarWidget*>(slider->getParent());
    ASSERT_NE(bar, nullptr) << "the knob's parent must be its bar";
    slider->setActValue(40);
    // No touch is simulated, so after the value is set the widget's action is started by hand.
    manager->ButtonAction(slider, WidgetFun::getUserInfo(slider), false);
    step();  // the knob's action calls the handlers on the next frame
    EXPECT_EQ(calls, 1) << n;
    EXPECT_EQ(sender, slider) << "the handler reads the knob it is given";
    // The bar shows a part of its picture as wide as the value's share: at 40 of 100 a background
    // 200 wide must show 80, within half a unit.
    const float full = bar->getBackground()->getContentSize().width;
    EXPECT_NEAR(bar->getBar()->getTextureRect().size.width, full * 0.4f, 0.5f);
  }
}

// Each of the two scripted throws ends in a different handler. ActionStart1 must call the next
// throw and nothing else, while ActionStart2 calls the show step and hides the dice. Separate
// counters tell a wrong handler from one called twice.
TEST_F(TableAssetsTest, DiceCallTheNextThrowAndTheShowStep) {
  int next = 0, show = 0;
  manager->addButtonCBFun("ZelmoButtonAction_ShowNext", this, [&](engine::Node*, WidgetUserInfo*) { ++next; });
  manager->addButtonCBFun("ZelmoButtonAction_ShowCard", this, [&](engine::Node*, WidgetUserInfo*) { ++show; });
  engine::Node* dice = get("SaiZiNode");
  WidgetFun::runWidgetAction(dice, "ActionStart1");
  step();
  EXPECT_TRUE(dice->isVisible());
  // The 150 frames leave room for the whole animation. A script made longer than that would fail
  // here although it works, and the number would have to grow with it.
  steps(150);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(show, 0);
  WidgetFun::runWidgetAction(dice, "ActionStart2");
  steps(150);
  EXPECT_EQ(show, 1);
  EXPECT_FALSE(dice->isVisible());
}

// A bird card turns over after its delay and ends on its lying picture.
TEST_F(TableAssetsTest, BirdCardTurnsOverAfterItsDelay) {
  engine::Node* card = WidgetFun::getChildWidgetByName(make("ZELMO_NIAO_CARD_NODE2"), "ZELMO_NIAO_CARD");
  WidgetFun::setWidgetUserInfo(card, "ShowDelayTime", "1");
  // The number 25 is the file number of card byte 0x15. The two prefixes differ, so the standing
  // picture and the lying one can be told apart by their paths.
  WidgetFun::setWidgetUserInfo(card, "Pic1", "GameZelmo/2/handmah_25.png");
  WidgetFun::setWidgetUserInfo(card, "Pic2", "GameZelmo/2/mingmah_25.png");
  auto* sprite = dynamic_cast<engine::Sprite*>(card);
  ASSERT_NE(sprite, nullptr);
  engine::LogCapture capture;
  WidgetFun::runWidgetAction(card, "ShowAni");
  // Only the end of the texture's path is compared, because a search directory may stand in front
  // of the name. The length is tested first, since the subtraction of sizes would wrap around for
  // a shorter path.
  auto shows = [&](const std::string& file) {
    const std::string& path = sprite->getTexture()->path();
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
  };
  // The three samples at frames 30, 90 and 150 fall into the delay, the time of the first picture
  // and the time after the second has come up. Changing ShowDelayTime moves them all.
  steps(30);
  EXPECT_TRUE(shows("GameZelmo/2/mingmah_00.png")) << "still face-down during the delay";
  steps(60);
  EXPECT_TRUE(shows("GameZelmo/2/handmah_25.png"));
  steps(60);
  EXPECT_TRUE(shows("GameZelmo/2/mingmah_25.png"));
  // The card must end at its full width, so a turn that stops halfway fails even with the right
  // picture.
  EXPECT_NEAR(card->getScaleX(), 1.0f, 1e-3);
  expectQuiet(capture, "ShowAni");
}

// The enlarged discard starts at its home, lands on the discard's place and hides; a
// second discard starts from home again.
TEST_F(TableAssetsTest, EnlargedDiscardFliesOntoItsPlace) {
  engine::Node* big = get("Player1:BigOutNode");
  const engine::Vec2 home = utility::parsePoint(info(big, "HomePos"));
  EXPECT_EQ(big->getPosition(), home);
  // The second target is what makes the return home visible: that round starts with the card still
  // lying on the first target, so finding it at home after one frame means that Start put it back.
  for (const char* target : {"800 320", "820 349"}) {
    WidgetFun::setWidgetUserInfo(big, "OutHandPos", target);
    // The card is hidden at the start and again after each flight, so it is shown by hand before
    // every run.
    big->setVisible(true);
    WidgetFun::runWidgetAction(big, "Start");
    step();
    EXPECT_EQ(big->getPosition(), home);
    steps(60);
    EXPECT_FALSE(big->isVisible()) << target;
    EXPECT_EQ(big->getPosition(), utility::parsePoint(target));
  }
  // Its discard shows once the card has landed.
  engine::Node* out = make("ZELMO_OUT_1");
  // Hidden here so that only OutAni can bring it up. The two samples require that to happen after
  // frame 20 and by frame 40.
  out->setVisible(false);
  WidgetFun::runWidgetAction(out, "OutAni");
  steps(20);
  EXPECT_FALSE(out->isVisible());
  steps(20);
  EXPECT_TRUE(out->isVisible());
}

TEST_F(TableAssetsTest, ClaimWordsRemoveThemselves) {
  // The word is created as the only child of the seat's animation node, so counting the children
  // shows when it has gone. The pointer to the word must not be used after the frames below, as
  // the node removes itself.
  engine::Node* anim = get("Player2:AnimateNode");
  engine::Node* word = manager->createWidget("THJActionAni", anim);
  ASSERT_NE(word, nullptr);
  WidgetFun::setPlaceImagicKey(word, "PengAni");
  EXPECT_EQ(anim->getChildren().size(), 1u);
  steps(120);
  EXPECT_TRUE(anim->getChildren().empty());
}

TEST_F(TableAssetsTest, PanelsOpenAndCloseByTheirButtons) {
  get("GameZelmoPlane")->setVisible(true);
  const struct {
    const char* open;      // nullptr: the code opens it
    const char* close;
    const char* panel;
  } panels[] = {
      {"ZelmoButton_ShowTalk", "Button_HideTalk", "GameTalkPlane"},
      {nullptr, "ZELMO_Button_HideSet", "GameSetPlane"},
      {nullptr, "Button_MasterClose", "GameMaterPlane"},
  };
  // Opening goes through a tap where the files provide a button and is set by hand otherwise.
  // Closing goes through a tap each time, at the place where the close button really stands, so
  // the button's position and script are tested together.
  for (const auto& p : panels) {
    engine::Node* panel = get(p.panel);
    if (p.open) {
      step();
      tap(worldOf(get(p.open)));
      EXPECT_TRUE(panel->isVisible()) << p.open;
    } else {
      panel->setVisible(true);
    }
    step();
    tap(worldOf(get(p.close)));
    EXPECT_FALSE(panel->isVisible()) << p.close;
  }
  // The emoji pages switch by their dots.
  get("GameTalkPlane")->setVisible(true);
  step();
  tap(worldOf(get("BiaoQingTab3")));
  // Exactly one of the six pages may be visible. Checking all of them catches a dot that shows its
  // page without hiding the one before.
  for (int j = 0; j < 6; ++j) EXPECT_EQ(get("BiaoQing" + std::to_string(j))->isVisible(), j == 3) << j;
}

TEST_F(TableAssetsTest, TextsTheTableShowsByKeyAreDefined) {
  // With the numbered keys added below there are 61. MJRule counts from 1 while the other series
  // count from 0.
  std::vector<std::string> keys = {"AnGang", "ZiMoMingGang", "MingGang", "HuRight_bao", "HuRight_hua",
                                   "HuRight_zhang", "ZHONG_NIAO", "ZHONG_GE", "KivWeiXinSharDes",
                                   "KivWeiXinSharTitle", "HZWeiXinSharTitleQu", "HZWeiXinSharTitle",
                                   "HZWeiXinSharDes", "GameExitKeyBack"};
  for (int i = 0; i < 28; ++i) keys.push_back("HuRight" + std::to_string(i));
  for (int i = 0; i < 10; ++i) keys.push_back("GameTalkTxt" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) keys.push_back("MJRule" + std::to_string(i));
  for (int i = 0; i <= 3; ++i) keys.push_back("KivGameType" + std::to_string(i));
  for (const std::string& key : keys) {
    // Two checks, because a key can be defined and still hold no text.
    EXPECT_TRUE(ScriptDataManager::haveValue<std::string>(key)) << key;
    EXPECT_FALSE(utility::getScriptString(key, false).empty()) << key;
  }
  // The settlement joins these words right after the nickname, so each leads with a space.
  for (const std::string& key : keys) {
    // Picks out 30 keys: HuRight0 to HuRight27, HuRight_bao and HuRight_hua. HuRight_zhang is the
    // one exception and may begin without a space. An empty text fails here too, since index 0 of
    // an empty string reads as a null character.
    if (key.rfind("HuRight", 0) == 0 && key != "HuRight_zhang") {
      EXPECT_EQ(utility::getScriptString(key, false)[0], ' ') << key;
    }
  }
  for (const char* key : {"AnGang", "ZiMoMingGang", "MingGang", "ZHONG_NIAO"}) {
    EXPECT_EQ(utility::getScriptString(key, false)[0], ' ') << key;
  }
  // The share text takes room number, deals and the rule names in its three "#".
  const std::string share = utility::getScriptString("KivWeiXinSharDes", false);
  // The count must be exact: with fewer marks one of the three values has no place to go, and with
  // more a bare "#" stays in the text.
  EXPECT_EQ(std::count(share.begin(), share.end(), '#'), 3);
  EXPECT_TRUE(ScriptDataManager::haveValue<std::string>("KivWeiXinSharUrl"));
  // The table's warnings name two players (and a distance).
  for (const auto& [key, marks] : {std::pair<const char*, int>{"GpsDistanceWarning", 3}, {"SameIPWarning", 2}}) {
    const std::string text = utility::getScriptString(key, false);
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), marks) << key;
  }
}

}  // namespace
