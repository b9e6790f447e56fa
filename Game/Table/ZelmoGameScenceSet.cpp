// ZelmoGameScence: the table's settings panel: effect and music volume (two sliders
// with their bars) and the voice dialect, kept in the settings store under "SetBar1",
// "SetBar2" (0-1) and "Hua" ("0" the regional voices, anything else the standard ones).
#include "Game/Table/ZelmoGameScence.h"
#include "Game/Table/ZelmoSoundFun.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/platform/user_default.h"

namespace {
// The two volume keys are also the widget names of the progress bars, see showStoredVolume;
// renaming one loses both the stored value and the bar.
const char* kEffectKey = "SetBar1";
const char* kMusicKey = "SetBar2";
const char* kDialectKey = "Hua";
const char* kEffectSlider = "SetBarSider1";
const char* kMusicSlider = "SetBarSider2";
constexpr float kDefaultVolume = 0.7f;

// Slider position as a share of its maximum; a missing slider or a maximum of 0 gives 0 and avoids
// the division.
float sliderShare(const SliderMenu* slider) {
  return slider && slider->getMaxValue() > 0 ? slider->getValue() / slider->getMaxValue() : 0.0f;
}
}  // namespace

// Binds the panel's buttons and puts the stored settings into effect, so they hold before the
// panel is first opened. Without the panel none of this happens.
void ZelmoGameScence::initSetButton() {
  if (!widget("GameSetPlane")) return;
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB("ZELMO_SetBarSider1", this, &ZelmoGameScence::ZELMO_SetBarSider1);
  manager->addButtonCB("ZELMO_SetBarSider2", this, &ZelmoGameScence::ZELMO_SetBarSider2);
  manager->addButtonCB("ZELMO_Button_HideSet", this, &ZelmoGameScence::ZELMO_Button_HideSet);
  manager->addButtonCB("ZELMO_Button_GameSet", this, &ZelmoGameScence::ZELMO_Button_GameSet);
  // Not named by the scene's code: the dialect buttons of the panel carry the value.
  manager->addButtonCB("ZELMO_Button_Hua", this, &ZelmoGameScence::ZELMO_Button_Hua);
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // With nothing stored the default "1" selects the standard voices.
  ZelmoSoundFun::setPuTong(store->getStringForKey(kDialectKey, "1") != "0");
  SoundFun::Instance()->SetSoundEffect(store->getFloatForKey(kEffectKey, kDefaultVolume));
  SoundFun::Instance()->SetSoundBackground(store->getFloatForKey(kMusicKey, kDefaultVolume));
}

// Gives nullptr both for a missing widget and for one of another type, so callers test the result.
SliderMenu* ZelmoGameScence::setSlider(const char* kName) {
  return dynamic_cast<SliderMenu*>(widget(kName));
}

// Moves slider and bar to the stored volume and returns the share read back from the slider. A
// stored 0.7 puts the slider at 70, and with a maximum of 100 the result is 0.7 again. Storing
// divides by 100 while the sound uses the share of the maximum, so the two agree when that maximum
// is 100.
float ZelmoGameScence::showStoredVolume(const char* kKey, const char* kSlider) {
  const float stored = engine::UserDefault::getInstance()->getFloatForKey(kKey, kDefaultVolume);
  if (widget(kSlider)) WidgetFun::setSliderMenuActValue(this, kSlider, stored * 100);
  if (widget(kKey)) WidgetFun::setProgress(this, kKey, stored * 100, 100);
  return sliderShare(setSlider(kSlider));
}

// Ticks the dialect button that stands for the voices in use, clears the other.
void ZelmoGameScence::showDialect() {
  engine::Node* plane = widget("GameSetPlane");
  if (!plane) return;
  // The dialect buttons share one name, so they are found by walking the panel's direct children
  // and told apart by their "Idex".
  for (engine::Node* child : plane->getChildren()) {
    if (child->getName() != "ZELMO_Button_Hua") continue;
    const bool regional = WidgetFun::getWidgetUserInfo(child, "Idex") == "0";
    // Ticked when the two flags differ: the regional button while standard voices are off, the
    // other one while they are on.
    WidgetFun::setChecked(child, regional != ZelmoSoundFun::isPuTong());
  }
}

void ZelmoGameScence::ZELMO_Button_GameSet(engine::Node*, WidgetUserInfo*) {
  showWidget("GameSetPlane", true);
  showDialect();
  SoundFun::Instance()->SetSoundEffect(showStoredVolume(kEffectKey, kEffectSlider));
  SoundFun::Instance()->SetSoundBackground(showStoredVolume(kMusicKey, kMusicSlider));
}

// Takes effect at once and is stored with each call, so closing the panel is not needed to keep
// the volume.
void ZelmoGameScence::ZELMO_SetBarSider1(engine::Node*, WidgetUserInfo*) {
  SliderMenu* slider = setSlider(kEffectSlider);
  if (!slider) return;
  SoundFun::Instance()->SetSoundEffect(sliderShare(slider));
  engine::UserDefault::getInstance()->setFloatForKey(kEffectKey, slider->getValue() / 100);
}

void ZelmoGameScence::ZELMO_SetBarSider2(engine::Node*, WidgetUserInfo*) {
  SliderMenu* slider = setSlider(kMusicSlider);
  if (!slider) return;
  SoundFun::Instance()->SetSoundBackground(sliderShare(slider));
  engine::UserDefault::getInstance()->setFloatForKey(kMusicKey, slider->getValue() / 100);
}

void ZelmoGameScence::ZELMO_Button_HideSet(engine::Node*, WidgetUserInfo*) {
  SliderMenu* effect = setSlider(kEffectSlider);
  SliderMenu* music = setSlider(kMusicSlider);
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // A slider at 35 is stored as 0.35; a missing slider leaves its key as it was.
  if (effect) store->setFloatForKey(kEffectKey, effect->getValue() / 100);
  if (music) store->setFloatForKey(kMusicKey, music->getValue() / 100);
}

void ZelmoGameScence::ZELMO_Button_Hua(engine::Node*, WidgetUserInfo* pUserInfo) {
  const std::string value = WidgetFun::getUserInfoValue(pUserInfo, "Idex");
  // Set before showDialect, which reads the voices in use to place the tick. The raw value is
  // stored, and initSetButton applies the same test against "0" when reading it.
  ZelmoSoundFun::setPuTong(value != "0");
  engine::UserDefault::getInstance()->setStringForKey(kDialectKey, value);
  showDialect();
}
