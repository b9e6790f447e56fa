/*
 * Leaves a fading ribbon behind a moving node. update() ages the recorded positions, drops expired
 * ones and adds the current position once the node has moved far enough. draw() widens that path
 * into a strip and turns it into triangles. Points are stored oldest first in the parent's space,
 * so they stay put while the node moves on.
 */
#include "engine/render/motion_streak.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render_queue.h"
#include "engine/platform/texture_cache.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
  Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile);
  return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
  auto* streak = new MotionStreak();
  if (streak->initWith(fade, minSeg, stroke, color, texture)) return autorelease(streak);
  delete streak;
  return nullptr;
}

bool MotionStreak::initWith(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
  if (!Node::init()) return false;
  // draw() divides by the fade time, so zero or less becomes 0.01.
  fade_ = fade > 0 ? fade : 0.01f;
  minSeg_ = std::max(minSeg, 0.0f);
  stroke_ = stroke;
  texture_ = texture;
  setColor(color);
  return true;
}

void MotionStreak::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void MotionStreak::update(float dt) {
  // Ageing and dropping come before adding, so a new point starts at age 0 and even an emptied
  // trail gets a point again in the same call.
  for (TrailPoint& p : points_) p.age += dt;
  points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const TrailPoint& p) { return p.age >= fade_; }),
                points_.end());
  const Vec2& here = getPosition();
  // The 0.001 floor stops a resting node from adding a point on every update when the minimum
  // segment is 0.
  if (points_.empty() || (points_.back().position - here).length() >= std::max(minSeg_, 0.001f)) {
    points_.push_back(TrailPoint{here, 0});
  }
}

void MotionStreak::draw(RenderQueue& queue, const AffineTransform& world) {
  // One point makes no segment, and the check also keeps the division by size - 1 below from being
  // by zero.
  if (points_.size() < 2) return;
  // Points are in the parent's space: undo this node's own transform.
  AffineTransform parentWorld = world.concat(getNodeToParentTransform().inverse());
  const Color3B& c = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  std::vector<Vertex> strip;  // two vertices per point, left then right of the path
  for (size_t i = 0; i < points_.size(); ++i) {
    // The direction runs from the previous to the next point, which smooths the joints; the two
    // ends use themselves as the absent neighbour.
    Vec2 a = points_[i > 0 ? i - 1 : i].position, b = points_[i + 1 < points_.size() ? i + 1 : i].position;
    Vec2 dir = b - a;
    float len = dir.length();
    // Coinciding neighbours have no direction, so a fixed normal avoids dividing by zero.
    Vec2 normal = len > 0 ? Vec2(-dir.y / len, dir.x / len) : Vec2(0, 1);
    // With fade 2, age 0.5 and full opacity, alpha is 0.75, stored as 191.
    float alpha = (1 - points_[i].age / fade_) * opacity;
    Color4B color(c, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255));
    // The texture runs from u = 0 at the oldest point to 1 at the newest; three points get 0, 0.5
    // and 1.
    float along = static_cast<float>(i) / static_cast<float>(points_.size() - 1);
    for (int side = 0; side < 2; ++side) {
      Vertex v;
      v.position = parentWorld.apply(points_[i].position + normal * (stroke_ / 2 * (side == 0 ? 1 : -1)));
      v.u = along;
      v.v = static_cast<float>(side);
      v.color = color;
      strip.push_back(v);
    }
  }
  std::vector<Vertex> triangles;
  // Each step joins two neighbouring points with two triangles. Three points give six strip
  // vertices, so i takes 0 and 2 and twelve vertices result.
  for (size_t i = 0; i + 3 < strip.size(); i += 2) {
    triangles.insert(triangles.end(), {strip[i], strip[i + 1], strip[i + 3], strip[i], strip[i + 3], strip[i + 2]});
  }
  queue.addTriangles(texture_.get(), std::move(triangles));
}

}  // namespace engine
