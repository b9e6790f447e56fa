// Menu items: a node that can be selected (while a touch is on it), enabled or not,
// and activated (the touch ended on it), calling its callback. MenuItemImage shows a
// normal, a selected and a disabled image (the normal one when another is missing);
// its content size is the normal image's.
#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace engine {

class Sprite;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(const Callback& callback = nullptr);
  bool initWithCallback(const Callback& callback);

  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void setCallback(const Callback& callback) { callback_ = callback; }
  // The item's area in world space contains the point.
  bool containsWorldPoint(const Vec2& worldPoint) const;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  // Null when the normal image cannot be loaded; the others may be empty.
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage = "", const Callback& callback = nullptr);
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const Callback& callback);
  bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                      const std::string& disabledImage, const Callback& callback);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  Sprite* getNormalImage() const { return normal_; }
  Sprite* getSelectedImage() const { return selected_; }
  Sprite* getDisabledImage() const { return disabled_; }

 private:
  Sprite* addImage(const std::string& file);
  void updateImages();

  Sprite* normal_ = nullptr;    // children
  Sprite* selected_ = nullptr;
  Sprite* disabled_ = nullptr;
};

}  // namespace engine
