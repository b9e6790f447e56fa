/*
 * Converts between a knob position and a value, with moveKnobTo as the common path for touches and
 * setActValue. Maximum and travel should be set before setActValue, since changing them later does
 * not recompute the knob position or value.
 */
#include "GameLib/Game/Widget/SliderMenu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/touch.h"

SliderMenu* SliderMenu::create(engine::MenuItem* knob) { return engine::createWith<SliderMenu>(knob); }

bool SliderMenu::init(engine::MenuItem* knob) {
  if (!initWithArray({})) return false;
  setontrolItem(knob);
  return true;
}

void SliderMenu::setontrolItem(engine::MenuItem* knob) {
  // A knob that is already a child is not added a second time.
  if (knob && knob->getParent() != this) addChild(knob);
  knob_ = knob;
}

void SliderMenu::setMaxValue(float value) {
  KIV_CHECK(value > 0, "SliderMenu max value should be above 0");
  maxValue_ = value;
}

void SliderMenu::setMaxPosY(float length) {
  KIV_CHECK(length > 0, "SliderMenu travel should be above 0");
  maxPosY_ = length;
  maxPosX_ = length;
}

void SliderMenu::moveKnobTo(float c) {
  c = std::min(std::max(c, 0.0f), travel());
  if (knob_) knob_->setPosition(horizontal_ ? engine::Vec2(c, 0) : engine::Vec2(0, c));
  // With travel 100 and maximum 10, c = 25 gives 2.5 and c = 150 is first clamped to 100 and gives
  // 10. A travel of 0 gives 0 instead of dividing.
  value_ = travel() != 0 ? c / travel() * maxValue_ : 0.0f;
}

void SliderMenu::setActValue(float value) {
  moveKnobTo(maxValue_ != 0 ? value / maxValue_ * travel() : 0.0f);
}

bool SliderMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  engine::Vec2 knob = knob_ ? knob_->getPosition() : engine::Vec2();
  // Remembers where on the knob the finger landed, so the knob does not jump to the finger on the
  // first move.
  offsetX_ = point.x - knob.x;
  offsetY_ = point.y - knob.y;
  return Menu::onTouchBegan(touch, event);
}

void SliderMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  float along = horizontal_ ? point.x - offsetX_ : point.y - offsetY_;
  // Cut to whole units: a touch at 43 on a knob at 40 stores offset 3, and moving to 70.6 places
  // the knob at 67.
  moveKnobTo(static_cast<float>(static_cast<int>(along)));
  // The target may remove the slider; it stays alive until the move is handled.
  engine::RefPtr<SliderMenu> keep(this);
  if (target_) {
    // Called through a copy, because the target may call setTarget and replace the function while
    // it runs.
    Target target = target_;
    target(this);
  }
  Menu::onTouchMoved(touch, event);
}
