// Image decoding over SDL2_image (PNG, JPEG and the other formats it reads) and PNG
// writing over libpng. Decoded images are RGBA8 with row 0 at the top. The only file of
// the platform module that includes SDL or libpng headers for images.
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

// False (with `error` set) when the bytes are not a readable image.
bool decodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);
// Writes RGBA8 pixels (row 0 at the top) as a PNG file; false on failure.
bool savePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
