/*
 * Fills the node's content rectangle with one untextured quad. The colour is split into node
 * colour and node opacity at initialisation and read back in displayed form when drawing, so later
 * colour, opacity or size changes take effect without further work here.
 */
#include "engine/render/layer_color.h"

#include "engine/core/director.h"
#include "engine/core/render_queue.h"
#include "engine/render/quad_drawing.h"

namespace engine {

// Starts fully transparent, so nothing is drawn until the opacity is raised.
LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  if (layer->initWithColor(color, width, height)) return autorelease(layer);
  delete layer;
  return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& world) {
  const Size& size = getContentSize();
  // An empty or fully transparent layer adds nothing to the queue.
  if (size.width <= 0 || size.height <= 0 || getDisplayedOpacity() == 0) return;
  addQuad(queue, world, nullptr, Rect(0, 0, size.width, size.height), QuadUV(), displayedColor4B(this));
}

}  // namespace engine
