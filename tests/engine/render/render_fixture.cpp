/*
 * Gives each render test a running scene and an offscreen 1280x720 renderer, and turns what was
 * drawn into colours a test can compare. Pixel reads come from the copy in `frame`, not from the
 * live surface, so drawFrame() has to run again after a scene change before at() or
 * countNonBackground() can see it. The texture makers build RGBA bytes in memory, four per pixel
 * with row 0 first.
 */
#include "render_fixture.h"

#include <cstdlib>

#include "engine/render/queue_executor.h"

namespace engine::testing {

// Alpha is not compared, so a pixel with the right colour but another alpha still matches.
bool near(const Pixel& p, int r, int g, int b, int tolerance) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

std::vector<uint8_t> everyCommandOnAFreshSurface(const RenderQueue& queue) {
  SdlOffscreenBackend fresh(1280, 720);
  fresh.clear(Color4B(30, 30, 30, 255));
  QueueExecutor executor;
  executor.execute(queue, fresh);
  std::vector<uint8_t> rgba;
  EXPECT_TRUE(fresh.readPixels(rgba));
  return rgba;
}

void RenderTest::SetUp() {
  Director::resetForTests();
  renderer = std::make_unique<Renderer>(std::make_unique<SdlOffscreenBackend>(1280, 720));
  // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a backend that
  // did not start.
  ASSERT_TRUE(renderer->backend().isReady());
  renderer->setClearColor(background);
  scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  Director::getInstance()->step(0.016f);
}

void RenderTest::TearDown() {
  renderer.reset();
  Director::resetForTests();
}

void RenderTest::drawFrame() {
  renderer->drawFrame();
  ASSERT_TRUE(renderer->backend().readPixels(frame));
}

Pixel RenderTest::at(float x, float y) const {
  // Design y counts up from the bottom while rows count down from the top: y = 0 is row 719 and y
  // = 100 is row 619.
  int px = static_cast<int>(x), py = 719 - static_cast<int>(y);
  // Off the surface, or before the first frame, each channel is -1, which no stored byte can be.
  if (px < 0 || py < 0 || px >= 1280 || py >= 720 || frame.empty()) return Pixel{-1, -1, -1, -1};
  const uint8_t* p = &frame[(static_cast<size_t>(py) * 1280 + px) * 4];
  return Pixel{p[0], p[1], p[2], p[3]};
}

int RenderTest::countNonBackground(const Rect& r) const {
  int count = 0;
  // Half-open on both axes: a rectangle from 10 to 20 covers 10 to 19, so adjoining rectangles
  // share no pixels.
  for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
    for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x) {
      if (!near(at(static_cast<float>(x), static_cast<float>(y)), background.r, background.g, background.b, 10)) ++count;
    }
  }
  return count;
}

Texture2D* RenderTest::solidTexture(int w, int h, Color4B c) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = c.r; rgba[i + 1] = c.g; rgba[i + 2] = c.b; rgba[i + 3] = c.a;
  }
  return Texture2D::createFromPixels(w, h, std::move(rgba));
}

Texture2D* RenderTest::quadrantTexture(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // With an odd size the right and bottom parts get the extra pixel: for w = 5, columns 0-1
      // are left and 2-4 right.
      bool right = x >= w / 2, bottom = y >= h / 2;
      Color4B c = !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                          : (right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
  }
  return Texture2D::createFromPixels(w, h, std::move(rgba));
}

}  // namespace engine::testing
