// Window back end: an SDL window with an accelerated renderer, or SDL's software
// renderer when no accelerated one is available. isReady() is false without a display.
#pragma once

#include <string>

#include "engine/render/sdl_render_target.h"

struct SDL_Window;

namespace engine {

class SdlWindowBackend : public SdlRenderTarget {
 public:
  SdlWindowBackend(const std::string& title, int width, int height);
  ~SdlWindowBackend() override;

  const char* name() const override { return "window"; }
  void present() override;

 private:
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace engine
