/*
 * Turns a change of number into a rolling count with popping digits. setStringAction runs a
 * sequence on the label itself, and each counting step comes back through the setString override,
 * which compares the old text with the new one and calls pop for changed digits. value_ holds the
 * target from the start of a roll while the shown text catches up, and coolDowns_ limits how often
 * a digit position pops.
 */
#include "GameLib/Game/Widget/LabelAtlasAction.h"

#include <cstdlib>

#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Widget/MoveExTxtTime.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/sprite.h"

namespace {

constexpr float kRollSeconds = 2.0f;
constexpr float kFinalDelay = 1.0f;
constexpr float kLongFrame = 0.018f;  // a frame longer than a second counts as this

// Text that already holds "=" passes unchanged, so the output of shortText can go through
// setString as well.
std::string replaceSigns(std::string text) {
  for (char& c : text) {
    if (c == '-') c = '=';
    if (c == '+') c = '>';
  }
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

LabelAtlasAction* LabelAtlasAction::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                           int itemHeight, int startCharMap) {
  return engine::createWith<LabelAtlasAction>(text, charMapFile, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlasAction::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startCharMap) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(charMapFile);
  if (!texture) return false;
  bool rolling = rolling_;
  rolling_ = false;  // nothing to pop before the first text was ever shown
  bool ok = initWithTexture(text, texture, itemWidth, itemHeight, startCharMap);
  rolling_ = rolling;
  return ok;
}

void LabelAtlasAction::setString(const std::string& text) {
  // Copied before the base call replaces the text, because the pop test below needs both versions.
  std::string old = getString();
  std::string shown = replaceSigns(text);
  engine::LabelAtlas::setString(shown);
  if (!rolling_) return;
  float dt = engine::Director::getInstance()->getDeltaTime();
  if (dt > 1.0f) dt = kLongFrame;
  for (size_t i = shown.size(); i-- > 0;) {
    if (!isDigit(shown[i])) continue;
    if (i >= static_cast<size_t>(kMaxPopDigits)) {
      KIV_ASSERT_FAIL("LabelAtlasAction digit index out of range");
      continue;
    }
    // Positions count from the left: from "99" to "100" the third digit has no old partner and
    // counts as changed.
    bool changed = i >= old.size() || old[i] != shown[i];
    // The cool-down advances by one frame time per setString call, not on its own. After a pop,
    // index 3 waits 0.15 + 0.02 x 3 = 0.21 s; a change within that wait is shown but does not pop.
    coolDowns_[i] -= dt;
    if (coolDowns_[i] <= 0.0f && changed) {
      coolDowns_[i] = 0.15f + 0.02f * static_cast<float>(i);
      pop(i, shown.size(), 0.0f);
    }
  }
}

void LabelAtlasAction::setStringAction(int value) {
  if (value == value_) return;
  if (!utility::isAllVisible(this) || !rolling_) {
    value_ = value;
    showFinalText();
    return;
  }
  stopAllActions();
  // Cleared so that the first changed digits of the new roll pop without waiting for the previous
  // one.
  for (float& coolDown : coolDowns_) coolDown = 0.0f;
  int old = value_;
  // Stored before the roll begins, so getValue gives the new value at once and a roll that
  // interrupts this one counts from this target, not from the number on screen.
  value_ = value;
  // The count passes through floats, which cannot hold every integer above 16777216, and knows
  // nothing of the short form. The closing showFinalText therefore writes the text from value_
  // itself.
  runAction(engine::Sequence::create(
      MoveExTxtTime::create(kRollSeconds, static_cast<float>(old), static_cast<float>(value)),
      engine::CallFunc::create([this] { burst(); }), engine::DelayTime::create(kFinalDelay),
      engine::CallFunc::create([this] { showFinalText(); }), nullptr));
}

// Keeps about four digits and cuts the rest without rounding: 1234567 splits into 123 and 4567 and
// gives "123<4:", while 123456789 gives "1<234;". With four digits before the unit, no fraction is
// added unless the remainder is 0.
std::string LabelAtlasAction::shortText(long long value) {
  std::string sign = value < 0 ? "=" : "";
  long long v = std::llabs(value);
  if (v < 10000) return sign + std::to_string(v);
  long long high, low;
  std::string unit;
  if (v < 100000000) {
    high = v / 10000;
    low = v % 10000;
    unit = ":";
  } else {
    high = v / 100000000;
    low = (v / 10000) % 10000;
    unit = ";";
  }
  std::string h = std::to_string(high);
  if (low == 0) return sign + h + "<0" + unit;
  std::string l = std::to_string(low);
  // Leading zeros keep the decimal places right: 10203 leaves 203, padded to "0203", so the result
  // is "1<020:" and not "1<203:".
  l = std::string(4 - l.size(), '0') + l;
  if (h.size() < 4) h += "<" + l.substr(0, 4 - h.size());
  return sign + h + unit;
}

std::string LabelAtlasAction::finalText() const { return shortForm_ ? shortText(value_) : std::to_string(value_); }

void LabelAtlasAction::showFinalText() { setString(finalText()); }

void LabelAtlasAction::burst() {
  const std::string& text = getString();
  for (size_t i = text.size(); i-- > 0;) pop(i, text.size(), 1.0f);
}

// Lays a fading copy of one glyph over the digit. The index must lie inside the current text, so
// setString calls this after the base has taken the new text. Strength 0 is the pop of a rolling
// digit; 1 is the stronger closing burst, with opacity 250 instead of 150 and half a unit more
// scale.
void LabelAtlasAction::pop(size_t index, size_t length, float strength) {
  unsigned char c = static_cast<unsigned char>(getString()[index]);
  // Glyphs are taken from a single row: with start character "0" and items 20 wide, "5" is glyph 5
  // and its rect begins at x = 100.
  int glyph = static_cast<int>(c) - getStartChar();
  float w = static_cast<float>(getItemWidth());
  float h = static_cast<float>(getItemHeight());
  engine::Sprite* sprite = engine::Sprite::createWithTexture(getTexture(), engine::Rect(w * glyph, 0, w, h));
  if (!sprite) return;
  // Rank is higher further left, so leading digits draw on top, grow larger and last longer: in a
  // three-digit text the first has rank 3 and takes 0.6 s.
  float rank = static_cast<float>(length - index);
  sprite->setPosition(w * static_cast<float>(index) + w / 2, h / 2);
  sprite->setOpacity(static_cast<uint8_t>(150.0f + 100.0f * strength));
  addChild(sprite, static_cast<int>(rank));
  float d = 0.3f + 0.1f * rank;
  sprite->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(d, 2.5f + 0.05f * rank + strength / 2),
                            engine::FadeOut::create(d), nullptr),
      engine::RemoveSelf::create(), nullptr));
}
