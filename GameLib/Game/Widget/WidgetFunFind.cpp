// Widget functions: finding widgets, user strings and properties.
#include "GameLib/Game/Script/NodeUserInfo.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/log.h"
#include "engine/ui/list_view.h"

using engine::Node;

const char* WidgetFun::kNotFind = "Not Find";

// A user object of another class, or none at all, gives null without an assertion. Only a null
// node is reported.
WidgetUserInfo* WidgetFun::getUserInfo(Node* node) {
  if (!KIV_CHECK(node != nullptr, "getUserInfo null node")) return nullptr;
  return dynamic_cast<WidgetUserInfo*>(node->getUserObject());
}

namespace {

// A node without a record does not match, even when the name is empty. The node must not be null.
bool hasName(Node* node, const std::string& name) {
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  return info && info->kName == name;
}

// Direct children are compared before any deeper node, then each child's subtree is searched in
// turn. If child A contains an "x" and its sibling B is itself named "x", B is returned. Among
// duplicates the first in this order wins.
Node* findBelow(Node* node, const std::string& name) {
  // Each level copies its child list, so a lookup in a large tree has a cost. Keep the pointer
  // when a widget is needed repeatedly.
  const std::vector<Node*> children = node->getChildren();
  for (Node* child : children) {
    if (hasName(child, name)) return child;
  }
  for (Node* child : children) {
    if (Node* found = findBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

Node* WidgetFun::getChildWidgetByName(Node* node, const std::string& name) {
  if (!node) return nullptr;
  // The start node is tested first and hides any node of the same name below it.
  if (hasName(node, name)) return node;
  return findBelow(node, name);
}

Node* WidgetFun::getChildWidgetSkin(Node* node, const std::string& outer, const std::string& inner) {
  Node* outerNode = getChildWidgetByName(node, outer);
  // Only the first outer match is searched. If it lacks the inner widget the result is null, even
  // when another node with the outer name has one.
  return outerNode ? getChildWidgetByName(outerNode, inner) : nullptr;
}

Node* WidgetFun::getChildWidget(Node* node, const std::string& path) {
  // "shop:buy" gives two pieces and searches for "buy" below "shop". "buy" gives one, and "a:b:c"
  // gives three; both are searched as one whole name.
  auto pieces = utility::split(path, ":");
  if (pieces.size() == 2) return getChildWidgetSkin(node, pieces[0], pieces[1]);
  return getChildWidgetByName(node, path);
}

engine::ui::ListView* WidgetFun::getListViewWidget(Node* node, const std::string& name) {
  // The cast of a null pointer is null, so a missing widget and one of another class fail the same
  // check.
  auto* list = dynamic_cast<engine::ui::ListView*>(getChildWidget(node, name));
  KIV_CHECK(list != nullptr, "pListView error");
  return list;
}

std::string WidgetFun::getWidgetUserInfo(Node* node, const std::string& key) {
  // Unlike the named form, this one does not assert on a null node, so it can be used to probe.
  if (!node) return kNotFind;
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  return getUserInfoValue(info, key);
}

std::string WidgetFun::getWidgetUserInfo(Node* node, const std::string& name, const std::string& key) {
  Node* widget = getChildWidget(node, name);
  if (!KIV_CHECK(widget != nullptr, "getWidgetUserInfo " + name)) return kNotFind;
  return getWidgetUserInfo(widget, key);
}

namespace {

// Returns the node's record, attaching a new one when there is none. A user object of another
// class is replaced by the new record. The node must not be null.
WidgetUserInfo* recordOf(Node* node) {
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  if (info) return info;
  info = WidgetUserInfo::create();
  node->setUserObject(info);
  return info;
}

}  // namespace

void WidgetFun::setWidgetUserInfo(Node* node, const std::string& key, const std::string& value) {
  if (!KIV_CHECK(node != nullptr, "setWidgetUserInfo null node")) return;
  // Adds the key, or overwrites the value it already had.
  recordOf(node)->kUserInfo[key] = value;
}

void WidgetFun::setWidgetUserInfo(Node* node, const std::string& name, const std::string& key,
                                  const std::string& value) {
  Node* widget = getChildWidget(node, name);
  if (!KIV_CHECK(widget != nullptr, "setWidgetUserInfo " + name)) return;
  setWidgetUserInfo(widget, key, value);
}

std::string WidgetFun::getUserInfoValue(WidgetUserInfo* info, const std::string& key) {
  if (!info) return kNotFind;
  // Uses find because operator[] would add an empty entry for a key that was merely asked for.
  auto it = info->kUserInfo.find(key);
  return it == info->kUserInfo.end() ? kNotFind : it->second;
}

int WidgetFun::getUserInfoInt(WidgetUserInfo* info, const std::string& key) {
  return utility::parseInt(getUserInfoValue(info, key));
}

void WidgetFun::setName(Node* node, const std::string& name) {
  if (!KIV_CHECK(node != nullptr, "setName null node")) return;
  recordOf(node)->kName = name;
}

void WidgetFun::setWidgetProperty(Node* node, const std::string& key, const std::string& value) {
  if (!node) return;
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  if (!info) return;
  // The type in the record tells the manager how to apply the key. Nodes without a record were
  // skipped quietly above, and the user strings are not changed here.
  WidgetManager::Instance()->changePropertyByType(node, info->kType, key, value);
}

void WidgetFun::setWidgetProperty(Node* node, const std::string& name, const std::string& key,
                                  const std::string& value) {
  Node* widget = getChildWidget(node, name);
  if (!KIV_CHECK(widget != nullptr, "setWidgetProperty: " + name)) return;
  setWidgetProperty(widget, key, value);
}

void WidgetFun::installUserInfoReader() {
  // The lambda picks the two-string overload, since the bare name of an overloaded function would
  // be ambiguous. It captures nothing, so it can stay installed without keeping any object alive.
  // Missing keys reach the script helpers as "Not Find".
  utility::setNodeUserInfoReader(
      [](Node* node, const std::string& key) { return WidgetFun::getWidgetUserInfo(node, key); });
}
