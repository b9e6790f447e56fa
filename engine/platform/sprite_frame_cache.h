// Sprite frames: named rectangles of a texture, and the cache that holds them by name.
// addSpriteFramesWithFile reads a frame-list file (format in frame_list_reader.h)
// and adds its frames with the given image as texture. Main thread only.
// Depends on TextureCache and the frame-list reader.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/platform/texture2d.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // rect: pixels, y down from the top-left of the image; null without a texture.
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                             const Vec2& offset = Vec2(), const Size& originalSize = Size());
  // The whole texture as one frame.
  static SpriteFrame* createWithTexture(Texture2D* texture);

  Texture2D* getTexture() const { return texture_.get(); }
  Rect getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;
  bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Adds every valid frame of the list with the image as texture; false when the list
  // or the image cannot be read (nothing added then). Bad entries are skipped and logged.
  // A list added before with the same image, whose frames are all still the ones it
  // added, is not read again.
  bool addSpriteFramesWithFile(const std::string& listFile, const std::string& imageFile);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();

 private:
  SpriteFrameCache() = default;
  bool stillLoaded(const std::string& listKey, const Texture2D* texture) const;

  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  // The frames each list (with its image) added, by name.
  std::map<std::string, std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>> lists_;
};

}  // namespace engine
