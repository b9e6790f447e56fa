/*
 * Checks the logging, reference counting and affine transform helpers on their own, without a
 * director or scene. Log output is captured and read back line by line, and object lifetimes are
 * followed through a destructor counter. The pool is shared by the whole process, so these tests
 * drain it themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/geometry.h"
#include "engine/core/log_capture.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

TEST(Log, FailedAssertionCarriesMessageFunctionAndLine) {
  LogCapture capture;
  // The check must stay on the line directly below, as its line number is part of the expected
  // text.
  int line = __LINE__ + 1;
  bool ok = KIV_CHECK(1 + 1 == 3, "sum is wrong");
  EXPECT_FALSE(ok);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
  EXPECT_EQ(capture.lines()[0].text,
            "assert failed: sum is wrong (TestBody:" + std::to_string(line) + ")");
  EXPECT_EQ(capture.assertCount(), 1);
}

TEST(Log, LongLinesAreNotCut) {
  LogCapture capture;
  std::string big(5000, 'x');
  logDebug("t", "%s", big.c_str());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text.size(), 5000u);
}

struct Probe : Ref {
  explicit Probe(int* deaths) : deaths_(deaths) {}
  ~Probe() override { ++*deaths_; }
  bool init(bool ok) { return ok; }
  int* deaths_;
};

struct Creatable : Ref {
  bool init(bool ok) { return ok; }
};

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
  int deaths = 0;
  auto* kept = autorelease(new Probe(&deaths));
  auto* dropped = autorelease(new Probe(&deaths));
  kept->retain();
  // Each probe gives up the pool's reference here: the dropped one goes from 1 to 0, the kept one
  // from 2 to 1.
  AutoreleasePool::instance().drain();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(kept->referenceCount(), 1);
  kept->release();
  EXPECT_EQ(deaths, 2);
  (void)dropped;
}

TEST(Ref, CreatePatternGivesNullOnFailedInit) {
  EXPECT_EQ(createWith<Creatable>(false), nullptr);
  Creatable* c = createWith<Creatable>(true);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(AutoreleasePool::instance().contains(c));
  // No frame runs here to empty the pool, so the object is released before the next test.
  AutoreleasePool::instance().drain();
}

TEST(Geometry, TransformInverseAndConcat) {
  // The point (1, 0) turns to (0, 1) and then moves to (10, 21).
  AffineTransform t{0, 1, -1, 0, 10, 20};  // rotate 90 degrees, then translate
  Vec2 p = t.apply({1, 0});
  EXPECT_FLOAT_EQ(p.x, 10);
  EXPECT_FLOAT_EQ(p.y, 21);
  Vec2 back = t.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // Applying it again turns (10, 21) to (-21, 10), and the translation gives (-11, 30).
  AffineTransform twice = t.concat(t);
  Vec2 q = twice.apply({1, 0});
  EXPECT_FLOAT_EQ(q.x, -11);
  EXPECT_FLOAT_EQ(q.y, 30);
}

}  // namespace
}  // namespace engine
