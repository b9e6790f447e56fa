/*
 * Holds an item's selected and enabled state and runs its callback on activation. The image
 * variant keeps up to three sprites as children and makes exactly one visible. Each state change
 * goes through the base class first and then updateImages(), which reads the new state back.
 */
#include "engine/render/menu_item.h"

#include "engine/render/sprite.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
  auto* item = new MenuItem();
  if (item->initWithCallback(callback)) return autorelease(item);
  delete item;
  return nullptr;
}

bool MenuItem::initWithCallback(const Callback& callback) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = callback;
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<Ref> keep(this);  // the callback may remove the item
  // A copy is called, so a callback that replaces itself through setCallback() does not destroy
  // the function while it runs.
  Callback callback = callback_;
  callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
  // Testing in node space takes the item's position, scale and rotation into account, so the
  // unscaled content size is the right rectangle.
  Vec2 p = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(p);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
  auto* item = new MenuItemImage();
  if (item->initWithImages(normalImage, selectedImage, disabledImage, callback)) return autorelease(item);
  delete item;
  return nullptr;
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
  // Lets the callback stand as third argument when there is no disabled image.
  return create(normalImage, selectedImage, "", callback);
}

Sprite* MenuItemImage::addImage(const std::string& file) {
  if (file.empty()) return nullptr;
  Sprite* sprite = Sprite::create(file);
  if (!sprite) return nullptr;
  // Puts the sprite's lower-left corner on the item's origin, so the normal image exactly covers
  // the content size.
  sprite->setAnchorPoint(Vec2(0, 0));
  addChild(sprite);
  return sprite;
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, const Callback& callback) {
  if (!initWithCallback(callback)) return false;
  normal_ = addImage(normalImage);
  // Only the normal image is required, since it gives the size and is the fallback in
  // updateImages().
  if (!normal_) return false;
  selected_ = addImage(selectedImage);
  disabled_ = addImage(disabledImage);
  setContentSize(normal_->getContentSize());
  updateImages();
  return true;
}

void MenuItemImage::updateImages() {
  // The disabled state wins over selection: an item that is both, with no disabled image, shows
  // the normal one and not the selected one.
  Sprite* shown = normal_;
  if (!isEnabled() && disabled_) shown = disabled_;
  else if (isEnabled() && isSelected() && selected_) shown = selected_;
  for (Sprite* s : {normal_, selected_, disabled_}) {
    if (s) s->setVisible(s == shown);
  }
}

void MenuItemImage::selected() {
  MenuItem::selected();
  updateImages();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
  // The base call must come first, as updateImages() decides from isEnabled().
  MenuItem::setEnabled(enabled);
  updateImages();
}

}  // namespace engine
