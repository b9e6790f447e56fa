#include "engine/render/sdl_offscreen_backend.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine {

SdlOffscreenBackend::SdlOffscreenBackend(int width, int height) {
  if (width <= 0 || height <= 0) {
    logError("render", "offscreen surface needs a positive size, got %dx%d", width, height);
    return;
  }
  // ARGB8888 is the format SDL's software blitters are fastest on (scaled, modulated and
  // blended copies and fills have specialised loops for it).
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    logError("render", "cannot create the offscreen surface: %s", SDL_GetError());
    return;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer) logError("render", "cannot create the software renderer: %s", SDL_GetError());
  attach(renderer);
  setPrepareCopies(true);
}

SdlOffscreenBackend::~SdlOffscreenBackend() {
  // The renderer draws into the surface, so it must go first. The base destructor's second
  // detach() then finds nothing left.
  detach();
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
