/*
 * Runs a SAX parse with this object as the delegator. The whole read happens inside the
 * constructors, and each start tag writes straight into ScriptDataManager or an engine cache. The
 * object itself keeps only the parse result, so it can be dropped once ok() has been checked.
 */
#include "GameLib/Game/Script/ScriptXMLparse.h"

#include <cstring>

#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Script/ScriptData.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sprite_frame_cache.h"
#include "engine/platform/texture_cache.h"

namespace {
// The attribute's text, or the empty text when it is missing.
std::string attribute(const char** atts, const char* name) {
  // A null from the search must not reach std::string, whose constructor does not accept one.
  const char* value = atts ? engine::findAttribute(atts, name) : nullptr;
  return value ? value : "";
}
}  // namespace

ScriptXMLparse::ScriptXMLparse(const std::string& fileName) {
  std::string path = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
  engine::SAXParser parser;
  parser.init("UTF-8");
  // Must be set before parse, which makes the callbacks. While a constructor runs, virtual calls
  // stop at this class, so a derived class's startElement would not be called.
  parser.setDelegator(this);
  // When the search finds nothing, the name is tried as given.
  ok_ = parser.parse(path.empty() ? fileName : path);
}

ScriptXMLparse::ScriptXMLparse(const char* data, size_t size) {
  engine::SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(this);
  ok_ = parser.parse(data, size);
}

void ScriptXMLparse::startElement(void* /*ctx*/, const char* name, const char** atts) {
  const std::string key = attribute(atts, "Key");
  const std::string value = attribute(atts, "Value");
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
    // Unlike addValue above, setValue replaces a text that is already stored, so a later file can
    // change an earlier one's text.
    ScriptDataManager::setValue<std::string>(key, value);
  } else if (std::strcmp(name, "LoadPic") == 0) {
    engine::TextureCache::getInstance()->addImage(attribute(atts, "Texture"));
  } else if (std::strcmp(name, "LoadFrames") == 0) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(attribute(atts, "ListFile"),
                                                                     attribute(atts, "ImgFile"));
  }
}

// Values come from attributes, which arrive with the start tag, so nothing is left to finish here.
void ScriptXMLparse::endElement(void* /*ctx*/, const char* /*name*/) {}
