#include "GameLib/Game/Script/ScriptXMLparse.h"

#include <cstring>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/platform/texture_cache.h"

using utility::valueForKey;

ScriptXMLparse::ScriptXMLparse(const std::string& fileName) {
  std::string path = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(this);
  ok_ = parser.parse(path.empty() ? fileName : path);
}

ScriptXMLparse::ScriptXMLparse(const char* data, size_t size) {
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(this);
  ok_ = parser.parse(data, size);
}

void ScriptXMLparse::startElement(void* /*ctx*/, const char* name, const char** atts) {
  utility::AttributeDict dict;
  utility::createAttributeDict(dict, atts);
  const std::string key = valueForKey("Key", dict);
  const std::string value = valueForKey("Value", dict);
  if (std::strcmp(name, "ScriptValueInt") == 0) {
    ScriptDataManager::addValue<int>(key, utility::parseInt(value));
  } else if (std::strcmp(name, "ScriptValueFloat") == 0) {
    ScriptDataManager::addValue<float>(key, utility::parseFloat(value));
  } else if (std::strcmp(name, "ScriptValueStr") == 0) {
    ScriptDataManager::addValue<std::string>(key, value);
  } else if (std::strcmp(name, "ScriptValuePoint") == 0) {
    ScriptDataManager::addValue<engine::Vec2>(key, utility::parsePoint(value));
  } else if (std::strcmp(name, "ScriptValueSize") == 0) {
    ScriptDataManager::addValue<engine::Size>(key, utility::parseSize(value));
  } else if (std::strcmp(name, "ReplaceStr") == 0) {
    ScriptDataManager::setValue<std::string>(key, value);
  } else if (std::strcmp(name, "LoadPic") == 0) {
    engine::TextureCache::getInstance()->addImage(valueForKey("Texture", dict));
  } else if (std::strcmp(name, "LoadFrames") == 0) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(valueForKey("ListFile", dict),
                                                                     valueForKey("ImgFile", dict));
  }
}

void ScriptXMLparse::endElement(void* /*ctx*/, const char* /*name*/) {}
