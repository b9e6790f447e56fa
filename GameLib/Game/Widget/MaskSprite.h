// MaskSprite: a sprite that may take a mask image whose alpha multiplies its own (the
// mask stretched over the shown part of the texture). It is a plain sprite until
// setPixWidth or useMaskTexture is first called; then the mask effect is on and the
// pixel width 2.0 applies. The pixel width ("MinValue", a fraction of the texture
// size) is kept for effects that outline by texels.
// Limits: the masked texture is built on the CPU from the two pixel buffers and kept
// until the texture, its pixels, the shown rectangle or the mask change. Depends on
// engine/render (Sprite), engine/platform (TextureCache).
#pragma once

#include <string>

#include "engine/render/sprite.h"

class MaskSprite : public engine::Sprite {
 public:
  static MaskSprite* create();
  static MaskSprite* create(const std::string& fileName);
  bool init() override;
  bool init(const std::string& fileName);

  void setPixWidth(float width);
  void setPixWidth(const engine::Vec2& minValue);
  void useMaskTexture(const std::string& fileName);

  bool isMaskEffectOn() const { return effectOn_; }
  const engine::Vec2& getMinValue() const { return minValue_; }
  engine::Texture2D* getMaskTexture() const { return mask_.get(); }
  // The texture drawn now: the masked copy while a mask is set, else the sprite's own.
  engine::Texture2D* getDrawnTexture();

  void draw(engine::RenderQueue& queue, const engine::AffineTransform& world) override;

 private:
  void useEffect();

  bool effectOn_ = false;
  engine::Vec2 minValue_;
  engine::RefPtr<engine::Texture2D> mask_;
  // The masked copy and what it was made from.
  engine::RefPtr<engine::Texture2D> masked_;
  engine::RefPtr<engine::Texture2D> maskedFrom_;
  uint64_t maskedVersion_ = 0;
  engine::Rect maskedRect_;
  engine::Texture2D* maskedWith_ = nullptr;
};
