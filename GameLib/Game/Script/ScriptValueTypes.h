// Value records of the shared value syntax: a random float range, a random point
// (two ranges) and a user string. Each may instead name a user-info key of the node
// the value is applied to (key not empty), read when the value is drawn.
// No dependencies.
#pragma once

#include <string>

struct RandFloat {
  std::string key;  // empty for a literal range
  float min = 0.0f;
  float max = 0.0f;
};

struct RandPos {
  std::string key;  // empty for a literal; the inner ranges' keys stay empty
  RandFloat x;
  RandFloat y;
};

struct UserString {
  std::string key;  // empty for a literal
  std::string value;
};
