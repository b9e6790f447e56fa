/*
 * Keeps one Element per node that has actions; elements_ owns it and index_ looks it up by node,
 * so addAction and dropEmpty change both together. Removal runs in two stages: detach takes an
 * action out of the list, then dropEmpty discards the element and gives up the node once the list
 * is empty. While update() is running, the second stage waits until its loops are over.
 */
#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!KIV_CHECK(action != nullptr && target != nullptr, "addAction needs an action and a node"))
    return;
  if (!KIV_CHECK(action->getTarget() == nullptr, "action is already running")) return;
  Element* element = find(target);
  // The node is retained once per element, not once per action, which matches the single release
  // in dropEmpty.
  if (!element) {
    elements_.push_back(std::make_unique<Element>());
    element = elements_.back().get();
    element->target = target;
    target->retain();
    index_[target] = element;
  }
  // The flag belongs to the whole target, so adding with paused = false also wakes actions that
  // were already waiting there.
  element->paused = paused;
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::detach(Element* element, Action* action) {
  auto it = std::find(element->actions.begin(), element->actions.end(), action);
  if (it == element->actions.end()) return;
  // Erased before stop(), so a nested removal of the same action finds nothing to detach and the
  // release below happens once.
  element->actions.erase(it);
  action->stop();
  action->release();
}

void ActionManager::dropEmpty(const Node* target) {
  if (updateDepth_ > 0) return;  // the update loop drops empty elements when it ends
  Element* element = find(target);
  if (!element || !element->actions.empty()) return;
  index_.erase(target);
  auto it = std::find_if(elements_.begin(), elements_.end(),
                         [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
  Node* node = element->target;
  elements_.erase(it);
  node->release();  // may delete the node, which finds no element any more
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->getOriginalTarget()) return;
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  const Node* target = element->target;
  detach(element, action);
  dropEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (Action* action : element->actions) {
    if (action->getTag() == tag) {
      detach(element, action);
      // Leaving the loop at once is required, as detach has changed the vector being iterated;
      // just the first match in adding order goes.
      break;
    }
  }
  dropEmpty(target);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  std::vector<Action*> matching;
  for (Action* action : element->actions)
    if (action->getTag() == tag) matching.push_back(action);
  for (Action* action : matching) detach(element, action);
  dropEmpty(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  // A copy, since detach erases from the element's own list.
  std::vector<Action*> actions = element->actions;
  for (Action* action : actions) detach(element, action);
  dropEmpty(target);
}

void ActionManager::removeAllActions() {
  std::vector<Node*> targets;
  for (auto& e : elements_) targets.push_back(e->target);
  for (Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (Action* action : element->actions)
    if (action->getTag() == tag) return action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  return element ? element->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t count = 0;
  for (auto& e : elements_) count += e->actions.size();
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  // Nothing is remembered for a node without actions; its first addAction sets the flag anew.
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
  ++updateDepth_;
  // Work on copies: steps may add and remove actions and targets.
  std::vector<RefPtr<Node>> targets;
  for (auto& e : elements_) targets.emplace_back(e->target);
  for (const RefPtr<Node>& target : targets) {
    Element* element = find(target.get());
    if (!element || element->paused) continue;
    // The RefPtr copies keep an action alive past its step, so isDone() can still be asked after
    // it has removed itself.
    std::vector<RefPtr<Action>> actions(element->actions.begin(), element->actions.end());
    for (const RefPtr<Action>& action : actions) {
      element = find(target.get());
      // Checked before each action, so a step that pauses the target holds back the rest of its
      // list for this frame.
      if (!element || element->paused) break;
      auto& list = element->actions;
      if (std::find(list.begin(), list.end(), action.get()) == list.end()) continue;
      action->step(dt);
      element = find(target.get());
      if (!element) break;
      if (action->isDone()) detach(element, action.get());
    }
  }
  --updateDepth_;
  // Only the outermost update cleans up, and after the decrement, since dropEmpty returns early at
  // a depth above 0. The nodes are collected first because dropEmpty erases from elements_.
  if (updateDepth_ == 0) {
    std::vector<Node*> empty;
    for (auto& e : elements_)
      if (e->actions.empty()) empty.push_back(e->target);
    for (Node* target : empty) dropEmpty(target);
  }
}

}  // namespace engine
