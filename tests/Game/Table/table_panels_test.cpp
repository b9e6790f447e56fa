// The table's side panels built from the shipped table files: the chat panel (its
// phrase list and emoji pages, what each chat button sends), the voice button with a
// recording host and its 5-second limit, the settings panel (volumes and dialect in the
// settings store), and the card panel (the right bit, the grid, the hands and wall
// messages, the next-card and bird choices and the bytes they send).
#include <fstream>

#include "Game/Protocol/ZelmoStreamRecords.h"
#include "GameLib/Game/Game/TableTalk.h"
#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptText.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "bridge/HostCalls.h"
#include "bridge/JniFun.h"
#include "engine/platform/user_default.h"
#include "engine/ui/list_view.h"
#include "engine/ui/widget.h"
#include "tests/Game/Table/private_records.h"
#include "tests/Game/Table/table_fixture.h"
#include "tests/support/temp_dir.h"

using namespace Zelmo;
using tabletest::Bytes;
using tabletest::TableFixture;

namespace {

// Thirteen tiles in ascending order, dealt to chair 0 by startDeal. The high nibble runs 0, 1, 2
// through three groups of tiles, and the low nibble is the rank from 1 to 9.
const std::vector<BYTE> kHand = {0x01, 0x02, 0x03, 0x04, 0x05, 0x11, 0x12, 0x13, 0x15, 0x21, 0x22, 0x25, 0x29};

// The host's recorder: stopSoundRecord answers with a clip file written beforehand.
struct RecorderHost : bridge::HostCalls {
  // Logs each call's name before answering, so the order of host calls can be compared as a whole.
  // Only stopSoundRecord fills the result, and only when the caller passed a place for it; other
  // names succeed without writing anything.
  bool callStatic(const std::string& name, const std::string&, const std::vector<bridge::HostArg>&,
                  std::string* returned) override {
    calls.push_back(name);
    if (name == "stopSoundRecord" && returned) *returned = clip;
    return true;
  }
  std::vector<std::string> calls;
  std::string clip;
};

// UserDefault is a singleton, so a value stored by one test would still be there for the next.
// Removing the keys, rather than writing defaults, lets the tests also see what the table does
// when nothing is stored.
void clearStore() {
  engine::UserDefault* store = engine::UserDefault::getInstance();
  for (const char* key : {"SetBar1", "SetBar2", "Hua"}) store->deleteValueForKey(key);
}

// Builds the table from the shipped assets with the local player at chair 0, an empty settings
// store and a recording host. The store is cleared and the host installed before build, because
// the table takes its volumes and dialect from the store while it is built.
class TablePanels : public TableFixture {
 protected:
  void SetUp() override {
    clearStore();
    auto recorder = std::make_unique<RecorderHost>();
    // The raw pointer is taken before ownership moves to JniFun. It is only borrowed, and must not
    // be used once TearDown has replaced the host.
    host = recorder.get();
    host->clip = temp.path() + "/clip.amr";
    // Six bytes of header and ten digits make a clip of 16 bytes, the size the voice test expects.
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(host->clip, std::ios::binary) << "#!AMR\n0123456789";
    bridge::JniFun::setHostCalls(std::move(recorder));
    // Has to be set before build, which is where the table files are loaded.
    realAssets = true;
    build(0);
  }
  // The table goes first, while the recorder is still installed, and only then is the host
  // removed. The user right and the stored keys outlive the fixture, so they are reset by hand.
  void TearDown() override {
    TableFixture::TearDown();
    bridge::JniFun::setHostCalls(nullptr);
    UserInfo::Instance()->setUserRight(0);
    clearStore();
  }
  // The table talk packets the table sent, as their heads.
  std::vector<CMD_GR_C_TableTalk> sentTalk() const {
    // Packets with another main or sub command are skipped, and so are talk packets that readTalk
    // refuses. A size check on the result therefore counts readable talk packets only.
    std::vector<CMD_GR_C_TableTalk> out;
    for (const auto& packet : fake->sent) {
      if (packet.main != MDM_GF_FRAME || packet.sub != SUB_GF_TABLE_TALK) continue;
      CMD_GR_C_TableTalk talk;
      // readTalk needs somewhere to put the voice data; these tests look at the head alone, so the
      // pointer is dropped.
      const BYTE* voice = nullptr;
      if (table_talk::readTalk(packet.bytes.data(), static_cast<int>(packet.bytes.size()), talk, voice)) {
        out.push_back(talk);
      }
    }
    return out;
  }
  // Runs the click callback for one particular node together with that node's own user info. This
  // is needed where many widgets share a name, such as the ten Button_TalkDefine items, whose
  // index and text live in the user info.
  void pressWith(const std::string& name, engine::Node* node) {
    WidgetManager::callButtonCB(name, node, WidgetFun::getUserInfo(node));
  }
  // A touch going down on a button: its press-list entries.
  void pressBegin(const std::string& name, engine::Node* node) {
    // Clicks and presses are kept in separate lists; this one walks the press list and runs each
    // entry registered under the name. With no such entry nothing happens, so a test has to check
    // the visible effect.
    for (const Button_CBInfo& entry : WidgetManager::s_kCBInfoListBegin) {
      if (entry.kName == name) entry.pFun(node, WidgetFun::getUserInfo(node));
    }
  }
  // Null when the widget is missing or is not a slider.
  SliderMenu* slider(const std::string& name) { return dynamic_cast<SliderMenu*>(w(name)); }
  // Starts a deal with kHand for chair 0. The assertion leaves only this helper when it fails, so
  // the calling test still goes on.
  void startDeal() { ASSERT_TRUE(game(SUB_S_GAME_START, gameStart(0, kHand))); }

