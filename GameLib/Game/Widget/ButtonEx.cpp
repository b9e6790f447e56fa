/*
 * Keeps the normal image's name and resource type from init, so that a later change of press
 * feedback can load that same image as the pressed one.
 */
#include "GameLib/Game/Widget/ButtonEx.h"

ButtonEx* ButtonEx::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           engine::ui::TextureResType type) {
  return engine::createWith<ButtonEx>(normal, pressed, disabled, type);
}

bool ButtonEx::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    engine::ui::TextureResType type) {
  normalFile_ = normal;
  resType_ = type;
  return Button::init(normal, pressed, disabled, type);
}

// Replaces the pressed image given to create, so the tint falls on the normal picture.
void ButtonEx::setPressColor(const engine::Color3B& colour) {
  loadTexturePressed(normalFile_, resType_);
  setPressedColor(colour);
}

void ButtonEx::setActionPress(bool on) {
  loadTexturePressed(normalFile_, resType_);
  setPressedActionEnabled(on);
}
