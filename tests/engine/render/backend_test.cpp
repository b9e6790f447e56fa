/*
 * Records rectangles and quads in a render queue, plays them through the executor onto SDL back
 * ends and checks pixels read back. Recording draws nothing; the order is clear, execute, then
 * readPixels. Design space is 1280 x 720 with y going up, while pixel rows count from the top, so
 * each expected position is scaled and then flipped. Separate tests cover that mapping and the
 * choice of back end.
 */
#include <gtest/gtest.h>

#include "engine/core/render_queue.h"
#include "engine/platform/texture2d.h"
#include "engine/render/backend_factory.h"
#include "engine/render/queue_executor.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sdl_window_backend.h"

namespace engine {
namespace {

TEST(QueueExecutorTest, DesignSpaceMapsToPixelsWithYFlipped) {
  const Size design(1280, 720);
  Vec2 p = QueueExecutor::toPixels(Vec2(0, 0), design, 640, 360);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 360);
  p = QueueExecutor::toPixels(Vec2(1280, 720), design, 640, 360);
  EXPECT_FLOAT_EQ(p.x, 640);
  EXPECT_FLOAT_EQ(p.y, 0);
  // The flip uses the top edge of the rectangle: 100 + 50 = 150 in design space, so the first
  // pixel row is 720 - 150 = 570.
  PixelRect r = QueueExecutor::toPixelRect(Rect(100, 100, 200, 50), design, 1280, 720);
  EXPECT_EQ(r, (PixelRect{100, 570, 200, 50}));
}

TEST(BackendFactoryTest, HeadlessOrNoDisplayGivesTheOffscreenSurface) {
  auto headless = createRenderBackend("test", 320, 200, true);
  EXPECT_STREQ(headless->name(), "offscreen");
  EXPECT_EQ(headless->pixelWidth(), 320);
  auto dummy = createRenderBackend("test", 320, 200, false);  // tests run with the dummy video driver
  EXPECT_STREQ(dummy->name(), "offscreen");
}

// The dummy video driver of the tests still opens windows with a software renderer.
TEST(WindowBackendTest, DrawsAndReadsBackLikeTheSurface) {
  SdlWindowBackend window("render test", 320, 180);
  // Whether a window opens depends on the machine, so a missing one skips the test and does not
  // fail it.
  if (!window.isReady()) GTEST_SKIP() << "no window on this video driver";
  RenderQueue queue;
  // Half of the design width is 160 of the window's 320 pixels, so column 40 is inside and column
  // 280 outside.
  queue.addSolidRect(Rect(0, 0, 640, 720), Color4B(0, 0, 255, 255));
  QueueExecutor executor;
  window.clear(Color4B(0, 0, 0, 255));
  executor.execute(queue, window);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(window.readPixels(rgba));
  EXPECT_EQ(rgba[(static_cast<size_t>(90) * 320 + 40) * 4 + 2], 255);   // left half blue
  EXPECT_EQ(rgba[(static_cast<size_t>(90) * 320 + 280) * 4 + 2], 0);
  // Presenting comes last because SDL does not keep the back buffer's contents valid after it.
  window.present();
}

TEST(OffscreenBackendTest, BadSizeIsNotReadyAndDrawsNothing) {
  SdlOffscreenBackend backend(0, 10);
  EXPECT_FALSE(backend.isReady());
  std::vector<uint8_t> rgba;
  EXPECT_FALSE(backend.readPixels(rgba));
}

TEST(OffscreenBackendTest, ScaledSurfaceAndClipStack) {
  SdlOffscreenBackend backend(640, 360);  // half the design size
  RenderQueue queue;
  queue.pushClip(Rect(0, 0, 640, 720));                   // left half of the design
  queue.addSolidRect(Rect(0, 0, 1280, 720), Color4B(255, 0, 0, 255));
  // The green square starts at x = 1200, outside the clip, and would vanish if the clip were still
  // active.
  queue.popClip();
  // At half scale this covers columns 600 to 639 and rows 0 to 39, which includes the pixel (630,
  // 10) checked below.
  queue.addSolidRect(Rect(1200, 640, 80, 80), Color4B(0, 255, 0, 255));
  QueueExecutor executor;
  backend.clear(Color4B(0, 0, 0, 255));
  executor.execute(queue, backend);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(backend.readPixels(rgba));
  auto px = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * 640 + x) * 4]; };
  EXPECT_EQ(px(100, 100)[0], 255);   // clipped red on the left
  EXPECT_EQ(px(500, 300)[0], 0);     // not on the right
  EXPECT_EQ(px(630, 10)[1], 255);    // green square in the top-right corner
}

TEST(OffscreenBackendTest, TextureDrawnBySecondBackendAfterFirstIsGone) {
  // The reference keeps the texture alive through both rounds, beyond the life of each back end.
  RefPtr<Texture2D> texture(Texture2D::createFromPixels(2, 2, std::vector<uint8_t>(16, 255)));
  RenderQueue queue;
  queue.addSolidRect(Rect(0, 0, 10, 10), Color4B(0, 0, 0, 255));
  Vertex quad[4];
  const Vec2 corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int i = 0; i < 4; ++i) quad[i].position = corners[i];
  queue.addQuad(texture.get(), quad);
  QueueExecutor executor;
  // Each round destroys its back end and whatever it uploaded. The second one must upload again,
  // so the count is 1 both times; a handle left over from the first would be stale.
  for (int round = 0; round < 2; ++round) {
    SdlOffscreenBackend backend(1280, 720);
    backend.clear(Color4B(0, 0, 0, 255));
    executor.execute(queue, backend);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(backend.readPixels(rgba));
    // Row 680 is design height 720 - 680 = 40, inside the white quad and above the black 10 x 10
    // rectangle.
    EXPECT_EQ(rgba[(static_cast<size_t>(680) * 1280 + 50) * 4], 255) << round;
    EXPECT_EQ(backend.uploadCount(), 1);
  }
  AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace engine
