// The logon screen: the agreement box, the first logon of a WeChat user (one logon
// request refused as unknown, one registration, then the home screen), a second
// logon without registration, the failure notices, and the request records.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "GameLib/Game/Game/UserInfo.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/GameNet/MCWebReq.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "Scene/KivHomeScence.h"
#include "Scene/KivLogonScence.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"
#include "engine/platform/user_default.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

using LogonSceneTest = LobbyTest;

// Checks the WeChat logon from the button to the home screen, and the records it sends. The lobby
// tests choose user, password and port through Settings and read the outcome from the top notice,
// the login mission's kind and the account data. The servers outlive a single lobby, so a test can
// stop the lobby, start it again and meet the account it made before. The request tests need
// neither lobby nor server and call the record builders of KivLogonScence directly.
std::string scriptText(const std::string& key) { return ScriptData<std::string>(key).Value(); }

// A loopback port with nothing listening on it.
int closedPort() {
  // Port 0, left by the zeroed address, makes the system choose a free port; the socket is never
  // set listening and is closed again, so a connection to that port is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST_F(LogonSceneTest, WithoutTheAgreementTheButtonOnlyShowsItsNotice) {
  ASSERT_NE(startLobby(), nullptr);
  WidgetFun::setChecked(KivLogonScence::pInstance(), "Button_UserXieYiCheak", false);
  engine::Settings::instance().set("WeiXinUser", "lobby-noagree");
  press("Button_WeiXinLogon");
  EXPECT_EQ(topNotice(), scriptText("AcceptXieYi"));
  // Thirty frames without clock time give a request started by mistake the chance to show in the
  // checks that follow.
  for (int i = 0; i < 30; ++i) engine::Director::getInstance()->step(0);
  EXPECT_EQ(MCWebReq::instance().requestsUnderWay(), 0u);
  EXPECT_EQ(KivLogonScence::pInstance()->loginMission().getPendingKind(), CGPLoginMission::kNone);
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("access_token"));
  EXPECT_TRUE(KivLogonScence::pInstance()->isVisible());
}

TEST_F(LogonSceneTest, AFirstLogonRegistersThenASecondRunLogsOnWithoutRegistering) {
  ASSERT_NE(startLobby(), nullptr);
  const std::string nickname = "一二三四五六七八九十";
  ASSERT_TRUE(logonAs("lobby-first", nickname));
  // The kind stays readable after the logon is through and names the last request: registration
  // here, as the server did not know the user.
  EXPECT_EQ(KivLogonScence::pInstance()->loginMission().getPendingKind(), CGPLoginMission::kRegister);
  EXPECT_FALSE(KivLogonScence::pInstance()->isVisible());
  CGlobalUserInfo* global = CGlobalUserInfo::GetInstance();
  const dword userID = global->getUserID();
  EXPECT_EQ(std::string(global->getNickName()), "一二三四五六");
  const std::string accounts = global->getAccounts();
  EXPECT_EQ(accounts.rfind("WeiXin", 0), 0u) << accounts;
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("Accounts"), accounts);
  // The home screen shows the account as the server sent it.
  KivHomeScence* home = KivHomeScence::pInstance();
  EXPECT_EQ(WidgetFun::getText(home, "HomeID"), utility::paseInt(static_cast<int>(userID), 6));
  EXPECT_EQ(WidgetFun::getText(home, "HomeName"), "一二三四五六");
  EXPECT_EQ(WidgetFun::getText(home, "HomeGold"), utility::toString(global->getUserInsure()));
  // The password stays in memory: the settings store file never holds it.
  engine::UserDefault::getInstance()->flush();
  std::ifstream file(engine::UserDefault::getInstance()->filePath());
  std::stringstream stored;
  stored << file.rdbuf();
  EXPECT_EQ(stored.str().find(config_.seedPassword), std::string::npos);

  stopLobby();
  // Clears the account held in memory, so the user id compared at the end must have come from the
  // server again.
  CGlobalUserInfo::GetInstance()->ResetUserInfoData();
  ASSERT_NE(startLobby(), nullptr);
  ASSERT_TRUE(logonAs("lobby-first", nickname));
  EXPECT_EQ(KivLogonScence::pInstance()->loginMission().getPendingKind(), CGPLoginMission::kLoginAccount);
  EXPECT_EQ(CGlobalUserInfo::GetInstance()->getUserID(), userID);
}

