// The lobby screens' asset files, loaded through the widget manager as the screens load
// them: every widget the screens' code looks up by name exists with the kind the code
// expects, panels start hidden, keys and choices carry their values, list rows have
// their children, close buttons and shades behave under a tap, and every image, sound
// and text the files or the code name is shipped. A load must report nothing (no
// missing skin, image or malformed property).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Script/ScriptXMLparse.h"
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sprite.h"
#include "tests/GameLib/Game/Widget/widget_fixture.h"

namespace {

const char* const kSkinFile = "Script/KivWidgetSkin.xml";
// Parsed in this order by SetUp, after the skin file.
const char* const kValueFiles[] = {"Script/KivScriptValue.xml", "Script/KivScriptValueStr.xml",
                                   "Script/KivScriptValueSame.xml"};

// With "outer:inner" the search for the inner name is confined to the outer widget, which matters
// where several panels hold widgets of similar names.
struct Named {
  const char* path;  // a name, or "outer:inner" as the code looks it up
  const char* kind;  // the skin kind the code treats it as
};

// One scene file with what must be found in it. The names in hiddenAtLoad are looked up in the
// same way as the paths, and a name that is not found fails the test just as a visible one does.
struct Screen {
  const char* file;
  std::vector<Named> widgets;
  std::vector<const char*> hiddenAtLoad;
};

// What each screen's code finds by name (texts it fills, panels it shows, lists it fills,
// buttons it reads values from or shows and hides), and the openers of the other lobby
// panels that the home screen carries.
const std::vector<Screen>& screens() {
  // Built on the first call and shared afterwards. The kind, visibility and image tests all loop
  // over this table, so a screen added here is covered by the three of them, and a screen left out
  // is checked by none of them.
  static const std::vector<Screen> table = {
      {"Script/KivLogonScence.xml",
       {{"Button_WeiXinLogon", "WidgetButton"}, {"Button_UserXieYiCheak", "WidgetCheckBox"}},
       {}},
      {"Script/KivHomeScence.xml",
       {{"HomeID", "WidgetTxt"},
        {"HomeName", "WidgetTxt"},
        {"HomeGold", "WidgetTxt"},
        {"HeadImagic", "WidgetImagic"},
        {"LayoutNode", "WidgetClipper"},
        {"LayoutNode:SysSpeakerTxt", "WidgetTxt"},
        {"BuyPlane", "WidgetNode"},
        {"BuyShopTitle", "WidgetTxt"},
        {"Edit_HomeChannel", "WidgetEdit"},
        {"Button_GameRoom", "WidgetButton"},
        {"Button_BackHome", "WidgetButton"},
        {"Button_HomeHead", "WidgetButton"},
        {"Button_HomeAddGold", "WidgetButton"},
        {"Button_HomeExit", "WidgetButton"},
        {"Button_SetChannel", "WidgetButton"},
        {"Button_Show_Create_Private", "WidgetButton"},
        {"Button_Show_Join_Private", "WidgetButton"},
        {"Button_zhanji", "WidgetButton"},
        {"Button_HomeSet", "WidgetButton"},
        {"Button_BangZhu", "WidgetButton"}},
       {"BuyPlane"}},
      {"Script/KivPrivateScenceSC.xml",
       {{"CreateRoomPlane", "WidgetNode"},
        {"JoinRoomPlane", "WidgetNode"},
        {"ZhuaNiao", "WidgetNode"},
        {"JoinRoomPlane:JoinTxt0", "WidgetTxt"},
        {"JoinRoomPlane:JoinTxt1", "WidgetTxt"},
        {"JoinRoomPlane:JoinTxt2", "WidgetTxt"},
        {"JoinRoomPlane:JoinTxt3", "WidgetTxt"},
        {"JoinRoomPlane:JoinTxt4", "WidgetTxt"},
        {"JoinRoomPlane:JoinTxt5", "WidgetTxt"},
        {"Button_PrivatePlayCout0", "WidgetCheckBox"},
        {"Button_PrivatePlayCout1", "WidgetCheckBox"},
        {"Button_GameRule0", "WidgetCheckBox"},
        {"Button_GameRule1", "WidgetCheckBox"},
        {"Button_GameRule2", "WidgetCheckBox"},
        {"Button_GameRule3", "WidgetCheckBox"},
        {"Button_GameRule4", "WidgetCheckBox"},
        {"Button_XZCreateRoom", "WidgetButton"},
        {"Button_JoinNum", "WidgetButton"},
        {"Button_JoinNumDel", "WidgetButton"},
        {"Button_JoinNumReset", "WidgetButton"}},
       {"CreateRoomPlane", "JoinRoomPlane", "ZhuaNiao"}},
      {"Script/KivGameRecordScence.xml",
       {{"RecordListPlane", "WidgetNode"},
        {"RecordTotalPlane", "WidgetNode"},
        {"RecordList0", "WidgetList"},
        {"RecordTotalPlane:RecordList1", "WidgetList"},
        {"RecordTotalPlane:PlayerName0", "WidgetTxt"},
        {"RecordTotalPlane:PlayerName1", "WidgetTxt"},
        {"RecordTotalPlane:PlayerName2", "WidgetTxt"},
        {"RecordTotalPlane:PlayerName3", "WidgetTxt"},
        {"Button_GameRecordBack", "WidgetButton"}},
       {"RecordListPlane", "RecordTotalPlane"}},
      {"Script/NorvSellItemScence.xml",
       {{"Button_SellItem", "WidgetButton"},
        {"Button_DaiLi", "WidgetButton"},
        {"Button_SellItemRecord", "WidgetButton"},
        {"SellItemPlane", "WidgetNode"},
        {"StepIDPlane", "WidgetNode"},
        {"StepSocrePlane", "WidgetNode"},
        {"StepSurePlane", "WidgetNode"},
        {"StepIDPlane_UserIDTxt", "WidgetTxt"},
        {"StepSocrePlane_UserIDTxt", "WidgetTxt"},
        {"StepSurePlane_UserIDTxt", "WidgetTxt"},
        {"StepSocrePlane_SocreTxt", "WidgetTxt"},
        {"StepSurePlane_Score", "WidgetTxt"},
        {"StepSurePlane_Head", "WidgetImagic"},
        {"StepSurePlane_UserName", "WidgetTxt"},
        {"StepSurePlane_DaiLiTxt", "WidgetTxt"},
        {"StepSurePlane_FangkaTxt", "WidgetTxt"},
        {"StepSurePlane_MasterFangKa", "WidgetTxt"},
        {"StepSurePlane_FangKaPlane", "WidgetNode"},
        {"StepSurePlane_DaiLiPlane", "WidgetNode"},
        {"StepIDPlane_Button_JoinNum", "WidgetButton"},
        {"StepIDPlane_Button_JoinNumDel", "WidgetButton"},
        {"StepIDPlane_Button_Next", "WidgetButton"},
        {"StepIDPlane_Button_JoinNumReset", "WidgetButton"},
        {"StepSocrePlane_Button_JoinNum", "WidgetButton"},
        {"StepSocrePlane_Button_JoinNumDel", "WidgetButton"},
        {"StepSocrePlane_Button_Next", "WidgetButton"},
        {"StepSocrePlane_Button_JoinNumReset", "WidgetButton"},
        {"StepSurePlane_Button_Sure1", "WidgetButton"},
        {"StepSurePlane_Button_Sure2", "WidgetButton"},
        {"StepSurePlane_UP", "WidgetButton"},
        {"StepSurePlane_Button_OutDaiLi", "WidgetButton"},
        {"StepSurePlane_Button_SetDaiLi", "WidgetButton"},
        {"FangKaRecordListPlane", "WidgetNode"},
        {"FangKaRecordList_Find", "WidgetButton"},
        {"Edit_FindUserID", "WidgetEdit"},
        {"FangKa2", "WidgetTxt"},
        {"FangKaRecordList", "WidgetList"},
        {"FangKaRecordListTotal", "WidgetTxt"}},
       {"Button_SellItem", "Button_DaiLi", "Button_SellItemRecord", "SellItemPlane", "StepSocrePlane",
        "StepSurePlane", "StepSurePlane_DaiLiPlane", "FangKaRecordListPlane"}},
      {"Script/KivSetScence.xml",
       {{"SetPlane", "WidgetNode"},
        {"SetBarSider1", "WidgetSider"},
        {"SetBarSider2", "WidgetSider"},
        {"SetBar1", "WidgetProgressBar"},
        {"SetBar2", "WidgetProgressBar"},
        {"Button_HideSet", "WidgetButton"}},
       {"SetPlane"}},
      {"Script/KivHelpScence.xml", {{"HelpPlane", "WidgetNode"}}, {"HelpPlane"}},
  };
  return table;
}

// Gives an empty string when the file can't be read, which the callers treat as a missing file.
// Image and sound files pass through it too, since only emptiness is tested for them.
std::string readFile(const std::string& name) {
  std::string text;
  engine::FileUtils::getInstance()->readFile(name, text);
  return text;
}

// Puts the shipped skins and value files on top of the widget fixture, so that scene files load
// here with the assets the game uses. The parsing is done again for each test, because both SetUp
// and TearDown clear the script values.
class LobbyAssetsTest : public WidgetFixture {
 protected:
  void SetUp() override {
    // The base goes first, so that the search path and the cleared values set below are the ones
    // in force when the files are parsed.
    WidgetFixture::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
    ScriptDataManager::clear();
    engine::LogCapture capture;
    // The skins must be known before a scene file is loaded, as its widgets are built from them. A
    // failed ASSERT in SetUp also keeps the test body from running, so a broken skin file shows up
    // as one clear failure.
    ASSERT_TRUE(WidgetSkinXMLparse(kSkinFile).ok());
    for (const char* file : kValueFiles) ASSERT_TRUE(ScriptXMLparse(file).ok()) << file;
    // Covers all four parses above, since the capture was opened before the first of them.
    EXPECT_EQ(capture.assertCount(), 0);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the values first, then the base fixture.
    ScriptDataManager::clear();
    WidgetFixture::TearDown();
  }

