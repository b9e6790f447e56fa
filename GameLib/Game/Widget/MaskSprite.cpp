/*
 * Draws a sprite through a cached copy of its texture whose alpha has been multiplied by a mask.
 * useMaskTexture stores the mask, getDrawnTexture builds or reuses the masked copy, and draw swaps
 * that copy into the commands which the base sprite produces. Without a usable mask the sprite
 * draws as its base does.
 */
#include "GameLib/Game/Widget/MaskSprite.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/render_queue.h"
#include "engine/platform/texture_cache.h"

namespace {

constexpr float kDefaultPixWidth = 2.0f;

// The source pixels with alpha multiplied, inside `rect`, by the mask stretched over it.
std::vector<uint8_t> maskPixels(const engine::Texture2D& source, const engine::Texture2D& mask,
                                const engine::Rect& rect) {
  std::vector<uint8_t> out = source.pixels();
  // Clamping to the texture keeps the writes in bounds; the mask is then stretched over the
  // clamped area. An empty area returns the pixels unchanged and avoids a division by zero below.
  int x0 = std::max(0, static_cast<int>(rect.origin.x));
  int y0 = std::max(0, static_cast<int>(rect.origin.y));
  int x1 = std::min(source.width(), static_cast<int>(rect.origin.x + rect.size.width));
  int y1 = std::min(source.height(), static_cast<int>(rect.origin.y + rect.size.height));
  if (x1 <= x0 || y1 <= y0) return out;
  const std::vector<uint8_t>& m = mask.pixels();
  for (int y = y0; y < y1; ++y) {
    int my = std::min(mask.height() - 1, (y - y0) * mask.height() / (y1 - y0));
    for (int x = x0; x < x1; ++x) {
      // Nearest lower mask texel: with a mask 50 wide over an area 100 wide, offset 99 reads
      // column 49.
      int mx = std::min(mask.width() - 1, (x - x0) * mask.width() / (x1 - x0));
      uint8_t& alpha = out[(static_cast<size_t>(y) * source.width() + x) * 4 + 3];
      // The fourth byte of each pixel is alpha. 200 under a mask alpha of 128 becomes 200 x 128 /
      // 255 = 100.
      alpha = static_cast<uint8_t>(alpha * m[(static_cast<size_t>(my) * mask.width() + mx) * 4 + 3] / 255);
    }
  }
  return out;
}

}  // namespace

MaskSprite* MaskSprite::create() { return engine::createWith<MaskSprite>(); }

MaskSprite* MaskSprite::create(const std::string& fileName) { return engine::createWith<MaskSprite>(fileName); }

bool MaskSprite::init() { return Sprite::init(); }

bool MaskSprite::init(const std::string& fileName) { return initWithFile(fileName); }

void MaskSprite::useEffect() {
  if (effectOn_) return;
  // Set before setPixWidth, which calls useEffect again; the other order would recurse without
  // end.
  effectOn_ = true;
  setPixWidth(kDefaultPixWidth);
}

void MaskSprite::setPixWidth(float width) {
  useEffect();
  engine::Texture2D* texture = getTexture();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  // Converts texels to a share of each side: width 2 on a 100 x 50 texture gives (0.02, 0.04).
  // Without a texture the former value stays.
  minValue_ = engine::Vec2(width / texture->width(), width / texture->height());
}

void MaskSprite::setPixWidth(const engine::Vec2& minValue) {
  useEffect();
  minValue_ = minValue;
}

void MaskSprite::useMaskTexture(const std::string& fileName) {
  useEffect();
  mask_ = engine::TextureCache::getInstance()->addImage(fileName);
}

engine::Texture2D* MaskSprite::getDrawnTexture() {
  engine::Texture2D* source = getTexture();
  if (!source || !mask_ || mask_->width() <= 0 || mask_->height() <= 0) return source;
  const engine::Rect& rect = getTextureRect();
  // Rebuilding costs a pass over the pixels, so the copy is reused while everything it was made
  // from still matches. The version comparison catches pixels that changed inside the same texture
  // object.
  bool fresh = masked_ && maskedFrom_.get() == source && maskedVersion_ == source->version &&
               maskedWith_ == mask_.get() && maskedRect_ == rect;
  if (!fresh) {
    masked_ = engine::Texture2D::createFromPixels(source->width(), source->height(),
                                                  maskPixels(*source, *mask_, rect));
    maskedFrom_ = source;
    maskedVersion_ = source->version;
    maskedWith_ = mask_.get();
    maskedRect_ = rect;
  }
  return masked_ ? masked_.get() : source;
}

void MaskSprite::draw(engine::RenderQueue& queue, const engine::AffineTransform& world) {
  engine::Texture2D* source = getTexture();
  engine::Texture2D* drawn = getDrawnTexture();
  if (drawn == source) {
    Sprite::draw(queue, world);
    return;
  }
  // The base sprite draws into a private queue so that its vertices and blending can be reused
  // with the other texture. The texture coordinates still fit because the masked copy has the full
  // size of the source.
  engine::RenderQueue own;
  Sprite::draw(own, world);
  for (const engine::RenderCommand& command : own.commands()) {
    if (command.type != engine::RenderCommand::Type::Triangles) continue;
    queue.addTriangles(command.texture == source ? drawn : command.texture, command.vertices, command.blend);
  }
}
