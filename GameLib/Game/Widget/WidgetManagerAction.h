// Running script actions on widget nodes. Each action runs on the node it belongs
// to, with the engine's action system: an action's step runs, then all its followers
// start together (a chain is written by nesting). Random values are drawn when a step
// is built, that is, when its action starts. "CallAction" starts another action (its
// own, another widget's, or an enclosing one: that is how loops are written).
// The widget manager's createWidget calls CreateAction(node) for every node it builds.
// Words: top-level action = an action element directly inside a widget element;
// saved action = one that starts only by name.
// Limits: main thread only; running actions belong to their node (removing it or
// stopping its actions ends them). Depends on engine/core (actions), WidgetManager,
// WidgetUserInfo, WidgetFun, SoundFun, YarlActionInfo and the custom actions.
#pragma once

#include <string>

#include "GameLib/Game/Widget/YarlActionInfo.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class WidgetManagerAction {
 public:
  // Starts, in order, every unsaved top-level action of the node's skin.
  static void CreateAction(engine::Node* node);
  // Starts one action on the node: its step, then its followers.
  static void CreateAction(engine::Node* node, YarlActionInfo* action);
  // Starts every follower of the action, in order.
  static void NextCreateAction(engine::Node* node, YarlActionInfo* action);
  // The first action of that name in the node's skin, top-level actions and their
  // followers searched depth first in file order; null if none.
  static YarlActionInfo* getAction(engine::Node* node, const std::string& name);
  // getAction then CreateAction; a miss is reported.
  static void createActionByName(engine::Node* node, const std::string& name);
  // The engine action of one step (null, reported, for kinds without a step).
  static engine::FiniteTimeAction* OnCreateAction(engine::Node* node, YarlActionInfo* action);
  // The node itself or its nearest ancestor with that tag; null if none.
  static engine::Node* getNodeByTag(engine::Node* node, int tag);

  // The instant steps.
  static void CB_YarlActionSetPos(engine::Node* node, YarlActionSetPos* action);
  static void CB_YarlActionSetSize(engine::Node* node, YarlActionSetSize* action);
  static void CB_YarlActionRemoveSelf(engine::Node* node, YarlActionRemoveSelf* action);
  static void CB_YarlActionSetScale(engine::Node* node, YarlActionSetScale* action);
  static void CB_YarlActionSetAple(engine::Node* node, YarlActionSetAple* action);
  static void CB_YarlActionSetVisible(engine::Node* node, YarlActionSetVisible* action);
  static void CB_YarlActionStopAllAction(engine::Node* node, YarlActionStopAllAction* action);
  static void CB_YarlActionSetProgress(engine::Node* node, YarlActionSetProgress* action);
  static void CB_YarlActionSetRota(engine::Node* node, YarlActionSetRota* action);
  static void CB_YarlActionCallAction(engine::Node* node, YarlActionCallAction* action);
  static void CB_YarlActionCallButton(engine::Node* node, YarlActionCallButton* action);
  static void CB_YarlActionCreateWidget(engine::Node* node, YarlActionCreateWidget* action);
  static void CB_YarlActionRunAnim(engine::Node* node, YarlActionRunAnim* action);
  static void CB_YarlActionPlaySound(engine::Node* node, YarlActionPlaySound* action);
  static void CB_YarlActionSetTxt(engine::Node* node, YarlActionSetTxt* action);
  static void CB_YarlActionSetImge(engine::Node* node, YarlActionSetImage* action);
};
