/*
 * Builds sprite frames over textures and keeps them by name. Loading a list fetches its texture
 * first, because the list reader needs the image's size, then registers each frame in frames_ and
 * records it in lists_. That record lets a repeated load be skipped while frames_ still holds the
 * same frames on the same texture.
 */
#include "engine/platform/sprite_frame_cache.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/frame_list_reader.h"
#include "engine/platform/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
  auto* frame = new SpriteFrame();
  if (!frame->init(texture, rect, rotated, offset, originalSize)) {
    delete frame;
    return nullptr;
  }
  return autorelease(frame);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return create(texture, Rect(0, 0, size.width, size.height));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
  if (!texture) return false;
  texture_ = texture;
  rect_ = rect;
  rotated_ = rotated;
  offset_ = offset;
  // An original size lacking a positive side falls back to the rectangle's: 80x0 with a 64x32 rect
  // becomes 64x32.
  originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
  return true;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile, const std::string& imageFile) {
  Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
  if (!texture) {
    logError("SpriteFrameCache", "frames of %s not added: image %s missing", listFile.c_str(), imageFile.c_str());
    return false;
  }
  // The newline keeps pairs apart that would otherwise join alike, such as "a" + "bc" and "ab" +
  // "c".
  const std::string listKey = listFile + '\n' + imageFile;
  if (stillLoaded(listKey, texture)) return true;
  std::vector<FrameListEntry> entries;
  if (!readFrameList(listFile, texture->width(), texture->height(), entries)) return false;
  auto& added = lists_[listKey];
  added.clear();
  for (const auto& e : entries) {
    SpriteFrame* frame = SpriteFrame::create(texture, e.rect, e.rotated, e.offset, e.originalSize);
    addSpriteFrame(frame, e.name);
    if (frame) added.emplace_back(e.name, RefPtr<SpriteFrame>(frame));
  }
  return true;
}

bool SpriteFrameCache::stillLoaded(const std::string& listKey, const Texture2D* texture) const {
  auto list = lists_.find(listKey);
  if (list == lists_.end()) return false;
  for (const auto& entry : list->second) {
    const SpriteFrame* frame = getSpriteFrameByName(entry.first);
    // Compared by pointer, so a frame removed or replaced under its name makes the whole list load
    // again. The record's own reference keeps the old frame alive, so a new frame cannot reuse its
    // address and pass for it.
    if (frame != entry.second.get() || frame->getTexture() != texture) return false;
  }
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) frames_[name] = frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  // lists_ holds references too, so clearing frames_ alone would keep the frames and their
  // textures alive.
  lists_.clear();
}

}  // namespace engine
