// Starting script actions and finding them by name; the "CallAction" step.
#include "GameLib/Game/Widget/WidgetManagerAction.h"

#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace {

// Walks the tree of script actions held by a node's skin and turns it into engine actions.
// CreateAction gets a step from OnCreateAction and runs it in a sequence whose last part calls
// NextCreateAction for the followers, so the tree unrolls one level at a time. The sequences hold
// plain pointers to the action records, so the skin must outlive them.
const YarlActionList* skinActions(engine::Node* node) {
  if (!node) return nullptr;
  auto* info = dynamic_cast<WidgetUserInfo*>(node->getUserObject());
  if (!info || !info->pInfo) return nullptr;
  return &info->pInfo->kActionList;
}

// An action is tested before its followers, and those before its next sibling. With duplicate
// names, one nested under an earlier entry therefore beats a later top-level one.
YarlActionInfo* findInList(const YarlActionList& list, const std::string& name) {
  for (YarlActionInfo* action : list) {
    if (action->name == name) return action;
    if (YarlActionInfo* found = findInList(action->followers, name)) return found;
  }
  return nullptr;
}

}  // namespace

void WidgetManagerAction::CreateAction(engine::Node* node) {
  const YarlActionList* actions = skinActions(node);
  if (!actions) return;
  for (YarlActionInfo* action : *actions) {
    if (!action->saved) CreateAction(node, action);
  }
}

void WidgetManagerAction::CreateAction(engine::Node* node, YarlActionInfo* action) {
  if (!KIV_CHECK(node && action, "CreateAction without node or action")) return;
  // There is no step to wait for, so the followers start within this call.
  if (action->type == "EmptyAction") {
    NextCreateAction(node, action);
    return;
  }
  engine::FiniteTimeAction* step = OnCreateAction(node, action);
  // Without a step the chain ends here: the followers do not start either.
  if (!step) return;
  auto* next = engine::CallFuncN::create([action](engine::Node* target) { NextCreateAction(target, action); });
  node->runAction(engine::Sequence::create(step, next, nullptr));
}

void WidgetManagerAction::NextCreateAction(engine::Node* node, YarlActionInfo* action) {
  if (!node || !action) return;
  for (YarlActionInfo* follower : action->followers) CreateAction(node, follower);
}

YarlActionInfo* WidgetManagerAction::getAction(engine::Node* node, const std::string& name) {
  const YarlActionList* actions = skinActions(node);
  return actions ? findInList(*actions, name) : nullptr;
}

void WidgetManagerAction::createActionByName(engine::Node* node, const std::string& name) {
  YarlActionInfo* action = getAction(node, name);
  if (!KIV_CHECK(action != nullptr, "createActionByName: " + name)) return;
  CreateAction(node, action);
}

engine::Node* WidgetManagerAction::getNodeByTag(engine::Node* node, int tag) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (n->getTag() == tag) return n;
  }
  return nullptr;
}

void WidgetManagerAction::CB_YarlActionCallAction(engine::Node* node, YarlActionCallAction* action) {
  engine::Node* target = node;
  if (!action->otherNodeName.empty()) {
    target = WidgetFun::getChildWidget(node, action->otherNodeName);
    if (!KIV_CHECK(target != nullptr, "CallAction: no widget " + action->otherNodeName)) return;
  }
  YarlActionInfo* found = nullptr;
  if (!action->selfActionName.empty()) found = getAction(node, action->selfActionName);
  if (!action->otherActionName.empty()) found = getAction(target, action->otherActionName);
  if (!action->actionParentName.empty()) {
    // An enclosing name overrides both names above, even when no ancestor matches. The search
    // begins at the parent, so the action cannot find itself.
    found = nullptr;
    for (YarlActionInfo* up = action->parent; up; up = up->parent) {
      if (up->name == action->actionParentName) {
        found = up;
        break;
      }
    }
  }
  if (!KIV_CHECK(found != nullptr, action->selfActionName)) return;
  // With only otherNodeName and selfActionName set, an action from this node's own skin runs on
  // the other widget.
  CreateAction(target, found);
}
