/*
 * Draws a text as one textured quad, doing the costly work as late as possible. Setters that find
 * a real difference store it in text_ or style_ and call changed(), which marks the texture stale
 * and defers the content size. getTexture() rasterises when the texture is next needed, usually
 * from draw(), so several changes in a row cost one image.
 */
#include "engine/render/label.h"

#include "engine/core/log.h"
#include "engine/render/quad_drawing.h"

namespace engine {

Label* Label::create() { return createWith<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  // The fields are set directly, with a single changed() at the end in place of one for each
  // setter.
  Label* label = create();
  label->style_.fontName = font;
  label->style_.fontSize = fontSize;
  label->style_.dimensions = dimensions;
  label->style_.hAlign = hAlign;
  label->style_.vAlign = vAlign;
  label->text_ = text;
  label->changed();
  return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  // The file goes in as the font name; locateFont() tells font files from other names by their
  // extension.
  return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  style_.fontName = "Helvetica";
  style_.fontSize = 20;
  return true;
}

void Label::changed() {
  dirty_ = true;
  deferContentSize();
}

Size Label::computeContentSize() const { return measureText(text_, style_); }

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  changed();
}

void Label::setSystemFontName(const std::string& font) {
  if (font == style_.fontName) return;
  style_.fontName = font;
  changed();
}

void Label::setSystemFontSize(float size) {
  if (size == style_.fontSize) return;
  style_.fontSize = size;
  changed();
}

void Label::setDimensions(float width, float height) {
  // Negative sizes become 0 before the comparison, so -5 on a side that is already 0 is no change.
  Size size(width < 0 ? 0 : width, height < 0 ? 0 : height);
  if (size == style_.dimensions) return;
  style_.dimensions = size;
  changed();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
  if (align == style_.hAlign) return;
  style_.hAlign = align;
  changed();
}

void Label::setVerticalAlignment(TextVAlignment align) {
  if (align == style_.vAlign) return;
  style_.vAlign = align;
  changed();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  setHorizontalAlignment(h);
  setVerticalAlignment(v);
}

// The colour is part of the style the image is rasterised from, so a new colour needs a new image.
void Label::setTextColor(const Color4B& color) {
  if (color == style_.color) return;
  style_.color = color;
  changed();
}

void Label::enableOutline(const Color4B& color, int width) {
  // A width below 1 means the default width; turning the outline off is left to disableOutline(),
  // which sets the width to 0.
  int w = width < 1 ? kDefaultOutlineWidth : width;
  if (color == style_.outlineColor && w == style_.outlineWidth) return;
  style_.outlineColor = color;
  style_.outlineWidth = w;
  changed();
}

void Label::disableOutline() {
  if (style_.outlineWidth == 0) return;
  style_.outlineWidth = 0;
  changed();
}

Texture2D* Label::getTexture() {
  if (!dirty_) return texture_.get();
  // Cleared before the attempt, so a text that gives no image is not rasterised again on each
  // frame, only after the next change.
  dirty_ = false;
  TextImage image;
  if (!rasterizeText(text_, style_, image) || image.width <= 0) {
    texture_ = nullptr;
    return nullptr;
  }
  // With a count of 1 the label is the only owner and the pixels can be replaced in place.
  // Otherwise the other holders keep the old picture and the label takes a new texture.
  if (texture_ && texture_->referenceCount() == 1) {
    texture_->setPixels(image.width, image.height, std::move(image.rgba));
  } else {
    texture_ = Texture2D::createFromPixels(image.width, image.height, std::move(image.rgba));
  }
  return texture_.get();
}

void Label::draw(RenderQueue& queue, const AffineTransform& world) {
  Texture2D* texture = getTexture();
  if (!texture) return;
  // With a content height of 40 and an image height of 30 the y origin becomes 10, so both top
  // edges lie at 40.
  Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  // The image is the content size except when clamped; it stands at the top-left.
  rect.origin.y = getContentSize().height - rect.size.height;
  addQuad(queue, world, texture, rect, QuadUV(), displayedColor4B(this));
}

}  // namespace engine
