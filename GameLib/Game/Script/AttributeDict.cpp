/*
 * Keeps an element's attributes as pairs of string views, in the order their names first appeared,
 * and turns one attribute's text into a typed value. Texts enter either as views of the caller's
 * list (addViews) or as copies held in owned_ (set), and both paths keep the names unique. The
 * typed reads go through valueForKey, which searches with find, and pass the text to a parser from
 * ValueParse.
 */
#include "GameLib/Game/Script/AttributeDict.h"

namespace utility {

AttributeDict::AttributeDict(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  for (const auto& pair : pairs) set(pair.first, pair.second);
}

AttributeDict::const_iterator AttributeDict::find(std::string_view name) const {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == name) return it;
  }
  return entries_.end();
}

// Each copy is a separate heap string, so the returned view stays valid when owned_ grows and
// moves its pointers; short strings stored directly in the vector would move their characters too.
std::string_view AttributeDict::keep(std::string_view text) {
  owned_.push_back(std::make_unique<std::string>(text));
  return *owned_.back();
}

void AttributeDict::set(std::string_view name, std::string_view value) {
  for (value_type& entry : entries_) {
    if (entry.first == name) {
      // The replaced text stays in owned_ until the dictionary goes, so `value` may itself be a
      // view of the old value.
      entry.second = keep(value);
      return;
    }
  }
  entries_.emplace_back(keep(name), keep(value));
}

void AttributeDict::addViews(const char** atts) {
  if (!atts) return;
  for (const char** at = atts; at[0]; at += 2) {
    std::string_view name = at[0], value = at[1] ? at[1] : "";
    bool replaced = false;
    // For x=1, y=2, x=3 the third pair overwrites the first entry, which leaves x=3, y=2 in that
    // order.
    for (value_type& entry : entries_) {
      if (entry.first == name) {
        entry.second = value;
        replaced = true;
      }
    }
    if (!replaced) entries_.emplace_back(name, value);
  }
}

void createAttributeDict(AttributeDict& dict, const char** atts) { dict.addViews(atts); }

std::string valueForKey(std::string_view name, const AttributeDict& dict) {
  auto it = dict.find(name);
  // An absent name and an empty value give the same result; a caller that must tell them apart
  // uses find.
  return it == dict.end() ? std::string() : std::string(it->second);
}

int valueForInt(std::string_view name, const AttributeDict& dict) { return parseInt(valueForKey(name, dict)); }
unsigned int valueForUInt(std::string_view name, const AttributeDict& dict) {
  return parseUInt(valueForKey(name, dict));
}
float valueForFloat(std::string_view name, const AttributeDict& dict) {
  return parseFloat(valueForKey(name, dict));
}
bool valueForBool(std::string_view name, const AttributeDict& dict) { return parseBool(valueForKey(name, dict)); }
engine::Vec2 valueForPoint(std::string_view name, const AttributeDict& dict) {
  return parsePoint(valueForKey(name, dict));
}
engine::Size valueForSize(std::string_view name, const AttributeDict& dict) {
  return parseSize(valueForKey(name, dict));
}
engine::Rect valueForRect(std::string_view name, const AttributeDict& dict) {
  return parseRect(valueForKey(name, dict));
}
engine::Color3B valueForColour(std::string_view name, const AttributeDict& dict) {
  return parseColour(valueForKey(name, dict));
}
engine::Color4B valueForColour4B(std::string_view name, const AttributeDict& dict) {
  return parseColour4B(valueForKey(name, dict));
}
RandFloat valueForRandFloat(std::string_view name, const AttributeDict& dict) {
  return parseRandFloat(valueForKey(name, dict));
}
RandPos valueForRandPos(std::string_view name, const AttributeDict& dict) {
  return parseRandPos(valueForKey(name, dict));
}
UserString valueForUserString(std::string_view name, const AttributeDict& dict) {
  return parseUserString(valueForKey(name, dict));
}

}  // namespace utility
