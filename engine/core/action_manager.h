// Runs the actions of every node, once per frame (the director schedules update()).
// Actions of a paused target (a node that is not running) wait. The manager retains
// each target node while it has actions and each action while it runs, so an action
// may stop itself, stop all actions of its node or remove its node from inside a step.
// Actions added during an update start stepping on the next frame.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
 public:
  ActionManager();
  ~ActionManager() override;

  // Starts `action` on `target` (paused: it waits until resumeTarget).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<Action*> actions;  // retained
    bool paused = false;
  };
  Element* find(const Node* target) const;
  // Takes `action` out of its element (if there) and stops and releases it.
  void detach(Element* element, Action* action);
  void dropEmpty(const Node* target);

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> index_;
  int updateDepth_ = 0;
};

}  // namespace engine
