// Widget functions: script actions by name, and the small timed effects screens use.
#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"

#include "GameLib/Game/Widget/WidgetManagerAction.h"

using engine::Node;

namespace {

// Shared by CallAction and runWidgetAction, which differ only in whether running actions are
// stopped first. The node must not be null, as both callers have checked.
void startByName(Node* node, const std::string& action) {
  WidgetManagerAction::createActionByName(node, action);
}

// Reports a missing widget under the calling function's name and still returns null, so callers
// must test the result. A null parent ends up here as a missing widget too.
Node* named(Node* node, const std::string& name, const char* what) {
  Node* widget = WidgetFun::getChildWidget(node, name);
  KIV_CHECK(widget != nullptr, std::string(what) + " " + name);
  return widget;
}

// `action` after `delay` seconds when the delay is above 0, else at once.
engine::FiniteTimeAction* afterDelay(float delay, engine::FiniteTimeAction* action) {
  // Without a wait the action is returned bare instead of being wrapped in a sequence.
  if (delay <= 0) return action;
  // The closing nullptr ends the variable argument list and must stay last.
  return engine::Sequence::create(engine::DelayTime::create(delay), action, nullptr);
}

}  // namespace

void WidgetFun::CallAction(Node* node, const std::string& action) {
  if (!KIV_CHECK(node != nullptr, "CallAction null node " + action)) return;
  startByName(node, action);
}

void WidgetFun::CallAction(Node* node, const std::string& name, const std::string& action) {
  if (Node* widget = named(node, name, "CallAction")) CallAction(widget, action);
}

void WidgetFun::ActionStart(Node* node) { CallAction(node, "ActionStart"); }

void WidgetFun::ActionStart(Node* node, const std::string& name) { CallAction(node, name, "ActionStart"); }

void WidgetFun::ActionEnd(Node* node) { CallAction(node, "ActionEnd"); }

void WidgetFun::ActionEnd(Node* node, const std::string& name) { CallAction(node, name, "ActionEnd"); }

void WidgetFun::runWidgetAction(Node* node, const std::string& action) {
  if (!KIV_CHECK(node != nullptr, "runWidgetAction null node " + action)) return;
  // Clearing comes first, or the new action would be stopped too. It also drops calls pending from
  // WaiteCall and CallFuncN and a timer from setVisibleByTime.
  node->stopAllActions();
  startByName(node, action);
}

void WidgetFun::runWidgetAction(Node* node, const std::string& name, const std::string& action) {
  if (Node* widget = named(node, name, "runWidgetAction")) runWidgetAction(widget, action);
}

void WidgetFun::FadeIn(Node* node, float delay, float seconds) {
  if (!KIV_CHECK(node != nullptr, "FadeIn null node")) return;
  // Set before the delay, so the node stays invisible while it waits. With delay 0.5 and seconds
  // 0.3 it is fully shown after 0.8 seconds.
  node->setOpacity(0);
  node->runAction(afterDelay(delay, engine::FadeIn::create(seconds)));
}

void WidgetFun::ScaleTo(Node* node, float delay, float seconds, float from, float to) {
  if (!KIV_CHECK(node != nullptr, "ScaleTo null node")) return;
  // The scale action starts from the node's current scale, so from has to be in place before it
  // runs. It is visible during the delay as well.
  node->setScale(from);
  node->runAction(afterDelay(delay, engine::ScaleTo::create(seconds, to)));
}

void WidgetFun::WaiteCall(Node* node, float delay, std::function<void()> action) {
  if (!KIV_CHECK(node != nullptr, "WaiteCall null node")) return;
  // Even a delay of 0 goes through the node's action list; the callback is not called directly
  // from here.
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(action)),
                                           nullptr));
}

void WidgetFun::CallFuncNFun(Node* node, float delay, std::function<void(Node*)> fun, int tag) {
  if (!KIV_CHECK(node != nullptr, "CallFuncN null node")) return;
  engine::Action* sequence = engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::CallFuncN::create(std::move(fun)), nullptr);
  // The tag sits on the whole sequence, so stopping by tag removes the wait and the call together.
  // Earlier actions with the same tag are not stopped here, so repeated calls each fire.
  sequence->setTag(tag);
  node->runAction(sequence);
}
