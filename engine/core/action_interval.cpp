/*
 * Each action reads the node's current value in startWithTarget() and computes every later value
 * from that start and the progress, not from the previous frame, so rounding does not build up.
 * The base startWithTarget() runs first because it sets target_ and, in the derived kinds, the
 * start value that the following lines use. Absolute targets are turned into differences at start,
 * so a restart works from wherever the node is then. Starting needs a real node, while the updates
 * tolerate a cleared target_.
 */
#include "engine/core/action_interval.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/percentage_target.h"

namespace engine {

namespace {

template <class T>
T* created(T* action, bool ok) {
  if (ok) return autorelease(action);
  delete action;
  return nullptr;
}

// A cubic Bezier curve for one coordinate. It passes through a at t = 0 and d at t = 1, while b
// and c only pull on it; at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// Works in float so that fading down gives a negative difference, then rounds: from 255 to 0 at t
// = 0.5 is 127.5, which becomes 128.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  float v = from + (static_cast<float>(to) - from) * t;
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
  auto* a = new DelayTime();
  return created(a, a->initWithDuration(duration));
}

// ---- move ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* a = new MoveBy();
  return created(a, a->init(duration, delta));
}

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Sets an absolute position, so changes made to it by other code during the move are overwritten
  // on the next update.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* a = new MoveTo();
  return created(a, a->initTo(duration, position));
}

bool MoveTo::initTo(float duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Start (10, 0) and end (30, 0) give a delta of (20, 0). Repeating the action then gives a zero
  // delta, since the node is already there.
  delta_ = end_ - start_;
}

// ---- Bezier ----

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* a = new BezierBy();
  return created(a, a->init(duration, config));
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierBy::update(float t) {
  if (!target_) return;
  // The first point is 0 because the curve is relative to start_, which is added afterwards.
  float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  target_->setPosition(start_ + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* a = new BezierTo();
  bool ok = a->init(duration, config);
  // The absolute points are kept apart because each start overwrites config_ with points relative
  // to the node.
  a->absolute_ = config;
  return created(a, ok);
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  config_.controlPoint_1 = absolute_.controlPoint_1 - start_;
  config_.controlPoint_2 = absolute_.controlPoint_2 - start_;
  config_.endPosition = absolute_.endPosition - start_;
}

// ---- cardinal spline ----

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                      float tension, float t) {
  // Gives a point between p1 and p2, with p0 and p3 only shaping the bend. At t = 0 the weights
  // are 0, 1, 0, 0 and at t = 1 they are 0, 0, 1, 0, so the curve passes through its points. With
  // tension 0 and t = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625; with tension 1 the outer
  // points have no effect and the path is straight.
  float t2 = t * t, t3 = t2 * t;
  float s = (1 - tension) / 2;
  float b1 = s * ((-t3 + (2 * t2)) - t);
  float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
  float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
  float b4 = s * (t3 - t2);
  return Vec2(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4,
              p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points,
                                           float tension) {
  auto* a = new CardinalSplineTo();
  return created(a, a->init(duration, points, tension));
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension) {
  // update() relies on at least one point when it computes n - 1.
  if (!KIV_CHECK(!points.empty(), "spline without points")) return false;
  points_ = points;
  tension_ = tension;
  return initWithDuration(duration);
}

void CardinalSplineTo::update(float t) {
  if (!target_) return;
  size_t n = points_.size();
  if (n == 1) {
    target_->setPosition(points_[0]);
    return;
  }
  size_t segments = n - 1;
  size_t p;
  float local;
  // The end is handled apart so that the last update lands on the last point.
  if (t >= 1) {
    p = segments - 1;
    local = 1;
  } else {
    // Every segment gets the same share of time, whatever its length. Five points make four
    // segments, so t = 0.6 scales to 2.4: segment 2 at 0.4.
    float scaled = t * segments;
    p = std::min(static_cast<size_t>(scaled), segments - 1);
    local = scaled - p;
  }
  // Indexes outside the list are clamped, so the first and last points also serve as their own
  // missing neighbours.
  auto at = [&](long i) { return points_[static_cast<size_t>(std::min<long>(std::max<long>(i, 0), n - 1))]; };
  long i = static_cast<long>(p);
  target_->setPosition(cardinalSplineAt(at(i - 1), at(i), at(i + 1), at(i + 2), tension_, local));
}

// ---- scale ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleTo();
  return created(a, a->init(duration, scaleX, scaleY));
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* a = new ScaleBy();
  bool ok = a->init(duration, scaleX, scaleY);
  // The factors are stored separately because endX_ and endY_ are recomputed at each start: scale
  // 2 with factor 1.5 ends at 3, and a repeat goes on to 4.5.
  a->byX_ = scaleX;
  a->byY_ = scaleY;
  return created(a, ok);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

// ---- fade ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* a = new FadeTo();
  return created(a, a->init(duration, opacity));
}

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Fades begin at the current opacity, so FadeIn on a fully opaque node changes nothing; the node
  // must be made transparent beforehand.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* a = new FadeIn();
  return created(a, a->init(duration, 255));
}

FadeOut* FadeOut::create(float duration) {
  auto* a = new FadeOut();
  return created(a, a->init(duration, 0));
}

// ---- rotate ----

RotateTo* RotateTo::create(float duration, float angle) {
  auto* a = new RotateTo();
  return created(a, a->init(duration, angle));
}

bool RotateTo::init(float duration, float angle) {
  to_ = angle;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = std::fmod(to_, 360.0f) - start_;
  // A difference of more than half a turn is shifted by one full turn. From 350 to 10 it is -340,
  // which becomes 20, so the node turns forward and ends at 370, the same direction as 10.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float delta) {
  auto* a = new RotateBy();
  return created(a, a->init(duration, delta));
}

bool RotateBy::init(float duration, float delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The angle is not wrapped here, so a delta of 720 makes two full turns.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- progress ----

ProgressTo* ProgressTo::create(float duration, float percentage) {
  auto* a = new ProgressTo();
  return created(a, a->init(duration, percentage));
}

bool ProgressTo::init(float duration, float percentage) {
  to_ = percentage;
  return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* progress = dynamic_cast<PercentageTarget*>(target);
  // On a node of another kind the action still runs for its duration, but update() repeats the
  // cast and changes nothing.
  if (!KIV_CHECK(progress != nullptr, "progress action on a node without a percentage")) return;
  if (!fixedFrom_) from_ = progress->getPercentage();
}

void ProgressTo::update(float t) {
  if (auto* progress = dynamic_cast<PercentageTarget*>(target_))
    progress->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  auto* a = new ProgressFromTo();
  bool ok = a->init(duration, to);
  a->from_ = from;
  // Keeps startWithTarget() from replacing from_ with the node's current percentage, so every
  // repeat begins at the given value.
  a->fixedFrom_ = true;
  return created(a, ok);
}

}  // namespace engine
