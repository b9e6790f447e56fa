// Offscreen back end: an ARGB8888 surface drawn by SDL's software renderer. Needs no
// display, so it serves headless runs (the host without a window) and tests.
#pragma once

#include "engine/render/sdl_render_target.h"

struct SDL_Surface;

namespace engine {

class SdlOffscreenBackend : public SdlRenderTarget {
 public:
  SdlOffscreenBackend(int width, int height);
  ~SdlOffscreenBackend() override;

  const char* name() const override { return "offscreen"; }
  void present() override {}
  // The surface keeps its pixels from one frame to the next.
  bool keepsPixels() const override { return true; }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
