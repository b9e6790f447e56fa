/*
 * Turns a percentage into triangles in fractions of the sprite, then draws them with the sprite's
 * texture and blend mode. The percentage, midpoint and rate setters store clamped values, and the
 * shape is worked out afresh on each draw: shownTriangles picks the radial or the bar builder, and
 * draw maps every resulting fraction both to a point of the sprite's quad and to a texture
 * coordinate. Because one fraction feeds both, the picture stays in place while its visible part
 * changes.
 */
#include "engine/render/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render_queue.h"
#include "engine/render/quad_drawing.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

Vec2 clamp01(const Vec2& p) { return Vec2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)); }

// Clockwise angle from straight up of the direction m -> p (mirrored when reversed).
float sweepAngle(const Vec2& m, const Vec2& p, bool reverse) {
  float dx = p.x - m.x, dy = p.y - m.y;
  // The arguments are swapped from the usual atan2(y, x), so 0 points up and angles grow
  // clockwise: a point straight to the right gives a quarter turn. Negative results move up by a
  // full turn, so that corners sort in sweep order.
  float a = std::atan2(reverse ? -dx : dx, dy);
  return a < 0 ? a + kTwoPi : a;
}

// Where the ray from m at the clockwise angle leaves the unit square.
Vec2 edgePoint(const Vec2& m, float angle, bool reverse) {
  float dx = std::sin(angle) * (reverse ? -1.0f : 1.0f), dy = std::cos(angle);
  // t ends as the shortest distance along the ray to a side it faces. The 1e-6 limits skip sides
  // the ray runs almost parallel to, which would mean dividing by nearly zero.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -m.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -m.y / dy);
  return Vec2(m.x + dx * t, m.y + dy * t);
}

void addRect(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  out.insert(out.end(), {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y0), Vec2(x1, y1), Vec2(x0, y1)});
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  auto* timer = new ProgressTimer();
  if (timer->initWithSprite(sprite)) return autorelease(timer);
  delete timer;
  return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }
void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clamp01(midpoint); }
void ProgressTimer::setBarChangeRate(const Vec2& rate) { changeRate_ = clamp01(rate); }

std::vector<Vec2> ProgressTimer::shownTriangles() const {
  return type_ == Type::RADIAL ? radialTriangles() : barTriangles();
}

std::vector<Vec2> ProgressTimer::radialTriangles() const {
  std::vector<Vec2> out;
  if (percentage_ <= 0) return out;
  if (percentage_ >= 100) {
    addRect(out, 0, 0, 1, 1);
    return out;
  }
  const Vec2 m = midpoint_;
  const float sweep = percentage_ / 100 * kTwoPi;
  // The outline walked in the sweep direction: start at the top edge, the corners
  // passed, then where the sweep ends.
  std::vector<std::pair<float, Vec2>> corners;
  for (const Vec2& c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
    float a = sweepAngle(m, c, reverse_);
    // A corner straight up is already the start point, and one lying on the midpoint gets angle 0,
    // so the strict comparison leaves both out.
    if (a > 0 && a < sweep) corners.emplace_back(a, c);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::vector<Vec2> path{edgePoint(m, 0, reverse_)};
  for (const auto& c : corners) path.push_back(c.second);
  path.push_back(edgePoint(m, sweep, reverse_));
  // A fan around the midpoint. At 25 percent from the centre, the path is (0.5, 1), (1, 1), (1,
  // 0.5), which gives two triangles.
  for (size_t i = 0; i + 1 < path.size(); ++i) out.insert(out.end(), {m, path[i], path[i + 1]});
  return out;
}

std::vector<Vec2> ProgressTimer::barTriangles() const {
  std::vector<Vec2> out;
  const float alpha = percentage_ / 100;
  // Half the shown extent on each axis: full where the rate is 0.
  Vec2 half((1 - changeRate_.x + alpha * changeRate_.x) / 2, (1 - changeRate_.y + alpha * changeRate_.y) / 2);
  // At 50 percent with rate (1, 0) and midpoint (0, 0.5), half is (0.25, 0.5), so x runs from
  // -0.25 to 0.25. The slide below makes that 0 to 0.5, and y stays 0 to 1.
  Vec2 lo(midpoint_.x - half.x, midpoint_.y - half.y), hi(midpoint_.x + half.x, midpoint_.y + half.y);
  // Keep the rectangle inside the sprite by sliding it.
  if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
  if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
  if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
  if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
  lo = clamp01(lo);
  hi = clamp01(hi);
  if (!reverse_) {
    addRect(out, lo.x, lo.y, hi.x, hi.y);
    return out;
  }
  // The bands below and above take the full width and the side pieces just the height between
  // them, so nothing overlaps and a translucent sprite is not blended twice. addRect drops pieces
  // without extent.
  addRect(out, 0, 0, 1, lo.y);        // below
  addRect(out, 0, hi.y, 1, 1);        // above
  addRect(out, 0, lo.y, lo.x, hi.y);  // left
  addRect(out, hi.x, lo.y, 1, hi.y);  // right
  return out;
}

void ProgressTimer::draw(RenderQueue& queue, const AffineTransform& world) {
  Sprite* sprite = sprite_.get();
  if (!sprite || !sprite->getTexture()) return;
  std::vector<Vec2> shape = shownTriangles();
  if (shape.empty()) return;
  // The sprite is drawn as if it were a child at the bottom-left of this node.
  const Rect quad = sprite->quadRect();
  const QuadUV uv = sprite->quadUV();
  Color4B color(sprite->getDisplayedColor(), sprite->getDisplayedOpacity());
  Color4B own = displayedColor4B(this);
  // Both tints multiply per channel and scale back to 0..255: 128 with 128 gives 64, and 255
  // leaves the other value unchanged.
  color = Color4B(static_cast<uint8_t>(color.r * own.r / 255), static_cast<uint8_t>(color.g * own.g / 255),
                  static_cast<uint8_t>(color.b * own.b / 255), static_cast<uint8_t>(color.a * own.a / 255));
  std::vector<Vertex> vertices;
  vertices.reserve(shape.size());
  for (const Vec2& f : shape) {
    Vertex v;
    v.position = world.apply(Vec2(quad.minX() + f.x * quad.size.width, quad.minY() + f.y * quad.size.height));
    uv.at(f.x, f.y, v.u, v.v);
    v.color = color;
    vertices.push_back(v);
  }
  queue.addTriangles(sprite->getTexture(), std::move(vertices), sprite->getBlendMode());
}

}  // namespace engine
