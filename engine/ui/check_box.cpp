/*
 * Shows a check box by switching the visibility of five images. Loads pass through loadInto, which
 * refits the images and calls updatePressState; a release toggles the state through setSelected
 * and then runs the callback. Each of the three state methods sets the visibility of all five
 * images, so none relies on the state before it, and exactly one background and at most one cross
 * are made visible.
 */
#include "engine/ui/check_box.h"

namespace engine::ui {

namespace {
constexpr int kBackZ = -2;
constexpr int kCrossZ = -1;
}  // namespace

CheckBox* CheckBox::create() { return createWith<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
  CheckBox* box = create();
  if (box) box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
  return box;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
  // For the variants left out here the state methods fall back on the plain background and cross.
  return create(background, "", cross, "", "", type);
}

bool CheckBox::init() {
  if (!Widget::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
  loadTextureBackGround(background, type);
  loadTextureBackGroundSelected(backgroundSelected, type);
  loadTextureFrontCross(cross, type);
  loadTextureBackGroundDisabled(backgroundDisabled, type);
  loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadInto(WidgetImage& image, const std::string& file, TextureResType type, int z) {
  image.load(this, file, type, z);
  // Only the plain background decides the size of the box. The call goes to Widget directly
  // because layoutImages follows anyway.
  if (&image == &background_ && ignoreSize_ && image.isLoaded()) Widget::setContentSize(image.originalSize());
  layoutImages();
  updatePressState();
}

void CheckBox::loadTextureBackGround(const std::string& f, TextureResType t) { loadInto(background_, f, t, kBackZ); }
void CheckBox::loadTextureBackGroundSelected(const std::string& f, TextureResType t) {
  loadInto(backgroundSelected_, f, t, kBackZ);
}
void CheckBox::loadTextureFrontCross(const std::string& f, TextureResType t) { loadInto(cross_, f, t, kCrossZ); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& f, TextureResType t) {
  loadInto(backgroundDisabled_, f, t, kBackZ);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& f, TextureResType t) {
  loadInto(crossDisabled_, f, t, kCrossZ);
}

void CheckBox::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutImages();
}

void CheckBox::layoutImages() {
  Size area = getContentSize();
  for (WidgetImage* image : {&background_, &backgroundSelected_, &cross_, &backgroundDisabled_, &crossDisabled_}) {
    if (ignoreSize_) image->fitToOwnSize(area);
    else image->fitTo(area);
  }
}

void CheckBox::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  updatePressState();
}

void CheckBox::releaseUpEvent() {
  // The base handling runs before the toggle, so whatever it triggers still sees the old selected
  // state.
  Widget::releaseUpEvent();
  setSelected(!selected_);
  // Reported last, after the state has changed: an unselected box has selected_ true by now and
  // sends SELECTED.
  if (checkCallback_) checkCallback_(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

// Normal look: the background (the selected one while selected, if there is one) and
// the cross while selected.
void CheckBox::onPressStateChangedToNormal() {
  bool selectedBack = selected_ && backgroundSelected_.isLoaded();
  background_.setVisible(!selectedBack);
  backgroundSelected_.setVisible(selectedBack);
  backgroundDisabled_.setVisible(false);
  cross_.setVisible(selected_);
  crossDisabled_.setVisible(false);
}

void CheckBox::onPressStateChangedToPressed() {
  // The selected background serves as the pressed look whether or not the box is selected. The
  // cross still shows the old state, since the toggle comes with the release.
  bool pressedBack = backgroundSelected_.isLoaded();
  background_.setVisible(!pressedBack);
  backgroundSelected_.setVisible(pressedBack);
  backgroundDisabled_.setVisible(false);
  cross_.setVisible(selected_);
  crossDisabled_.setVisible(false);
}

void CheckBox::onPressStateChangedToDisabled() {
  // Background and cross fall back separately: a selected box with a disabled background but no
  // disabled cross shows that background under the normal cross.
  bool disabledBack = backgroundDisabled_.isLoaded();
  background_.setVisible(!disabledBack);
  backgroundSelected_.setVisible(false);
  backgroundDisabled_.setVisible(disabledBack);
  bool disabledCross = crossDisabled_.isLoaded();
  cross_.setVisible(selected_ && !disabledCross);
  crossDisabled_.setVisible(selected_ && disabledCross);
}

}  // namespace engine::ui
