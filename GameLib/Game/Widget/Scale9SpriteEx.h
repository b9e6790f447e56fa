// Scale9SpriteEx: the framework's nine-slice sprite, made from one image file.
// Depends on engine/render (Scale9Sprite).
#pragma once

#include <string>

#include "engine/render/scale9_sprite.h"

class Scale9SpriteEx : public engine::Scale9Sprite {
 public:
  // Null when the image cannot be loaded.
  static Scale9SpriteEx* create(const std::string& fileName);
  bool init(const std::string& fileName);
};
