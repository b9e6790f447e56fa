// A fading trail behind a moving node: every frame the node's position (in its
// parent's space) is recorded when it moved at least the minimum segment length; points
// older than the fade time drop off. The trail is a strip of the stroke width, its
// colour the streak colour, opaque at the head and clear at the tail, textured along
// its length when a texture is given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/platform/texture2d.h"

namespace engine {

class MotionStreak : public Node {
 public:
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                              const std::string& textureFile);
  static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
  bool initWith(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

  void onEnter() override;
  void update(float dt) override;
  void reset() { points_.clear(); }
  size_t pointCount() const { return points_.size(); }
  void setStroke(float stroke) { stroke_ = stroke; }
  float getStroke() const { return stroke_; }

  void draw(RenderQueue& queue, const AffineTransform& world) override;

 private:
  struct TrailPoint {
    Vec2 position;  // parent space
    float age = 0;
  };
  RefPtr<Texture2D> texture_;
  std::vector<TrailPoint> points_;
  float fade_ = 1, minSeg_ = 1, stroke_ = 1;
};

}  // namespace engine
