// Connects the desktop event pump to TextInput: typed text, Backspace and Return go to
// the focused edit box, and the system's text input is started while a box has the
// focus and stopped when none has it. The host calls this once after making the pump.
#pragma once

namespace engine {
class SdlEventPump;
}

namespace engine::ui {

// The pump must outlive the connection: call disconnectTextInputFromPump before it goes.
void connectTextInputToPump(SdlEventPump& pump);
void disconnectTextInputFromPump(SdlEventPump& pump);

}  // namespace engine::ui
