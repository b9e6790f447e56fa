/*
 * Draws an image as a grid of up to nine quads. The image, insets, size and flips are only stored
 * by the setters; draw asks slices for the cut positions on each axis and pairs every source cell
 * with its target cell, so the setters can be called in any order before drawing. Source cuts
 * count from the top-left of the image, while node space counts from the bottom, and draw converts
 * between the two.
 */
#include "engine/render/scale9_sprite.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/quad_drawing.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createWith<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) {
  auto* sprite = new Scale9Sprite();
  if (sprite->init() && sprite->initWithFile(fileName)) return autorelease(sprite);
  delete sprite;
  return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& rect, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  if (!texture) return nullptr;
  Scale9Sprite* sprite = create();
  sprite->setImage(texture, rect, false);
  sprite->setCapInsets(capInsets);
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  Scale9Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  sprite->setCapInsets(capInsets);
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  // When the lookup gives null, the result is null too.
  return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

bool Scale9Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Scale9Sprite::initWithFile(const std::string& fileName) {
  Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
  if (!texture) return false;
  setImage(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())), false);
  return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame || !frame->getTexture()) return false;
  setImage(frame->getTexture(), frame->getRect(), frame->isRotated());
  return true;
}

void Scale9Sprite::setImage(Texture2D* texture, const Rect& rect, bool rotated) {
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  // Until setPreferredSize is called, the node takes the size of each new image; afterwards a new
  // image is stretched to the size already set.
  if (!sizeSet_) setContentSize(rect.size);
}

void Scale9Sprite::slices(float src[4], float dst[4], bool horizontal) const {
  const float full = horizontal ? rect_.size.width : rect_.size.height;
  const float target = horizontal ? getContentSize().width : getContentSize().height;
  // All of origin and size must be zero or less in extent for the thirds to apply. With an origin
  // set, a zero-size centre is kept as a real cut.
  bool noInsets = capInsets_.size.width <= 0 && capInsets_.size.height <= 0 && capInsets_.origin == Vec2();
  float first, centre;  // left (or top) cap and centre, in source pixels
  if (noInsets) {
    first = full / 3;
    centre = full / 3;
  } else {
    first = horizontal ? capInsets_.origin.x : capInsets_.origin.y;
    centre = horizontal ? capInsets_.size.width : capInsets_.size.height;
  }
  first = std::min(std::max(first, 0.0f), full);
  // The centre is limited to what the first cap leaves, so the last cap cannot become negative and
  // the cuts stay in order.
  centre = std::min(std::max(centre, 0.0f), full - first);
  float last = full - first - centre;
  src[0] = 0; src[1] = first; src[2] = first + centre; src[3] = full;
  float caps = first + last;
  // For a 60 pixel image with a first cap of 10 and a centre of 40, a target of 100 gives the cuts
  // 0, 10, 90, 100. A target of 10 is less than the 20 of both caps, so k is 0.5 and the cuts are
  // 0, 5, 5, 10, with no room for the centre.
  float k = caps > target && caps > 0 ? target / caps : 1.0f;
  dst[0] = 0; dst[1] = first * k; dst[2] = target - last * k; dst[3] = target;
}

void Scale9Sprite::draw(RenderQueue& queue, const AffineTransform& world) {
  const Size& size = getContentSize();
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || size.width <= 0 || size.height <= 0) return;
  Color4B color = displayedColor4B(this);
  QuadUV whole = quadUVFor(texture_.get(), rect_, rotated_, flipX_, flipY_);
  if (rotated_) {
    addQuad(queue, world, texture_.get(), Rect(0, 0, size.width, size.height), whole, color);
    return;
  }
  float sx[4], dx[4], sy[4], dy[4];
  slices(sx, dx, true);
  slices(sy, dy, false);  // from the top
  for (int row = 0; row < 3; ++row) {
    // Source row `row` counts from the top; node space counts from the bottom.
    float y0 = size.height - dy[row + 1], y1 = size.height - dy[row];
    // The image's top row has to end at fraction 1: with a cut at 10 of 60, row 0 covers 50/60 to
    // 1.
    float fy0 = 1 - sy[row + 1] / rect_.size.height, fy1 = 1 - sy[row] / rect_.size.height;
    for (int col = 0; col < 3; ++col) {
      float x0 = dx[col], x1 = dx[col + 1];
      if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
      // Mirroring flips the whole picture, so slice positions are mirrored too.
      float fx0 = sx[col] / rect_.size.width, fx1 = sx[col + 1] / rect_.size.width;
      // With a width of 100, a left cap at 0 to 10 lands at 90 to 100 when flipped in x.
      Rect target(flipX_ ? size.width - x1 : x0, flipY_ ? size.height - y1 : y0, x1 - x0, y1 - y0);
      // Coordinates are taken unflipped because moving the cell and swapping its corners already
      // mirrors it; using the flipped ones from whole would mirror twice. Swapping u alone is
      // enough for x here, since turned frames have returned above.
      QuadUV part = subQuadUV(quadUVFor(texture_.get(), rect_, false, false, false), fx0, fy0, fx1, fy1);
      if (flipX_) { std::swap(part.u[0], part.u[1]); std::swap(part.u[2], part.u[3]); }
      if (flipY_) { std::swap(part.v[0], part.v[3]); std::swap(part.v[1], part.v[2]); }
      addQuad(queue, world, texture_.get(), target, part, color);
    }
  }
}

}  // namespace engine
