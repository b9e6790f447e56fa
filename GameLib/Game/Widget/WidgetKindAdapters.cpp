/*
 * Lets other widget code create and change the framework's special widgets through plain engine
 * pointers, without including their classes. The creating functions build the special class and
 * return it as a base type; the setters take such a pointer back and find the class again with
 * dynamic_cast. Most setters answer true when the call was passed on and false when the node is
 * null or of another class, leaving the report to the caller. No state is kept here between calls.
 */
#include "GameLib/Game/Widget/WidgetKindAdapters.h"

#include "engine/core/log.h"
#include "engine/render/label_atlas.h"
#include "engine/render/menu.h"
#include "engine/render/scale9_sprite.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/list_view.h"

#include "GameLib/Game/Widget/ButtonEx.h"
#include "GameLib/Game/Widget/Scale9SpriteEx.h"
#include "GameLib/Game/Widget/EditBoxWidget.h"
#include "GameLib/Game/Widget/ColorTxt.h"
#include "GameLib/Game/Widget/LabelAtlasAction.h"
#include "GameLib/Game/Widget/MaskSprite.h"
#include "GameLib/Game/Widget/SelectBox.h"
#include "GameLib/Game/Widget/SliderMenu.h"
#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/AnimationWidget.h"
#include "GameLib/Game/Widget/ListViewEx.h"

using engine::Node;

namespace widget_kinds {

// Buttons.

engine::ui::Button* newButton(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  // Built as the extended button but returned as the engine's type, which is why the two setters
  // below look for ButtonEx first.
  return ButtonEx::create(normal, pressed, disabled, engine::ui::TextureResType::LOCAL);
}

// The extended button has its own press colour setter under a slightly different name, so it must
// be tried before the engine's. A null button is ignored without a report, as there is no result
// to carry it.
void setPressColor(engine::ui::Button* button, const engine::Color3B& colour) {
  if (!button) return;
  if (auto* ex = dynamic_cast<ButtonEx*>(button)) {
    ex->setPressColor(colour);
    return;
  }
  button->setPressedColor(colour);
}

// Same choice as for the press colour: ButtonEx takes its own setter and returns early, and any
// other button uses the engine's press action.
void setActionPress(engine::ui::Button* button, bool on) {
  if (!button) return;
  if (auto* ex = dynamic_cast<ButtonEx*>(button)) {
    ex->setActionPress(on);
    return;
  }
  button->setPressedActionEnabled(on);
}

engine::Scale9Sprite* newScale9(const std::string& file) {
  return Scale9SpriteEx::create(file);
}

// Edit boxes.

engine::ui::EditBox* newEditBox(const engine::Size& size, engine::Scale9Sprite* background) {
  // The result must be this class for setEditReturnAction to work; an edit box made directly
  // through the engine would be refused there.
  return EditBoxWidget::create(size, background);
}

bool setEditReturnAction(Node* node, std::function<void()> action) {
  if (auto* box = dynamic_cast<EditBoxWidget*>(node)) {
    // The function is moved into the box only when the cast succeeds; otherwise it is destroyed
    // with the parameter.
    box->SetReturnAction(std::move(action));
    return true;
  }
  return false;
}

// Colour text.

Node* newColorTxt() {
  return ColorTxt::create();
}

// WidgetFun::setColorText turns a false result into its report.
bool setColorTxt(Node* node, const std::string& text) {
  if (auto* txt = dynamic_cast<ColorTxt*>(node)) {
    txt->setShowTxt(text);
    return true;
  }
  return false;
}

bool setColorTxtMaxLineLength(Node* node, int length) {
  if (auto* txt = dynamic_cast<ColorTxt*>(node)) {
    txt->setMaxLineLength(length);
    return true;
  }
  return false;
}

// Character-map labels.

Node* newAtlas(const std::string& text, const std::string& image, int width, int height, int startChar,
               bool rolling) {
  // The choice is made once, at creation. The three setters below work only on the rolling class,
  // so a label created with rolling off answers false to each of them and cannot be switched over
  // later.
  if (rolling) return LabelAtlasAction::create(text, image, width, height, startChar);
  return engine::LabelAtlas::create(text, image, width, height, startChar);
}

// Switches the rolling of an existing rolling label on or off; it does not turn a plain label into
// a rolling one.
bool setAtlasRolling(Node* node, bool on) {
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setIsAction(on);
    return true;
  }
  return false;
}

bool setAtlasShortForm(Node* node, bool on) {
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setIsInShaortTxt(on);
    return true;
  }
  return false;
}

// Takes the number itself, not a text, and serves WidgetFun::setAtlasActionTxt.
bool setAtlasValue(Node* node, int value) {
  if (auto* label = dynamic_cast<LabelAtlasAction*>(node)) {
    label->setStringAction(value);
    return true;
  }
  return false;
}

