// The root layer: the published login address, the logon background, and the UI-test
// viewer with its overlay and reload buttons, built from the shipped assets.
#include <gtest/gtest.h>

#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "Scene/KivGame.h"
#include "Scene/KivScenceManager.h"
#include "engine/core/director.h"
#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sprite.h"

namespace {

// Puts the process-wide state back to a known start for each test: the director, the asset search
// path, the script values, the widget skins and the login host. Without that, values published by
// one test would still be readable in the next. A test builds its own scene through start(), so it
// can change a setting first.
class KivGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::resetForTests();
    engine::FileUtils::getInstance()->setSearchPaths({"assets/"});
    ScriptDataManager::clear();
    DuboSingleton<WidgetManager>::Instance()->clearWidgetSkin();
    engine::Settings::instance().set("LoginHost", "127.0.0.1");
  }
  void TearDown() override {
    // A test can end with no lobby manager, hence the null check. The manager is released before
    // the director reset, while the scene it was built into is still running.
    if (KivScenceManager* manager = KivScenceManager::pInstance()) manager->release();
    engine::Director::resetForTests();
    ScriptDataManager::clear();
  }

  // Stores the UITest value before building the scene, then runs one frame, because the lobby's
  // root is only built on the first one. An empty value gives the logon background, a scene file
  // path gives the viewer. Returns null if no scene could be made.
  KivGame* start(const std::string& uiTest) {
    engine::Settings::instance().set("UITest", uiTest);
    engine::Scene* scene = KivGame::scene();
    // EXPECT is used because the ASSERT macros return without a value and so only compile in void
    // functions.
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(1.0f / 60);
    // The cast is unchecked and relies on the layer being the scene's first child.
    return static_cast<KivGame*>(scene->getChildren().at(0));
  }

  // The overlay hangs below the test root, not directly below the layer, so two tag lookups are
  // needed. Call it again after reLoad() instead of keeping the pointer.
  static engine::Node* overlay(KivGame* game) {
    engine::Node* root = game->getChildByTag(KivGame::kTestRootTag);
    return root ? root->getChildByTag(KivGame::kTestOverlayTag) : nullptr;
  }
};

TEST_F(KivGameTest, PublishesTheResolvedLoginAddressAndReadsTheValueFiles) {
  KivGame* game = start("");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(ScriptData<std::string>("address").Value(), "127.0.0.1");
  EXPECT_EQ(ScriptData<float>("UseWidth").Value(), 1280.0f);
  EXPECT_EQ(ScriptData<float>("UseHeight").Value(), 720.0f);
}

TEST_F(KivGameTest, UnresolvableHostPublishesAnEmptyAddress) {
  engine::Settings::instance().set("LoginHost", "no-such-host.invalid");
  start("");
  EXPECT_EQ(ScriptData<std::string>("address").Value(), "");
}

TEST_F(KivGameTest, WithoutUITestTheLogonBackgroundIsShown) {
  KivGame* game = start("");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getChildByTag(KivGame::kTestRootTag), nullptr);
  // The background, then the lobby's root built on the first frame, on top of it.
  ASSERT_EQ(game->getChildren().size(), 2u);
  ASSERT_NE(KivScenceManager::pInstance(), nullptr);
  EXPECT_EQ(game->getChildren()[1], KivScenceManager::pInstance()->getRootNode());
  engine::Node* background = game->getChildren()[0];
  ASSERT_EQ(background->getChildren().size(), 1u);
  auto* sprite = dynamic_cast<engine::Sprite*>(background->getChildren()[0]);
  ASSERT_NE(sprite, nullptr);
  // The middle of the 1280 x 720 design area.
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(640, 360));
  EXPECT_NE(sprite->getTexture(), nullptr);
}

TEST_F(KivGameTest, UITestModeLoadsTheSceneWithAVisibleOverlay) {
  KivGame* game = start("Script/SampleScence.xml");
  ASSERT_NE(game, nullptr);
  engine::Node* root = game->getChildByTag(KivGame::kTestRootTag);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(WidgetFun::getChildWidget(root, "ButtonOk"), nullptr);
  ASSERT_NE(overlay(game), nullptr);
  EXPECT_EQ(overlay(game)->getOpacity(), ScriptData<int>("UITestMaskAple").Value());
  EXPECT_EQ(overlay(game)->getLocalZOrder(), 2);
  // "Not Find" is the answer for a key that was never stored; the first reMask() call writes it.
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(game, "Aple"), "Not Find");
}

