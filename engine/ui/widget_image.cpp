/*
 * Loads an image as a plain or nine-slice node, adds it to its parent and sizes it to an area. The
 * node is held with a reference of its own, while the parent is a bare pointer that must stay
 * valid as long as setScale9 may reload. Loading neither sizes nor places the node, so fitTo or
 * fitToOwnSize has to follow, also after a reload.
 */
#include "engine/ui/widget_image.h"

#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"

namespace engine::ui {
namespace {

Node* makeNineSlice(const std::string& file, bool frame, const Rect& insets, Size* original) {
  Scale9Sprite* s = frame ? Scale9Sprite::createWithSpriteFrameName(file) : Scale9Sprite::create(file);
  if (!s) return nullptr;
  s->setCapInsets(insets);
  *original = s->getOriginalSize();
  return s;
}
bool setNineSliceInsets(Node* node, const Rect& insets) {
  auto* s = dynamic_cast<Scale9Sprite*>(node);
  if (s) s->setCapInsets(insets);
  return s != nullptr;
}
bool setNineSliceSize(Node* node, const Size& size) {
  auto* s = dynamic_cast<Scale9Sprite*>(node);
  if (s) s->setPreferredSize(size);
  return s != nullptr;
}

Node* makeSprite(const std::string& file, bool frame, Size* original) {
  Sprite* s = frame ? Sprite::createWithSpriteFrameName(file) : Sprite::create(file);
  if (s) *original = s->getContentSize();
  return s;
}

}  // namespace

WidgetImage::~WidgetImage() { clear(); }

// Leaves parent_, file_, type_ and z_ alone: setScale9 reloads from them, and passes file_ itself
// by reference into load, which clears first.
void WidgetImage::clear() {
  if (!node_) return;
  node_->removeFromParent();
  node_->release();
  node_ = nullptr;
  originalSize_ = Size();
}

bool WidgetImage::load(Node* parent, const std::string& file, TextureResType type, int z) {
  clear();
  parent_ = parent;
  file_ = file;
  type_ = type;
  z_ = z;
  if (file.empty() || !parent) return false;
  bool frame = type == TextureResType::PLIST;
  node_ = scale9_ ? makeNineSlice(file, frame, capInsets_, &originalSize_) : makeSprite(file, frame, &originalSize_);
  if (!node_) return false;
  node_->retain();
  node_->setAnchorPoint({0.5f, 0.5f});
  parent->Node::addChild(node_, z);  // a direct child even of views that redirect addChild
  return true;
}

void WidgetImage::setScale9(bool on, const Rect& capInsets) {
  bool changed = on != scale9_;
  scale9_ = on;
  capInsets_ = capInsets;
  if (changed && parent_ && !file_.empty()) {
    bool visible = node_ ? node_->isVisible() : true;
    load(parent_, file_, type_, z_);
    setVisible(visible);
  } else {
    // With no node the cast inside yields null and nothing happens; the stored insets apply at the
    // next load.
    setNineSliceInsets(node_, capInsets_);
  }
}

void WidgetImage::fitTo(const Size& size) {
  if (!node_) return;
  node_->setPosition(size.width / 2, size.height / 2);
  if (setNineSliceSize(node_, size)) return;
  float w = originalSize_.width, h = originalSize_.height;
  // A 50 x 20 image fitted to 100 x 60 gets the scales 2 and 3. A side of zero length keeps scale
  // 1, which avoids a division by zero.
  node_->setScaleX(w > 0 ? size.width / w : 1);
  node_->setScaleY(h > 0 ? size.height / h : 1);
}

void WidgetImage::fitToOwnSize(const Size& area) {
  if (!node_) return;
  node_->setPosition(area.width / 2, area.height / 2);
  if (!setNineSliceSize(node_, originalSize_)) node_->setScale(1);
}

void WidgetImage::setVisible(bool visible) {
  if (node_) node_->setVisible(visible);
}

}  // namespace engine::ui
