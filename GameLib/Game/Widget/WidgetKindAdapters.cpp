#include "GameLib/Game/Widget/WidgetKindAdapters.h"

#include "engine/core/log.h"
#include "engine/render/label_atlas.h"
#include "engine/render/menu.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/list_view.h"

#if __has_include("GameLib/Game/Widget/ButtonEx.h")
#include "GameLib/Game/Widget/ButtonEx.h"
#define KIV_HAS_ButtonEx 1
#endif
#if __has_include("GameLib/Game/Widget/Scale9SpriteEx.h")
#include "GameLib/Game/Widget/Scale9SpriteEx.h"
#define KIV_HAS_Scale9SpriteEx 1
#endif
#if __has_include("GameLib/Game/Widget/EditBoxWidget.h")
#include "GameLib/Game/Widget/EditBoxWidget.h"
#define KIV_HAS_EditBoxWidget 1
#endif
#if __has_include("GameLib/Game/Widget/ColorTxt.h")
#include "GameLib/Game/Widget/ColorTxt.h"
#define KIV_HAS_ColorTxt 1
#endif
#if __has_include("GameLib/Game/Widget/LabelAtlasAction.h")
#include "GameLib/Game/Widget/LabelAtlasAction.h"
#define KIV_HAS_LabelAtlasAction 1
#endif
#if __has_include("GameLib/Game/Widget/MaskSprite.h")
#include "GameLib/Game/Widget/MaskSprite.h"
#define KIV_HAS_MaskSprite 1
#endif
#if __has_include("GameLib/Game/Widget/SelectBox.h")
#include "GameLib/Game/Widget/SelectBox.h"
#define KIV_HAS_SelectBox 1
#endif
#if __has_include("GameLib/Game/Widget/SliderMenu.h")
#include "GameLib/Game/Widget/SliderMenu.h"
#define KIV_HAS_SliderMenu 1
#endif
#if __has_include("GameLib/Game/Widget/ProgressBarWidget.h")
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#define KIV_HAS_ProgressBarWidget 1
#endif
#if __has_include("GameLib/Game/Widget/AnimationWidget.h")
#include "GameLib/Game/Widget/AnimationWidget.h"
#define KIV_HAS_AnimationWidget 1
#endif
#if __has_include("GameLib/Game/Widget/ListViewEx.h")
#include "GameLib/Game/Widget/ListViewEx.h"
#define KIV_HAS_ListViewEx 1
#endif

using engine::Node;

namespace widget_kinds {

namespace {
[[maybe_unused]] void unavailable(const char* what) { KIV_ASSERT_FAIL(std::string(what) + " is not available"); }
}  // namespace

// Buttons.

engine::ui::Button* newButton(const std::string& normal, const std::string& pressed, const std::string& disabled) {
#if defined(KIV_HAS_ButtonEx)
  return ButtonEx::create(normal, pressed, disabled, engine::ui::TextureResType::LOCAL);
#else
  return engine::ui::Button::create(normal, pressed, disabled, engine::ui::TextureResType::LOCAL);
#endif
}

void setPressColor(engine::ui::Button* button, const engine::Color3B& colour) {
  if (!button) return;
#if defined(KIV_HAS_ButtonEx)
  if (auto* ex = dynamic_cast<ButtonEx*>(button)) {
    ex->setPressColor(colour);
    return;
  }
#endif
  button->setPressedColor(colour);
}

void setActionPress(engine::ui::Button* button, bool on) {
  if (!button) return;
#if defined(KIV_HAS_ButtonEx)
  if (auto* ex = dynamic_cast<ButtonEx*>(button)) {
    ex->setActionPress(on);
    return;
  }
#endif
  button->setPressedActionEnabled(on);
}

engine::Scale9Sprite* newScale9(const std::string& file) {
#if defined(KIV_HAS_Scale9SpriteEx)
  return Scale9SpriteEx::create(file);
#else
  return engine::Scale9Sprite::create(file);
#endif
}

// Edit boxes.

engine::ui::EditBox* newEditBox(const engine::Size& size, engine::Scale9Sprite* background) {
#if defined(KIV_HAS_EditBoxWidget)
  return EditBoxWidget::create(size, background);
#else
  return engine::ui::EditBox::create(size, background);
#endif
}

bool setEditReturnAction(Node* node, std::function<void()> action) {
#if defined(KIV_HAS_EditBoxWidget)
  if (auto* box = dynamic_cast<EditBoxWidget*>(node)) {
    box->SetReturnAction(std::move(action));
    return true;
  }
#else
  (void)node;
  (void)action;
#endif
  return false;
}

// Colour text.

Node* newColorTxt() {
#if defined(KIV_HAS_ColorTxt)
  return ColorTxt::create();
#else
  unavailable("ColorTxt");
  return nullptr;
#endif
}

bool setColorTxt(Node* node, const std::string& text) {
#if defined(KIV_HAS_ColorTxt)
  if (auto* txt = dynamic_cast<ColorTxt*>(node)) {
    txt->setShowTxt(text);
    return true;
  }
#else
  (void)node;
  (void)text;
#endif
  return false;
}

bool setColorTxtMaxLineLength(Node* node, int length) {
#if defined(KIV_HAS_ColorTxt)
  if (auto* txt = dynamic_cast<ColorTxt*>(node)) {
    txt->setMaxLineLength(length);
    return true;
  }
#else
  (void)node;
  (void)length;
#endif
  return false;
}

// Character-map labels.

Node* newAtlas(const std::string& text, const std::string& image, int width, int height, int startChar,
               bool rolling) {
#if defined(KIV_HAS_LabelAtlasAction)
  if (rolling) return LabelAtlasAction::create(text, image, width, height, startChar);
#else
  (void)rolling;
#endif
  return engine::LabelAtlas::create(text, image, width, height, startChar);
}

bool setAtlasRolling(Node* node, bool on) {
#if defined(KIV_HAS_LabelAtlasAction)
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setIsAction(on);
    return true;
  }
#else
  (void)node;
  (void)on;
#endif
  return false;
}

