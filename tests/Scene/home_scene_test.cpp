// The home screen: the player panel and the published texts after a real logon, the
// ticker driven by the clock, the channel query against the reference HTTP service,
// the shop panel and the player card, and the address list choice.
#include <gtest/gtest.h>

#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/GameNet/ImagicDownManager.h"
#include "GameLib/GameNet/MCWebReq.h"
#include "GameLib/Kernel/network/CCallMission.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "Scene/KivHomeScence.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

using HomeSceneTest = LobbyTest;

// Expected texts are read from the script data, so a changed wording there does not break the
// tests.
std::string scriptText(const std::string& key) { return ScriptData<std::string>(key).Value(); }

engine::Node* tickerLabel() { return LobbyTest::widget("SysSpeakerTxt"); }
std::string tickerText() { return WidgetFun::getText(LobbyTest::widget("LayoutNode"), "SysSpeakerTxt"); }

TEST_F(HomeSceneTest, AfterLogonTheTickerShopTextAndHeadImageComeFromTheServer) {
  ASSERT_NE(startLobby(), nullptr);
  ASSERT_TRUE(logonAs("lobby-home"));
  KivHomeScence* home = KivHomeScence::pInstance();
  // The notice arrives some frames after the logon, so the ticker can be checked only once the
  // list is filled.
  ASSERT_TRUE(stepUntil([&] { return !home->speakerTexts().empty(); }));
  // "欢迎来到麻将|文明游戏": the first part shows, and moves to the end of the list.
  EXPECT_EQ(tickerText(), "欢迎来到麻将");
  EXPECT_EQ(home->speakerTexts(), (std::vector<std::string>{"文明游戏", "欢迎来到麻将"}));
  ASSERT_TRUE(stepUntil([&] { return WidgetFun::getText(home, "BuyShopTitle") == "房卡请联系代理"; }));
  // The head image named by the WeChat profile is downloaded into the writable folder.
  std::string headHttp = UserInfo::Instance()->getHeadHttp();
  ASSERT_FALSE(headHttp.empty());
  // An empty waiting list means the download queue has drained; looking for the file earlier would
  // race with the transfer.
  ASSERT_TRUE(stepUntil([] { return ImagicDownManager::Instance()->waiting().empty(); }));
  // The file name is derived from both the image address and the user id, so the test builds it
  // with the same function as the downloader.
  std::string file = engine::FileUtils::getInstance()->getWritablePath() +
                     ImagicDownManager::headImageName(headHttp, static_cast<int>(UserInfo::Instance()->getUserID())) +
                     ".png";
  EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file)) << file;
}

TEST_F(HomeSceneTest, ChannelCodesTheServerKnowsAreBoundOnceAndUnknownOnesRefused) {
  ASSERT_NE(startLobby(), nullptr);
  ASSERT_TRUE(logonAs("lobby-channel"));
  KivHomeScence* home = KivHomeScence::pInstance();
  press("Button_HomeAddGold");
  EXPECT_TRUE(visibleInTree("BuyPlane"));

  WidgetFun::setEditeText(home, "Edit_HomeChannel", "9999");
  press("Button_SetChannel");
  ASSERT_TRUE(stepUntil([] { return topNotice() == scriptText("ChannelError"); }));
  // A refused code must leave the bound channel empty, or the valid code tried next would no
  // longer be the first one.
  EXPECT_EQ(UserInfo::Instance()->getUserChannel(), "");

  WidgetFun::setEditeText(home, "Edit_HomeChannel", config_.channels.at(0));
  press("Button_SetChannel");
  ASSERT_TRUE(stepUntil([] { return UserInfo::Instance()->getUserChannel() == config_.channels.at(0); }));

  // A second accepted code is queried but does not change the bound one.
  WidgetFun::setEditeText(home, "Edit_HomeChannel", config_.channels.at(1));
  press("Button_SetChannel");
  // Waiting for the request to finish and then running 60 more frames gives a wrong rebinding time
  // to show; checked at once, the old value would prove nothing.
  ASSERT_TRUE(stepUntil([&] { return MCWebReq::instance().requestsUnderWay() == 0; }));
  for (int i = 0; i < 60; ++i) engine::Director::getInstance()->step(0);
  EXPECT_EQ(UserInfo::Instance()->getUserChannel(), config_.channels.at(0));
}

