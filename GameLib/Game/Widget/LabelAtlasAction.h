// LabelAtlasAction: a character-map number label that rolls to a new value. The
// count runs for 2.0 s, each changed digit pops (a glyph copy that grows and fades),
// all digits burst at the end, and the final text shows 1.0 s later. Hidden (itself
// or an ancestor) or with rolling off, the new value shows at once.
// Words: the glyph image holds, after the ten digits, ":" (unit of ten thousand),
// ";" (unit of a hundred million), "<" (decimal point), "=" (minus) and ">" (plus).
// Short form: large numbers with one of the unit glyphs (12345 -> "1<234:").
// Limits: digits at index 20 and beyond do not pop (reported). Depends on
// engine/render (LabelAtlas, Sprite), engine/core (actions), MoveExTxtTime.
#pragma once

#include <string>

#include "engine/render/label_atlas.h"

class LabelAtlasAction : public engine::LabelAtlas {
 public:
  static constexpr int kMaxPopDigits = 20;

  static LabelAtlasAction* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, int startCharMap);
  bool init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
            int startCharMap);

  // Shows the text with "-" as "=" and "+" as ">"; with rolling on, changed digits pop.
  void setString(const std::string& text) override;
  void setStringAction(int value);
  void setIsAction(bool on) { rolling_ = on; }
  bool getIsAction() const { return rolling_; }
  void setIsInShaortTxt(bool on) { shortForm_ = on; }
  bool getIsInShaortTxt() const { return shortForm_; }
  int getValue() const { return value_; }
  float getCoolDown(int index) const { return index >= 0 && index < kMaxPopDigits ? coolDowns_[index] : 0.0f; }

  // The short-form text of a value, with the unit and point glyph characters.
  static std::string shortText(long long value);

 private:
  std::string finalText() const;
  void showFinalText();
  void burst();
  void pop(size_t index, size_t length, float strength);

  float coolDowns_[kMaxPopDigits] = {};
  int value_ = 0;
  bool rolling_ = true;
  bool shortForm_ = false;
};