// Mask sprites.

engine::Sprite* newMaskSprite(const std::string& file) {
  // Returned as a plain sprite, so the width and mask texture setters have to cast it back.
  return MaskSprite::create(file);
}

bool setMaskPixWidth(Node* node, float width) {
  if (auto* mask = dynamic_cast<MaskSprite*>(node)) {
    mask->setPixWidth(width);
    return true;
  }
  return false;
}

bool useMaskTexture(Node* node, const std::string& file) {
  if (auto* mask = dynamic_cast<MaskSprite*>(node)) {
    mask->useMaskTexture(file);
    return true;
  }
  return false;
}

// Select boxes.

Node* newSelectBox(const std::string& unselected, const std::string& selected) {
  return SelectBox::create(unselected, selected);
}

bool setSelectStatus(Node* node, bool selected) {
  if (auto* box = dynamic_cast<SelectBox*>(node)) {
    box->setSelectStatus(selected);
    return true;
  }
  return false;
}

// The function is handed over by move, so after a false result it is gone and the caller needs a
// new one to try again.
bool addSelectBoxCallback(Node* node, std::function<void(Node*, bool)> fun) {
  if (auto* box = dynamic_cast<SelectBox*>(node)) {
    box->addCallBack(std::move(fun));
    return true;
  }
  return false;
}

// Sliders.

Node* newSlider(engine::MenuItem* knob, float travel, float maxValue, bool horizontal,
                std::function<void(engine::Ref*)> changed) {
  SliderMenu* slider = SliderMenu::create(knob);
  // Checked before the setters, which would otherwise be called on null.
  if (!slider) return nullptr;
  slider->setMaxPosY(travel);
  slider->setMaxValue(maxValue);
  slider->setTarget(std::move(changed));
  // Starts at the origin of its parent; any other place has to be set by the caller afterwards.
  slider->setPosition(engine::Vec2(0, 0));
  // Called only for a horizontal slider, so a vertical one keeps the direction the class starts
  // with. setSliderMoveByX can change it later in both directions.
  if (horizontal) slider->setMoveByX(true);
  return slider;
}

bool setSliderMoveByX(Node* node, bool horizontal) {
  if (auto* slider = dynamic_cast<SliderMenu*>(node)) {
    slider->setMoveByX(horizontal);
    return true;
  }
  return false;
}

bool setSliderValue(Node* node, float value) {
  if (auto* slider = dynamic_cast<SliderMenu*>(node)) {
    slider->setActValue(value);
    return true;
  }
  return false;
}

// Progress bars.

Node* newProgressBar(const std::string& back, const std::string& bar, float fontSize) {
  ProgressBarWidget* widget = ProgressBarWidget::create(back, bar);
  if (!widget) return nullptr;
  widget->setFontSize(fontSize);
  // Gives the bar a first state of 0 out of 1, so it has a value and a non-zero maximum before the
  // first setProgressData.
  widget->setProgressWithData(0, 1);
  return widget;
}

// Value and maximum are passed together, so a caller that changes only one of them must still
// supply the other.
bool setProgressData(Node* node, float value, float maximum) {
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setProgressWithData(value, maximum);
    return true;
  }
  return false;
}

bool setProgressFontSize(Node* node, float size) {
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setFontSize(size);
    return true;
  }
  return false;
}

bool setProgressTextColor(Node* node, const engine::Color3B& colour) {
  if (auto* bar = dynamic_cast<ProgressBarWidget*>(node)) {
    bar->setTextColor(colour);
    return true;
  }
  return false;
}

// Frame animations.

Node* newAnimation() {
  return AnimationWidget::createAnimation();
}

// Expands to the whole rest of a function body, with a return on both paths, so nothing may follow
// it. The last return brings its own semicolon, which is why the uses have none. The second
// argument is pasted after the arrow and must be a member call.
#define KIV_ANIMATION_CALL(node, call)                     \
  if (auto* anim = dynamic_cast<AnimationWidget*>(node)) { \
    anim->call;                                            \
    return true;                                           \
  }                                                        \
  return false;

// A pure test of the class, for callers that must know the kind before they choose a call.
bool isAnimation(Node* node) {
  return dynamic_cast<AnimationWidget*>(node) != nullptr;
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
  // The comma between the two arguments does not split the macro's parameters, because it stands
  // inside the parentheses of the call.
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

// The caller gets the engine's type and sets direction, bounce and gravity itself, as
// createWidgetList does.
engine::ui::ListView* newListView() {
  return ListViewEx::create();
}

}  // namespace widget_kinds