TEST_F(HomeSceneTest, AnEmptyChannelShowsNoCardsAndSendsNothing) {
  ASSERT_NE(startLobby(), nullptr);
  KivHomeScence::pInstance()->Req_UserInfo("");
  EXPECT_EQ(WidgetFun::getText(KivHomeScence::pInstance(), "HomeGold"), "0");
  // The "0" is set locally: no request was opened to fetch it.
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 0u);
}

TEST_F(HomeSceneTest, TheChannelQueryCarriesTheSettingsAndAnEncodedCode) {
  engine::Settings& s = engine::Settings::instance();
  s.set("ChannelApiHost", "http://h:8080");
  s.set("ChannelAppId", "101");
  s.set("ChannelAppKey", "abc123defg");
  EXPECT_EQ(KivHomeScence::channelQueryUrl("8001", 42),
            "http://h:8080/api/queryweixin?appid=101&appkey=abc123defg&channel=8001&u_weixin=42");
  // The "&" and "=" inside the code become %26 and %3D, so "1&appid=9" remains one channel value
  // and does not add a second appid to the query.
  EXPECT_EQ(KivHomeScence::channelQueryUrl("1&appid=9", 42),
            "http://h:8080/api/queryweixin?appid=101&appkey=abc123defg&channel=1%26appid%3D9&u_weixin=42");
}

TEST_F(HomeSceneTest, PlayerPanelPadsTheIdAndTheCardShowsThePlayer) {
  ASSERT_NE(startLobby(), nullptr);
  tagGlobalUserData* user = CGlobalUserInfo::GetInstance()->GetGlobalUserData();
  // The player data is filled in by hand instead of by a logon, and InHomeScence afterwards brings
  // it to the panel. The id is padded to six digits, 42 giving "000042", and the gold text shows
  // the insure value 17.
  user->dwUserID = 42;
  CGlobalUserInfo::GetInstance()->setNickName("小明");
  CGlobalUserInfo::GetInstance()->setUserInsure(17);
  KivScenceManager::pInstance()->InHomeScence();
  KivHomeScence* home = KivHomeScence::pInstance();
  EXPECT_EQ(WidgetFun::getText(home, "HomeID"), "000042");
  EXPECT_EQ(WidgetFun::getText(home, "HomeName"), "小明");
  EXPECT_EQ(WidgetFun::getText(home, "HomeGold"), "17");
  press("Button_HomeHead");
  EXPECT_TRUE(visibleInTree("PlayerInfoPlane"));
}

