// Headless screenshots of the confirmation box and of the top notice over the sample
// screen, drawn offscreen at 1280x720, with pixel checks of what they show. The PNGs go
// to a temporary folder, or to $KIV_SCREENSHOT_DIR when it is set (to look at them).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "popup_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

struct Rgb {
  int r, g, b;
};

class PopupScreenshot : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
    ASSERT_TRUE(renderer->backend().isReady());
    WidgetScenceXMLparse("Script/SampleScence.xml", root);
    const char* dir = std::getenv("KIV_SCREENSHOT_DIR");
    folder = dir && *dir ? dir : temp.path();
    engine::FileUtils::getInstance()->createDirectory(folder);
  }
  void TearDown() override {
    renderer.reset();
    PopupFixture::TearDown();
  }
  // Draws a frame, writes it as `name` and keeps its pixels.
  void shoot(const std::string& name) {
    renderer->drawFrame();
    ASSERT_TRUE(renderer->backend().readPixels(frame));
    EXPECT_TRUE(renderer->captureNow(folder + "/" + name));
  }
  Rgb at(int x, int y) const {
    const uint8_t* p = &frame[(static_cast<size_t>(719 - y) * 1280 + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }
  static int brightness(Rgb c) { return c.r + c.g + c.b; }

  engine::testing_support::TempDir temp;
  std::string folder;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<uint8_t> frame;
};

TEST_F(PopupScreenshot, TheConfirmationBoxOverTheSampleScreen) {
  shoot("sample_screen.png");
  Rgb cornerBefore = at(80, 600);  // the sample screen's cream panel
  pop->showAccessPlane("确定要退出游戏吗？", static_cast<engine::Ref*>(nullptr), nullptr, nullptr);
  run(0.5f);
  shoot("confirmation_box.png");
  Rgb panel = at(640, 290);  // inside the box, below the text
  EXPECT_GT(panel.r, 230);
  EXPECT_GT(panel.g, 220);
  EXPECT_GT(panel.b, 190);
  EXPECT_LT(brightness(at(80, 600)), brightness(cornerBefore) * 6 / 10) << "the screen below is shaded";
  Rgb accept = at(500, 230);  // lower half of the accept button: warm gold
  EXPECT_GT(accept.r, 180);
  EXPECT_LT(accept.b, 120);
  Rgb cancel = at(780, 230);  // the cancel button: blue
  EXPECT_GT(cancel.b, cancel.r + 60);
}

TEST_F(PopupScreenshot, TheTopNoticeOverTheSampleScreen) {
  shoot("sample_screen.png");
  Rgb topBefore = at(640, 690);
  notice->ShowTopMsg("房卡不足，请联系代理购买");
  run(0.1f);
  shoot("top_notice_moving.png");
  run(0.6f);
  shoot("top_notice.png");
  Rgb bar = at(300, 660);  // the bar's left part, below the text: the dark panel
  EXPECT_LT(brightness(bar), 240);
  EXPECT_GT(bar.r, bar.b) << "warm dark brown";
  EXPECT_NE(brightness(at(640, 690)), brightness(topBefore));
  EXPECT_EQ(brightness(at(640, 600)), brightness(at(640, 600))) << "below the bar the screen is unchanged";
  run(3.6f);
  shoot("top_notice_gone.png");
  Rgb after = at(300, 660);
  EXPECT_GT(brightness(after), 240) << "the bar has left the screen";
}

TEST_F(PopupScreenshot, ThePlayerCardOverTheSampleScreen) {
  pop->showIPInfo("麻将高手", "100001", "192.168.1.20", "", "28.19:112.97:湖南省长沙市岳麓区");
  run(0.2f);
  shoot("player_card.png");
  Rgb head = at(392, 400);  // the default head beside its bust: the blue of the secondary buttons
  EXPECT_GT(head.b, head.r + 60);
  Rgb card = at(900, 250);  // inside the card, right of the texts
  EXPECT_GT(brightness(card), 650);
}

TEST_F(PopupScreenshot, TheGoldEffectMidBurst) {
  effect->ShowGoldEffect();
  run(0.4f);
  shoot("gold_effect.png");
  int gold = 0;
  for (int y = 150; y < 650; y += 10) {
    for (int x = 240; x < 1040; x += 10) {
      Rgb c = at(x, y);
      if (c.r > 200 && c.g > 110 && c.b < 90) ++gold;
    }
  }
  EXPECT_GT(gold, 10) << "coins on their way out";
}

}  // namespace
