// The settings panel over the home screen: one slider for the sound-effect volume and
// one for the music volume. Volumes follow a slider live (value / the slider's maximum)
// and are stored (value / 100, settings store keys "SetBar1" and "SetBar2", 0.7 when
// absent) only when the panel is closed with its close button; opening the panel reads
// the stored volumes again and applies them, which also happens once at start-up.
// The buttons are bound by widget name, so a "Button_HomeSet" in any layout opens it.
// Limits: main thread only; one object. Depends on WidgetFun, WidgetManager,
// SliderMenu, SoundFun and the engine's settings store.
#pragma once

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/node.h"

class SliderMenu;

class KivSetScence : public engine::Node, public DuboSingleton<KivSetScence> {
 public:
  static constexpr float kDefaultVolume = 0.7f;

  ~KivSetScence() override;
  bool init() override;

  void Button_HomeSet(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void SetBarSider1(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void SetBarSider2(engine::Node* pSender, WidgetUserInfo* pUserInfo);
  void Button_HideSet(engine::Node* pSender, WidgetUserInfo* pUserInfo);

  void EnterScence() {}
  void hideAll();

 private:
  // Reads one stored volume and puts it on its slider and bar; returns it.
  float showStoredVolume(const char* kKey, const char* kSlider);
  // The named slider, or null after a failed-assertion report.
  SliderMenu* slider(const char* kName);
};
