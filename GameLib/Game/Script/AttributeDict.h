// Attribute access for the XML readers: the SAX attribute list (names and values
// alternating, ended by a null name) copied into a name-to-text map, and typed reads
// of one attribute with the shared value syntax (ValueParse). A missing attribute
// reads as the empty text, converted by the rule (0, false, (0, 0), ...).
// Limits: main thread only. Depends on ValueParse.
#pragma once

#include <map>
#include <string>

#include "GameLib/Game/Script/ValueParse.h"

namespace utility {

using AttributeDict = std::map<std::string, std::string>;

// Adds every name/value pair of the list; a null list adds nothing. A later
// duplicate name replaces the earlier value.
void createAttributeDict(AttributeDict& dict, const char** atts);

std::string valueForKey(const std::string& name, const AttributeDict& dict);
int valueForInt(const std::string& name, const AttributeDict& dict);
unsigned int valueForUInt(const std::string& name, const AttributeDict& dict);
float valueForFloat(const std::string& name, const AttributeDict& dict);
bool valueForBool(const std::string& name, const AttributeDict& dict);
engine::Vec2 valueForPoint(const std::string& name, const AttributeDict& dict);
engine::Size valueForSize(const std::string& name, const AttributeDict& dict);
engine::Rect valueForRect(const std::string& name, const AttributeDict& dict);
engine::Color3B valueForColour(const std::string& name, const AttributeDict& dict);
engine::Color4B valueForColour4B(const std::string& name, const AttributeDict& dict);
RandFloat valueForRandFloat(const std::string& name, const AttributeDict& dict);
RandPos valueForRandPos(const std::string& name, const AttributeDict& dict);
UserString valueForUserString(const std::string& name, const AttributeDict& dict);

}  // namespace utility
