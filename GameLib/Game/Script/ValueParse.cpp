#include "GameLib/Game/Script/ValueParse.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

#include "GameLib/Game/Script/UtilityString.h"
#include "engine/core/log.h"

namespace utility {
namespace {

// Reads one T from the text; the rest may only be spaces or tabs.
template <class T>
bool readNumber(const std::string& text, T& out) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  T value{};
  if (!(in >> value)) return false;
  char c;
  while (in.get(c)) {
    if (c != ' ' && c != '\t') return false;
  }
  out = value;
  return true;
}

uint8_t toChannel(const std::string& text) {
  float v = parseFloat(text);
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(v);
}

// Splits into exactly n floats; false when the piece count differs.
bool parseFloats(const std::string& text, size_t n, float* out) {
  std::vector<std::string> pieces = split(text, " ");
  if (pieces.size() != n) return false;
  for (size_t i = 0; i < n; ++i) out[i] = parseFloat(pieces[i]);
  return true;
}

}  // namespace

int parseInt(const std::string& text) {
  int value = 0;
  return readNumber(text, value) ? value : 0;
}

unsigned int parseUInt(const std::string& text) {
  long long value = 0;
  if (!readNumber(text, value)) return 0;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max()) return 0;
  return static_cast<unsigned int>(value);
}

float parseFloat(const std::string& text) {
  float value = 0.0f;
  return readNumber(text, value) ? value : 0.0f;
}

bool parseBool(const std::string& text) { return text == "True" || text == "true" || text == "1"; }

engine::Vec2 parsePoint(const std::string& text) {
  float v[2];
  return parseFloats(text, 2, v) ? engine::Vec2(v[0], v[1]) : engine::Vec2();
}

engine::Size parseSize(const std::string& text) {
  float v[2];
  return parseFloats(text, 2, v) ? engine::Size(v[0], v[1]) : engine::Size();
}

engine::Rect parseRect(const std::string& text) {
  float v[4];
  return parseFloats(text, 4, v) ? engine::Rect(v[0], v[1], v[2], v[3]) : engine::Rect();
}

engine::Color3B parseColour(const std::string& text) {
  std::vector<std::string> pieces = split(text, " ");
  if (pieces.size() != 3) {
    engine::reportAssert(text + " parseColour Error", "parseColour", __LINE__);
    return engine::Color3B::white();
  }
  return {toChannel(pieces[0]), toChannel(pieces[1]), toChannel(pieces[2])};
}

engine::Color4B parseColour4B(const std::string& text) {
  std::vector<std::string> pieces = split(text, " ");
  if (pieces.size() != 4) {
    engine::reportAssert(text + " parseColour Error", "parseColour4B", __LINE__);
    return {255, 255, 255, 255};
  }
  return {toChannel(pieces[0]), toChannel(pieces[1]), toChannel(pieces[2]), toChannel(pieces[3])};
}

RandFloat parseRandFloat(const std::string& text) {
  RandFloat result;
  std::vector<std::string> pieces = split(text, ":");
  if (pieces.size() == 2 && pieces[0] == "Key") {
    result.key = pieces[1];
  } else if (pieces.size() == 1) {
    result.min = result.max = parseFloat(pieces[0]);
  } else if (pieces.size() == 2) {
    result.min = parseFloat(pieces[0]);
    result.max = parseFloat(pieces[1]);
  } else {
    engine::reportAssert(text + " parseRandFloat Error", "parseRandFloat", __LINE__);
  }
  return result;
}

RandPos parseRandPos(const std::string& text) {
  RandPos result;
  std::vector<std::string> pieces = split(text, ":");
  if (pieces.size() == 2 && pieces[0] == "Key") {
    result.key = pieces[1];
  } else if (pieces.size() == 1) {
    engine::Vec2 p = parsePoint(pieces[0]);
    result.x.min = result.x.max = p.x;
    result.y.min = result.y.max = p.y;
  } else if (pieces.size() == 2) {
    engine::Vec2 a = parsePoint(pieces[0]);
    engine::Vec2 b = parsePoint(pieces[1]);
    result.x.min = a.x;
    result.x.max = b.x;
    result.y.min = a.y;
    result.y.max = b.y;
  } else {
    engine::reportAssert(text + " parseRandPos Error", "parseRandPos", __LINE__);
  }
  return result;
}

UserString parseUserString(const std::string& text) {
  UserString result;
  std::vector<std::string> pieces = split(text, ":");
  if (pieces.size() == 2 && pieces[0] == "Key") {
    result.key = pieces[1];
  } else if (pieces.size() == 1 && !pieces[0].empty()) {
    result.value = pieces[0];
  } else {
    engine::reportAssert(text + " parseUserString Error", "parseUserString", __LINE__);
  }
  return result;
}

}  // namespace utility
