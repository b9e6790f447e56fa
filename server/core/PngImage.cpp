/*
 * Paints a two-colour RGB picture from the SHA-256 of a key and packs it into PNG bytes in memory,
 * with an empty vector standing for failure all the way up to headImage's caller.
 */
#include "server/core/PngImage.h"

#include <png.h>

#include "server/core/Sha256.h"

namespace server {

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3) return {};
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call then writes into a
  // buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

std::vector<uint8_t> headImage(const std::string& key, int size) {
  std::array<uint8_t, 32> h = sha256(key.data(), key.size());
  std::vector<uint8_t> rgb(size_t(size) * size * 3);
  // The disc's radius is two fifths of the side: size 100 gives 40, so r2 is 1600.
  int r2 = (size * 2 / 5) * (size * 2 / 5);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int dx = x - size / 2, dy = y - size / 2;
      bool disc = dx * dx + dy * dy <= r2;
      uint8_t* p = &rgb[(size_t(y) * size + x) * 3];
      // The remainder keeps background channels within 200 to 255, a light tone.
      p[0] = disc ? h[0] : uint8_t(200 + h[3] % 56);
      p[1] = disc ? h[1] : uint8_t(200 + h[4] % 56);
      p[2] = disc ? h[2] : uint8_t(200 + h[5] % 56);
    }
  }
  return encodePng(size, size, rgb);
}

}  // namespace server
