/*
 * Builds coloured text in two passes. setShowTxt cuts out the groups and addText breaks each piece
 * into runs, which addLabel stores as labels in lines_; reloadData then places them, because the
 * bottom line sits at y 0 and is known only at the end. lineFill_ carries the used width across
 * pieces, so with wrapping on a new colour continues the same line.
 */
#include "GameLib/Game/Widget/ColorTxt.h"

#include <algorithm>

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "engine/core/log.h"
#include "engine/render/label.h"

ColorTxt* ColorTxt::create() { return engine::createWith<ColorTxt>(); }

bool ColorTxt::init() {
  if (!Node::init()) return false;
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  return true;
}

void ColorTxt::setMaxLineLength(unsigned int length) {
  KIV_CHECK(length != 1, "len should bigger than 2");
  maxLineLength_ = length;
}

void ColorTxt::removeAllElements() {
  removeAllChildren();
  lines_.clear();
  lineFill_ = 0;
}

void ColorTxt::setShowTxt(const std::string& text) {
  std::string rest = text;
  for (size_t open = rest.find('['); open != std::string::npos; open = rest.find('[')) {
    size_t close = rest.find(']', open);
    // An unclosed group ends the reading; the groups before it are still shown.
    if (close == std::string::npos) break;
    std::vector<std::string> pieces = utility::split(rest.substr(open + 1, close - open - 1), ":");
    std::string piece = pieces.empty() ? std::string() : pieces[0];
    // A shown piece cannot contain a colon: 10:30:255 0 0 shows 10 and reads 30 as its colour,
    // which is reported and gives white.
    engine::Color3B colour = pieces.size() > 1 ? utility::parseColour(pieces[1]) : engine::Color3B::white();
    addText(piece, colour);
    rest.erase(0, close + 1);
  }
  reloadData();
}

void ColorTxt::addLabel(const std::string& text, const engine::Color3B& colour) {
  if (lines_.empty()) newLine();
  if (text.empty()) return;
  engine::Label* label = engine::Label::createWithSystemFont(text, fontName_, fontSize_);
  if (!label) return;
  // reloadData places labels by their bottom left corner.
  label->setAnchorPoint(engine::Vec2(0, 0));
  label->setTextColor(engine::Color4B(colour, 255));
  lines_.back().push_back(label);
}

void ColorTxt::addText(const std::string& text, const engine::Color3B& colour) {
  if (maxLineLength_ == 0) {
    addLabel(text, colour);
    return;
  }
  if (lines_.empty()) newLine();
  if (lineFill_ == maxLineLength_) {
    newLine();
    lineFill_ = 0;
  }
  std::string gathered;
  for (const std::string& character : utility::parseUTF8(text)) {
    unsigned int units = character.size() == 1 ? 1 : 2;
    // With a limit of 4, abcde closes the line at abcd and starts the next with e. The fill
    // restarts at 0 and gets that character's units at the end of the loop body.
    if (lineFill_ + units > maxLineLength_) {
      addLabel(gathered, colour);
      newLine();
      gathered = character;
      lineFill_ = 0;
    } else if (character == "\n") {
      addLabel(gathered, colour);
      newLine();
      gathered.clear();
      lineFill_ = 0;
    } else {
      gathered += character;
    }
    lineFill_ += units;
  }
  addLabel(gathered, colour);
}

void ColorTxt::reloadData() {
  removeAllChildren();
  float y = 0;
  float width = 0;
  bool any = false;
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    float x = 0;
    float height = 0;
    for (const auto& label : *line) {
      label->setPosition(x, y);
      addChild(label.get());
      x += label->getContentSize().width;
      height = std::max(height, label->getContentSize().height);
      any = true;
    }
    width = std::max(width, x);
    // A line without labels has height 0 and adds just the spacing.
    y += height + verticalSpacing_;
  }
  KIV_CHECK(any, "reload data was empty");
  setContentSize(engine::Size(width, any ? y - verticalSpacing_ : 0.0f));
  lines_.clear();
  lineFill_ = 0;
}
