/*
 * Keeps a texture, a rectangle in it, a rotated flag and an offset, and turns them into quads for
 * the render queue. The factories that build a sprite here run an init method and delete the
 * sprite if that fails. Changes of region pass through setTextureRect, which resets the offset, so
 * setSpriteFrame puts the frame's offset in afterwards. draw() adds one quad, or lets drawTiled
 * cut up a rectangle that runs past a repeating texture.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/texture_cache.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture2D* texture) {
  return texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())) : Rect();
}

}  // namespace

Sprite* Sprite::create() { return createWith<Sprite>(); }

Sprite* Sprite::create(const std::string& fileName) {
  auto* sprite = new Sprite();
  if (sprite->initWithFile(fileName)) return autorelease(sprite);
  delete sprite;
  return nullptr;
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  return texture ? createWithTexture(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return nullptr;
  auto* sprite = new Sprite();
  if (sprite->initWithTexture(texture, rect, rotated)) return autorelease(sprite);
  delete sprite;
  return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  auto* sprite = new Sprite();
  if (sprite->initWithSpriteFrame(frame)) return autorelease(sprite);
  delete sprite;
  return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  // Only logs; createWithSpriteFrame turns the null frame into a null sprite.
  if (!frame) logError("render", "no sprite frame named %s", name.c_str());
  return createWithSpriteFrame(frame);
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  return texture && initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!init()) return false;
  texture_ = texture;
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

bool Sprite::setTexture(const std::string& fileName) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  // On failure the sprite keeps its present texture and rectangle.
  if (!texture) return false;
  setTexture(texture);
  // Needed because setTexture keeps a rectangle that is not empty, which would show only the old
  // region of the new image.
  setTextureRect(wholeTexture(texture));
  return true;
}

// The rectangle, rotation and offset survive the swap unless the rectangle has no size yet. The
// frame is dropped because it describes the former texture.
void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  frame_ = nullptr;
  if (texture && rect_.size == Size()) setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The node takes `untrimmedSize` as its content size, which can be larger than the rectangle when
// the image's empty border was cut off.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  offset_ = Vec2();
  setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->getTexture();
  Size original = frame->getOriginalSize();
  // A frame without an original size is treated as untrimmed.
  if (original.width <= 0 || original.height <= 0) original = frame->getRect().size;
  setTextureRect(frame->getRect(), frame->isRotated(), original);
  // Has to follow setTextureRect, which zeroes the offset.
  offset_ = frame->getOffset();
}

bool Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
  if (frame_) return frame_.get();
  // Without a frame of its own, a sprite with a texture describes its current state in a frame
  // built anew on each call.
  return texture_ ? SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, getContentSize()) : nullptr;
}

// Centres the trimmed image in the content and then shifts it. Content 100x80, a 60x40 rectangle
// and offset (5, -10) give x = 20 + 5 = 25 and y = 20 - 10 = 10.
Rect Sprite::quadRect() const {
  const Size& content = getContentSize();
  float x = (content.width - rect_.size.width) / 2 + offset_.x;
  float y = (content.height - rect_.size.height) / 2 + offset_.y;
  return Rect(x, y, rect_.size.width, rect_.size.height);
}

QuadUV Sprite::quadUV() const { return quadUVFor(texture_.get(), rect_, rotated_, flipX_, flipY_); }

// A rectangle that just fits the texture still goes out as one quad, as does a rotated one of any
// size.
bool Sprite::needsTiling() const {
  if (wrap_ != Wrap::REPEAT || rotated_ || !texture_) return false;
  return rect_.minX() < 0 || rect_.minY() < 0 || rect_.maxX() > texture_->width() || rect_.maxY() > texture_->height();
}

namespace {

// Cuts [start, end) at multiples of `period`: pieces as (from, to) pairs.
std::vector<std::pair<float, float>> periodPieces(float start, float end, float period, size_t limit) {
  std::vector<std::pair<float, float>> pieces;
  float from = start;
  while (from < end && pieces.size() < limit) {
    // The next multiple of the period after `from`, or the end. From 50 to 200 with period 64 the
    // pieces are 50..64, 64..128, 128..192 and 192..200. floor also serves negative starts: -10 is
    // cut at 0.
    float to = std::min(end, (std::floor(from / period) + 1) * period);
    // Rounding in large floats can leave `to` no further than `from`, and the loop would then
    // repeat the same piece.
    if (to <= from) break;
    pieces.emplace_back(from, to);
    from = to;
  }
  return pieces;
}

}  // namespace

void Sprite::drawTiled(RenderQueue& queue, const AffineTransform& world) {
  constexpr size_t kMaxPieces = 64;  // per axis; beyond that the last tile stretches
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  const Rect quad = quadRect();
  const Color4B color = displayedColor4B(this);
  auto columns = periodPieces(rect_.minX(), rect_.maxX(), tw, kMaxPieces);
  auto rows = periodPieces(rect_.minY(), rect_.maxY(), th, kMaxPieces);
  // Changes something only when the limit cut the list short. With a 10 wide texture and a range
  // of 0..1000, 64 pieces reach 640, and the last one grows to 630..1000 so that the quad stays
  // covered.
  if (!columns.empty()) columns.back().second = rect_.maxX();
  if (!rows.empty()) rows.back().second = rect_.maxY();
  for (const auto& row : rows) {
    float baseY = std::floor(row.first / th) * th;
    for (const auto& col : columns) {
      // The left edge of the tile this piece lies in, so that `piece` is relative to the texture:
      // a start of -10 with width 64 gives -64, and the piece begins at texel 54.
      float baseX = std::floor(col.first / tw) * tw;
      // Node space: x from the left (mirrored when flipped), y up from the bottom.
      float x0 = col.first - rect_.minX(), x1 = col.second - rect_.minX();
      // Texture rows run down and node y runs up, so the first row lands on top: of 0..100, row
      // 0..64 takes y 36..100.
      float y0 = rect_.maxY() - row.second, y1 = rect_.maxY() - row.first;
      // Flipping mirrors where each piece stands as well as its texture coordinates below; doing
      // only one would scramble the tiles. In a width of 200, the piece 0..64 moves to 136..200.
      if (flipX_) { float t = quad.size.width - x1; x1 = quad.size.width - x0; x0 = t; }
      if (flipY_) { float t = quad.size.height - y1; y1 = quad.size.height - y0; y0 = t; }
      Rect piece(col.first - baseX, row.first - baseY, col.second - col.first, row.second - row.first);
      addQuad(queue, world, texture_.get(), Rect(quad.minX() + x0, quad.minY() + y0, x1 - x0, y1 - y0),
              quadUVFor(texture_.get(), piece, false, flipX_, flipY_), color, blend_);
    }
  }
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& world) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  if (needsTiling()) {
    drawTiled(queue, world);
    return;
  }
  addQuad(queue, world, texture_.get(), quadRect(), quadUV(), displayedColor4B(this), blend_);
}

}  // namespace engine