  // A missing image, skin or widget and a malformed property are all error lines.
  static void expectQuiet(const engine::LogCapture& capture, const std::string& what) {
    // Lines below error level are let through. Each error line fails on its own with its tag and
    // text, so one run lists every problem in the file.
    for (const auto& line : capture.lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << what << ": " << line.tag << ": " << line.text;
    }
  }

  // Loads a screen's file into a node of its own under the root, as a screen loads it.
  engine::Node* load(const std::string& file) {
    // With a node for each screen, a lookup that starts there can't find a widget of the same name
    // on another screen. The node stays under the root until it is removed, so screens loaded in
    // one test lie on top of each other in load order.
    engine::Node* screen = engine::Node::create();
    root->addChild(screen);
    // Opened just before the parse and closed on return, so the lines it holds belong to this file
    // alone.
    engine::LogCapture capture;
    EXPECT_TRUE(WidgetScenceXMLparse(file, screen).ok()) << file;
    expectQuiet(capture, file);
    return screen;
  }

  // An empty string stands for a null node or one without widget info. No kind in the table is
  // empty, so both count as a mismatch.
  static std::string kindOf(engine::Node* node) {
    WidgetUserInfo* info = node ? WidgetFun::getUserInfo(node) : nullptr;
    return info ? info->kType : "";
  }

