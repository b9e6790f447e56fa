/*
 * Configures an edit box and gives it a button child that turns visible when editing begins and
 * hides when a touch on it ends. init sets up the base box first, then its defaults and the
 * delegate link, and the catcher last.
 */
#include "GameLib/Game/Widget/EditBoxWidget.h"

#include "engine/ui/button.h"

namespace {
constexpr const char* kCatcherImage = "public/FullEmpty.png";
constexpr float kCatcherScale = 20.0f;
constexpr int kMaxLength = 20;
constexpr int kFontSize = 25;
}  // namespace

EditBoxWidget* EditBoxWidget::create(const engine::Size& size, engine::Scale9Sprite* background) {
  return engine::createWith<EditBoxWidget>(size, background);
}

bool EditBoxWidget::init(const engine::Size& size, engine::Scale9Sprite* background) {
  if (!initWithSizeAndBackgroundSprite(size, background)) return false;
  setFontColor(engine::Color3B(255, 0, 0));
  setPlaceholderFontColor(engine::Color3B::white());
  setMaxLength(kMaxLength);
  setFontSize(kFontSize);
  setReturnType(engine::ui::KeyboardReturnType::DONE);
  // The begin and return callbacks below arrive through this link.
  setDelegate(this);

  catcher_ = engine::ui::Button::create(kCatcherImage, kCatcherImage);
  if (catcher_) {
    catcher_->setTag(kTapCatcherTag);
    catcher_->setCascadeOpacityEnabled(true);
    // Opacity 0 hides the picture only; setVisible is what switches the catcher on and off.
    catcher_->setOpacity(0);
    catcher_->setScale(kCatcherScale);
    catcher_->setVisible(false);
    catcher_->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TouchEventType::ENDED) catcher_->setVisible(false);
    });
    addChild(catcher_);
  }
  return true;
}

void EditBoxWidget::editBoxEditingDidBegin(engine::ui::EditBox* box) {
  (void)box;
  // catcher_ stays null when the button could not be created.
  if (catcher_) catcher_->setVisible(true);
}

void EditBoxWidget::editBoxReturn(engine::ui::EditBox* box) {
  (void)box;
  // Calling an empty std::function throws, so a box without a return action skips the call.
  if (returnAction_) returnAction_();
}
