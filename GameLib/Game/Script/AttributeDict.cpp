/*
 * Turns a SAX attribute list into a map, then answers each typed read in two steps: valueForKey
 * fetches the text and the matching ValueParse function converts it. The map holds its own copies
 * of names and values, so reads do not depend on the parser's list staying alive.
 */
#include "GameLib/Game/Script/AttributeDict.h"

namespace utility {

void createAttributeDict(AttributeDict& dict, const char** atts) {
  if (!atts) return;
  // Only the name is tested for the end, and each step skips two pointers, so every name needs a
  // value slot after it, even a null one. A null value is stored as empty text, since a
  // std::string cannot be built from a null pointer; it then reads the same as a missing
  // attribute.
  for (const char** at = atts; at[0]; at += 2) dict[at[0]] = at[1] ? at[1] : "";
}

std::string valueForKey(const std::string& name, const AttributeDict& dict) {
  auto it = dict.find(name);
  return it == dict.end() ? std::string() : it->second;
}

int valueForInt(const std::string& name, const AttributeDict& dict) { return parseInt(valueForKey(name, dict)); }
unsigned int valueForUInt(const std::string& name, const AttributeDict& dict) {
  return parseUInt(valueForKey(name, dict));
}
float valueForFloat(const std::string& name, const AttributeDict& dict) {
  return parseFloat(valueForKey(name, dict));
}
bool valueForBool(const std::string& name, const AttributeDict& dict) { return parseBool(valueForKey(name, dict)); }
engine::Vec2 valueForPoint(const std::string& name, const AttributeDict& dict) {
  return parsePoint(valueForKey(name, dict));
}
engine::Size valueForSize(const std::string& name, const AttributeDict& dict) {
  return parseSize(valueForKey(name, dict));
}
engine::Rect valueForRect(const std::string& name, const AttributeDict& dict) {
  return parseRect(valueForKey(name, dict));
}
engine::Color3B valueForColour(const std::string& name, const AttributeDict& dict) {
  return parseColour(valueForKey(name, dict));
}
engine::Color4B valueForColour4B(const std::string& name, const AttributeDict& dict) {
  return parseColour4B(valueForKey(name, dict));
}
RandFloat valueForRandFloat(const std::string& name, const AttributeDict& dict) {
  return parseRandFloat(valueForKey(name, dict));
}
RandPos valueForRandPos(const std::string& name, const AttributeDict& dict) {
  return parseRandPos(valueForKey(name, dict));
}
UserString valueForUserString(const std::string& name, const AttributeDict& dict) {
  return parseUserString(valueForKey(name, dict));
}

}  // namespace utility
