/*
 * Converts between encoded image bytes and tightly packed RGBA pixels by way of SDL surfaces.
 * Decoding loads whatever format SDL2_image recognises, converts it to one layout and copies it
 * out row by row; saving wraps the caller's pixels in a surface without copying them.
 */
#include "engine/platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

void initImageFormats() {
  static bool done = false;
  if (done) return;
  done = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

}  // namespace

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  out = DecodedImage();
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    error = "empty file";
    return false;
  }
  initImageFormats();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 hands `rw` over: SDL2_image closes it whether or not loading works, so it must not be
  // closed again.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any processor.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  out.rgba.resize(row * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied by row because SDL may pad its rows: at width 3 a row has 12 bytes of pixels, but the
    // pitch may be larger.
    std::memcpy(&out.rgba[row * static_cast<size_t>(y)], static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out.width > 0 && out.height > 0;
}

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return false;
  }
  initImageFormats();
  // The surface only borrows the vector's memory, so `rgba` must outlive it; freeing the surface
  // leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