  engine::testing_support::TempDir temp;
  RecorderHost* host = nullptr;
};

// ---- chat ----

TEST_F(TablePanels, ChatListHoldsTenPhrasesAndEmojiPagesTheirImages) {
  auto* list = WidgetFun::getListViewWidget(table, "GameTalkList");
  ASSERT_NE(list, nullptr);
  // Fatal on purpose: the loop below indexes the ten items directly.
  ASSERT_EQ(list->getItems().size(), 10u);
  for (int i = 0; i < 10; i++) {
    engine::Node* item = list->getItems()[static_cast<size_t>(i)];
    const std::string phrase = utility::getScriptString("GameTalkTxt" + std::to_string(i));
    EXPECT_EQ(WidgetFun::getText(item, "TalkListItemTxt"), phrase) << i;
    // The button carries the index and the phrase in its user info, and the send test relies on
    // both when it presses one of these buttons.
    engine::Node* button = WidgetFun::getChildWidget(item, "Button_TalkDefine");
    EXPECT_EQ(WidgetFun::getWidgetUserInfo(button, "Idex"), std::to_string(i));
    EXPECT_EQ(WidgetFun::getWidgetUserInfo(button, "Txt"), phrase);
  }
  engine::Node* page = w("BiaoQing5");
  ASSERT_NE(page, nullptr);
  // Pages count from 0 and hold eight images each, so button 7 on page 5 is image 5 * 8 + 7 = 47.
  engine::Node* last = WidgetFun::getChildWidget(page, "ZelmoButton_BiaoQing7");
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(last, "File"), "GameZelmo/Talk/EE47.png");
}

TEST_F(TablePanels, ChatButtonsSendPhraseTextAndEmojiAndCloseThePanel) {
  auto* list = WidgetFun::getListViewWidget(table, "GameTalkList");
  ASSERT_NE(list, nullptr);
  // Opened by hand, so that the check after the press shows the handler closing it.
  w("GameTalkPlane")->setVisible(true);
  engine::Node* phrase = WidgetFun::getChildWidget(list->getItems()[2], "Button_TalkDefine");
  pressWith("Button_TalkDefine", phrase);
  EXPECT_FALSE(shown("GameTalkPlane"));

  WidgetFun::setEditeText(table, "GameTalkEdit", "hello");
  press("Button_Send_TalkStr");
  // Sending empties the edit box, so the same text is not sent again by a second press.
  EXPECT_EQ(WidgetFun::getEditeText(table, "GameTalkEdit"), "");

  pressWith("ZelmoButton_BiaoQing3", WidgetFun::getChildWidget(w("BiaoQing1"), "ZelmoButton_BiaoQing3"));

  std::vector<CMD_GR_C_TableTalk> talk = sentTalk();
  // One packet for each of the three presses, in the order pressed; the size must hold before the
  // entries are indexed.
  ASSERT_EQ(talk.size(), 3u);
  EXPECT_EQ(talk[0].cbType, table_talk::TALK_PHRASE);
  const int gender = UserInfo::Instance()->getGender();
  // A phrase travels as sound name, colon, text. Sounds count from 1 while phrases count from 0,
  // so item 2 is sent with sound 3 and GameTalkTxt2. The sound also depends on the sender's
  // gender.
  EXPECT_EQ(std::string(talk[0].strString),
            ZelmoSoundFun::getDefineSound(gender, 3) + ":" + utility::getScriptString("GameTalkTxt2"));
  EXPECT_EQ(talk[1].cbType, table_talk::TALK_TEXT);
  EXPECT_STREQ(talk[1].strString, "hello");
  EXPECT_EQ(talk[2].cbType, table_talk::TALK_EXPRESSION);
  // Page 1, button 3 gives 1 * 8 + 3 = 11.
  EXPECT_STREQ(talk[2].strString, "GameZelmo/Talk/EE11.png");
  for (const CMD_GR_C_TableTalk& t : talk) EXPECT_EQ(t.cbChairID, localChair);
}

