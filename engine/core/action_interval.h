// The interval action kinds (linear timing): delay, move, Bezier, cardinal spline,
// scale, fade, rotate and progress. "To" kinds read their start value from the node
// when they start; "By" kinds add to it. Rotation is in degrees, clockwise.
// Dependencies: Node (engine/core/node.h), PercentageTarget for ProgressTo.
#pragma once

#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  Vec2 start_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool initTo(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

// Control points and end point of a cubic Bezier move.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
};

// Moves along the curve start -> (start + control points) -> start + end.
class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;
  Vec2 start_;
};

// Moves along the curve start -> control points -> end, all in parent space.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;

 private:
  BezierConfig absolute_;
};

// Moves through every point in order along a cardinal spline (tension 0 gives a
// Catmull-Rom curve); each segment takes an equal share of the duration.
class CardinalSplineTo : public ActionInterval {
 public:
  static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
  bool init(float duration, const std::vector<Vec2>& points, float tension);
  void update(float t) override;
  const std::vector<Vec2>& getPoints() const { return points_; }

 private:
  std::vector<Vec2> points_;
  float tension_ = 0;
};

// Position on a cardinal spline segment from p1 to p2 at t in 0..1.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                      float tension, float t);

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;

 private:
  float byX_ = 1, byY_ = 1;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t to_ = 255;
  uint8_t from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

// Turns the shorter way to the angle (both read modulo 360).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float angle);
  bool init(float duration, float angle);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_ = 0;
  float start_ = 0;
  float diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float delta);
  bool init(float duration, float delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0;
  float start_ = 0;
};

// Drives a PercentageTarget node from its current percentage (or `from`) to `to`.
// On a node that is not a PercentageTarget it reports a failed assertion and does nothing.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float to_ = 0;
  float from_ = 0;
  bool fixedFrom_ = false;
};

class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
};

}  // namespace engine
