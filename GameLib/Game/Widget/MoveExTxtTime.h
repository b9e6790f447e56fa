// MoveExTxtTime: counts a text from one value to another over a duration. At progress
// t the value is from + (to - from) x t, shown as an integer (type 0), as minutes ":"
// seconds without leading zeros (type 1) or with one decimal (type 2), on a label, a
// UI text or a character-map label (the last through its own setString, so a rolling
// number pops its changed digits). create(seconds) is a countdown of whole seconds.
// Depends on engine/core (ActionInterval), engine/render (Label, LabelAtlas),
// engine/ui (Text).
#pragma once

#include <string>

#include "engine/core/action.h"

class MoveExTxtTime : public engine::ActionInterval {
 public:
  enum StrType { kInteger = 0, kMinuteSecond = 1, kOneDecimal = 2 };

  static MoveExTxtTime* create(float duration, float from, float to);
  // A countdown from `seconds` to 0 over `seconds`.
  static MoveExTxtTime* create(float seconds);
  bool init(float duration, float from, float to);
  void setStrType(int type) { strType_ = type; }
  int getStrType() const { return strType_; }
  void update(float t) override;

  // The text of a value in the given type.
  static std::string formatValue(float value, int type);

 private:
  float from_ = 0;
  float to_ = 0;
  int strType_ = kInteger;
};
