#include "engine/platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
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
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  // Converted once, straight into the image's own buffer.
  out.width = loaded->w;
  out.height = loaded->h;
  out.rgba.resize(static_cast<size_t>(loaded->w) * static_cast<size_t>(loaded->h) * 4);
  // A colour key (transparency of an RGB or grey image) is applied only by a surface
  // conversion; so are palettes.
  bool converted = false;
  if (!SDL_HasColorKey(loaded) && !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
    SDL_LockSurface(loaded);
    converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                  SDL_PIXELFORMAT_RGBA32, out.rgba.data(), loaded->w * 4) == 0;
    SDL_UnlockSurface(loaded);
  }
  if (!converted) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    converted = rgba != nullptr;
    if (rgba) {
      const size_t row = static_cast<size_t>(rgba->w) * 4;
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.rgba[row * static_cast<size_t>(y)],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
      }
      SDL_UnlockSurface(rgba);
      SDL_FreeSurface(rgba);
    }
  }
  SDL_FreeSurface(loaded);
  if (!converted) {
    out = DecodedImage();
    error = SDL_GetError();
    return false;
  }
  return out.width > 0 && out.height > 0;
}

namespace {

// Rows written with libpng at its fastest compression and unfiltered (screens of flat
// colours compress as well without a filter, and the filter pass costs a fifth of the
// writing): a screenshot is written on the frame it is asked for, and the default level
// took longer than drawing the frame.
bool writePngRows(FILE* file, int width, int height, const uint8_t* rgba) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = writePngRows(file, width, height, rgba.data());
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::remove(path.c_str());
  return ok;
}

}  // namespace engine
