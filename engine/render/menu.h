// A layer of menu items that takes touches one by one and swallows them: a touch that
// begins on an enabled, visible item selects it; moving selects the item under the
// touch (or none); ending on the selected item activates it; a cancelled touch just
// unselects. Touches beginning elsewhere are not taken. The touch handlers are virtual
// so that derived menus (sliders) can look at the touch first.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/render/menu_item.h"

namespace engine {

class Menu : public Layer {
 public:
  static Menu* create();
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  // Items and then a null pointer.
  static Menu* create(MenuItem* item, ...);
  bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);
  MenuItem* getSelectedItem() const { return selected_.get(); }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onExit() override;

 protected:
  // The front-most enabled, visible item under the point.
  MenuItem* itemAt(const Vec2& worldPoint) const;

 private:
  bool enabled_ = true;
  RefPtr<MenuItem> selected_;
  bool tracking_ = false;
};

}  // namespace engine