bool setAtlasShortForm(Node* node, bool on) {
#if defined(KIV_HAS_LabelAtlasAction)
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setIsInShaortTxt(on);
    return true;
  }
#else
  (void)node;
  (void)on;
#endif
  return false;
}

bool setAtlasValue(Node* node, int value) {
#if defined(KIV_HAS_LabelAtlasAction)
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setStringAction(value);
    return true;
  }
#else
  (void)node;
  (void)value;
#endif
  return false;
}

// Mask sprites.

engine::Sprite* newMaskSprite(const std::string& file) {
#if defined(KIV_HAS_MaskSprite)
  return MaskSprite::create(file);
#else
  return engine::Sprite::create(file);
#endif
}

bool setMaskPixWidth(Node* node, float width) {
#if defined(KIV_HAS_MaskSprite)
  if (auto* mask = dynamic_cast<MaskSprite*>(node)) {
    mask->setPixWidth(width);
    return true;
  }
#else
  (void)node;
  (void)width;
#endif
  return false;
}

bool useMaskTexture(Node* node, const std::string& file) {
#if defined(KIV_HAS_MaskSprite)
  if (auto* mask = dynamic_cast<MaskSprite*>(node)) {
    mask->useMaskTexture(file);
    return true;
  }
#else
  (void)node;
  (void)file;
#endif
  return false;
}

// Select boxes.

Node* newSelectBox(const std::string& unselected, const std::string& selected) {
#if defined(KIV_HAS_SelectBox)
  return SelectBox::create(unselected, selected);
#else
  (void)unselected;
  (void)selected;
  unavailable("SelectBox");
  return nullptr;
#endif
}

bool setSelectStatus(Node* node, bool selected) {
#if defined(KIV_HAS_SelectBox)
  if (auto* box = dynamic_cast<SelectBox*>(node)) {
    box->setSelectStatus(selected);
    return true;
  }
#else
  (void)node;
  (void)selected;
#endif
  return false;
}

bool addSelectBoxCallback(Node* node, std::function<void(Node*, bool)> fun) {
#if defined(KIV_HAS_SelectBox)
  if (auto* box = dynamic_cast<SelectBox*>(node)) {
    box->addCallBack(std::move(fun));
    return true;
  }
#else
  (void)node;
  (void)fun;
#endif
  return false;
}

// Sliders.

Node* newSlider(engine::MenuItem* knob, float travel, float maxValue, bool horizontal,
                std::function<void(engine::Ref*)> changed) {
#if defined(KIV_HAS_SliderMenu)
  SliderMenu* slider = SliderMenu::create(knob);
  if (!slider) return nullptr;
  slider->setMaxPosY(travel);
  slider->setMaxValue(maxValue);
  slider->setTarget(std::move(changed));
  slider->setPosition(engine::Vec2(0, 0));
  if (horizontal) slider->setMoveByX(true);
  return slider;
#else
  (void)knob;
  (void)travel;
  (void)maxValue;
  (void)horizontal;
  (void)changed;
  unavailable("SliderMenu");
  return nullptr;
#endif
}