TEST_F(LogonSceneTest, OtherFailuresShowTheServersTextAndNetworkErrorsTheirNotice) {
  ASSERT_NE(startLobby(), nullptr);
  // The account must exist first: an unknown user would be registered, not refused for a wrong
  // password.
  ASSERT_TRUE(logonAs("lobby-password"));
  stopLobby();

  engine::Settings::instance().set("WeiXinPassword", "not-the-password");
  ASSERT_NE(startLobby(), nullptr);
  engine::Settings::instance().set("WeiXinUser", "lobby-password");
  press("Button_WeiXinLogon");
  ASSERT_TRUE(stepUntil([] { return !topNotice().empty(); }));
  EXPECT_NE(topNotice(), scriptText("NetError"));
  EXPECT_TRUE(KivLogonScence::pInstance()->isVisible());
  EXPECT_EQ(KivLogonScence::pInstance()->loginMission().getPendingKind(), CGPLoginMission::kLoginAccount);
  stopLobby();

  // Set while no lobby runs, so the next one starts with the port that refuses connections.
  engine::Settings::instance().set("LoginPort", std::to_string(closedPort()));
  ASSERT_NE(startLobby(), nullptr);
  press("Button_WeiXinLogon");
  ASSERT_TRUE(stepUntil([] { return !topNotice().empty(); }));
  EXPECT_EQ(topNotice(), scriptText("NetError"));
  EXPECT_TRUE(KivLogonScence::pInstance()->isVisible());
}

TEST_F(LogonSceneTest, RegistrationWithoutAProfileIsReportedAndSendsNothing) {
  ASSERT_NE(startLobby(), nullptr);
  engine::LogCapture capture;
  // Called with no WeChat logon before it, so there is no profile to register; one assertion is
  // logged and no mission starts.
  KivLogonScence::pInstance()->RegisterAccount();
  EXPECT_EQ(capture.assertCount(), 1);
  EXPECT_EQ(KivLogonScence::pInstance()->loginMission().getPendingKind(), CGPLoginMission::kNone);
}

TEST(LogonRequestTest, RecordsCarryTheFixedValuesAndTheCutNickname) {
  WxUserInfo user;
  user.openid = "oAbc";
  user.nickname = "ab一二三四五六";  // 8 characters, 6 of them three bytes long
  CMD_GP_LogonAccounts logon = KivLogonScence::logonRequest(user, "pw");
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&logon);
  // Compared byte by byte to fix the layout in memory: 0x000007D0, which is 2000, with the low
  // byte first.
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0xD0, 0x07, 0, 0}));
  EXPECT_STREQ(logon.szAccounts, "WeiXinoAbc");
  EXPECT_STREQ(logon.szPassword, "pw");
  EXPECT_EQ(logon.szMachineID[0], 0);
  EXPECT_EQ(logon.wLogonKind, 3);
  EXPECT_EQ(logon.wLogonOption, 0);

  CMD_GP_RegisterAccounts reg = KivLogonScence::registerRequest(user, "pw");
  // The size is fixed at compile time; 238 bytes make 237 the index of the last one, which is
  // checked below.
  static_assert(sizeof reg == 238, "the registration record");
  bytes = reinterpret_cast<const uint8_t*>(&reg);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0xD0, 0x07, 0, 0}));
  EXPECT_STREQ(reg.szAccounts, "WeiXinoAbc");
  EXPECT_STREQ(reg.szNickName, "ab一二三四");
  EXPECT_EQ(bytes[237], 3);
  for (BYTE b : reg.cbReserved1) EXPECT_EQ(b, 0);
  for (BYTE b : reg.cbReserved2) EXPECT_EQ(b, 0);
}

// The limit counts characters, not bytes: the ten-character name of 30 bytes keeps 18, and the
// mixed one keeps 3 + 9 = 12, where a cut after 6 bytes would split its second Chinese character.
TEST(LogonRequestTest, NicknamesAreCutAfterSixCharactersNeverInsideOne) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"abc", "abc"}, {"abcdefgh", "abcdef"}, {"一二三四五六七八九十", "一二三四五六"},
               {"a一b二c三d四", "a一b二c三"}};
  for (const Case& c : cases) EXPECT_EQ(KivLogonScence::shortNickName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace lobbytest