  // Every widget of that name under `from`, depth first.
  static void collect(engine::Node* from, const std::string& name, std::vector<engine::Node*>& out) {
    // The search goes on below a match and past it, so repeated names are all found; a keypad
    // gives its ten keys one shared name. The starting node itself is not compared.
    for (engine::Node* child : from->getChildren()) {
      WidgetUserInfo* info = WidgetFun::getUserInfo(child);
      if (info && info->kName == name) out.push_back(child);
      collect(child, name, out);
    }
  }

  // A multiset keeps repeats: eleven keys with "7" twice would look complete in a plain set, but
  // differ from the ten digits here. A key without an "Idex" adds "Not Find" and fails the
  // comparison too.
  static std::multiset<std::string> idexOf(engine::Node* from, const std::string& name) {
    std::vector<engine::Node*> found;
    collect(from, name, found);
    std::multiset<std::string> values;
    for (engine::Node* node : found) values.insert(WidgetFun::getWidgetUserInfo(node, "Idex"));
    return values;
  }

  // The conversion measures from the anchor point, so a zero vector gives the anchor's place in
  // world coordinates, which is where tap() is aimed.
  engine::Vec2 worldOf(engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2()); }
};

TEST_F(LobbyAssetsTest, EveryWidgetTheScreensLookUpExistsWithItsKind) {
  for (const Screen& screen : screens()) {
    engine::Node* node = load(screen.file);
    for (const Named& named : screen.widgets) {
      // A missing widget ends the test at once, while a wrong kind is reported and the loop goes
      // on.
      engine::Node* widget = WidgetFun::getChildWidget(node, named.path);
      ASSERT_NE(widget, nullptr) << screen.file << ": " << named.path;
      EXPECT_EQ(kindOf(widget), named.kind) << screen.file << ": " << named.path;
    }
  }
}