// Each reMask() call flips the overlay and records the new state under "Aple": an empty string for
// hidden, "1" for shown.
TEST_F(KivGameTest, OverlayButtonHidesThenShowsTheOverlay) {
  KivGame* game = start("Script/SampleScence.xml");
  ASSERT_NE(game, nullptr);
  const int shown = ScriptData<int>("UITestMaskAple").Value();
  game->reMask(nullptr);
  EXPECT_EQ(overlay(game)->getOpacity(), 0);
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(game, "Aple"), "");
  game->reMask(nullptr);
  EXPECT_EQ(overlay(game)->getOpacity(), shown);
  EXPECT_EQ(WidgetFun::getWidgetUserInfo(game, "Aple"), "1");
}

TEST_F(KivGameTest, ReloadRebuildsTheSceneAndKeepsTheOverlayState) {
  KivGame* game = start("Script/SampleScence.xml");
  ASSERT_NE(game, nullptr);
  engine::Node* root = game->getChildByTag(KivGame::kTestRootTag);
  WidgetFun::getChildWidget(root, "ButtonOk")->setTag(4242);  // marks the first build
  ScriptDataManager::setValue<std::string>("address", "10.0.0.1");
  game->reMask(nullptr);  // hidden
  game->reLoad(nullptr);
  engine::Node* after = WidgetFun::getChildWidget(root, "ButtonOk");
  ASSERT_NE(after, nullptr);
  // A freshly built button cannot carry the mark, so a different tag proves the reload replaced
  // it. The root itself survives, which is why the old pointer can still be searched.
  EXPECT_NE(after->getTag(), 4242);
  ASSERT_NE(overlay(game), nullptr);
  EXPECT_EQ(overlay(game)->getOpacity(), 0);
  {
    engine::LogCapture capture;  // run-time values are not restored by a reload
    EXPECT_EQ(ScriptData<std::string>("address").Value(), "");
  }
  EXPECT_EQ(ScriptData<float>("UseWidth").Value(), 1280.0f);
}

TEST_F(KivGameTest, BackKeyWithoutALobbyDoesNothing) {
  KivGame* game = start("Script/SampleScence.xml");
  ASSERT_NE(game, nullptr);
  engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::KEY_BACK, false);
  engine::Director::getInstance()->step(1.0f / 60);
  EXPECT_FALSE(engine::Director::getInstance()->isEnded());
  // Ending the game directly shows that isEnded() does change, so the check above is a real one.
  game->ExitGame();
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// The sample screen drawn on the offscreen surface: a few pixels at known places.
TEST_F(KivGameTest, SampleScreenRendersItsWidgets) {
  KivGame* game = start("Script/SampleScence.xml");
  ASSERT_NE(game, nullptr);
  game->reMask(nullptr);  // overlay off, so the pixels are the widgets'
  engine::Renderer renderer(std::make_unique<engine::SdlOffscreenBackend>(1280, 720));
  for (int i = 0; i < 3; ++i) {
    engine::Director::getInstance()->step(1.0f / 60);
    renderer.drawFrame();
  }
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(renderer.backend().readPixels(rgba));
  auto pixel = [&](int x, int yUp) {
    // Rows are read from the top while the engine's y runs upwards, so y is flipped. For (150,
    // 470) the row is 249 and the byte offset (249 * 1280 + 150) * 4 = 1275480.
    size_t at = (static_cast<size_t>(720 - 1 - yUp) * 1280 + static_cast<size_t>(x)) * 4;
    return engine::Color4B(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
  };
  engine::Color4B blue = pixel(150, 470);  // the blue "cancel" button, left of its title
  EXPECT_GT(blue.b, 150);
  EXPECT_LT(blue.r, 120);
  engine::Color4B yellow = pixel(150, 560);  // the yellow "ok" button
  EXPECT_GT(yellow.r, 200);
  EXPECT_LT(yellow.b, 120);
  engine::Color4B panel = pixel(640, 600);  // the light panel behind the title row
  EXPECT_GT(panel.r, 230);
  EXPECT_GT(panel.g, 220);
  engine::Color4B outside = pixel(5, 715);  // beyond the panel: the cleared frame
  EXPECT_LT(outside.r, 40);
}

}  // namespace
