/*
 * Keeps a selected flag and the button's normal image in step, with toggle as the one place that
 * changes both. A touch release and setSelectStatus both go through it.
 */
#include "GameLib/Game/Widget/SelectBox.h"

#include "engine/platform/texture_cache.h"

SelectBox* SelectBox::create(const std::string& unselectedImage, const std::string& selectedImage) {
  return engine::createWith<SelectBox>(unselectedImage, selectedImage);
}

bool SelectBox::init(const std::string& unselectedImage, const std::string& selectedImage) {
  if (!Button::init(unselectedImage, "", "", engine::ui::TextureResType::LOCAL)) return false;
  unselectedImage_ = unselectedImage;
  selectedImage_ = selectedImage;
  // Loaded ahead so that the first toggle finds the image in the cache.
  if (!selectedImage.empty()) engine::TextureCache::getInstance()->addImage(selectedImage);
  return true;
}

void SelectBox::toggle() {
  selected_ = !selected_;
  loadTextureNormal(selected_ ? selectedImage_ : unselectedImage_);
}

void SelectBox::setSelectStatus(bool selected) {
  if (selected != selected_) toggle();
}

void SelectBox::releaseUpEvent() {
  // The callback may remove the box from its parent; this reference keeps it alive for the base
  // call that follows.
  engine::RefPtr<engine::Node> keep(this);
  toggle();
  if (callback_) callback_(this, selected_);
  Button::releaseUpEvent();
}
