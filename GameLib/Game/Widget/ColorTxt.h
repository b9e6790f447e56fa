// ColorTxt: a multi-colour text. The shown text is a series of groups
// "[" piece ":" "r g b" "]"; text outside the groups is not shown. Pieces wrap into
// lines by a width count (one unit per one-byte character, two for any longer UTF-8
// character, a line feed starts a new line) when a maximum line length is set; each
// run of a line is one system-font label. Lines stack from the bottom up.
// Limits: a group without ":" shows its text in white. Depends on engine/render
// (Label), GameLib/Game/Script (split, UTF-8 characters, colour syntax).
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

class ColorTxt : public engine::Node {
 public:
  static ColorTxt* create();
  bool init() override;

  void setShowTxt(const std::string& text);
  void setMaxLineLength(unsigned int length);
  unsigned int getMaxLineLength() const { return maxLineLength_; }
  void setFontName(const std::string& name) { fontName_ = name; }
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setVerticalSpacing(float spacing) { verticalSpacing_ = spacing; }
  float getVerticalSpacing() const { return verticalSpacing_; }
  void removeAllElements();

 private:
  void addText(const std::string& text, const engine::Color3B& colour);
  void addLabel(const std::string& text, const engine::Color3B& colour);
  void newLine() { lines_.emplace_back(); }
  void reloadData();

  float verticalSpacing_ = 0.0f;
  unsigned int lineFill_ = 0;
  unsigned int maxLineLength_ = 0;
  std::string fontName_ = "Helvetica";
  float fontSize_ = 30.0f;
  std::vector<std::vector<engine::RefPtr<engine::Node>>> lines_;
};
