// A decoded image in memory: RGBA8 pixels, row 0 at the top, 4 bytes per pixel. A
// texture made from a PNG file knows its size from the header and decodes its pixels on
// first use (drawing, pixels()), so images of screens never shown are never decoded; a
// file that then fails to decode gives transparent pixels and one error line.
// The render back end keeps its own copy (a GPU or SDL texture) in backendHandle,
// created lazily, and compares `version` to notice changed pixels (versions are unique
// in the process, a new one for every texture and every change); backendRelease
// is called with the handle when the texture goes away. No drawing here.
// Depends on engine/core (Ref, Size).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  // Null (and a failed assertion) when the size is not positive or the pixel count is wrong.
  static Texture2D* createFromPixels(int width, int height, std::vector<uint8_t> rgba);
  // Null when the bytes do not start with a valid PNG header.
  static Texture2D* createFromPng(std::vector<uint8_t> encoded);
  ~Texture2D() override;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const {
    if (!encoded_.empty()) decodeNow();
    return pixels_;
  }
  // False while the pixels of a PNG texture wait for their first use.
  bool isDecoded() const { return encoded_.empty(); }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  // The file it was read from ("" for textures made from pixels).
  const std::string& path() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }

  // Replaces the pixels (same rules as createFromPixels) and bumps the version.
  bool setPixels(int width, int height, std::vector<uint8_t> rgba);

  // Owned by the render back end.
  void* backendHandle = nullptr;
  std::function<void(void*)> backendRelease;
  uint64_t version = 0;

 private:
  Texture2D() = default;
  static bool validSize(int width, int height, size_t bytes);
  void decodeNow() const;

  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable std::vector<uint8_t> encoded_;  // the PNG bytes until they are decoded
  std::string path_;
};

}  // namespace engine
