// Headless screenshots of the record and selling screens, drawn offscreen at
// 1280x720 over the lobby background, filled with records like the server's, with a
// few pixel checks of what they show. The PNGs go to a temporary folder, or to
// $KIV_SCREENSHOT_DIR when it is set (to look at them).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Scene/KivGameRecord.h"
#include "Scene/NorvSellItemScence.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"
#include "engine/ui/list_view.h"
#include "lobby_scene_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Rgb {
  int r, g, b;
};

systemtime at2026(int day, int hour) {
  systemtime t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = static_cast<word>(day);
  t.wHour = static_cast<word>(hour);
  t.wMinute = 5;
  t.wSecond = 9;
  return t;
}

class LobbyScreensScreenshot : public lobbytest::LobbySceneTest {
 protected:
  void SetUp() override {
    LobbySceneTest::SetUp();
    renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    ASSERT_TRUE(renderer->backend().isReady());
    if (engine::Sprite* background = engine::Sprite::create("loginBg.png")) {
      background->setPosition(640, 360);
      root->addChild(background);
    }
    const char* dir = std::getenv("KIV_SCREENSHOT_DIR");
    folder = dir && *dir ? dir : temp.path();
    engine::FileUtils::getInstance()->createDirectory(folder);
  }
  void TearDown() override {
    renderer.reset();
    LobbySceneTest::TearDown();
  }
  void shoot(const std::string& name) {
    run(0.1f);
    renderer->drawFrame();
    ASSERT_TRUE(renderer->backend().readPixels(frame));
    EXPECT_TRUE(renderer->captureNow(folder + "/" + name));
  }
  Rgb at(int x, int y) const {
    const uint8_t* p = &frame[(static_cast<size_t>(719 - y) * 1280 + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  // Pixels in the box that differ clearly from its corner: something is drawn there.
  int inked(int x0, int y0, int x1, int y1) const {
    Rgb base = at(x0, y0);
    int count = 0;
    for (int y = y0; y < y1; y += 2) {
      for (int x = x0; x < x1; x += 2) {
        Rgb c = at(x, y);
        if (std::abs(c.r - base.r) + std::abs(c.g - base.g) + std::abs(c.b - base.b) > 120) ++count;
      }
    }
    return count;
  }

  tagPrivateRandTotalRecord room(int number, int day, std::vector<int> totals) {
    tagPrivateRandTotalRecord r;
    r.iRoomNum = number;
    r.iRecordID = number % 100;
    r.kUserID = {int(user->getUserID()), 100002, 100003, 100004};
    r.kNickName = {"\xD2\xBB\xBA\xC5\xCD\xE6\xBC\xD2", "Player2", "\xD0\xA1\xC3\xF7", "Player4"};  // GBK
    r.kScore = std::move(totals);
    r.kPlayTime = at2026(day, 20);
    for (int game = 0; game < 4; ++game) {
      tagPrivateRandRecordChild child;
      child.iRecordChildID = game + 1;
      child.kScore = {game % 2 ? -2 : 6, -2, game % 2 ? 4 : -2, -2};
      child.kPlayTime = at2026(day, 20 + game / 2);
      r.kRecordChild.push_back(child);
    }
    return r;
  }

  engine::testing_support::TempDir temp;
  std::string folder;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<uint8_t> frame;
};

TEST_F(LobbyScreensScreenshot, TheRecordListAndOneRoomsGames) {
  KivGameRecord* screen = addScreen(KivGameRecord::create());
  WidgetManager::callButtonCB("Button_zhanji", nullptr, nullptr);
  tagPrivateRandTotalRecordList records;
  records.kList = {room(123456, 30, {8, -4, -4, 0}), room(234567, 29, {-12, 4, 6, 2}), room(345678, 28, {0, 0, 0, 0})};
  screen->onGPBackGameRecordList(&records);
  shoot("record_list.png");
  EXPECT_GT(inked(360, 580, 600, 600), 5) << "the first row's names";
  EXPECT_EQ(WidgetFun::getText(WidgetFun::getListViewWidget(screen, "RecordList0")->getItems()[0], "PlayerTxt0"),
            "一号玩家:+8");

  press(lobbytest::findWidget(screen, "Button_ShowTotal"));
  tagPrivateRandTotalRecord shown = records.kList[0];
  screen->onGPBackGameTotalRecord(&shown);
  shoot("record_games.png");
  EXPECT_GT(inked(500, 580, 1040, 600), 5) << "the players' names above the games";
}

TEST_F(LobbyScreensScreenshot, TheSellingStepsAndTheTransferList) {
  NorvSellItemScence* screen = addScreen(NorvSellItemScence::create());
  CGlobalUserInfo::GetInstance()->GetGlobalUserData()->dwSpreaderID = 1;
  CGlobalUserInfo::GetInstance()->setUserInsure(500);
  user->upPlayerInfo();
  press(screen, "Button_SellItem");
  type(screen, "StepIDPlane_Button_JoinNum", "100002");
  shoot("sell_id.png");
  Rgb key = at(420, 440);  // the face of key 1, left of its digit
  EXPECT_GT(key.r + key.g + key.b, 600) << "the keys are drawn";
  press(screen, "StepIDPlane_Button_Next");
  type(screen, "StepSocrePlane_Button_JoinNum", "25");
  shoot("sell_count.png");

  CMD_GP_UserAccountInfo target = {};
  target.dwUserID = 100002;
  std::strcpy(target.szNickName, "Player2");
  target.lUserInsure = 10;
  screen->onGPAccountInfo(&target);
  shoot("sell_summary.png");
  EXPECT_GT(inked(500, 560, 700, 585), 3) << "the target's name";

  press(screen, "Button_DaiLi");
  type(screen, "StepIDPlane_Button_JoinNum", "100003");
  press(screen, "StepIDPlane_Button_Next");
  target.dwUserID = 100003;
  std::strcpy(target.szNickName, "\xD0\xA1\xC3\xF7");
  target.dwSpreaderID = 3;
  screen->onGPAccountInfo(&target);
  shoot("sell_agent.png");

  screen->hideAll();
  press(screen, "Button_SellItemRecord");
  CMD_GP_BackSellOderList orders;
  for (int i = 0; i < 3; ++i) {
    CMD_GP_BackSellOderItem order;
    order.iDestUserID = 100002 + i;
    order.iItemCount = 5 * (i + 1);
    order.kDestNickName = i == 1 ? "\xD0\xA1\xC3\xF7" : "Player" + std::to_string(i + 2);
    order.kTime = at2026(30 - i, 10 + i);
    orders.kList.push_back(order);
  }
  screen->onGPBackSellOderList(&orders);
  shoot("sell_records.png");
  EXPECT_EQ(WidgetFun::getText(screen, "FangKaRecordListTotal"), "30");
}

}  // namespace
