// SelectBox: a two-image toggle button. A released touch flips the selected flag,
// shows the selected or unselected image and calls the callback with the box and the
// new flag; setSelectStatus changes the flag without calling it.
// Depends on engine/ui (Button), engine/platform (TextureCache, to preload).
#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"

class SelectBox : public engine::ui::Button {
 public:
  using Callback = std::function<void(engine::Node* box, bool selected)>;

  static SelectBox* create(const std::string& unselectedImage, const std::string& selectedImage);
  bool init(const std::string& unselectedImage, const std::string& selectedImage);

  void setSelectStatus(bool selected);
  bool getSelectStatus() const { return selected_; }
  void addCallBack(Callback callback) { callback_ = std::move(callback); }

 protected:
  void releaseUpEvent() override;

 private:
  void toggle();

  bool selected_ = false;
  std::string unselectedImage_;
  std::string selectedImage_;
  Callback callback_;
};
