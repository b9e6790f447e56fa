/*
 * Builds PNG files in memory and draws a two-colour head picture from the hash of a key.
 * headImage() fills an RGB buffer and passes it to encodePng(), which puts a filter byte before
 * each row and wraps the rows in a zlib stream. The chunks follow the signature in the order IHDR,
 * IDAT, IEND. No state is shared, so equal arguments give equal bytes.
 */
#include "server/core/PngImage.h"

#include "server/core/Sha256.h"

namespace server {
namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  putU32(out, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  // The CRC covers the type and the data but not the length, hence the joined body.
  putU32(out, crc32(body.data(), body.size()));
}

std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  do {
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465, the
    // second marked final. Empty input still gets one final block from the do loop.
    size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
    z.push_back(pos + n == raw.size() ? 1 : 0);
    // Length and complement go low byte first, unlike the big-endian values of putU32().
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  putU32(z, adler32(raw.data(), raw.size()));
  return z;
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  putU32(header, uint32_t(width));
  putU32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  putChunk(out, "IHDR", header);
  std::vector<uint8_t> raw;
  raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), rgb.begin() + size_t(y) * width * 3, rgb.begin() + size_t(y + 1) * width * 3);
  }
  putChunk(out, "IDAT", storedZlib(raw));
  putChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> headImage(const std::string& key, int size) {
  std::array<uint8_t, 32> h = sha256(key.data(), key.size());
  std::vector<uint8_t> rgb(size_t(size) * size * 3);
  // Integer arithmetic: size 132 gives radius 52 and r2 2704, around the centre (66, 66).
  int r2 = (size * 2 / 5) * (size * 2 / 5);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int dx = x - size / 2, dy = y - size / 2;
      bool disc = dx * dx + dy * dy <= r2;
      uint8_t* p = &rgb[(size_t(y) * size + x) * 3];
      // The background stays within 200 to 255, so it is light whatever the hash.
      p[0] = disc ? h[0] : uint8_t(200 + h[3] % 56);
      p[1] = disc ? h[1] : uint8_t(200 + h[4] % 56);
      p[2] = disc ? h[2] : uint8_t(200 + h[5] % 56);
    }
  }
  return encodePng(size, size, rgb);
}

}  // namespace server
