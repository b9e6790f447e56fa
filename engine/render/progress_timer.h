// Shows part of a sprite by a percentage (0..100). Radial: a sweep around the midpoint,
// clockwise from twelve o'clock (counter-clockwise when reversed). Bar: a rectangle
// that grows from the midpoint along the axes the change rate selects (1 = that axis
// grows with the percentage, 0 = always full); reversed, the bar shows the part outside
// that rectangle. Midpoint and rates are fractions of the sprite. ProgressTo drives it
// through PercentageTarget.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/percentage_target.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {

class ProgressTimer : public Node, public PercentageTarget {
 public:
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return changeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  void setReverseProgress(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // The shown part as triangles in fractions of the sprite (x right, y up).
  std::vector<Vec2> shownTriangles() const;

  void draw(RenderQueue& queue, const AffineTransform& world) override;

 private:
  std::vector<Vec2> radialTriangles() const;
  std::vector<Vec2> barTriangles() const;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
