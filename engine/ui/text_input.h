// Keyboard text entry for the UI widgets. The platform's event pump (the SDL back end)
// forwards what the user types to TextInput::instance(): textTyped for committed UTF-8
// text, backspace, and returnPressed. TextInput hands it to the one receiver that has the
// focus (an edit box while it is being edited). Nothing here knows about SDL; the pump
// may watch setActiveChanged to start and stop the system's text input.
#pragma once

#include <functional>
#include <string>

namespace engine::ui {

// Something that takes keyboard text while it has the focus.
class TextInputReceiver {
 public:
  virtual ~TextInputReceiver() = default;
  virtual void onTextTyped(const std::string& utf8) = 0;
  virtual void onBackspace() = 0;
  virtual void onReturn() = 0;
  // The focus moved to another receiver or was dropped.
  virtual void onFocusLost() {}
};

class TextInput {
 public:
  static TextInput& instance();

  // Gives the focus to `receiver`; the previous receiver (if another) is told it lost it.
  void attach(TextInputReceiver* receiver);
  // Drops the focus if `receiver` has it (no onFocusLost call: the receiver asked).
  void detach(TextInputReceiver* receiver);
  TextInputReceiver* focused() const { return focused_; }
  bool isActive() const { return focused_ != nullptr; }

  // Calls made by the event pump; ignored when nobody has the focus.
  void textTyped(const std::string& utf8);
  void backspace();
  void returnPressed();

  // Told true when a receiver gets the focus and false when none has it.
  void setActiveChanged(std::function<void(bool)> callback) { activeChanged_ = std::move(callback); }

 private:
  void setFocused(TextInputReceiver* receiver);

  TextInputReceiver* focused_ = nullptr;
  std::function<void(bool)> activeChanged_;
};

}  // namespace engine::ui