// ---- voice ----

TEST_F(TablePanels, VoiceButtonRecordsWhileHeldAndSendsTheClipOnRelease) {
  engine::Node* button = w("ZelmoButton_Talk");
  // The press starts the recording and the later click callback stands for the release, so the two
  // go through different callback lists.
  pressBegin("ZelmoButton_Talk", button);
  EXPECT_TRUE(shown("TalkImagic"));
  run(1.0f);
  press("ZelmoButton_Talk");
  EXPECT_FALSE(shown("TalkImagic"));
  // Comparing the whole list also proves that nothing else was asked of the host.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"startSoundRecord", "stopSoundRecord"}));
  std::vector<CMD_GR_C_TableTalk> talk = sentTalk();
  ASSERT_EQ(talk.size(), 1u);
  EXPECT_EQ(talk[0].cbType, table_talk::TALK_VOICE);
  const dword clipSize = talk[0].iTalkSize;  // a packed field: copied before comparing
  EXPECT_EQ(clipSize, 16u);
  // The 5-second timer was cancelled: nothing more is sent later.
  run(6.0f);
  EXPECT_EQ(sentTalk().size(), 1u);
}

TEST_F(TablePanels, VoiceReleasedAfterTheFiveSecondLimitSendsNothingMore) {
  engine::Node* button = w("ZelmoButton_Talk");
  pressBegin("ZelmoButton_Talk", button);
  // 4.9 s stays just inside the limit, and the next 0.2 s brings the total to 5.1 s. The timer
  // then stops the recording and sends the clip without a release.
  run(4.9f);
  EXPECT_TRUE(shown("TalkImagic"));
  run(0.2f);
  EXPECT_FALSE(shown("TalkImagic"));
  EXPECT_EQ(sentTalk().size(), 1u);
  // The late release finds no recording running: it must neither stop the host a second time nor
  // send the clip again.
  press("ZelmoButton_Talk");
  EXPECT_EQ(sentTalk().size(), 1u);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"startSoundRecord", "stopSoundRecord"}));
}

// ---- settings ----

TEST_F(TablePanels, SettingsOpenWithStoredVolumesAndStoreSliderMoves) {
  // Written after the table was built, so the values checked below can only come from opening the
  // panel, which reads the store again.
  engine::UserDefault::getInstance()->setFloatForKey("SetBar1", 0.4f);
  press("ZELMO_Button_GameSet");
  EXPECT_TRUE(shown("GameSetPlane"));
  ASSERT_NE(slider("SetBarSider1"), nullptr);
  // Sliders run from 0 to 100 and the store from 0 to 1, so 0.4 shows as 40. SetBar2 was cleared,
  // so the second slider shows the default of 0.7 as 70.
  EXPECT_FLOAT_EQ(slider("SetBarSider1")->getValue(), 40.0f);
  EXPECT_FLOAT_EQ(slider("SetBarSider2")->getValue(), 70.0f);
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundEffect(), 0.4f);
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundBackground(), 0.7f);

  // Setting the value does not run the slider's callback; the press that follows does, and it
  // applies and stores 25 / 100 = 0.25.
  WidgetFun::setSliderMenuActValue(table, "SetBarSider2", 25);
  press("ZELMO_SetBarSider2");
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundBackground(), 0.25f);
  EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("SetBar2", 0), 0.25f);

  // No callback is run for this slider, so the stored 0.9 comes from closing the panel, which
  // saves the slider's position as well.
  WidgetFun::setSliderMenuActValue(table, "SetBarSider1", 90);
  press("ZELMO_Button_HideSet");
  EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("SetBar1", 0), 0.9f);
}

