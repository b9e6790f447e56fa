// Small readers of the numbers a seat takes from its scene nodes' user info: points
// ("x y"), integers and floats. A missing node or key reads as 0.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace ZelmoSeatInfo {

engine::Vec2 point(engine::Node* node, const std::string& key);
int integer(engine::Node* node, const std::string& key);
float number(engine::Node* node, const std::string& key);
std::string text(engine::Node* node, const std::string& key);

}  // namespace ZelmoSeatInfo
