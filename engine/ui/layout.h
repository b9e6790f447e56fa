// A container widget: an optional background (a solid colour with its own opacity, or
// an image, plain or nine-slice) under its children, and optional clipping of the
// children to its content rectangle. Clipping pushes the rectangle's world bounding box
// on the render queue around the children, and touches outside it do not reach widgets
// inside. Children are placed by their own positions (absolute layout).
// Depends on engine/ui (Widget, WidgetImage) and engine/core (RenderQueue).
#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_image.h"

namespace engine::ui {

class Layout : public Widget {
 public:
  enum class BackGroundColorType { NONE = 0, SOLID = 1 };

  static Layout* create();
  bool init() override;

  void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return colorType_; }
  // Sets the colour and turns the solid background on.
  void setBackGroundColor(const Color3B& color);
  const Color3B& getBackGroundColor() const { return backColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { backOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return backOpacity_; }

  void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
  void setBackGroundImageScale9Enabled(bool enabled);
  void setBackGroundImageCapInsets(const Rect& insets);
  void removeBackGroundImage();
  Node* getBackGroundImage() const { return backImage_.node(); }
  // No background at all (neither colour nor image).
  void hideBackGround();

  virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  bool isClippingEnabledForTouches() const override { return clipping_; }
  // The clipping rectangle in world space (the content rect's bounding box).
  Rect getClippingRect() const;

  void setContentSize(const Size& size) override;
  void visit(RenderQueue& queue, const AffineTransform& parentWorld) override;

 private:
  void drawBackGroundColor(RenderQueue& queue, const AffineTransform& world) const;

  BackGroundColorType colorType_ = BackGroundColorType::NONE;
  Color3B backColor_ = Color3B::white();
  uint8_t backOpacity_ = 255;
  WidgetImage backImage_;
  bool backImageScale9_ = false;
  Rect backImageInsets_;
  bool clipping_ = false;
};

}  // namespace engine::ui
