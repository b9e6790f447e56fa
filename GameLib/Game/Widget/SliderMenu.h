// SliderMenu: a menu with one knob item that travels a fixed length along y (or x).
// A touch must begin on the knob; while it moves the knob follows the finger along
// the travel axis, clamped to [0, travel length], and the value becomes the share of
// the travel times the maximum value; the target is told once per move.
// setActValue places the knob for a value without telling the target.
// Depends on engine/render (Menu, MenuItem).
#pragma once

#include <functional>

#include "engine/render/menu.h"

class SliderMenu : public engine::Menu {
 public:
  using Target = std::function<void(engine::Ref* slider)>;

  static SliderMenu* create(engine::MenuItem* knob);
  bool init(engine::MenuItem* knob);

  void setontrolItem(engine::MenuItem* knob);
  engine::MenuItem* getControlItem() const { return knob_; }
  void setMaxValue(float value);
  float getMaxValue() const { return maxValue_; }
  // Sets the travel length of both axes.
  void setMaxPosY(float length);
  void setMoveByX(bool horizontal) { horizontal_ = horizontal; }
  bool isMoveByX() const { return horizontal_; }
  void setTarget(Target target) { target_ = std::move(target); }
  template <class T>
  void setTarget(T* object, void (T::*fun)(engine::Ref*)) {
    target_ = [object, fun](engine::Ref* slider) { (object->*fun)(slider); };
  }
  void setActValue(float value);
  float getValue() const { return value_; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

 private:
  // Places the knob at travel coordinate c (clamped) and updates the value.
  void moveKnobTo(float c);
  float travel() const { return horizontal_ ? maxPosX_ : maxPosY_; }

  float maxValue_ = 1.0f;
  float maxPosY_ = 1.0f;
  bool horizontal_ = false;
  float offsetX_ = 0.0f;
  float offsetY_ = 0.0f;
  float maxPosX_ = 1.0f;
  float value_ = 0.0f;
  engine::MenuItem* knob_ = nullptr;  // a child
  Target target_;
};
