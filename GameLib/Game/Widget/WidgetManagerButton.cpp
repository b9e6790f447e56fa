// Pressing a widget: its registered callbacks, then its action bindings, then the
// default click unless a binding played a sound; and the sliding panels.
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"

#include "GameLib/Game/Widget/ProgressBarWidget.h"
#include "GameLib/Game/Widget/SliderMenu.h"

using engine::Node;
using utility::split;

// Carries out a widget press and moves sliding panels between two stored positions. A press calls
// the registered callbacks, then passes each key and value pair to bindingForWidget and, if that
// does not know the key, to bindingForMove. Both return true for a key they own, even when its
// value is malformed or its widget is missing. Panel keys end in setBakListVisible, which reads
// the positions and the time from the panel's user info.
void WidgetManager::ButtonAction(Node* node, WidgetUserInfo* info, bool playSound) {
  if (!node || !info) return;
  // A callback or binding may remove the widget, so these references keep the node and its info
  // alive until the loop is done.
  engine::RefPtr<Node> keepNode(node);
  engine::RefPtr<WidgetUserInfo> keepInfo(info);
  callButtonCB(info->kName, node, info);
  Node* base = getBaseNode(node);
  bool hadSound = false;
  const std::vector<stringKeyValue> bindings = info->kAction;  // a binding may change the list
  for (const stringKeyValue& binding : bindings) {
    ButtonAction(node, base, binding.Key, binding.Value);
    // The key alone counts, so a "Sound" binding with an empty value plays nothing and still
    // silences the default click.
    if (binding.Key == "Sound") hadSound = true;
  }
  if (!hadSound && playSound) SoundFun::Instance()->playButtonEffect();
}

void WidgetManager::ButtonAction(Node* node, Node* base, const std::string& key, const std::string& value) {
  if (bindingForWidget(node, base, key, value)) return;
  // The result is dropped, so a key unknown to both groups does nothing and is not reported.
  bindingForMove(node, base, key, value);
}

// Bindings that show, hide, enable or run actions of a named widget, and sounds.
bool WidgetManager::bindingForWidget(Node* node, Node* base, const std::string& key, const std::string& value) {
  (void)node;
  // Names are looked up under the base node, not the pressed one. In this group a widget that is
  // not found is skipped without a report.
  auto found = [&](const std::string& name) { return WidgetFun::getChildWidget(base, name); };
  if (key == "Show" || key == "Hide") {
    if (found(value)) WidgetFun::setVisible(base, value, key == "Show");
  } else if (key == "Disable" || key == "Able") {
    if (found(value)) WidgetFun::setEnable(base, value, key == "Able");
  } else if (key == "CallAction") {
    // The value is "widget:action". Exactly two pieces are required, so neither name may contain a
    // colon.
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 2, "ButtonAction CallAction " + value)) return true;
    if (found(pieces[0])) WidgetFun::CallAction(base, pieces[0], pieces[1]);
  } else if (key == "ActionStart") {
    if (found(value)) WidgetFun::ActionStart(base, value);
  } else if (key == "ActionEnd") {
    if (found(value)) WidgetFun::ActionEnd(base, value);
  } else if (key == "AutoShow") {
    if (Node* target = found(value)) target->setVisible(!target->isVisible());
  } else if (key == "SetPos") {
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 2, "ButtonAction SetPos " + value)) return true;
    if (Node* target = found(pieces[0])) target->setPosition(utility::parsePoint(pieces[1]));
  } else if (key == "Sound") {
    if (!value.empty()) SoundFun::Instance()->playEffect(value, false);
  } else if (key == "SetOder") {
    auto pieces = split(value, ":");
    if (pieces.size() != 2) return true;
    Node* target = found(pieces[0]);
    // Order among siblings is changed through the parent, so a target without one is left alone.
    if (target && target->getParent()) target->getParent()->reorderChild(target, utility::parseInt(pieces[1]));
  } else if (key == "SetUserInfo") {
    auto pieces = split(value, ":");
    if (pieces.size() != 3) return true;
    if (Node* target = found(pieces[0])) WidgetFun::setWidgetUserInfo(target, pieces[1], pieces[2]);
  } else {
    return false;
  }
  return true;
}

// Bindings that move panels and the slider-driven progress bar.
bool WidgetManager::bindingForMove(Node* node, Node* base, const std::string& key, const std::string& value) {
  auto found = [&](const std::string& name) { return WidgetFun::getChildWidget(base, name); };
  if (key == "ButtonProgress") {
    // The pressed node must itself be the slider and its direct parent the bar; any other nesting
    // fails the check.
    auto* slider = dynamic_cast<SliderMenu*>(node);
    auto* bar = slider ? dynamic_cast<ProgressBarWidget*>(slider->getParent()) : nullptr;
    if (KIV_CHECK(bar != nullptr, "ButtonProgress: not a slider in a progress bar")) {
      bar->setProgressWithData(slider->getValue(), slider->getMaxValue());
    }
  } else if (key == "AutoMove") {
    Node* target = found(value);
    // Leaving before the flag is touched keeps MoveState in step with the panel.
    if (!target) return true;
    // The flag lives on the pressed node and means the panel is out. From "false" the panel goes
    // to OutPos and "true" is stored; the next press sends it to InPos and stores "false". Two
    // buttons driving one panel each keep their own flag.
    bool state = utility::parseBool(WidgetFun::getWidgetUserInfo(node, "MoveState"));
    setBakListVisible(target, !state, false);
    WidgetFun::setWidgetUserInfo(node, "MoveState", state ? "false" : "true");
  } else if (key == "Move") {
    auto pieces = split(value, ":");
    if (!KIV_CHECK(pieces.size() == 3, "ButtonAction Move " + value)) return true;
    if (Node* target = found(pieces[0])) {
      // The value is "widget:point:seconds". Stopping first keeps an earlier move from competing
      // for the position, but it also ends the target's other actions.
      target->stopAllActions();
      target->runAction(engine::MoveTo::create(utility::parseFloat(pieces[2]), utility::parsePoint(pieces[1])));
    }
  } else if (key == "StartMove" || key == "BackMove") {
    if (Node* target = found(value)) setBakListVisible(target, key == "StartMove", false);
  } else {
    return false;
  }
  return true;
}

void WidgetManager::setBakListVisible(Node* node, bool out, bool immediate) {
  if (!KIV_CHECK(node != nullptr, "setBakListVisible")) return;
  engine::Vec2 target = utility::parsePoint(WidgetFun::getWidgetUserInfo(node, out ? "OutPos" : "InPos"));
  float seconds = utility::parseFloat(WidgetFun::getWidgetUserInfo(node, "MoveTime"));
  // Pressing again during a slide redirects the panel from where it is now. The stop is needed for
  // the immediate case too, or a running move would overwrite the new position.
  node->stopAllActions();
  if (immediate) {
    node->setPosition(target);
  } else {
    node->runAction(engine::MoveTo::create(seconds, target));
  }
}
