// ProgressBarWidget: a background image, a bar image that grows from the
// background's left edge, and a centred text "value/maximum" over them.
// setProgressWithData shows value out of maximum (a maximum of 0 or less counts as 1)
// by cutting the bar's texture rect to that share of the background's width.
// Depends on engine/render (Sprite, Label), WidgetFun (createSprite).
#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ProgressBarWidget : public engine::Node {
 public:
  static ProgressBarWidget* create(const std::string& backImage, const std::string& barImage);
  bool init(const std::string& backImage, const std::string& barImage);

  void setProgressWithData(float value, float maximum);
  // Above 0: the text size; otherwise the text hides.
  void setFontSize(float size);
  void setTextColor(const engine::Color3B& colour);

  engine::Sprite* getBackground() const { return back_; }
  engine::Sprite* getBar() const { return bar_; }
  engine::Label* getLabel() const { return label_; }

 private:
  engine::Size backSize() const;

  engine::Sprite* back_ = nullptr;  // children, in this order
  engine::Sprite* bar_ = nullptr;
  engine::Label* label_ = nullptr;
};
