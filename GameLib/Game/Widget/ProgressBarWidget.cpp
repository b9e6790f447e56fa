/*
 * Stacks background, bar and text as children, added in that order so that the text lies on top.
 * The background's size is the measure for the bar's place and its full length, so it is created
 * first. Until setProgressWithData is called the bar shows its whole image and the text reads "1".
 */
#include "GameLib/Game/Widget/ProgressBarWidget.h"

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"

namespace {
constexpr float kLabelFontSize = 20.0f;
}

ProgressBarWidget* ProgressBarWidget::create(const std::string& backImage, const std::string& barImage) {
  return engine::createWith<ProgressBarWidget>(backImage, barImage);
}

bool ProgressBarWidget::init(const std::string& backImage, const std::string& barImage) {
  if (!Node::init()) return false;
  back_ = WidgetFun::createSprite(backImage);
  if (back_) addChild(back_);
  bar_ = WidgetFun::createSprite(barImage);
  if (bar_) {
    // Anchored at its left middle, the bar keeps its left edge in place while its width changes.
    bar_->setAnchorPoint(engine::Vec2(0, 0.5f));
    bar_->setPositionX(-backSize().width / 2);
    addChild(bar_);
  }
  label_ = engine::Label::createWithSystemFont("1", "Helvetica", kLabelFontSize);
  label_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
  addChild(label_);
  return true;
}

engine::Size ProgressBarWidget::backSize() const { return back_ ? back_->getContentSize() : engine::Size(); }

void ProgressBarWidget::setProgressWithData(float value, float maximum) {
  float shownMaximum = maximum > 0 ? maximum : 1.0f;
  engine::Size back = backSize();
  // The bar is cropped, not scaled: on a background 200 wide, 30 of 120 shows the first 50 units.
  // The value is used as given, with 0 to maximum as the expected range.
  if (bar_) bar_->setTextureRect(engine::Rect(0, 0, back.width * value / shownMaximum, back.height));
  label_->setString(utility::toString(value, "/", maximum > 0 ? maximum : 1.0f));
}

void ProgressBarWidget::setFontSize(float size) {
  if (size > 0) {
    label_->setSystemFontSize(size);
    label_->setVisible(true);
  } else {
    // Only visibility changes, so the label keeps its last size while hidden.
    label_->setVisible(false);
  }
}

void ProgressBarWidget::setTextColor(const engine::Color3B& colour) { label_->setTextColor(engine::Color4B(colour, 255)); }
