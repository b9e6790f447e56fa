/*
 * Turns the tags of a scene document into widgets under a given node, with two stacks that follow
 * the nesting. Each constructor calls begin, which puts the root at the bottom of nodes_, and then
 * runs the whole parse. Opening a "Widget" or "MoveWidget" pushes a node, or null when nothing
 * came of it; the closing tag pops it, and the other elements act on the innermost node at once.
 * records_ grows for "Widget" alone and gives the skin whose kind a property falls back to.
 */
#include "GameLib/Game/Widget/WidgetScenceXMLparse.h"

#include <cstring>
#include <string_view>

#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetReadGuard.h"
#include "GameLib/Game/Widget/WidgetSkinXMLparse.h"
#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

using engine::Node;
using namespace utility;

bool bWidgetScenceXMLparseTest = true;


void WidgetScenceXMLparse::setTest(bool on) { bWidgetScenceXMLparseTest = on; }

WidgetScenceXMLparse::WidgetScenceXMLparse(const std::string& fileName, Node* node) {
  // begin has to come first because startElement runs during the parse and needs the root on
  // nodes_. When it refuses, the parse is not started and ok_ stays false.
  if (!begin(node)) return;
  ok_ = parseGuardedFile(fileName, this);
}

WidgetScenceXMLparse::WidgetScenceXMLparse(const char* data, size_t size, Node* node) {
  if (!begin(node)) return;
  ok_ = parseGuardedDocument(data, size, "scene", this);
}

// Marks the node as a scene root; false when nothing is to be read.
bool WidgetScenceXMLparse::begin(Node* node) {
  if (!bWidgetScenceXMLparseTest) return false;
  if (!KIV_CHECK(node != nullptr, "WidgetScenceXMLparse: no root node")) return false;
  WidgetUserInfo* record = WidgetUserInfo::create();
  record->bRoot = true;
  node->setUserObject(record);
  root_ = node;
  nodes_.push_back(node);
  return true;
}

void WidgetScenceXMLparse::startElement(void* /*ctx*/, const char* name, const char** atts) {
  const std::string_view element = name ? name : "";
  AttributeDict dict;
  createAttributeDict(dict, atts);
  // These two are handled before the check for an open node because they must push an entry even
  // inside an element that built nothing; otherwise their end tags would pop an enclosing
  // element's entry.
  if (element == "Widget") {
    instantiate(dict);
  } else if (element == "MoveWidget") {
    moveWidget(dict);
  } else if (!innermost()) {
    return;  // inside an element that built nothing
  } else if (element == "LoadSkin") {
    WidgetSkinXMLparse skin(valueForKey("Skin", dict));
  } else if (element == "ReloadSound") {
    SoundFun::Instance()->playEffect(valueForKey("SoundName", dict), true);
  } else if (element == "ScenceXml") {
    WidgetScenceXMLparse nested(valueForKey("File", dict), innermost());
  } else if (element == "ChildProperty") {
    WidgetFun::setWidgetProperty(innermost(), valueForKey("Name", dict), valueForKey("Key", dict),
                                 valueForKey("Value", dict));
  } else if (element == "Property" || element == "UserInfo" || element == "Action") {
    if (!insideWidget(name)) return;
    const std::string key = valueForKey("Key", dict);
    const std::string value = valueForKey("Value", dict);
    Node* node = innermost();
    if (element == "Property") {
      // The open node's own kind (a moved widget's), else the open skin's.
      WidgetUserInfo* own = WidgetFun::getUserInfo(node);
      std::string type = own ? own->kType : "";
      // A "MoveWidget" adds no record, so records_.back() can be the skin of a "Widget" further
      // out, which is why the node's own kind is tried first.
      if (type.empty() && !records_.empty()) type = records_.back()->kType;
      WidgetManager::Instance()->changePropertyByType(node, type, key, value);
    } else if (element == "UserInfo") {
      WidgetFun::setWidgetUserInfo(node, key, value);
    } else {
      WidgetUserInfo* own = WidgetFun::getUserInfo(node);
      if (!own) {
        own = WidgetUserInfo::create();
        node->setUserObject(own);
      }
      own->kAction.push_back({key, value});
    }
  }
}

// Whether a "Property", "UserInfo" or "Action" has a widget to apply to.
bool WidgetScenceXMLparse::insideWidget(const char* element) {
  // The root is nodes_[0], so with a size of 1 the element is refused even though the root has a
  // record. A "MoveWidget" directly under the root leaves records_ empty and passes by its node's
  // user info.
  bool inside = nodes_.size() > 1 && (!records_.empty() || WidgetFun::getUserInfo(innermost()) != nullptr);
  if (!inside) {
    KIV_ASSERT_FAIL(std::string(element) + " outside a widget: node list of " + std::to_string(nodes_.size()));
  }
  return inside;
}

void WidgetScenceXMLparse::instantiate(const AttributeDict& atts) {
  Node* parent = innermost();
  WidgetInfo* skin = nullptr;
  Node* node = nullptr;
  if (parent) {
    WidgetManager* manager = WidgetManager::Instance();
    const std::string skinName = valueForKey("SkinTempName", atts);
    skin = manager->findWidgetInfo(skinName);
    // The skin registered as "Error" stands in for a missing one, while kSkinName below still
    // keeps the name asked for.
    if (!skin) skin = manager->findWidgetInfo("Error");
    if (!skin) manager->getWidgetInfo(skinName);  // reports the miss
    node = skin ? manager->createWidget(skin, parent) : nullptr;
    if (WidgetUserInfo* record = node ? WidgetFun::getUserInfo(node) : nullptr) {
      record->kName = valueForKey("Name", atts);
      record->kSkinName = skinName;
    }
  }
  // Null is pushed too, so that the end tag has an entry to pop: a "Widget" inside a failed
  // "Widget" under the root gives root, null, null.
  nodes_.push_back(node);
  records_.push_back(node ? skin : nullptr);
}

void WidgetScenceXMLparse::moveWidget(const AttributeDict& atts) {
  Node* node = nullptr;
  if (innermost()) {
    const std::string name = valueForKey("Name", atts);
    node = WidgetFun::getChildWidget(root_, name);
    KIV_CHECK(node != nullptr, "MoveWidget " + name);
  }
  nodes_.push_back(node);
}

void WidgetScenceXMLparse::endElement(void* /*ctx*/, const char* name) {
  if (std::strcmp(name, "Widget") == 0) {
    if (nodes_.size() > 1 && !records_.empty()) {
      nodes_.pop_back();
      records_.pop_back();
    }
  } else if (std::strcmp(name, "MoveWidget") == 0) {
    if (nodes_.size() > 1) nodes_.pop_back();
  }
}
