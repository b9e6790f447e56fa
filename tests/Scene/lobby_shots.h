// Screenshots of the whole lobby for tests: an offscreen renderer at the design size,
// `take` lets the screen settle, draws it, keeps its pixels and writes it as
// "lobby_<name>.png" into the build output (screens/); `pixel` reads the last shot in
// design coordinates (y up); `writeContactSheet` puts every shot at half size, two to
// a row, on one sheet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "tests/Scene/lobby_fixture.h"

#ifndef KIV_SCREEN_DIR
#define KIV_SCREEN_DIR "build/screens"
#endif

namespace lobbytest {

class LobbyShotsTest : public LobbyTest {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  struct Shot {
    std::string name;
    std::vector<uint8_t> rgba;
  };

  void SetUp() override {
    LobbyTest::SetUp();
    renderer_ = std::make_unique<engine::Renderer>(std::make_unique<engine::SdlOffscreenBackend>(kWidth, kHeight),
                                                   engine::Size(kWidth, kHeight));
  }
  void TearDown() override {
    renderer_.reset();
    LobbyTest::TearDown();
  }

  // Lets the screen settle (popups open, notices slide) and keeps its pixels.
  void take(const std::string& name) {
    stepSeconds(0.6f);
    renderer_->invalidate();
    renderer_->drawFrame();
    Shot shot{name, {}};
    ASSERT_TRUE(renderer_->backend().readPixels(shot.rgba));
    ASSERT_EQ(shot.rgba.size(), static_cast<size_t>(kWidth * kHeight * 4));
    engine::FileUtils::getInstance()->createDirectory(KIV_SCREEN_DIR);
    EXPECT_TRUE(engine::savePng(std::string(KIV_SCREEN_DIR) + "/lobby_" + name + ".png", kWidth, kHeight, shot.rgba));
    shots_.push_back(std::move(shot));
  }

  // The pixel at design coordinates (y up) of the last shot.
  engine::Color4B pixel(int x, int yUp) const {
    const std::vector<uint8_t>& rgba = shots_.back().rgba;
    size_t at = (static_cast<size_t>(kHeight - 1 - yUp) * kWidth + static_cast<size_t>(x)) * 4;
    return engine::Color4B(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
  }

  void writeContactSheet(const std::string& fileName) const {
    const int cell = 2, columns = 2;
    const int w = kWidth / cell, h = kHeight / cell;
    const int rows = static_cast<int>((shots_.size() + columns - 1) / columns);
    std::vector<uint8_t> sheet(static_cast<size_t>(w * columns * h * rows * 4), 40);
    for (size_t i = 0; i < shots_.size(); ++i) {
      int ox = static_cast<int>(i % columns) * w, oy = static_cast<int>(i / columns) * h;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const uint8_t* from = &shots_[i].rgba[(static_cast<size_t>(y * cell) * kWidth + x * cell) * 4];
          uint8_t* to = &sheet[(static_cast<size_t>(oy + y) * w * columns + ox + x) * 4];
          for (int c = 0; c < 4; ++c) to[c] = from[c];
        }
      }
    }
    EXPECT_TRUE(engine::savePng(std::string(KIV_SCREEN_DIR) + "/" + fileName, w * columns, h * rows, sheet));
  }

  std::unique_ptr<engine::Renderer> renderer_;
  std::vector<Shot> shots_;
};

}  // namespace lobbytest