TEST_F(LobbyAssetsTest, PanelsAndRightsButtonsStartHidden) {
  for (const Screen& screen : screens()) {
    engine::Node* node = load(screen.file);
    for (const char* name : screen.hiddenAtLoad) {
      engine::Node* widget = WidgetFun::getChildWidget(node, name);
      ASSERT_NE(widget, nullptr) << screen.file << ": " << name;
      // Reads the widget's own flag, not that of its parents. A panel which is out of sight merely
      // because its parent is hidden would fail, as it would appear as soon as the parent is
      // shown.
      EXPECT_FALSE(widget->isVisible()) << screen.file << ": " << name;
    }
  }
}

TEST_F(LobbyAssetsTest, KeypadsAndChoicesCarryTheirValues) {
  const std::multiset<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  engine::Node* privateRoom = load("Script/KivPrivateScenceSC.xml");
  // Searched below the join panel only, so a key placed elsewhere on the screen would be missing
  // from the result.
  EXPECT_EQ(idexOf(WidgetFun::getChildWidget(privateRoom, "JoinRoomPlane"), "Button_JoinNum"), digits);
  // The game count by index; the rule options by their bit (the code ticks rule box n
  // for bit n + 1).
  const struct {
    const char* name;
    const char* idex;
  } choices[] = {{"Button_PrivatePlayCout0", "0"}, {"Button_PrivatePlayCout1", "1"}, {"Button_GameRule0", "1"},
                 {"Button_GameRule1", "2"},        {"Button_GameRule2", "3"},        {"Button_GameRule3", "4"},
                 {"Button_GameRule4", "5"}};
  for (const auto& choice : choices) {
    EXPECT_EQ(WidgetFun::getWidgetUserInfo(privateRoom, choice.name, "Idex"), choice.idex) << choice.name;
  }
  // The bird counts live inside the panel that only birds show.
  engine::Node* birds = WidgetFun::getChildWidget(privateRoom, "ZhuaNiao");
  // Looked up from the bird panel, not from the screen, so a box that exists but sits outside the
  // panel fails.
  for (const char* name : {"Button_GameRule2", "Button_GameRule3", "Button_GameRule4"}) {
    EXPECT_NE(WidgetFun::getChildWidget(birds, name), nullptr) << name;
  }

  engine::Node* selling = load("Script/NorvSellItemScence.xml");
  // The whole screen can be searched here, because each keypad's key name starts with the name of
  // its step.
  EXPECT_EQ(idexOf(selling, "StepIDPlane_Button_JoinNum"), digits);
  EXPECT_EQ(idexOf(selling, "StepSocrePlane_Button_JoinNum"), digits);
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(selling, "StepSurePlane_Button_Sure1", "Idex"), "1");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(selling, "StepSurePlane_Button_Sure2", "Idex"), "2");
  // The count shows on the selling half of the summary, which mode 1 hides.
  EXPECT_NE(WidgetFun::getChildWidget(selling, "StepSurePlane_FangKaPlane:StepSurePlane_Score"), nullptr);

  engine::Node* home = load("Script/KivHomeScence.xml");
  // Checks only that the button carries the key; which value it holds is left to the scene file.
  EXPECT_NE(WidgetFun::getWidgetUserInfo(home, "Button_GameRoom", "GameServerID"), "Not Find");
}

