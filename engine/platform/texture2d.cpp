#include "engine/platform/texture2d.h"

#include "engine/core/log.h"
#include "engine/platform/image_codec.h"

namespace engine {

namespace {
// Versions are unique in the process: a texture made at the address of a freed one never
// carries the version the renderer remembers of the old pixels.
uint64_t g_nextVersion = 1;
}  // namespace

bool Texture2D::validSize(int width, int height, size_t bytes) {
  if (width <= 0 || height <= 0) return false;
  // Dividing the byte count avoids overflow in width * height * 4. For 2x3, 24 bytes pass (24 / 4
  // / 2 = 3, 24 % 8 = 0); 25 pass the division but fail the remainder.
  return bytes / 4 / static_cast<size_t>(width) == static_cast<size_t>(height) && bytes % (4 * static_cast<size_t>(width)) == 0;
}

Texture2D* Texture2D::createFromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto* texture = new Texture2D();
  if (!texture->setPixels(width, height, std::move(rgba))) {
    delete texture;
    return nullptr;
  }
  return autorelease(texture);
}

Texture2D* Texture2D::createFromPng(std::vector<uint8_t> encoded) {
  int width = 0, height = 0;
  if (!readPngSize(encoded.data(), encoded.size(), width, height)) return nullptr;
  auto* texture = new Texture2D();
  texture->width_ = width;
  texture->height_ = height;
  texture->encoded_ = std::move(encoded);
  texture->version = g_nextVersion++;
  return autorelease(texture);
}

// The pixels are the same whenever they are decoded: the version stays.
void Texture2D::decodeNow() const {
  std::vector<uint8_t> encoded = std::move(encoded_);
  encoded_.clear();
  DecodedImage image;
  std::string error;
  if (decodeImage(encoded.data(), encoded.size(), image, error) && image.width == width_ && image.height == height_) {
    pixels_ = std::move(image.rgba);
    return;
  }
  logError("Texture2D", "image %s not decoded: %s", path_.c_str(), error.empty() ? "size differs" : error.c_str());
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Texture2D::~Texture2D() {
  if (backendHandle && backendRelease) backendRelease(backendHandle);
}

bool Texture2D::setPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!KIV_CHECK(validSize(width, height, rgba.size()), "Texture2D: pixel count does not match the size")) {
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  encoded_.clear();
  version = g_nextVersion++;
  return true;
}

}  // namespace engine
