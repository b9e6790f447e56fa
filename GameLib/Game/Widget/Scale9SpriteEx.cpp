/*
 * Runs the base setup first and loads the image only if that succeeds.
 */
#include "GameLib/Game/Widget/Scale9SpriteEx.h"

Scale9SpriteEx* Scale9SpriteEx::create(const std::string& fileName) {
  return engine::createWith<Scale9SpriteEx>(fileName);
}

bool Scale9SpriteEx::init(const std::string& fileName) { return Scale9Sprite::init() && initWithFile(fileName); }
