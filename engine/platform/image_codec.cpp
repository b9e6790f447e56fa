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
  IMG_Init(IMG_INIT_JPG);
}

}  // namespace

namespace {

// PNG files: a signature, then the IHDR chunk (length 13) with width and height.
constexpr size_t kPngHeaderBytes = 8 + 8 + 13;
// Larger images are refused before anything is allocated for them.
constexpr int kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 26;

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool hasPngSignature(const uint8_t* data, size_t size) {
  return data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool acceptableSize(uint32_t width, uint32_t height) {
  return width > 0 && height > 0 && width <= uint32_t(kMaxImageSide) && height <= uint32_t(kMaxImageSide) &&
         uint64_t(width) * height <= kMaxImagePixels;
}

// The bytes libpng reads, handed out in order; a read past the end is a libpng error.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->at) png_error(png, "file ends early");
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
}

void pngFailed(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message ? message : "bad PNG";
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}  // ancillary trouble: the image still reads

// Reads the header and sets the transforms that give 8-bit RGBA rows (palettes and grey
// expanded, a transparent colour made alpha, 16-bit channels stripped, no gamma change):
// the pixels SDL_image gave. Only plain locals here, since libpng leaves by longjmp.
bool readPngInfo(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  const int colour = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == size_t(width) * 4;
}

bool readPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_image(png, rows);
  return true;
}

// Decodes straight into the image's own buffer, row 0 at the top.
bool decodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  MemoryReader reader{data, size, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngFailed, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // Every chunk's CRC already guards the compressed data; the stream's own checksum
  // was a tenth of the decoding time.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_uint_32 width = 0, height = 0;
  bool ok = readPngInfo(png, info, width, height);
  if (ok && !acceptableSize(width, height)) {
    error = "image too large";
    ok = false;
  }
  if (ok) {
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + size_t(y) * width * 4;
    ok = readPngRows(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    out = DecodedImage();
    if (error.empty()) error = "bad PNG";
  }
  return ok;
}

bool hasJpegSignature(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// JPEG files (head images) through SDL_image's JPEG reader alone: its other readers
// (GIMP, SVG, TGA and more) are never needed and took downloaded bytes too (a GIMP
// header asked for terabytes).
bool decodeJpeg(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  initImageFormats();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  if (!acceptableSize(static_cast<uint32_t>(loaded->w), static_cast<uint32_t>(loaded->h))) {
    SDL_FreeSurface(loaded);
    error = "image too large";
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

}  // namespace

bool readPngSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (!hasPngSignature(data, size) || size < kPngHeaderBytes) return false;
  const uint8_t* chunk = data + 8;
  if (bigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  const uint32_t w = bigEndian32(chunk + 8), h = bigEndian32(chunk + 12);
  if (!acceptableSize(w, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
  out = DecodedImage();
  error.clear();
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    error = "empty file";
    return false;
  }
  if (hasPngSignature(data, size)) return decodePng(data, size, out, error);
  if (hasJpegSignature(data, size)) return decodeJpeg(data, size, out, error);
  error = "not a PNG or JPEG image";
  return false;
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
