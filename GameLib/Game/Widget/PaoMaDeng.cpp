/*
 * Builds one action sequence for the text widget from the measured widths of text and container.
 * The text must be set before measuring, since the choice between resting and scrolling depends on
 * its new width. A run takes 7.2 s when the text fits and 9.2 s when it scrolls, plus the final
 * action.
 */
#include "GameLib/Game/Widget/PaoMaDeng.h"

#include <vector>

#include "GameLib/Game/Widget/TimedVisibleAction.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kRestSeconds = 6.0f;     // a text that fits
constexpr float kPauseSeconds = 3.0f;    // before and after scrolling
constexpr float kScrollSeconds = 2.0f;
constexpr float kHideSeconds = 0.2f;
constexpr float kScrollMargin = 10.0f;

}  // namespace

namespace utility {

void runPaoMaDeng(engine::Node* root, const std::string& textName, const std::string& containerName,
                  const std::string& text, engine::FiniteTimeAction* finalAction) {
  engine::Node* label = WidgetFun::getChildWidget(root, textName);
  engine::Node* container = WidgetFun::getChildWidget(root, containerName);
  // If either widget is missing, nothing starts and finalAction does not run.
  if (!KIV_CHECK(label && container, "runPaoMaDeng: no " + textName + " or " + containerName)) return;
  WidgetFun::setText(label, text);
  float W = container->getContentSize().width;
  float H = container->getContentSize().height;
  float w = label->getContentSize().width;

  // Resets what an earlier run may have left: a moved position, a sequence still under way and a
  // hidden widget. Stopping that sequence also drops its own final action if it had not been
  // reached.
  label->setPosition(0, -H);
  label->stopAllActions();
  label->setVisible(true);

  using engine::DelayTime;
  using engine::MoveTo;
  using engine::Vec2;
  std::vector<engine::FiniteTimeAction*> steps;
  if (W > w) {
    steps = {MoveTo::create(kSlideSeconds, Vec2(0, 0)), DelayTime::create(kRestSeconds),
             MoveTo::create(kSlideSeconds, Vec2(0, H))};
  } else {
    // The scroll ends with the text's right end 10 units inside the container: W = 300 and w = 400
    // give d = -110. A text of exactly the container's width also takes this path and moves by 10.
    float d = W - w - kScrollMargin;
    steps = {MoveTo::create(kSlideSeconds, Vec2(0, 0)), DelayTime::create(kPauseSeconds),
             MoveTo::create(kScrollSeconds, Vec2(d, 0)), DelayTime::create(kPauseSeconds),
             MoveTo::create(kSlideSeconds, Vec2(d, H))};
  }
  steps.push_back(TimedVisibleAction::create(kHideSeconds, false));
  if (finalAction) steps.push_back(finalAction);
  label->runAction(engine::Sequence::create(steps));
}

}  // namespace utility
