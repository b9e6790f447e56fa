// Textures by file name. addImage resolves the name through FileUtils, reads it once
// (a PNG file's pixels are decoded when first used, other formats at once) and keeps it
// until removed; a missing or undecodable file gives null and one error
// line per file name (later calls stay silent). Textures are kept under the name as
// given and under the resolved path.
// Main thread only. Depends on FileUtils and image_codec (SDL2_image).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/texture2d.h"

namespace engine {

class TextureCache {
 public:
  static TextureCache* getInstance();

  Texture2D* addImage(const std::string& fileName);
  // Decodes image bytes (e.g. a downloaded head image) and keeps them under `key`.
  Texture2D* addImageFromData(const std::string& key, const std::vector<uint8_t>& data);
  // Keeps a texture made elsewhere under `key` (retained).
  void addTexture(const std::string& key, Texture2D* texture);
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();

 private:
  TextureCache() = default;
  void reportOnce(const std::string& name, const std::string& why);

  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::set<std::string> reported_;
};

}  // namespace engine
