// A layer filled with one colour (its opacity is the node opacity), by default as large
// as the window.
#pragma once

#include "engine/core/scene.h"

namespace engine {

class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color, float width, float height);

  void draw(RenderQueue& queue, const AffineTransform& world) override;
};

}  // namespace engine
