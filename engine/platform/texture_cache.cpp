/*
 * Maps names to shared textures. addImage tries the name as given, then its resolved path, and
 * reads the file only when both miss; a texture found or made is stored under the name, so the
 * next call ends at the first lookup. addImageFromData and addTexture store straight under the
 * caller's key.
 */
#include "engine/platform/texture_cache.h"

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"

namespace engine {
namespace {

const char* kTag = "TextureCache";

Texture2D* decodeTexture(const std::vector<uint8_t>& data, std::string& error) {
  DecodedImage image;
  if (!decodeImage(data.data(), data.size(), image, error)) return nullptr;
  return Texture2D::createFromPixels(image.width, image.height, std::move(image.rgba));
}

}  // namespace

TextureCache* TextureCache::getInstance() {
  static TextureCache* cache = new TextureCache();
  return cache;
}

void TextureCache::reportOnce(const std::string& name, const std::string& why) {
  // insert() gives false for a name already reported. Names are forgotten only in
  // removeAllTextures, after which a file that still fails is logged once more.
  if (!reported_.insert(name).second) return;
  logError(kTag, "image %s not loaded: %s", name.c_str(), why.c_str());
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
  if (Texture2D* known = getTextureForKey(fileName)) return known;
  std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
  if (path.empty()) {
    reportOnce(fileName, "file not found");
    return nullptr;
  }
  if (Texture2D* known = getTextureForKey(path)) {
    // Two spellings that resolve to one file share one texture; the second gets its own entry
    // here.
    textures_[fileName] = known;
    return known;
  }
  // A PNG file is decoded when it is first drawn; other files now.
  std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(path);
  std::string error;
  int width = 0, height = 0;
  // readPngSize only reads the bytes, so they are still whole for either branch; just the PNG
  // branch moves them away.
  Texture2D* texture = readPngSize(data.data(), data.size(), width, height) ? Texture2D::createFromPng(std::move(data))
                                                                            : decodeTexture(data, error);
  if (!texture) {
    reportOnce(fileName, error);
    return nullptr;
  }
  texture->setPath(path);
  textures_[fileName] = texture;
  textures_[path] = texture;
  return texture;
}

Texture2D* TextureCache::addImageFromData(const std::string& key, const std::vector<uint8_t>& data) {
  std::string error;
  Texture2D* texture = decodeTexture(data, error);
  if (!texture) {
    logError(kTag, "image %s not decoded: %s", key.c_str(), error.c_str());
    return nullptr;
  }
  textures_[key] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (texture) textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

// Drops this key alone: a texture also held under its resolved path stays, and addImage finds it
// there again.
void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() {
  textures_.clear();
  reported_.clear();
}

}  // namespace engine
