/*
 * Resizes a node by blending two stored sizes with the action's progress. The end size comes from
 * init, the start size from the target when the action begins.
 */
#include "GameLib/Game/Widget/SizeTo.h"

#include "engine/core/node.h"

SizeTo* SizeTo::create(float duration, const engine::Size& size) { return engine::createWith<SizeTo>(duration, size); }

bool SizeTo::init(float duration, const engine::Size& size) {
  end_ = size;
  return initWithDuration(duration);
}

void SizeTo::startWithTarget(engine::Node* target) {
  ActionInterval::startWithTarget(target);
  // Read here, not in init, so that within a sequence it picks up the size left by earlier steps.
  if (target) start_ = target->getContentSize();
}

void SizeTo::update(float t) {
  if (!target_) return;
  target_->setContentSize(engine::Size(start_.width + (end_.width - start_.width) * t,
                                       start_.height + (end_.height - start_.height) * t));
}
