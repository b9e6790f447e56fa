// Attribute access for the XML readers: the SAX attribute list (names and values
// alternating, ended by a null name) as a name-to-text table, and typed reads of one
// attribute with the shared value syntax (ValueParse). A missing attribute reads as the
// empty text, converted by the rule (0, false, (0, 0), ...).
// The table is a short list in file order searched from the front: an element has a
// handful of attributes, and a tree of map nodes per element, with a copy of every name
// and value, was most of a screen file's reading time. Filled from a SAX list it holds
// views of the parser's own texts, valid while that element is being read (the readers
// use it only there); pairs given to the constructor or to set() are copied.
// Limits: main thread only. Move-only. Depends on ValueParse.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameLib/Game/Script/ValueParse.h"

namespace utility {

class AttributeDict {
 public:
  using value_type = std::pair<std::string_view, std::string_view>;
  using const_iterator = std::vector<value_type>::const_iterator;

  AttributeDict() = default;
  // Copies of the pairs; a later duplicate name replaces the earlier value.
  AttributeDict(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

  // The entry of `name`, or end().
  const_iterator find(std::string_view name) const;
  // Adds a copy of the name and value, or replaces the value of a name already there.
  void set(std::string_view name, std::string_view value);
  // Views of a SAX attribute list (see createAttributeDict).
  void addViews(const char** atts);

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::string_view keep(std::string_view text);

  std::vector<value_type> entries_;
  std::vector<std::unique_ptr<std::string>> owned_;  // texts copied by set()
};

// Adds every name/value pair of the list as views of its texts; a null list adds
// nothing. A later duplicate name replaces the earlier value (a well-formed document
// has none).
void createAttributeDict(AttributeDict& dict, const char** atts);

std::string valueForKey(std::string_view name, const AttributeDict& dict);
int valueForInt(std::string_view name, const AttributeDict& dict);
unsigned int valueForUInt(std::string_view name, const AttributeDict& dict);
float valueForFloat(std::string_view name, const AttributeDict& dict);
bool valueForBool(std::string_view name, const AttributeDict& dict);
engine::Vec2 valueForPoint(std::string_view name, const AttributeDict& dict);
engine::Size valueForSize(std::string_view name, const AttributeDict& dict);
engine::Rect valueForRect(std::string_view name, const AttributeDict& dict);
engine::Color3B valueForColour(std::string_view name, const AttributeDict& dict);
engine::Color4B valueForColour4B(std::string_view name, const AttributeDict& dict);
RandFloat valueForRandFloat(std::string_view name, const AttributeDict& dict);
RandPos valueForRandPos(std::string_view name, const AttributeDict& dict);
UserString valueForUserString(std::string_view name, const AttributeDict& dict);

}  // namespace utility
