/*
 * Requests screen captures and checks the file and the callback result. A request waits for the
 * next drawn frame, which writes the PNG and then calls back; with no current renderer it fails
 * immediately. The fixture makes its renderer current and paints the left half red, so the decoded
 * picture has a known colour on each side.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/render/layer_color.h"
#include "render_fixture.h"
#include "tests/support/temp_dir.h"

namespace engine::testing {
namespace {

class CaptureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    renderer->makeCurrent();
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 255), 640, 720);
    scene->addChild(left);
  }
};

TEST_F(CaptureTest, NextFrameIsWrittenAsPngAndReadsBack) {
  engine::testing_support::TempDir temp;
  const std::string path = temp.file("capture_test.png");
  bool called = false, ok = false;
  std::string written;
  // The callback writes to locals by reference, so the frame that triggers it must be drawn before
  // this test returns.
  utils::captureScreen([&](bool success, const std::string& file) { called = true; ok = success; written = file; }, path);
  EXPECT_FALSE(called);  // waits for the frame
  drawFrame();
  ASSERT_TRUE(called);
  EXPECT_TRUE(ok);
  EXPECT_EQ(written, path);
  std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(decodeImage(bytes.data(), bytes.size(), image, error)) << error;
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);
  auto px = [&](int x, int y) { return &image.rgba[(static_cast<size_t>(y) * 1280 + x) * 4]; };
  EXPECT_EQ(px(100, 100)[0], 255);
  EXPECT_EQ(px(1000, 100)[0], 0);
  // The background must come out opaque, not only black.
  EXPECT_EQ(px(1000, 100)[3], 255);
}

TEST_F(CaptureTest, UnwritablePathReportsFailure) {
  LogCapture log;
  // Starting from true proves that the failure was reported by the callback.
  bool called = false, ok = true;
  utils::captureScreen([&](bool success, const std::string&) { called = true; ok = success; },
                       "/no/such/folder/capture.png");
  drawFrame();
  EXPECT_TRUE(called);
  EXPECT_FALSE(ok);
}

TEST_F(CaptureTest, RelativeNameGoesToTheWritableFolder) {
  EXPECT_EQ(captureOutputPath("shot.png"), FileUtils::getInstance()->getWritablePath() + "shot.png");
  EXPECT_EQ(captureOutputPath("/tmp/x.png"), "/tmp/x.png");
}

// This test has no fixture and relies on no renderer being current. The callback runs before
// captureScreen() returns, as no frame is drawn here.
TEST(CaptureWithoutRendererTest, FailsAtOnce) {
  LogCapture log;
  bool ok = true;
  utils::captureScreen([&](bool success, const std::string&) { ok = success; }, "/tmp/never.png");
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace engine::testing
