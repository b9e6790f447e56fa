/*
 * Routes typed text, backspace and return to the receiver that holds the focus, and drops them
 * when there is none. Focus changes go through setFocused(), which reports only switches between
 * some receiver and none.
 */
#include "engine/ui/text_input.h"

namespace engine::ui {

TextInput& TextInput::instance() {
  static TextInput input;
  return input;
}

void TextInput::setFocused(TextInputReceiver* receiver) {
  bool wasActive = focused_ != nullptr;
  focused_ = receiver;
  bool active = focused_ != nullptr;
  if (wasActive != active && activeChanged_) activeChanged_(active);
}

void TextInput::attach(TextInputReceiver* receiver) {
  if (receiver == focused_) return;
  TextInputReceiver* previous = focused_;
  setFocused(receiver);
  // Told after the move, so a detach() from inside onFocusLost() no longer matches and leaves the
  // new focus alone.
  if (previous) previous->onFocusLost();
}

void TextInput::detach(TextInputReceiver* receiver) {
  if (receiver && receiver == focused_) setFocused(nullptr);
}

void TextInput::textTyped(const std::string& utf8) {
  if (focused_ && !utf8.empty()) focused_->onTextTyped(utf8);
}

void TextInput::backspace() {
  if (focused_) focused_->onBackspace();
}

void TextInput::returnPressed() {
  if (focused_) focused_->onReturn();
}

}  // namespace engine::ui
