/*
 * Wraps a centred label in a widget and keeps their sizes in step. Setters that can change the
 * label's size pass the value on and then call updateSize(), which copies the label's size to the
 * widget while ignoreSize_ is on and centres the label again. With it off, the size flows the
 * other way: setContentSize() gives the widget's size to the label as its dimensions.
 */
#include "engine/ui/text.h"

#include "engine/render/label.h"

namespace engine::ui {

Text* Text::create() { return createWith<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
  auto* t = new Text();
  if (t->init(text, fontName, fontSize)) return autorelease(t);
  // A failed init() leaves the object outside the autorelease pool, so it is deleted here.
  delete t;
  return nullptr;
}

bool Text::init() { return init("", "Helvetica", 20); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
  if (!Widget::init()) return false;
  label_ = Label::createWithSystemFont(text, fontName, fontSize);
  if (!label_) return false;
  label_->retain();
  label_->setAnchorPoint({0.5f, 0.5f});
  addChild(label_);
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  updateSize();
  return true;
}

Text::~Text() {
  if (label_) label_->release();
}

void Text::updateSize() {
  // The base version is called because this class's setContentSize() calls updateSize() and would
  // recurse.
  if (ignoreSize_) Widget::setContentSize(label_->getContentSize());
  Size s = getContentSize();
  // The label's anchor is its middle, so a widget of 40 by 20 puts it at (20, 10).
  label_->setPosition(s.width / 2, s.height / 2);
}

void Text::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (!label_) return;
  if (!ignoreSize_) label_->setDimensions(size.width, size.height);
  updateSize();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  if (ignore) label_->setDimensions(0, 0);
  else label_->setDimensions(getContentSize().width, getContentSize().height);
  updateSize();
}

void Text::setString(const std::string& text) {
  label_->setString(text);
  updateSize();
}
const std::string& Text::getString() const { return label_->getString(); }

void Text::setFontName(const std::string& name) {
  label_->setSystemFontName(name);
  updateSize();
}
const std::string& Text::getFontName() const { return label_->getSystemFontName(); }

void Text::setFontSize(float size) {
  label_->setSystemFontSize(size);
  updateSize();
}
float Text::getFontSize() const { return label_->getSystemFontSize(); }

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }
const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment align) { label_->setHorizontalAlignment(align); }
TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment align) { label_->setVerticalAlignment(align); }

void Text::setTextAreaSize(const Size& size) {
  // The flag must be off first, or setContentSize() would skip the label's dimensions and take the
  // label's size back. The base version avoids a layout with the old size.
  Widget::ignoreContentAdaptWithSize(false);
  setContentSize(size);
}
Size Text::getTextAreaSize() const { return label_->getDimensions(); }

void Text::enableOutline(const Color4B& color, int width) {
  label_->enableOutline(color, width);
  updateSize();
}

void Text::disableEffect() {
  label_->disableOutline();
  updateSize();
}

Size Text::getVirtualRendererSize() const { return label_->getContentSize(); }

}  // namespace engine::ui
