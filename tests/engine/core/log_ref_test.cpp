/*
 * Checks the engine's logging, reference counting and affine transforms on small worked cases. Log
 * output is read back either from a LogCapture or from stderr itself, pointed at a temporary file
 * for a moment. Object lifetimes are judged by destructor counts around a drain of the autorelease
 * pool. The log level and the pool are shared by the whole process, so a test that changes the
 * level puts it back, and the Ref tests drain what they created.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/geometry.h"
#include "engine/core/log_capture.h"
#include "engine/core/ref.h"

namespace engine {
namespace {

TEST(Log, FailedAssertionCarriesMessageFunctionAndLine) {
  LogCapture capture;
  // The message carries the line of the check, so the check must stay directly below this line.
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

// What the log writes to stderr while the block runs (stderr points at a file meanwhile).
template <class F>
std::string stderrOf(F&& block) {
  char path[] = "/tmp/kiv_log_XXXXXX";
  const int file = mkstemp(path);
  // Flushing before the swap sends text already buffered to the real stderr; the flush after the
  // block puts its output in the file before descriptor 2 is restored.
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(file, 2);
  block();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  // A new stream starts at the beginning, whereas the written descriptor stood at the end of the
  // file.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  unlink(path);
  return text.str();
}

TEST(Log, LinesBelowTheLevelAreNotWrittenButACaptureSeesEveryLine) {
  const LogLevel before = logLevel();
  setLogLevel(LogLevel::Info);
  const std::string written = stderrOf([] {
    logDebug("t", "quiet %d", 1);
    logInfo("t", "started %d", 2);
    logError("t", "failed %d", 3);
  });
  EXPECT_EQ(written, "I/t: started 2\nE/t: failed 3\n");
  {
    LogCapture capture;
    logDebug("t", "seen %d", 4);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Debug);
  }
  setLogLevel(LogLevel::Error);
  EXPECT_EQ(stderrOf([] { logInfo("t", "x"); }), "");
  setLogLevel(before);

  struct Case {
    const char* text;
    bool ok;
    LogLevel level;
  } cases[] = {{"debug", true, LogLevel::Debug}, {"info", true, LogLevel::Info}, {"error", true, LogLevel::Error},
               {"Info", false, LogLevel::Error}, {"warn", false, LogLevel::Error}, {"", false, LogLevel::Error}};
  for (const Case& c : cases) {
    // Rejected texts must leave this starting value alone, so for the "error" row only the
    // returned flag proves that it was parsed.
    LogLevel parsed = LogLevel::Error;
    EXPECT_EQ(parseLogLevel(c.text, parsed), c.ok) << c.text;
    EXPECT_EQ(parsed, c.level) << c.text;
  }
}

// Counts its own destruction through a pointer, so the counter must outlive the object.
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
  // Each object starts with a count of 1. This makes kept 2, and the drain takes one from both:
  // kept stays at 1, dropped reaches 0 and dies.
  kept->retain();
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
  AutoreleasePool::instance().drain();
}

TEST(Geometry, TransformInverseAndConcat) {
  // The point (1, 0) turns to (0, 1), and the translation then gives (10, 21).
  AffineTransform t{0, 1, -1, 0, 10, 20};  // rotate 90 degrees, then translate
  Vec2 p = t.apply({1, 0});
  EXPECT_FLOAT_EQ(p.x, 10);
  EXPECT_FLOAT_EQ(p.y, 21);
  Vec2 back = t.inverse().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // The second pass turns (10, 21) to (-21, 10) and translates it to (-11, 30).
  AffineTransform twice = t.concat(t);
  Vec2 q = twice.apply({1, 0});
  EXPECT_FLOAT_EQ(q.x, -11);
  EXPECT_FLOAT_EQ(q.y, 30);
}

}  // namespace
}  // namespace engine
