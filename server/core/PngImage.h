// PNG images of the servers, written by libpng: 8-bit RGB. headImage() draws a user's
// head picture: a background colour and a centred disc coloured from a hash of the
// user's key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

// rgb holds width * height * 3 bytes, rows top to bottom; empty on failure.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> headImage(const std::string& key, int size);

}  // namespace server
