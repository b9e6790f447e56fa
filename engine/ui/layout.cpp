/*
 * Draws a container in layers: the solid colour straight into the queue, then, through
 * Widget::visit(), the children, with the background image at a z order below them. The nine-slice
 * flag and insets are kept here as well as handed to backImage_, so they can be set before an
 * image is loaded and outlast its removal. Changes to the image or the content size end in
 * fitTo(), which refits the image to the new size.
 */
#include "engine/ui/layout.h"

#include "engine/core/render_queue.h"

namespace engine::ui {

namespace {
constexpr int kBackImageZ = -100000;  // under every child
}

Layout* Layout::create() { return createWith<Layout>(); }

bool Layout::init() {
  if (!Widget::init()) return false;
  ignoreSize_ = false;
  return true;
}

void Layout::setBackGroundColor(const Color3B& color) {
  backColor_ = color;
  colorType_ = BackGroundColorType::SOLID;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
  backImage_.setScale9(backImageScale9_, backImageInsets_);
  backImage_.load(this, file, type, kBackImageZ);
  backImage_.fitTo(getContentSize());
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
  backImageScale9_ = enabled;
  backImage_.setScale9(enabled, backImageInsets_);
  backImage_.fitTo(getContentSize());
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
  backImageInsets_ = insets;
  backImage_.setScale9(backImageScale9_, insets);
  backImage_.fitTo(getContentSize());
}

void Layout::removeBackGroundImage() { backImage_.clear(); }

void Layout::hideBackGround() {
  colorType_ = BackGroundColorType::NONE;
  removeBackGroundImage();
}

void Layout::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  backImage_.fitTo(size);
}

Rect Layout::getClippingRect() const {
  Size s = getContentSize();
  return getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void Layout::drawBackGroundColor(RenderQueue& queue, const AffineTransform& world) const {
  Size s = getContentSize();
  // The two opacities multiply: 128 under a displayed opacity of 128 gives 128 * 128 / 255 = 64.
  // The colour is tinted the same way, and a white displayed colour leaves it unchanged.
  auto alpha = static_cast<uint8_t>(backOpacity_ * getDisplayedOpacity() / 255);
  Color3B c = getDisplayedColor();
  Color4B color(static_cast<uint8_t>(backColor_.r * c.r / 255), static_cast<uint8_t>(backColor_.g * c.g / 255),
                static_cast<uint8_t>(backColor_.b * c.b / 255), alpha);
  const Vec2 local[4] = {{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}};
  Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    corners[i].position = world.apply(local[i]);
    corners[i].color = color;
  }
  queue.addQuad(nullptr, corners);
}

void Layout::visit(RenderQueue& queue, const AffineTransform& parentWorld) {
  if (!isVisible()) return;
  AffineTransform world = parentWorld.concat(getNodeToParentTransform());
  Size s = getContentSize();
  if (clipping_) queue.pushClip(world.applyToRect(Rect(0, 0, s.width, s.height)));
  if (colorType_ == BackGroundColorType::SOLID) drawBackGroundColor(queue, world);
  // Gets parentWorld, not world, since the base applies this node's own transform itself; it runs
  // between pushClip() and popClip() so the children are clipped too.
  Widget::visit(queue, parentWorld);
  if (clipping_) queue.popClip();
}

}  // namespace engine::ui
