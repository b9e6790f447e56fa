/*
 * Keeps three state images and a title label made on first need, and switches between them. Loads
 * and size changes refit the images and the title; loads then call updatePressState, and the
 * onPressStateChangedTo methods choose the visible image, the tint and the zoom. The normal image
 * stands in for a missing pressed or disabled one, so its colour is saved before it is tinted and
 * restored on leaving the pressed state.
 */
#include "engine/ui/button.h"

#include "engine/render/label.h"

namespace engine::ui {

namespace {
constexpr int kImageZ = -2;
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create() { return createWith<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  auto* button = new Button();
  if (button->init(normal, pressed, disabled, type)) return autorelease(button);
  // Deleted directly, as the object has not been handed to autorelease yet.
  delete button;
  return nullptr;
}

Button::~Button() {
  // Gives back the reference taken in ensureTitle.
  if (title_) title_->release();
}

bool Button::init() {
  if (!Widget::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setTouchEnabled(true);
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled, type);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(pressed, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
  normalTinted_ = false;  // a new image has its own colour
  normal_.load(this, file, type, kImageZ);
  // Called on Widget to bypass the override in this class, which would lay everything out an extra
  // time; layoutImages follows anyway.
  if (ignoreSize_ && normal_.isLoaded()) Widget::setContentSize(normal_.originalSize());
  layoutImages();
  updatePressState();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
  pressed_.load(this, file, type, kImageZ);
  layoutImages();
  updatePressState();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
  disabled_.load(this, file, type, kImageZ);
  layoutImages();
  updatePressState();
}

void Button::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  for (WidgetImage* image : {&normal_, &pressed_, &disabled_}) image->setScale9(enabled, capInsets_);
  // Nine-slice images are stretched to the content size, so turning them on ends adapting to the
  // image and turning them off resumes it, whatever ignoreContentAdaptWithSize set before.
  ignoreSize_ = !enabled;
  layoutImages();
  updatePressState();
}

void Button::setCapInsets(const Rect& insets) {
  capInsets_ = insets;
  for (WidgetImage* image : {&normal_, &pressed_, &disabled_}) image->setScale9(scale9_, capInsets_);
  layoutImages();
}

void Button::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  layoutImages();
  layoutTitle();
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  if (ignore && normal_.isLoaded()) Widget::setContentSize(normal_.originalSize());
  layoutImages();
  layoutTitle();
}

// Adapting buttons show their images at their own size; the others stretch them.
void Button::layoutImages() {
  Size area = getContentSize();
  for (WidgetImage* image : {&normal_, &pressed_, &disabled_}) {
    if (ignoreSize_) image->fitToOwnSize(area);
    else image->fitTo(area);
  }
  layoutTitle();
}

Label* Button::ensureTitle() {
  if (title_) return title_;
  // Uses the stored font name and size, so the setters save their value before calling
  // ensureTitle. When no label can be made the value is still kept, and the next call tries again.
  title_ = Label::createWithSystemFont("", titleFontName_, titleFontSize_);
  if (!title_) return nullptr;
  // A reference of the button's own keeps title_ valid even if the label is removed from the
  // children.
  title_->retain();
  title_->setTextColor(Color4B(titleColor_, 255));
  addChild(title_, kTitleZ);
  layoutTitle();
  return title_;
}

void Button::layoutTitle() {
  if (!title_) return;
  Size s = getContentSize();
  // The anchor lies on the aligned edge or centre, so the title stays in place when its text
  // changes width, without a new layout.
  switch (titleAlign_) {
    case TextHAlign::LEFT:
      title_->setAnchorPoint({0, 0.5f});
      title_->setPosition(0, s.height / 2);
      break;
    case TextHAlign::RIGHT:
      title_->setAnchorPoint({1, 0.5f});
      title_->setPosition(s.width, s.height / 2);
      break;
    default:
      title_->setAnchorPoint({0.5f, 0.5f});
      title_->setPosition(s.width / 2, s.height / 2);
  }
}

void Button::setTitleText(const std::string& text) {
  if (Label* t = ensureTitle()) t->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& name) {
  titleFontName_ = name;
  if (Label* t = ensureTitle()) t->setSystemFontName(name);
}

void Button::setTitleFontSize(float size) {
  titleFontSize_ = size;
  if (Label* t = ensureTitle()) t->setSystemFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
  titleColor_ = color;
  if (Label* t = ensureTitle()) t->setTextColor(Color4B(color, 255));
}

void Button::enableTitleOutline(const Color4B& color, int width) {
  if (Label* t = ensureTitle()) t->enableOutline(color, width);
}

void Button::setTitleAlignment(TextHAlign align) {
  titleAlign_ = align;
  layoutTitle();
}

void Button::setPressedColor(const Color3B& color) {
  pressColor_ = color;
  updatePressState();
}

Node* Button::getShownRenderer() const { return shown_; }

void Button::showOnly(WidgetImage& image) {
  // Compares addresses, so image must be one of the three members.
  for (WidgetImage* each : {&normal_, &pressed_, &disabled_}) each->setVisible(each == &image);
  shown_ = image.node();
}

void Button::setZoom(float scale) {
  Size area = getContentSize();
  for (WidgetImage* image : {&normal_, &pressed_, &disabled_}) {
    if (ignoreSize_) image->fitToOwnSize(area);
    else image->fitTo(area);
    if (Node* n = image->node()) {
      n->setScaleX(n->getScaleX() * scale);
      n->setScaleY(n->getScaleY() * scale);
    }
  }
  if (title_) title_->setScale(scale);
}

// The normal image doubles as the pressed one when there is none: its own colour is
// kept while the press tint is on and given back afterwards.
void Button::untintNormal() {
  if (!normalTinted_) return;
  normalTinted_ = false;
  if (Node* n = normal_.node()) n->setColor(normalColor_);
}

void Button::onPressStateChangedToNormal() {
  untintNormal();
  showOnly(normal_);
  setZoom(1);
}

void Button::onPressStateChangedToPressed() {
  bool usesNormal = !pressed_.isLoaded();
  WidgetImage& image = usesNormal ? normal_ : pressed_;
  showOnly(image);
  if (Node* n = image.node()) {
    // The colour is saved once per press: a second call while tinted would otherwise store the
    // press tint as the image's own colour, and untintNormal would put that back.
    if (usesNormal && !normalTinted_) {
      normalColor_ = n->getColor();
      normalTinted_ = true;
    }
    n->setColor(pressColor_);
  }
  // With the default zoom scale of 0.1 the factor is 1.1.
  setZoom(zoomOnPress_ ? 1 + zoomScale_ : 1);
}

void Button::onPressStateChangedToDisabled() {
  // The disabled look may fall back on the normal image, which must not keep the press tint.
  untintNormal();
  showOnly(disabled_.isLoaded() ? disabled_ : normal_);
  setZoom(1);
}

}  // namespace engine::ui
