/*
 * Resolves parsed random and text values to concrete ones; a non-empty key takes precedence over
 * the literal fields.
 */
#include "GameLib/Game/Script/ScriptRandom.h"

#include <cstdlib>

#include "GameLib/Game/Script/NodeUserInfo.h"
#include "GameLib/Game/Script/ValueParse.h"

namespace utility {

float getRandFloat(const RandFloat& value, engine::Node* node) {
  if (!value.key.empty()) return parseFloat(readNodeUserInfo(node, value.key));
  float span = (value.max - value.min) * 10.0f;
  if (!(span > -1e9f && span < 1e9f)) return value.min;  // NaN or absurd range: no draw
  long steps = static_cast<long>(span);
  // A range under 0.1 truncates to zero steps, and r % 0 below would be undefined.
  if (steps == 0) return value.min;
  long r = lrand48();  // never negative, so r % steps is never negative either
  // Steps are tenths: min 1 and max 3 give 20 steps, so results run from 1.0 to 2.9.
  if (steps > 0) return value.min + static_cast<float>(r % steps) / 10.0f;
  // Reversed bounds: min 3 and max 1 give -20 steps, r % -20 is 0 to 19, and counting up from max
  // again gives 1.0 to 2.9.
  return value.max + static_cast<float>(r % steps) / 10.0f;
}

engine::Vec2 getRandPos(const RandPos& value, engine::Node* node) {
  if (!value.key.empty()) return parsePoint(readNodeUserInfo(node, value.key));
  float x = getRandFloat(value.x, node);
  float y = getRandFloat(value.y, node);
  return {x, y};
}

std::string getUserString(const UserString& value, engine::Node* node) {
  return value.key.empty() ? value.value : readNodeUserInfo(node, value.key);
}

}  // namespace utility