// The rows aren't in the scene files' trees at load: each is created from its skin. So the load
// checks can't see a mistake in a row, and each one is built here once.
TEST_F(LobbyAssetsTest, ListRowTemplatesBuildWithTheirChildren) {
  const struct {
    const char* screen;
    const char* list;
    const char* skin;
    std::vector<const char*> children;
  } rows[] = {
      {"Script/KivGameRecordScence.xml",
       "RecordList0",
       "GameReocrdListItem",
       {"Button_ShowTotal", "PlayTime", "RoomNum", "WinImagic", "LoseImagic", "PlayerTxt0", "PlayerTxt1",
        "PlayerTxt2", "PlayerTxt3"}},
      {"Script/KivGameRecordScence.xml",
       "RecordTotalPlane:RecordList1",
       "GameReocrdTotalItem",
       {"IdexTxt", "PlayTime", "Button_StartGameRecord", "PlayerTxt0", "PlayerTxt1", "PlayerTxt2", "PlayerTxt3"}},
      {"Script/NorvSellItemScence.xml", "FangKaRecordList", "SellItemFangKaList",
       {"TimeTxt", "DestID", "DestName", "Num"}},
  };
  for (const auto& row : rows) {
    engine::Node* screen = load(row.screen);
    engine::Node* list = WidgetFun::getChildWidget(screen, row.list);
    ASSERT_NE(list, nullptr) << row.list;
    // Opened after load(), which has checked its own lines, so what is caught here comes from
    // building the row.
    engine::LogCapture capture;
    // The list is passed in as the row is created, and the children are then searched for below
    // the new row, not below the list.
    engine::Node* item = manager->createWidget(row.skin, list);
    ASSERT_NE(item, nullptr) << row.skin;
    expectQuiet(capture, row.skin);
    EXPECT_GT(item->getContentSize().height, 0) << row.skin << " needs a size for the list's layout";
    for (const char* child : row.children) {
      EXPECT_NE(WidgetFun::getChildWidgetByName(item, child), nullptr) << row.skin << ": " << child;
    }
  }
}

// The volume knobs sit in their bars, so a knob's "ButtonProgress" binding moves the bar;
// values run to 100, so the live and the stored volume agree.
TEST_F(LobbyAssetsTest, VolumeKnobsDriveTheirBars) {
  engine::Node* settings = load("Script/KivSetScence.xml");
  for (int n : {1, 2}) {
    // The cast gives null both when the widget is missing and when it is of another class, so the
    // one assertion below covers both cases.
    auto* slider = dynamic_cast<SliderMenu*>(WidgetFun::getChildWidget(settings, "SetBarSider" + std::to_string(n)));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getMaxValue(), 100.0f);
    auto* bar = dynamic_cast<ProgressBarWidget*>(slider->getParent());
    ASSERT_NE(bar, nullptr) << "the knob's parent must be its bar";
    // The parent and the bar found by name must be the same node; a knob placed in the other
    // volume's bar would pass the cast above but fail here.
    EXPECT_EQ(bar, WidgetFun::getChildWidget(settings, "SetBar" + std::to_string(n)));
    slider->setActValue(70);
    // The action is fired by hand, since no finger drags the knob; it is what carries the knob's
    // value over to the bar.
    manager->ButtonAction(slider, WidgetFun::getUserInfo(slider), false);
    const float full = bar->getBackground()->getContentSize().width;
    // 70 out of 100 should leave 0.7 of the full width: for a background 400 wide, a bar texture
    // 280 wide. Half a pixel is allowed for rounding.
    EXPECT_NEAR(bar->getBar()->getTextureRect().size.width, full * 0.7f, 0.5f);
  }
}

