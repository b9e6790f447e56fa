/*
 * Reads a node's user info as text and converts it; point, integer and number all go through text,
 * so a missing node or key reaches the parsers as an empty string.
 */
#include "Game/Table/ZelmoSeatInfo.h"

#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"

namespace ZelmoSeatInfo {

std::string text(engine::Node* node, const std::string& key) {
  if (!node) return "";
  std::string value = WidgetFun::getWidgetUserInfo(node, key);
  return value == WidgetFun::kNotFind ? "" : value;
}

engine::Vec2 point(engine::Node* node, const std::string& key) { return utility::parsePoint(text(node, key)); }

int integer(engine::Node* node, const std::string& key) { return utility::parseInt(text(node, key)); }

float number(engine::Node* node, const std::string& key) { return utility::parseFloat(text(node, key)); }

}  // namespace ZelmoSeatInfo