bool setSliderMoveByX(Node* node, bool horizontal) {
#if defined(KIV_HAS_SliderMenu)
  if (auto* slider = dynamic_cast<SliderMenu*>(node)) {
    slider->setMoveByX(horizontal);
    return true;
  }
#else
  (void)node;
  (void)horizontal;
#endif
  return false;
}

bool setSliderValue(Node* node, float value) {
#if defined(KIV_HAS_SliderMenu)
  if (auto* slider = dynamic_cast<SliderMenu*>(node)) {
    slider->setActValue(value);
    return true;
  }
#else
  (void)node;
  (void)value;
#endif
  return false;
}

// Progress bars.

Node* newProgressBar(const std::string& back, const std::string& bar, float fontSize) {
#if defined(KIV_HAS_ProgressBarWidget)
  ProgressBarWidget* widget = ProgressBarWidget::create(back, bar);
  if (!widget) return nullptr;
  widget->setFontSize(fontSize);
  widget->setProgressWithData(0, 1);
  return widget;
#else
  (void)back;
  (void)bar;
  (void)fontSize;
  unavailable("ProgressBarWidget");
  return nullptr;
#endif
}

bool setProgressData(Node* node, float value, float maximum) {
#if defined(KIV_HAS_ProgressBarWidget)
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setProgressWithData(value, maximum);
    return true;
  }
#else
  (void)node;
  (void)value;
  (void)maximum;
#endif
  return false;
}

bool setProgressFontSize(Node* node, float size) {
#if defined(KIV_HAS_ProgressBarWidget)
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setFontSize(size);
    return true;
  }
#else
  (void)node;
  (void)size;
#endif
  return false;
}

bool setProgressTextColor(Node* node, const engine::Color3B& colour) {
#if defined(KIV_HAS_ProgressBarWidget)
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setTextColor(colour);
    return true;
  }
#else
  (void)node;
  (void)colour;
#endif
  return false;
}

// Frame animations.

Node* newAnimation() {
#if defined(KIV_HAS_AnimationWidget)
  return AnimationWidget::createAnimation();
#else
  unavailable("AnimationWidget");
  return engine::Sprite::create();
#endif
}

#if defined(KIV_HAS_AnimationWidget)
#define KIV_ANIMATION_CALL(node, call)                     \
  if (auto* anim = dynamic_cast<AnimationWidget*>(node)) { \
    anim->call;                                            \
    return true;                                           \
  }                                                        \
  return false;
#else
#define KIV_ANIMATION_CALL(node, call) \
  (void)(node);                        \
  return false;
#endif

bool isAnimation(Node* node) {
#if defined(KIV_HAS_AnimationWidget)
  return dynamic_cast<AnimationWidget*>(node) != nullptr;
#else
  (void)node;
  return false;
#endif
}

bool addAnimationFrame(Node* node, const std::string& frame) {
  (void)frame;
  KIV_ANIMATION_CALL(node, addFrame(frame))
}

bool setAnimationInterval(Node* node, float seconds) {
  (void)seconds;
  KIV_ANIMATION_CALL(node, setIntervalTime(seconds))
}

bool setAnimationLoop(Node* node, bool loop) {
  (void)loop;
  KIV_ANIMATION_CALL(node, setLoop(loop))
}

bool runAnimationFrames(Node* node, const std::string& frames, float seconds) {
  (void)frames;
  (void)seconds;
  KIV_ANIMATION_CALL(node, runFrames(frames, seconds))
}

bool addAnimationPlist(Node* node, const std::string& plist, const std::string& image) {
  (void)plist;
  (void)image;
  KIV_ANIMATION_CALL(node, addPlist(plist, image))
}

bool setAnimationDelay(Node* node, float seconds) {
  (void)seconds;
  KIV_ANIMATION_CALL(node, setDelayTime(seconds))
}

#undef KIV_ANIMATION_CALL

engine::ui::ListView* newListView() {
#if defined(KIV_HAS_ListViewEx)
  return ListViewEx::create();
#else
  return engine::ui::ListView::create();
#endif
}

}  // namespace widget_kinds