TEST_F(LobbyAssetsTest, CloseButtonsHideTheirPanelsWhenTapped) {
  const struct {
    const char* screen;
    const char* button;
    const char* panel;
  } closers[] = {
      {"Script/KivHomeScence.xml", "Button_HideBuy", "BuyPlane"},
      {"Script/KivPrivateScenceSC.xml", "Button_HideCreate", "CreateRoomPlane"},
      {"Script/KivPrivateScenceSC.xml", "Button_HideJoin", "JoinRoomPlane"},
      {"Script/NorvSellItemScence.xml", "Button_HideSell", "SellItemPlane"},
      {"Script/NorvSellItemScence.xml", "Button_HideSellRecord", "FangKaRecordListPlane"},
      {"Script/KivSetScence.xml", "Button_HideSet", "SetPlane"},
      {"Script/KivHelpScence.xml", "Button_HideHelp", "HelpPlane"},
  };
  // Each pair gets a newly loaded screen, even when two pairs name the same file, so a panel left
  // open by one pair can't affect the next.
  for (const auto& closer : closers) {
    engine::Node* screen = load(closer.screen);
    engine::Node* panel = WidgetFun::getChildWidget(screen, closer.panel);
    engine::Node* button = WidgetFun::getChildWidget(screen, closer.button);
    ASSERT_NE(panel, nullptr) << closer.panel;
    ASSERT_NE(button, nullptr) << closer.button;
    // The panels start hidden, so the panel is opened first, with a frame run before the tap.
    // Without this the final check would pass even if the button did nothing.
    panel->setVisible(true);
    step();
    // A real tap at the button's place, not a direct call to its action, so a widget lying over
    // the button and taking the touch would be noticed.
    tap(worldOf(button));
    EXPECT_FALSE(panel->isVisible()) << closer.button;
    // Screens share one root, so one left behind could take the taps meant for the next.
    screen->removeFromParent();
  }
}

// A panel's shade takes the taps meant for the home screen below it, silently.
TEST_F(LobbyAssetsTest, AnOpenPanelShieldsTheHomeScreen) {
  // The order of loading matters: the private room screen is added second and so lies above the
  // home screen, as the shade needs.
  load("Script/KivHomeScence.xml");
  engine::Node* privateRoom = load("Script/KivPrivateScenceSC.xml");
  int records = 0;
  manager->addButtonCBFun("Button_zhanji", this, [&](engine::Node*, WidgetUserInfo*) { ++records; });
  // Taken once and used for both taps, so the only thing that differs between them is whether the
  // panel is open.
  engine::Vec2 recordsButton = worldOf(find("Button_zhanji"));

  engine::Node* panel = WidgetFun::getChildWidget(privateRoom, "CreateRoomPlane");
  panel->setVisible(true);
  step();
  tap(recordsButton);
  EXPECT_EQ(records, 0);
  EXPECT_EQ(effects("Audio_Button_Click.mp3"), 0) << "the shade takes taps without a click";

  panel->setVisible(false);
  step();
  tap(recordsButton);
  // The same point now reaches the button. This shows that the zero above came from the shade and
  // not from a tap that missed.
  EXPECT_EQ(records, 1);
}

// Image references in the skin file and in every lobby scene file: a file name, or a
// file name, ":" and a rect.
TEST_F(LobbyAssetsTest, EveryImageTheFilesNameIsShipped) {
  std::vector<std::string> files = {kSkinFile};
  for (const Screen& screen : screens()) files.push_back(screen.file);
  // Group 1 is the file name alone, with no quote or colon in it. For "a.png:0,0,10,20" it holds
  // a.png and the rect is dropped; a plain "a.png" matches as well.
  const std::regex image("\"([^\":]+\\.png)(:[^\"]*)?\"");
  int seen = 0;
  for (const std::string& file : files) {
    const std::string text = readFile(file);
    // An unreadable file would yield no matches and pass unnoticed, so it is stopped here.
    ASSERT_FALSE(text.empty()) << file;
    // Counts every reference, repeats included, across all the files.
    for (std::sregex_iterator it(text.begin(), text.end(), image), end; it != end; ++it, ++seen) {
      EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist((*it)[1].str())) << file << ": " << (*it)[1];
    }
  }
  EXPECT_GT(seen, 100) << "the pattern no longer matches the files' image references";
  // Named by the screens' code rather than by a file.
  for (const char* name : {"Head/Head0.png", "Audio_Button_Click.mp3", "loginBg.png"}) {
    EXPECT_FALSE(readFile(name).empty()) << name;
  }
}

TEST_F(LobbyAssetsTest, TextsTheScreensShowByKeyAreDefined) {
  for (const char* key : {"HomeExitKeyBack", "AcceptXieYi", "NetError", "ChannelError", "JoinRoomNumError",
                          "PrivateTxt0", "SureDismissPrivate"}) {
    // The first check catches a key that is not defined, the second one that is defined with an
    // empty text.
    EXPECT_TRUE(ScriptDataManager::haveValue<std::string>(key)) << key;
    EXPECT_FALSE(utility::getScriptString(key, false).empty()) << key;
  }
}

}  // namespace