TEST_F(TablePanels, DialectButtonsChooseAndStoreTheVoiceSet) {
  engine::Node* plane = w("GameSetPlane");
  ASSERT_NE(plane, nullptr);
  WidgetUserInfo regional;
  regional.kUserInfo["Idex"] = "0";
  // The handler is given no node, so the choice has to come from the user info alone: "0" is the
  // regional voice set and "1" the standard one.
  WidgetManager::callButtonCB("ZELMO_Button_Hua", nullptr, &regional);
  EXPECT_FALSE(ZelmoSoundFun::isPuTong());
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Hua"), "0");
  WidgetUserInfo standard;
  standard.kUserInfo["Idex"] = "1";
  WidgetManager::callButtonCB("ZELMO_Button_Hua", nullptr, &standard);
  EXPECT_TRUE(ZelmoSoundFun::isPuTong());
  // The panel's two buttons show the voices in use.
  for (engine::Node* child : plane->getChildren()) {
    if (child->getName() != "ZELMO_Button_Hua") continue;
    // The standard voices were chosen last, so the button whose Idex is not "0" must be ticked and
    // the other one clear.
    EXPECT_EQ(WidgetFun::isChecked(child), WidgetFun::getWidgetUserInfo(child, "Idex") != "0");
  }
}

TEST_F(TablePanels, AStoredRegionalDialectIsUsedFromTheStart) {
  // SetUp has already built a table with an empty store. It is taken down and built again after
  // the keys are written, because this test is about what the table reads while it is built.
  teardown();
  engine::UserDefault::getInstance()->setStringForKey("Hua", "0");
  engine::UserDefault::getInstance()->setFloatForKey("SetBar2", 0.3f);
  build(0);
  EXPECT_FALSE(ZelmoSoundFun::isPuTong());
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundBackground(), 0.3f);
}

// ---- card panel ----

TEST_F(TablePanels, CardPanelButtonFollowsTheGameRightBit) {
  // Bit 29 alone shows the button and bit 28 alone does not. The table does not watch the user
  // right, so updateUserRight follows each change.
  UserInfo::Instance()->setUserRight(1u << 29);
  table->updateUserRight();
  EXPECT_TRUE(shown("Button_Master"));
  UserInfo::Instance()->setUserRight(1u << 28);
  table->updateUserRight();
  EXPECT_FALSE(shown("Button_Master"));
}

TEST_F(TablePanels, CardPanelOpensWithAGridOfEveryKindAndAsksForTheWall) {
  startDeal();
  // Drops what was sent during the deal, so that the single packet found below belongs to the
  // opening.
  fake->sent.clear();
  press("Button_Master");
  EXPECT_TRUE(shown("GameMaterPlane"));
  EXPECT_FALSE(shown("MasterCheakCard"));
  std::vector<missiontest::SentPacket> sent = sentGame();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].sub, SUB_C_MASTER_LEFTCARD);
  EXPECT_TRUE(sent[0].bytes.empty());
  engine::Node* grid = w("MasterCardNode");
  ASSERT_NE(grid, nullptr);
  // Three groups of nine and seven more: 3 * 9 + 7 = 34.
  ASSERT_EQ(grid->getChildren().size(), 34u);
  // Rows of nine from (0, 100) stepped by the grid's "HandAddPosY" and "HandAddPosX".
  EXPECT_EQ(grid->getChildren()[0]->getPosition(), engine::Vec2(0, 26));
  EXPECT_EQ(grid->getChildren()[8]->getPosition(), engine::Vec2(8 * 58, 26));
  // Index 9 begins the second row: x returns to 0 and y drops by another 74, from 26 to -48.
  EXPECT_EQ(grid->getChildren()[9]->getPosition(), engine::Vec2(0, -48));
  // Index 27 is the first card after the three groups of nine, and its value jumps to 0x31.
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(grid->getChildren()[27], "MasterCardData"), std::to_string(0x31));
  // A second opening builds nothing more.
  press("Button_MasterClose");
  press("Button_Master");
  EXPECT_EQ(grid->getChildren().size(), 34u);
}

TEST_F(TablePanels, CardPanelShowsTheOthersHandsAndHidesThemOnClose) {
  startDeal();
  press("Button_Master");
  MasterHandCard hands;
  for (int chair = 1; chair < 4; chair++) {
    MasterHandCardEntry entry;
    entry.nChairID = chair;
    // Each chair gets thirteen equal cards whose value names the chair, 0x11 to 0x13, so the first
    // card of a seat is enough to tell whose hand it shows.
    entry.kCards.assign(13, static_cast<unsigned char>(0x10 + chair));
    hands.kHands.push_back(entry);
  }
  ASSERT_TRUE(game(SUB_S_MASTER_HANDCARD, tabletest::streamBytes(hands)));
  for (int view = 1; view < 4; view++) {
    // Seats are numbered by view and the message by chair, so the expected card goes through
    // chairOfView. View 1 is chair 3 here and must show 0x13.
    const BYTE expected = static_cast<BYTE>(0x10 + table->chairOfView(view));
    EXPECT_EQ(seat(view)->getHandCards()[0], expected) << view;
    EXPECT_TRUE(seat(view)->isTrackingHand()) << view;
  }
  press("Button_MasterClose");
  for (int view = 1; view < 4; view++) EXPECT_FALSE(seat(view)->isTrackingHand()) << view;
}

