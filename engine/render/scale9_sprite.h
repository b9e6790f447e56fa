// Nine-slice sprite: an image (or a rectangle / sprite frame of one) cut by cap insets
// into corners that keep their size, edges that stretch along one axis and a centre
// that stretches along both, drawn at the preferred size (the content size). Cap insets
// are a rectangle in the image's pixels (y down): its origin is the left and top cap,
// its size the centre; a zero rectangle means the middle third. When the preferred size
// is smaller than the two caps, the caps shrink in proportion. Frames stored turned are
// drawn unsliced.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/platform/texture2d.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create();
  // Null when the image cannot be loaded.
  static Scale9Sprite* create(const std::string& fileName);
  static Scale9Sprite* create(const std::string& fileName, const Rect& rect, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

  bool init() override;
  // Replaces the image, keeping the preferred size when one was set.
  bool initWithFile(const std::string& fileName);
  bool setSpriteFrame(SpriteFrame* frame);

  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  void setPreferredSize(const Size& size) { setContentSize(size); sizeSet_ = true; }
  Size getPreferredSize() const { return getContentSize(); }
  Size getOriginalSize() const { return rect_.size; }
  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }
  Texture2D* getTexture() const { return texture_.get(); }

  void draw(RenderQueue& queue, const AffineTransform& world) override;

 private:
  void setImage(Texture2D* texture, const Rect& rect, bool rotated);
  // Source cut positions (pixels from the rect's left/top) and target ones (node space).
  void slices(float src[4], float dst[4], bool horizontal) const;

  RefPtr<Texture2D> texture_;
  Rect rect_;
  bool rotated_ = false;
  Rect capInsets_;
  bool sizeSet_ = false;
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
