#include "engine/render/sprite.h"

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
  if (!texture) return false;
  setTexture(texture);
  setTextureRect(wholeTexture(texture));
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  texture_ = texture;
  frame_ = nullptr;
  if (texture && rect_.size == Size()) setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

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
  if (original.width <= 0 || original.height <= 0) original = frame->getRect().size;
  setTextureRect(frame->getRect(), frame->isRotated(), original);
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
  return texture_ ? SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, getContentSize()) : nullptr;
}

Rect Sprite::quadRect() const {
  const Size& content = getContentSize();
  float x = (content.width - rect_.size.width) / 2 + offset_.x;
  float y = (content.height - rect_.size.height) / 2 + offset_.y;
  return Rect(x, y, rect_.size.width, rect_.size.height);
}

QuadUV Sprite::quadUV() const { return quadUVFor(texture_.get(), rect_, rotated_, flipX_, flipY_); }

void Sprite::draw(RenderQueue& queue, const AffineTransform& world) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  addQuad(queue, world, texture_.get(), quadRect(), quadUV(), displayedColor4B(this), blend_);
}

}  // namespace engine
