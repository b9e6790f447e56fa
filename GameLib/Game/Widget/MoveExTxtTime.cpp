/*
 * Computes the current number from the action's progress, formats it and writes it to whichever
 * supported text node is the target. Other node types are left untouched. formatValue is static
 * and keeps no state, so it also serves without a running action.
 */
#include "GameLib/Game/Widget/MoveExTxtTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/node.h"
#include "engine/render/label.h"
#include "engine/render/label_atlas.h"
#include "engine/ui/text.h"

MoveExTxtTime* MoveExTxtTime::create(float duration, float from, float to) {
  return engine::createWith<MoveExTxtTime>(duration, from, to);
}

// Progress covers the same span as the number, so the text falls by one per second.
MoveExTxtTime* MoveExTxtTime::create(float seconds) { return create(seconds, seconds, 0.0f); }

bool MoveExTxtTime::init(float duration, float from, float to) {
  from_ = from;
  to_ = to;
  return initWithDuration(duration);
}

std::string MoveExTxtTime::formatValue(float value, int type) {
  if (type == kMinuteSecond) {
    // Both parts are cut to whole numbers: 125.7 gives 2 minutes and 5 seconds, shown as "2:5".
    int minutes = static_cast<int>(value / 60.0f);
    int seconds = static_cast<int>(std::fmod(value, 60.0f));
    return std::to_string(minutes) + ":" + std::to_string(seconds);
  }
  if (type == kOneDecimal) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
  }
  // The cast cuts toward zero: halfway from 3 to 8 the value 5.5 shows as "5", and -0.5 shows as
  // "0".
  return std::to_string(static_cast<int>(value));
}

void MoveExTxtTime::update(float t) {
  if (!target_) return;
  std::string text = formatValue(from_ + (to_ - from_) * t, strType_);
  if (auto* label = dynamic_cast<engine::Label*>(target_)) {
    label->setString(text);
  } else if (auto* uiText = dynamic_cast<engine::ui::Text*>(target_)) {
    uiText->setString(text);
  } else if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(target_)) {
    atlas->setString(text);
  }
}
