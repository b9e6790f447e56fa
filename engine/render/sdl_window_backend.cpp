/*
 * Opens the window and gives its renderer to the base class, which does the drawing. A step that
 * fails is logged, and the destructor undoes only those that succeeded.
 */
#include "engine/render/sdl_window_backend.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logError("render", "no video: %s", SDL_GetError());
    return;
  }
  videoStarted_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logError("render", "cannot open a window: %s", SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  // Only when both attempts fail does attach() get null.
  if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) logError("render", "cannot create a renderer: %s", SDL_GetError());
  attach(renderer);
  // Must come before the first texture is drawn, because the filter is read when a texture is
  // created.
  setLinearFiltering(true);
}

SdlWindowBackend::~SdlWindowBackend() {
  // Reverse order of creation: renderer, window, then video.
  detach();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowBackend::present() {
  if (renderer()) SDL_RenderPresent(renderer());
}

}  // namespace engine