TEST_F(HomeSceneTest, TheHomeButtonShowsHomeAndTheExitButtonEndsTheMainLoop) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  // Opens the settings panel first, so that the home button has something to close.
  press("Button_HomeSet");
  press("Button_BackHome");
  EXPECT_TRUE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(visibleInTree("SetPlane"));
  press("Button_GameRoom");  // the coin room is not open: nothing changes
  EXPECT_TRUE(KivHomeScence::pInstance()->isVisible());
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  // Comes last because it ends the director, which the checks before it need running.
  press("Button_HomeExit");
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(HomeSceneTest, TheTickerRotatesItsTextsForEver) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  KivHomeScence* home = KivHomeScence::pInstance();
  // A result code other than 0 means no usable text, so the list has to stay empty.
  home->onGPPublicNoticeResult("KIV_SC_NOTICE", 1, "ignored");
  EXPECT_TRUE(home->speakerTexts().empty());
  home->onGPPublicNoticeResult("KIV_SC_NOTICE", 0, "A|B|C");
  engine::Node* label = tickerLabel();
  ASSERT_NE(label, nullptr);
  const float h = widget("LayoutNode")->getContentSize().height;
  EXPECT_EQ(widget("LayoutNode")->getContentSize(), engine::Size(440, 40));  // the clip's record size
  // The label starts one clip height below its resting place, at y -40 for the clip of 440 by 40,
  // and rises to 0.
  EXPECT_EQ(label->getPosition(), engine::Vec2(0, -h));
  // A short text: 0.5 s up, 6 s still, 0.5 s out, then the next one.
  std::vector<std::string> shown{tickerText()};
  for (int i = 0; i < 3; ++i) {
    // After 0.6 s the rise of 0.5 s is over and the text rests at 0. Another 6.5 s makes 7.1 s,
    // just past the full 7 s cycle, so the next text has been set. The extra 0.1 s per round adds
    // up to little against the 6 s of rest.
    stepSeconds(0.6f);
    EXPECT_NEAR(label->getPosition().y, 0, 0.01);
    stepSeconds(6.5f);
    shown.push_back(tickerText());

  }
  // The fourth entry is "A" again, which shows that the list wraps round instead of running dry.
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(HomeSceneTest, ALongTickerTextScrollsToTenUnitsShortOfItsEnd) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  KivHomeScence* home = KivHomeScence::pInstance();
  // Eighty wide letters make the text wider than the clip; the assertion below confirms it, since
  // a text that fits would not scroll.
  std::string longText(80, 'W');
  home->showSysSpeakerTxt(longText, engine::Color3B(255, 255, 255));
  engine::Node* label = tickerLabel();
  const float clipWidth = widget("LayoutNode")->getContentSize().width;
  const float textWidth = label->getContentSize().width;
  ASSERT_GT(textWidth, clipWidth);
  stepSeconds(0.5f + 3.0f + 2.0f);
  // The left end stops where the right end lies ten units inside the clip: with a clip of 440 and
  // a text of 1000 that is x = -570, putting the end at 430.
  EXPECT_NEAR(label->getPosition().x, clipWidth - textWidth - 10, 0.5);
  EXPECT_NEAR(label->getPosition().y, 0, 0.01);
}

TEST_F(HomeSceneTest, PublishedAddressesBecomeShareLinksAndTheLoginAddress) {
  ASSERT_NE(startLobby(), nullptr);
  KivHomeScence* home = KivHomeScence::pInstance();
  home->onGPPublicNoticeResult("DownLoadHttp", 0, "http://share.example/x");
  EXPECT_EQ(ScriptData<std::string>("WeiXinSharUrl").Value(), "http://share.example/x");
  EXPECT_EQ(ScriptData<std::string>("KivWeiXinSharUrl").Value(), "http://share.example/x");
  // Blanks, tabs and line breaks alone hold no address, so the login address becomes empty instead
  // of a string of spaces.
  home->onGPPublicNoticeResult("LogonServerUrl", 0, " \t\n ");
  EXPECT_EQ(CCallMission::getLogonUrl(), "");
  home->onGPPublicNoticeResult("LogonServerUrl", 0, "127.0.0.1");
  EXPECT_EQ(CCallMission::getLogonUrl(), "127.0.0.1");
  // The login address is static and would otherwise carry over into the tests that follow.
  CCallMission::setLogonUrl("");
}

// The pick is the seconds modulo the number of addresses: 5 of three gives index 2, "c", and
// 1700000001 divides by three, giving "a". Runs of spaces, tabs and line breaks count as one
// separator, and outer ones add no entry, so "  a  " holds one address. With none at all the
// result is empty, and no remainder by zero may be taken.
TEST(HomeAddressListTest, TheSecondPicksOneOfTheAddresses) {
  struct Case {
    const char* text;
    long long seconds;
    const char* picked;
  } cases[] = {{"a b c", 0, "a"},          {"a b c", 1, "b"},     {"a b c", 5, "c"},
               {"a\tb\nc\n", 4, "b"},      {"  a  ", 7, "a"},     {"", 3, ""},
               {" \t\n", 3, ""},           {"a b c", 1700000001, "a"}};
  for (const Case& c : cases)
    EXPECT_EQ(KivHomeScence::pickLogonUrl(c.text, c.seconds), c.picked) << c.text << " " << c.seconds;
}

}  // namespace
}  // namespace lobbytest
