// The text syntax every framework file uses for attribute values (value, skin and
// scene files): int, unsigned, float, bool, point, size, rect, colour, colour with
// alpha, random float, random point and user string. Each rule has a fallback for
// malformed text (0, false, (0, 0), white...), so a reader never fails on a value.
// Words: "split" cuts at every separator and keeps empty pieces (utility::split).
// Limits: numbers assume the C numeric locale (the client never changes it).
// Depends on engine/core (geometry, log).
#pragma once

#include <cstdint>
#include <string>

#include "GameLib/Game/Script/ScriptValueTypes.h"
#include "engine/core/geometry.h"

namespace utility {

// Decimal integer; leading blanks and trailing spaces or tabs allowed, else 0.
int parseInt(const std::string& text);
// As parseInt; a negative number wraps as the 32-bit pattern, out of range gives 0.
unsigned int parseUInt(const std::string& text);
// A number as a standard stream reads it, trailing spaces or tabs allowed, else 0.
float parseFloat(const std::string& text);
// "True", "true" or "1".
bool parseBool(const std::string& text);
// "x y": exactly two pieces split by one space, else (0, 0).
engine::Vec2 parsePoint(const std::string& text);
engine::Size parseSize(const std::string& text);
// "x y width height", else all 0.
engine::Rect parseRect(const std::string& text);
// "r g b", else white and a failed assertion "<text> parseColour Error".
engine::Color3B parseColour(const std::string& text);
// "r g b a", else white with alpha 255 and the same report.
engine::Color4B parseColour4B(const std::string& text);
// "Key:<user-info key>", "v" or "min:max"; anything else is reported, min = max = 0.
RandFloat parseRandFloat(const std::string& text);
// "Key:<user-info key>", "x y" or "x1 y1:x2 y2"; anything else is reported, (0, 0).
RandPos parseRandPos(const std::string& text);
// "Key:<user-info key>" or a literal without ":"; the empty text or a literal with
// ":" is reported and gives the empty text.
UserString parseUserString(const std::string& text);

}  // namespace utility
