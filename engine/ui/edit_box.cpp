/*
 * Shows a text model through one label over an optional background and connects it to the shared
 * keyboard input. Typed text goes into model_, and only when the model reports a change are the
 * label refreshed and the delegate told. Appearance setters store their value and call
 * refreshLabel(), which alone chooses between text and placeholder style. editing_ marks an open
 * session: openKeyboard() starts it, and closeKeyboard() or a lost focus ends it through
 * endEditing().
 */
#include "engine/ui/edit_box.h"

#include "engine/render/label.h"
#include "engine/render/scale9_sprite.h"

namespace engine::ui {

namespace {
constexpr float kTextPadding = 5;  // left inset of the text inside the background
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  auto* box = new EditBox();
  if (box->initWithSizeAndBackgroundSprite(size, background)) return autorelease(box);
  delete box;
  return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
  if (!Widget::init()) return false;
  if (background) {
    background_ = background;
    background_->retain();
    background_->setAnchorPoint({0, 0});
    addChild(background_, -1);
  }
  label_ = Label::createWithSystemFont("", fontName_, static_cast<float>(fontSize_));
  if (!label_) return false;
  label_->retain();
  label_->setAnchorPoint({0, 0.5f});
  addChild(label_);
  // This calls layoutChildren(), so it comes after both children exist; earlier, the label would
  // miss its position and width.
  setContentSize(size);
  setTouchEnabled(true);
  refreshLabel();
  return true;
}

EditBox::~EditBox() {
  // openKeyboard() handed this pointer to TextInput, so it is withdrawn before the object is gone.
  TextInput::instance().detach(this);
  if (background_) background_->release();
  if (label_) label_->release();
}

void EditBox::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutChildren();
}

void EditBox::layoutChildren() {
  Size s = getContentSize();
  if (background_) {
    background_->setPreferredSize(s);
    background_->setPosition(0, 0);
  }
  if (label_) {
    label_->setPosition(kTextPadding, s.height / 2);
    // The inset is taken off both sides: a width of 200 leaves 190 for the text, and a width of 8
    // gives 0, not -2.
    label_->setDimensions(std::max(0.0f, s.width - 2 * kTextPadding), 0);
  }
}

std::string EditBox::getDisplayedText() const {
  // The raw text is tested, so a placeholder shows unmasked even in password mode.
  return model_.text().empty() ? placeholder_ : model_.displayText();
}

void EditBox::refreshLabel() {
  if (!label_) return;
  bool showPlaceholder = model_.text().empty();
  label_->setSystemFontName(showPlaceholder ? placeholderFontName_ : fontName_);
  label_->setSystemFontSize(static_cast<float>(showPlaceholder ? placeholderFontSize_ : fontSize_));
  label_->setTextColor(showPlaceholder ? placeholderColor_ : fontColor_);
  label_->setString(getDisplayedText());
}

void EditBox::setText(const std::string& text) {
  model_.setText(text);
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
void EditBox::setPlaceholderFontColor(const Color4B& color) {
  placeholderColor_ = color;
  refreshLabel();
}
void EditBox::setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
void EditBox::setFontColor(const Color4B& color) {
  fontColor_ = color;
  refreshLabel();
}
void EditBox::setFontName(const std::string& name) {
  fontName_ = name;
  refreshLabel();
}
void EditBox::setFontSize(int size) {
  fontSize_ = size;
  refreshLabel();
}
void EditBox::setPlaceholderFontName(const std::string& name) {
  placeholderFontName_ = name;
  refreshLabel();
}
void EditBox::setPlaceholderFontSize(int size) {
  placeholderFontSize_ = size;
  refreshLabel();
}

void EditBox::releaseUpEvent() {
  Widget::releaseUpEvent();
  openKeyboard();
}

void EditBox::openKeyboard() {
  if (editing_) return;
  // Set before the calls below, so a delegate that calls openKeyboard() again returns at once and
  // one that calls closeKeyboard() really ends editing.
  editing_ = true;
  TextInput::instance().attach(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (!editing_) return;
  TextInput::instance().detach(this);
  endEditing();
}

void EditBox::endEditing() {
  // Cleared before the delegate runs, so a closeKeyboard() made from the callback does nothing and
  // the end is not reported twice.
  editing_ = false;
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
  closeKeyboard();
  Widget::onExit();
}

void EditBox::onTextTyped(const std::string& utf8) {
  if (!model_.insert(utf8)) return;
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, model_.text());
}

void EditBox::onBackspace() {
  if (!model_.backspace()) return;
  refreshLabel();
  if (delegate_) delegate_->editBoxTextChanged(this, model_.text());
}

void EditBox::onReturn() {
  RefPtr<EditBox> keep(this);  // the delegate may remove the box
  if (delegate_) delegate_->editBoxReturn(this);
  // Does nothing if the delegate has already ended editing.
  closeKeyboard();
}

void EditBox::onFocusLost() {
  if (editing_) endEditing();
}

}  // namespace engine::ui
