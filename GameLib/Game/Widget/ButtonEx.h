// ButtonEx: the framework's push button. Besides the engine button it can show
// presses by a tint of the normal image (setPressColor) or by the zoom-on-press
// animation (setActionPress); both use the normal image as pressed image.
// Depends on engine/ui (Button).
#pragma once

#include <string>

#include "engine/ui/button.h"

class ButtonEx : public engine::ui::Button {
 public:
  static ButtonEx* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          engine::ui::TextureResType type = engine::ui::TextureResType::LOCAL);
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
            engine::ui::TextureResType type);

  void setPressColor(const engine::Color3B& colour);
  void setActionPress(bool on);
  const std::string& getNormalFile() const { return normalFile_; }
  // The image renderers (the engine button's).
  engine::Node* getNormalRenderer() const { return getRendererNormal(); }
  engine::Node* getPressedRenderer() const { return getRendererClicked(); }
  engine::Node* getDisabledRenderer() const { return getRendererDisabled(); }

 private:
  std::string normalFile_;
  engine::ui::TextureResType resType_ = engine::ui::TextureResType::LOCAL;
};
