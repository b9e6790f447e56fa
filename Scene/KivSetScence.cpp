/*
 * Moves two volumes between the settings store, the panel's widgets and SoundFun. Opening the
 * panel carries a value from the store to its slider and bar and then to the sound; moving a
 * slider changes the sound alone. Button_HideSet is the one step here that writes the store, so a
 * level it has not saved gives way to the stored one at the next opening. Handlers find their
 * widgets by name at the time of the call.
 */
#include "Scene/KivSetScence.h"

#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"
#include "engine/core/log.h"
#include "engine/platform/user_default.h"

namespace {
// Both names serve twice, as store key and as the name of the progress bar, so layout and saved
// settings must agree on them.
const char* kEffectKey = "SetBar1";
const char* kMusicKey = "SetBar2";
const char* kEffectSlider = "SetBarSider1";
const char* kMusicSlider = "SetBarSider2";

// Live volume of a slider: its value as a share of its maximum.
float liveVolume(const SliderMenu* slider) {
  return slider->getMaxValue() > 0 ? slider->getValue() / slider->getMaxValue() : 0.0f;
}
}  // namespace

KivSetScence::~KivSetScence() {
  if (WidgetManager* manager = WidgetManager::pInstance()) manager->DelBySecnce(this);
}

bool KivSetScence::init() {
  if (!engine::Node::init()) return false;
  WidgetScenceXMLparse("Script/KivSetScence.xml", this);
  WidgetManager* manager = WidgetManager::Instance();
  manager->addButtonCB(kEffectSlider, this, &KivSetScence::SetBarSider1);
  manager->addButtonCB(kMusicSlider, this, &KivSetScence::SetBarSider2);
  manager->addButtonCB("Button_HomeSet", this, &KivSetScence::Button_HomeSet);
  manager->addButtonCB("Button_HideSet", this, &KivSetScence::Button_HideSet);
  // Applies the stored volumes at start-up (the panel itself stays hidden: the scene
  // manager hides it before the first frame is drawn).
  Button_HomeSet(nullptr, nullptr);
  return true;
}

float KivSetScence::showStoredVolume(const char* kKey, const char* kSlider) {
  float volume = engine::UserDefault::getInstance()->getFloatForKey(kKey, kDefaultVolume);
  // The store holds fractions and the widgets take 0 to 100: the default 0.7 shows as 70.
  WidgetFun::setSliderMenuActValue(this, kSlider, volume * 100);
  WidgetFun::setProgress(this, kKey, volume * 100, 100);
  return volume;
}

void KivSetScence::Button_HomeSet(engine::Node*, WidgetUserInfo*) {
  WidgetFun::setVisible(this, "SetPlane", true);
  SoundFun::Instance()->SetSoundEffect(showStoredVolume(kEffectKey, kEffectSlider));
  SoundFun::Instance()->SetSoundBackground(showStoredVolume(kMusicKey, kMusicSlider));
}

SliderMenu* KivSetScence::slider(const char* kName) {
  auto* found = dynamic_cast<SliderMenu*>(WidgetFun::getChildWidget(this, kName));
  // The cast gives null for a missing widget as well as for one of another type; callers must
  // still test the result.
  KIV_CHECK(found != nullptr, std::string(kName) + " is not a SliderMenu");
  return found;
}

void KivSetScence::SetBarSider1(engine::Node*, WidgetUserInfo*) {
  if (SliderMenu* s = slider(kEffectSlider)) SoundFun::Instance()->SetSoundEffect(liveVolume(s));
}

void KivSetScence::SetBarSider2(engine::Node*, WidgetUserInfo*) {
  if (SliderMenu* s = slider(kMusicSlider)) SoundFun::Instance()->SetSoundBackground(liveVolume(s));
}

void KivSetScence::Button_HideSet(engine::Node*, WidgetUserInfo*) {
  SliderMenu* effect = slider(kEffectSlider);
  // Both sliders are needed before either value is written, so the pair is stored together or not
  // at all.
  SliderMenu* music = effect ? slider(kMusicSlider) : nullptr;
  if (!music) return;
  engine::UserDefault* store = engine::UserDefault::getInstance();
  store->setFloatForKey(kEffectKey, effect->getValue() / 100);
  store->setFloatForKey(kMusicKey, music->getValue() / 100);
}

void KivSetScence::hideAll() { WidgetFun::setVisible(this, "SetPlane", false); }
