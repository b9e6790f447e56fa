// The settings and help panels: the stored volumes applied at start-up, live slider
// volumes, storing on close only, volumes that survive a restart, and the help page.
#include <gtest/gtest.h>

#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "Scene/KivSetScence.h"
#include "engine/core/log_capture.h"
#include "engine/platform/user_default.h"
#include "tests/Scene/lobby_fixture.h"

namespace lobbytest {
namespace {

using SettingsHelpTest = LobbyTest;

// The cast gives null when the widget of that name is no SliderMenu, so the tests assert the
// result before they use it.
SliderMenu* slider(const char* name) { return dynamic_cast<SliderMenu*>(LobbyTest::widget(name)); }

// Moves a slider as a finger would: the knob goes to the value and the slider's
// change reaches its callbacks by name.
void moveSlider(const char* name, float value) {
  SliderMenu* s = slider(name);
  // A failed ASSERT leaves only this helper and not the calling test, which goes on with its next
  // line.
  ASSERT_NE(s, nullptr) << name;
  // The value has to be set before the change is sent: SilderValue is handed only the slider, so a
  // callback can learn the new position from nowhere else.
  s->setActValue(value);
  WidgetManager::Instance()->SilderValue(s);
}

TEST_F(SettingsHelpTest, AnEmptyStoreStartsAtSeventyPercentWithThePanelHidden) {
  ASSERT_NE(startLobby(), nullptr);
  EXPECT_FALSE(visibleInTree("SetPlane"));
  // The panel has not been opened yet, so these volumes must come from start-up itself. Volumes
  // run on a scale of 0 to 1 and sliders on 0 to 100: the default of 0.7 shows as 70.
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundEffect(), 0.7f);
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundBackground(), 0.7f);
  ASSERT_NE(slider("SetBarSider1"), nullptr);
  EXPECT_NEAR(slider("SetBarSider1")->getValue(), 70, 0.01);
  EXPECT_NEAR(slider("SetBarSider2")->getValue(), 70, 0.01);
}

TEST_F(SettingsHelpTest, SlidersChangeTheVolumesLiveAndClosingStoresThemAcrossARestart) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  press("Button_HomeSet");
  ASSERT_TRUE(visibleInTree("SetPlane"));
  moveSlider("SetBarSider1", 25);
  moveSlider("SetBarSider2", 90);
  // The live volume is the slider value divided by its maximum. With the maximum of 100 that the
  // stored value below implies, 25 gives 25 / 100 = 0.25.
  const float max1 = slider("SetBarSider1")->getMaxValue();
  EXPECT_NEAR(SoundFun::Instance()->getSoundEffect(), 25 / max1, 1e-4);
  EXPECT_NEAR(SoundFun::Instance()->getSoundBackground(), 90 / slider("SetBarSider2")->getMaxValue(), 1e-4);
  // Both volumes have already changed here, yet the key is still absent: moving a slider writes
  // nothing, and only the close button below stores.
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("SetBar1"));
  press("Button_HideSet");
  EXPECT_FALSE(visibleInTree("SetPlane"));
  EXPECT_NEAR(engine::UserDefault::getInstance()->getFloatForKey("SetBar1"), 0.25f, 1e-4);
  EXPECT_NEAR(engine::UserDefault::getInstance()->getFloatForKey("SetBar2"), 0.90f, 1e-4);

  stopLobby();
  // SoundFun is a singleton that outlives the lobby. Setting both volumes to 1.0 makes sure that
  // the 0.25 and 0.90 expected below were loaded again and are not left over from the first run.
  SoundFun::Instance()->SetSoundEffect(1.0f);
  SoundFun::Instance()->SetSoundBackground(1.0f);
  engine::UserDefault::resetInstance();  // read back from the file, as a new process would
  ASSERT_NE(startLobby(), nullptr);
  EXPECT_NEAR(SoundFun::Instance()->getSoundEffect(), 0.25f, 1e-4);
  EXPECT_NEAR(SoundFun::Instance()->getSoundBackground(), 0.90f, 1e-4);
  EXPECT_NEAR(slider("SetBarSider1")->getValue(), 25, 0.01);
}

TEST_F(SettingsHelpTest, LeavingThroughHideAllKeepsTheLiveVolumeUntilThePanelOpensAgain) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager* manager = KivScenceManager::pInstance();
  manager->InHomeScence();
  press("Button_HomeSet");
  moveSlider("SetBarSider1", 40);
  // HideAll takes the panel away without going through Button_HideSet, so the 40 stays in SoundFun
  // but is never stored.
  manager->HideAll();
  EXPECT_FALSE(visibleInTree("SetPlane"));
  EXPECT_NEAR(SoundFun::Instance()->getSoundEffect(), 40 / slider("SetBarSider1")->getMaxValue(), 1e-4);
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("SetBar1"));
  manager->InHomeScence();
  press("Button_HomeSet");
  // Opening the panel reads the store again. SetBar1 was never written, so the default of 0.7
  // replaces the live 0.4 and the knob returns to 70.
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundEffect(), 0.7f);
  EXPECT_NEAR(slider("SetBarSider1")->getValue(), 70, 0.01);
}

TEST_F(SettingsHelpTest, AWidgetNamedLikeASliderThatIsNoSliderIsReported) {
  ASSERT_NE(startLobby(), nullptr);
  KivSetScence* set = KivSetScence::pInstance();
  engine::Node* fake = engine::Node::create();
  WidgetFun::setName(fake, "SetBarSider1");
  engine::Node* real = widget("SetBarSider1");
  // The real slider gives up its name so that a search for SetBarSider1 can find only the plain
  // node added below.
  WidgetFun::setName(real, "Moved");
  set->addChild(fake);
  const float before = SoundFun::Instance()->getSoundEffect();
  engine::LogCapture capture;
  set->SetBarSider1(fake, nullptr);
  set->Button_HideSet(nullptr, nullptr);
  // One report at least is expected for each of the two calls: the slider callback given a plain
  // node, and the close handler that looks the slider up by name. Neither may change the volume or
  // store a key.
  EXPECT_GE(capture.assertCount(), 2);
  EXPECT_FLOAT_EQ(SoundFun::Instance()->getSoundEffect(), before);
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("SetBar1"));
}

TEST_F(SettingsHelpTest, TheHelpButtonOpensTheHelpPageAndItsCloseButtonHidesIt) {
  ASSERT_NE(startLobby(), nullptr);
  KivScenceManager::pInstance()->InHomeScence();
  // Checked before the press, so that the page seen afterwards is known to come from the button.
  EXPECT_FALSE(visibleInTree("HelpPlane"));
  press("Button_BangZhu");
  EXPECT_TRUE(visibleInTree("HelpPlane"));
  press("Button_HideHelp");
  EXPECT_FALSE(visibleInTree("HelpPlane"));
}

}  // namespace
}  // namespace lobbytest
