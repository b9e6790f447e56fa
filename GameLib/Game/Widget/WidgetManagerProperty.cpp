// The general properties every widget kind understands, applied after the kind's own.
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Script/WindowInfo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/log.h"
#include "engine/render/motion_streak.h"

using engine::Node;
using namespace utility;

// A key that neither group knows is ignored without a report, which is needed because the kind
// functions' own keys also pass through here.
void WidgetManager::changeProperty(Node* node, const std::string& key, const std::string& value) {
  if (!node) return;
  if (changeGeometryProperty(node, key, value)) return;
  changeStateProperty(node, key, value);
}

namespace {

// "bool" or "bool:int": the flag and the mode (0 when not given).
bool winSizeMode(const std::string& value, int& mode) {
  // The text after the first colon is the mode: "true:2" gives 2, "true" alone gives 0, and
  // further pieces are ignored.
  auto pieces = split(value, ":");
  mode = pieces.size() > 1 ? parseInt(pieces[1]) : 0;
  return !pieces.empty() && parseBool(pieces[0]);
}

}  // namespace

// True means the key belongs to this group, even when its value had no effect; it keeps
// changeProperty from offering the key to changeStateProperty.
bool WidgetManager::changeGeometryProperty(Node* node, std::string_view key, const std::string& value) {
  if (key == "Scale") {
    node->setScale(parseFloat(value));
  } else if (key == "Size") {
    node->setContentSize(parseSize(value));
  } else if (key == "ScaleX") {
    node->setScaleX(parseFloat(value));
  } else if (key == "Rotation") {
    node->setRotation(parseFloat(value));
  } else if (key == "ScaleY") {
    node->setScaleY(parseFloat(value));
  } else if (key == "Pos") {
    node->setPosition(parsePoint(value));
  } else if (key == "ParentPos") {
    // Copies the parent's position once and ignores the value. For a child built by createWidget,
    // the parent's own property list has not been applied yet, so this reads the position the
    // parent has at that moment.
    if (node->getParent()) node->setPosition(node->getParent()->getPosition());
  } else if (key == "AnchorPos") {
    node->setAnchorPoint(parsePoint(value));
  } else if (key == "Tag") {
    node->setTag(parseInt(value));
  } else if (key == "Oder") {
    if (KIV_CHECK(node->getParent() != nullptr, "changeProperty Oder")) {
      node->getParent()->reorderChild(node, parseInt(value));
    }
  } else if (key == "Visible") {
    node->setVisible(parseBool(value));
  } else if (key == "BackWinSizeX" || key == "BackWinSizeY") {
    int mode = 0;
    // A false flag leaves the node as it is; it does not undo an earlier adjustment.
    if (!winSizeMode(value, mode)) return true;
    if (key == "BackWinSizeX") {
      WindowInfo::Instance()->BackWinSizeX(node, mode);
    } else {
      WindowInfo::Instance()->BackWinSizeY(node, mode);
    }
  } else {
    return false;
  }
  return true;
}

bool WidgetManager::changeStateProperty(Node* node, std::string_view key, const std::string& value) {
  if (key == "UserInfo") {
    auto pieces = split(value, "|");
    if (!KIV_CHECK(pieces.size() == 2, "changeProperty UserInfo " + value)) return true;
    WidgetUserInfo* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
    // A node whose user object is absent or of another class gets a new record, which replaces
    // that object.
    if (!info) {
      info = WidgetUserInfo::create();
      node->setUserObject(info);
    }
    info->kUserInfo.emplace(pieces[0], pieces[1]);  // an existing key stays
  } else if (key == "ChildProperty") {
    auto pieces = split(value, ":");
    // The value is child:key:value in exactly three pieces, so the inner value cannot hold a
    // colon: "icon:BackWinSizeX:true:1" splits into four and is refused.
    if (!KIV_CHECK(pieces.size() == 3, "changeProperty ChildProperty " + value)) return true;
    Node* child = WidgetFun::getChildWidgetByName(node, pieces[0]);
    if (KIV_CHECK(child != nullptr, "changeProperty ChildProperty " + pieces[0])) {
      WidgetFun::setWidgetProperty(child, pieces[1], pieces[2]);
    }
  } else if (key == "CascadeOpacityEnabled" || key == "Card") {
    node->setCascadeOpacityEnabled(parseBool(value));
  } else if (key == "AddMotion") {
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 4, "changeProperty AddMotion " + value)) return true;
    auto* streak = engine::MotionStreak::create(parseFloat(pieces[0]), parseFloat(pieces[1]), parseFloat(pieces[2]),
                                                engine::Color3B::white(), pieces[3]);
    // The streak becomes a child of the node, so applying the property again adds a second one
    // beside the first.
    if (KIV_CHECK(streak != nullptr, "changeProperty AddMotion " + pieces[3])) node->addChild(streak);
  } else {
    return false;
  }
  return true;
}
