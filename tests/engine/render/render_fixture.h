// Shared fixture of the render tests: an offscreen 1280x720 surface (one design unit is
// one pixel), a scene to put nodes in, frames drawn on demand, and pixel reads in
// design coordinates (y up). Textures are made from pixels so no image files are needed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/texture2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"

namespace engine::testing {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
};

// True when every channel is within `tolerance` of the expected colour.
bool near(const Pixel& p, int r, int g, int b, int tolerance = 8);

// The queue drawn whole, no command left out, on a fresh 1280x720 surface cleared to
// (30, 30, 30): the picture a renderer that skips or caches commands must still give.
std::vector<uint8_t> everyCommandOnAFreshSurface(const RenderQueue& queue);

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Draws the scene and reads the frame back.
  void drawFrame();
  // The pixel under design point (x, y) of the last frame.
  Pixel at(float x, float y) const;
  // Pixels of the design rectangle that differ from the background colour.
  int countNonBackground(const Rect& designRect) const;

  // A solid texture, or one with four coloured quadrants (tl red, tr green, bl blue, br white).
  static Texture2D* solidTexture(int w, int h, Color4B color);
  static Texture2D* quadrantTexture(int w, int h);

  Scene* scene = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<uint8_t> frame;
  Color4B background{0, 0, 0, 255};
};

}  // namespace engine::testing
