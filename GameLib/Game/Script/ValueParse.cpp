#include "GameLib/Game/Script/ValueParse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "GameLib/Game/Script/UtilityString.h"
#include "engine/core/log.h"

namespace utility {
namespace {

// Only spaces or tabs may follow the number.
bool onlyBlanksFrom(const char* at) {
  for (; *at; ++at) {
    if (*at != ' ' && *at != '\t') return false;
  }
  return true;
}

// A decimal integer as a standard stream reads it: leading white space, a sign,
// digits; out of the 64-bit range fails.
bool readInteger(const std::string& text, long long& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(begin, &end, 10);
  // end == begin means that no digits were read. errno is cleared before the call because strtoll
  // sets it on overflow but does not reset it on success.
  if (end == begin || errno == ERANGE || !onlyBlanksFrom(end)) return false;
  out = value;
  return true;
}

// Powers of ten a short decimal's digits are divided by.
constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// A plain decimal ("-12", "0.25", "3.", ".5"): a sign, at most 9 digits of which at
// most 7 follow the point, then only blanks. Its digits are divided exactly in double and
// rounded once more to float, which for so few digits is the float nearest the decimal,
// as strtof gives it. False for anything else, which the full reader then takes.
bool readPlainDecimal(std::string_view text, float& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t digits = 0;
  int count = 0, fraction = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + static_cast<uint64_t>(c - '0');
      ++count;
      fraction += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    if (count > 9) return false;
  }
  if (count == 0 || fraction > 7) return false;
  for (; i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\t') return false;
  }
  const double value = static_cast<double>(digits) / kTens[fraction];
  out = static_cast<float>(negative ? -value : value);
  return true;
}

// A decimal number as a standard stream reads it (fraction and exponent; no hex,
// no inf or nan, which the C conversion alone would accept).
bool readFloat(std::string_view text, float& out) {
  if (readPlainDecimal(text, out)) return true;
  if (text.find_first_not_of("0123456789+-.eE \t\n\v\f\r") != std::string_view::npos) return false;
  const std::string copy(text);  // strtof needs the terminating zero
  const char* begin = copy.c_str();
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(begin, &end);
  if (end == begin || !onlyBlanksFrom(end)) return false;
  if (errno == ERANGE && std::isinf(value)) return false;
  out = value;
  return true;
}

uint8_t toChannel(const std::string& text) {
  float v = parseFloat(text);
  // Fractions are cut, not rounded: 12.7 gives 12, while 300 is held at 255 and -5 at 0. The
  // bounds come first because converting an out-of-range float to uint8_t is undefined.
  if (!(v > 0.0f)) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(v);
}

// Splits at every space into exactly n floats; false when the piece count differs (an
// unreadable piece reads as 0).
bool parseFloats(const std::string& text, size_t n, float* out) {
  if (text.empty()) return false;
  std::string_view rest(text);
  for (size_t i = 0; i < n; ++i) {
    const size_t space = rest.find(' ');
    const bool last = i + 1 == n;
    if (last != (space == std::string_view::npos)) return false;
    float value = 0.0f;
    out[i] = readFloat(rest.substr(0, space), value) ? value : 0.0f;
    if (!last) rest.remove_prefix(space + 1);
  }
  return true;
}

}  // namespace

int parseInt(const std::string& text) {
  long long value = 0;
  if (!readInteger(text, value)) return 0;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int>(value);
}

unsigned int parseUInt(const std::string& text) {
  long long value = 0;
  if (!readInteger(text, value)) return 0;
  // The lower bound is the signed minimum, so -1 passes and becomes 4294967295, while 4294967296
  // gives 0.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max()) return 0;
  return static_cast<unsigned int>(value);
}

float parseFloat(const std::string& text) {
  float value = 0.0f;
  return readFloat(text, value) ? value : 0.0f;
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
  // The Key test must come before the two-number case, or Key:hp would be read as the range 0 to
  // 0. The bounds are not sorted: 5:2 keeps min 5 and max 2.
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
    // The points are paired by axis: 10 20:30 40 gives x from 10 to 30 and y from 20 to 40. A
    // malformed point counts as (0, 0) and is not reported.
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
  // The word Key without a colon is a single piece and so an ordinary literal.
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
