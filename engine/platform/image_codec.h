// Image decoding (PNG over libpng straight into the image's buffer, JPEG over SDL2_image;
// no other format) and PNG writing over libpng. Decoded images are RGBA8 with
// row 0 at the top. Images over 16384 pixels a side or 2^26 pixels are refused. The only
// file of the platform module that includes SDL or libpng headers for images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// The size a PNG file's header declares, without decoding it; false when the bytes do
// not start with a PNG signature and a well-formed header of an acceptable size.
bool readPngSize(const uint8_t* data, size_t size, int& width, int& height);
// False (with `error` set) when the bytes are not a readable image.
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
// Writes RGBA8 pixels (row 0 at the top) as a PNG file; false on failure.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
