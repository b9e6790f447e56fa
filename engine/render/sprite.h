// A textured rectangle: a whole image, a rectangle of it, or a sprite frame (packed
// frames may be turned 90 degrees and trimmed: the content size is the untrimmed size
// and the picture sits at the frame's offset). Mirroring on x and y, tint through the
// node colour, opacity through the node opacity (both as displayed). A sprite without
// a texture draws nothing.
// Depends on engine/core (Node, RenderQueue) and engine/platform (textures, frames).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/render_queue.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/platform/texture2d.h"
#include "engine/render/quad_drawing.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create();
  // Null when the image cannot be loaded.
  static Sprite* create(const std::string& fileName);
  static Sprite* create(const std::string& fileName, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // Null when the cache has no frame of that name.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  bool initWithFile(const std::string& fileName);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // Shows the whole image (false when it cannot be loaded; the sprite keeps its look).
  bool setTexture(const std::string& fileName);
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return texture_.get(); }
  // Rectangle of the texture in pixels (y down from the top-left); sets the content size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  void setSpriteFrame(SpriteFrame* frame);
  // False (and nothing changes) when the cache has no frame of that name.
  bool setSpriteFrame(const std::string& name);
  // The frame shown now (made from the texture and rect when none was set).
  SpriteFrame* getSpriteFrame() const;

  void setFlippedX(bool flipped) { flipX_ = flipped; }
  void setFlippedY(bool flipped) { flipY_ = flipped; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  // Repeat: a texture rect reaching past the image edges shows the image again (tiles);
  // clamp (the default) stretches the edge texels.
  enum class Wrap { CLAMP, REPEAT };
  void setTextureWrap(Wrap wrap) { wrap_ = wrap; }
  Wrap getTextureWrap() const { return wrap_; }

  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  // The picture's rectangle in node space and its texture coordinates.
  Rect quadRect() const;
  QuadUV quadUV() const;

  void draw(RenderQueue& queue, const AffineTransform& world) override;

 private:
  RefPtr<Texture2D> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  bool flipX_ = false, flipY_ = false;
  BlendMode blend_ = BlendMode::Alpha;
  Wrap wrap_ = Wrap::CLAMP;

  bool needsTiling() const;
  void drawTiled(RenderQueue& queue, const AffineTransform& world);
};

}  // namespace engine
