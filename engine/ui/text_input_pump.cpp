/*
 * Joins the SDL event pump and the TextInput singleton both ways: typed input flows to TextInput
 * through hooks, and focus changes flow back to switch the pump's text input on or off.
 */
#include "engine/ui/text_input_pump.h"

#include "engine/render/sdl_event_pump.h"
#include "engine/ui/text_input.h"

namespace engine::ui {

void connectTextInputToPump(SdlEventPump& pump) {
  TextInputHooks hooks;
  hooks.textTyped = [](const std::string& utf8) { TextInput::instance().textTyped(utf8); };
  hooks.backspace = [] { TextInput::instance().backspace(); };
  hooks.returnPressed = [] { TextInput::instance().returnPressed(); };
  pump.setTextInputHooks(std::move(hooks));
  SdlEventPump* target = &pump;
  // The callback keeps a bare pointer, so the pump must stay alive until
  // disconnectTextInputFromPump() clears it.
  TextInput::instance().setActiveChanged([target](bool active) { target->setTextInputActive(active); });
}

void disconnectTextInputFromPump(SdlEventPump& pump) {
  pump.setTextInputHooks(TextInputHooks());
  TextInput::instance().setActiveChanged(nullptr);
}

}  // namespace engine::ui