TEST_F(TablePanels, CardPanelWallCountsEnableTheCardsLeftAndShowTheChosenCard) {
  startDeal();
  press("Button_Master");
  MasterLeftCard wall{};
  // Counts cycle from 0 to 4, so indexes 0 and 5 have no cards left while 1 has one and 33 has
  // three.
  for (int i = 0; i < CARD_KINDS; i++) wall.cbCardCount[i] = static_cast<BYTE>(i % 5);
  wall.cbChosenCard = 0x13;
  ASSERT_TRUE(game(SUB_S_MASTER_LEFTCARD, wall));
  engine::Node* grid = w("MasterCardNode");
  for (int i : {0, 1, 5, 33}) {
    engine::Node* button = grid->getChildren()[static_cast<size_t>(i)];
    EXPECT_EQ(WidgetFun::getText(button, "LeftNum"), std::to_string(i % 5)) << i;
    // A kind with none left in the wall cannot be chosen.
    EXPECT_EQ(dynamic_cast<engine::ui::Widget*>(button)->isEnabled(), i % 5 != 0) << i;
  }
  EXPECT_TRUE(shown("MasterCheakCard"));
  // The image number is the high nibble plus one, followed by the rank: 0x13 becomes 23.
  EXPECT_EQ(image(w("MasterCheakCard")), "assets/GameZelmo/2/mingmah_23.png");

  // A wall message of another length is ignored.
  Bytes shorter = tabletest::bytesOf(MasterLeftCard{});
  // One byte short and with zero counts: had it been applied, the label of index 1 would now read
  // "0" instead of "1".
  shorter.pop_back();
  ASSERT_TRUE(game(SUB_S_MASTER_LEFTCARD, shorter));
  EXPECT_EQ(WidgetFun::getText(grid->getChildren()[1], "LeftNum"), "1");
}

TEST_F(TablePanels, CardPanelSendsTheChosenCardAndBirdCount) {
  startDeal();
  press("Button_Master");
  // Removes the wall request sent by the opening, which would otherwise be the first packet
  // counted.
  fake->sent.clear();
  engine::Node* card = w("MasterCardNode")->getChildren()[4];
  pressWith("QUOLB_MASTER_LEFTCARD", card);
  // Index 4 is card 0x05, hence image 15. It appears at once, without an answer from the server.
  EXPECT_EQ(image(w("MasterCheakCard")), "assets/GameZelmo/2/mingmah_15.png");

  engine::Node* box2 = w("MasterZhaNiao2");
  // The box is ticked before its callback runs, because the handler reads the new state to tell a
  // choice from a clearing.
  WidgetFun::setChecked(box2, true);
  pressWith("MasterZhaNiao2", box2);
  engine::Node* box4 = w("MasterZhaNiao4");
  WidgetFun::setChecked(box4, true);
  pressWith("MasterZhaNiao4", box4);
  // The boxes exclude each other: choosing 4 clears 2.
  EXPECT_FALSE(WidgetFun::isChecked(box2));
  EXPECT_TRUE(WidgetFun::isChecked(box4));
  // Clearing the only ticked box sends "no choice" and leaves all six clear.
  WidgetFun::setChecked(box4, false);
  pressWith("MasterZhaNiao4", box4);
  for (int n = 1; n <= 6; n++) EXPECT_FALSE(WidgetFun::isChecked(w("MasterZhaNiao" + std::to_string(n)))) << n;

  std::vector<missiontest::SentPacket> sent = sentGame();
  // One card choice and three bird choices, each with a body of a single byte.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].sub, SUB_C_MASTER_CHEAKCARD);
  EXPECT_EQ(sent[0].bytes, Bytes{0x05});
  // 0xFF stands for no choice, since the last press cleared the only ticked box.
  const BYTE birds[] = {2, 4, 0xFF};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(sent[1 + i].sub, SUB_C_MASTER_ZHANIAO) << i;
    EXPECT_EQ(sent[1 + i].bytes, Bytes{birds[i]}) << i;
  }
}

TEST_F(TablePanels, CardPanelDoesNothingOutsideTheGame) {
  // With the table hidden, the button's handler must neither open the panel nor ask the server for
  // the wall.
  table->HideAll();
  press("Button_Master");
  EXPECT_FALSE(shown("GameMaterPlane"));
  EXPECT_TRUE(sentGame().empty());
}

}  // namespace
