// EditBoxWidget: the framework's edit box, its own delegate. While the keyboard is
// open a tap catcher (a transparent, greatly scaled button, child tag 1) is shown
// so that a tap elsewhere lands on it and goes no further; a released touch on it
// hides it again. The return key runs the return function.
// Starts with red text, a white placeholder, at most 20 characters, font size 25
// and the "done" return key.
// Depends on engine/ui (EditBox, Button), engine/render (Scale9Sprite).
#pragma once

#include <functional>

#include "engine/ui/edit_box.h"

namespace engine::ui {
class Button;
}

class EditBoxWidget : public engine::ui::EditBox, public engine::ui::EditBoxDelegate {
 public:
  static constexpr int kTapCatcherTag = 1;

  static EditBoxWidget* create(const engine::Size& size, engine::Scale9Sprite* background);
  bool init(const engine::Size& size, engine::Scale9Sprite* background);

  void SetReturnAction(std::function<void()> action) { returnAction_ = std::move(action); }
  engine::ui::Button* getTapCatcher() const { return catcher_; }

  void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
  void editBoxReturn(engine::ui::EditBox* box) override;

 private:
  std::function<void()> returnAction_;
  engine::ui::Button* catcher_ = nullptr;  // a child
};
