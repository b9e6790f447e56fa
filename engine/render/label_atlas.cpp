/*
 * Draws text from a grid image, one quad per byte of the string. Initialisation stores the texture
 * and cell size and then sets the text, whose length fixes the content size. draw() walks the
 * bytes, asks glyphRect() for the source cell and places the quad by the byte's position in the
 * string.
 */
#include "engine/render/label_atlas.h"

#include "engine/core/log.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/quad_drawing.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
  Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
  return texture ? createWithTexture(text, texture, itemWidth, itemHeight, startCharMap) : nullptr;
}

LabelAtlas* LabelAtlas::createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                          int itemHeight, int startCharMap) {
  auto* label = new LabelAtlas();
  if (label->initWithTexture(text, texture, itemWidth, itemHeight, startCharMap)) return autorelease(label);
  delete label;
  return nullptr;
}

bool LabelAtlas::initWithTexture(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                 int startCharMap) {
  // glyphRect() divides by both sizes, so zero must be refused here.
  if (!KIV_CHECK(texture && itemWidth > 0 && itemHeight > 0, "LabelAtlas needs a texture and a glyph size")) {
    return false;
  }
  if (!Node::init()) return false;
  texture_ = texture;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startCharMap;
  // Comes after the cell size is stored, because setString() computes the content size from it.
  setString(text);
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  // Length is counted in bytes, so a three-byte UTF-8 character takes three cells of width.
  setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
}

bool LabelAtlas::glyphRect(unsigned char c, Rect& out) const {
  if (!texture_) return false;
  // For a 160x32 image with 16x16 cells and start code 48, 'A' (65) gives index 17. With 10
  // columns and 2 rows that is column 7, row 1, so the cell starts at (112, 16). Index 20 and
  // above is outside. A partial cell at the right or bottom edge is not counted.
  int index = static_cast<int>(c) - startChar_;
  int columns = texture_->width() / itemWidth_;
  int rows = texture_->height() / itemHeight_;
  if (index < 0 || columns <= 0 || index >= columns * rows) return false;
  out = Rect(static_cast<float>(index % columns * itemWidth_), static_cast<float>(index / columns * itemHeight_),
             static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
  return true;
}

void LabelAtlas::draw(RenderQueue& queue, const AffineTransform& world) {
  if (!texture_) return;
  Color4B color = displayedColor4B(this);
  for (size_t i = 0; i < text_.size(); ++i) {
    Rect cell;
    // The cast keeps bytes above 127 positive. Skipping a byte still advances i, so later glyphs
    // keep their places.
    if (!glyphRect(static_cast<unsigned char>(text_[i]), cell)) continue;
    Rect target(static_cast<float>(i * itemWidth_), 0, static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    addQuad(queue, world, texture_.get(), target, quadUVFor(texture_.get(), cell, false, false, false), color);
  }
}

}  // namespace engine
