// The step of each script action kind: timed kinds become the engine's interval
// actions, instant kinds an instant call of the kind's callback. Random values are
// drawn here, when the action starts.
#include <algorithm>
#include <functional>
#include <map>

#include "GameLib/Game/Script/ScriptRandom.h"
#include "GameLib/Game/Script/SoundFun.h"
#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Widget/GravityAction.h"
#include "GameLib/Game/Widget/SizeTo.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetManager.h"
#include "GameLib/Game/Widget/WidgetManagerAction.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

using engine::FiniteTimeAction;
using engine::Node;
using engine::Vec2;

namespace {

using StepMaker = std::function<FiniteTimeAction*(Node*, YarlActionInfo*)>;

// Turns an action record into an engine action by looking up its type string in a table of makers.
// OnCreateAction picks the maker; a timed maker draws its random values at once and returns an
// interval action, while an instant maker returns a call that reaches one of the CB_ callbacks
// later. Those callbacks draw their own values when they run, so they see the node as it is at
// that moment. The makers cast without checking, so each type string must belong to a record of
// the matching class.
float draw(const RandFloat& value, Node* node) { return utility::getRandFloat(value, node); }
Vec2 draw(const RandPos& value, Node* node) { return utility::getRandPos(value, node); }

// Converts a factor to an opacity byte, dropping the fraction: 0.5 gives 127.5 and so 127. The
// clamp comes before the cast because converting an out-of-range float to uint8_t is undefined;
// 1.5 becomes 255 and -0.2 becomes 0.
uint8_t opacityOf(float factor) { return static_cast<uint8_t>(std::min(1.0f, std::max(0.0f, factor)) * 255.0f); }

// An instant call of the kind's callback with the record of kind K.
template <class K>
StepMaker instant(void (*callback)(Node*, K*)) {
  // The node given to the maker is ignored; the callback gets the one the engine passes when the
  // call runs. The record is captured as a plain pointer and must still exist then.
  return [callback](Node*, YarlActionInfo* action) -> FiniteTimeAction* {
    auto* record = static_cast<K*>(action);
    return engine::CallFuncN::create([callback, record](Node* node) { callback(node, record); });
  };
}

// A timed kind: the maker gets the node and the record of kind K.
template <class K>
StepMaker timed(std::function<FiniteTimeAction*(Node*, K*)> make) {
  // The maker runs immediately, so any position, scale or random value it reads is fixed before
  // the interval begins.
  return [make](Node* node, YarlActionInfo* action) { return make(node, static_cast<K*>(action)); };
}

// The target of a move: "Pos", with the node's current x / y added on request.
template <class K>
Vec2 moveTarget(Node* node, K* a) {
  Vec2 pos = draw(a->pos, node);
  // Each axis is chosen separately. For a node at (100, 40) and a drawn position of (30, 20),
  // destX alone gives (130, 20), and both flags give (130, 60).
  if (a->destX) pos.x += node->getPositionX();
  if (a->destY) pos.y += node->getPositionY();
  return pos;
}

FiniteTimeAction* splineTo(Node* node, YarlActionSplineTo* a) {
  // An empty list yields no step, which also makes CreateAction skip the followers.
  if (!KIV_CHECK(!a->points.empty(), "SplineTo without control points")) return nullptr;
  std::vector<Vec2> points;
  for (const RandPos& p : a->points) points.push_back(draw(p, node));
  return engine::CardinalSplineTo::create(draw(a->time, node), points, draw(a->tension, node));
}

FiniteTimeAction* bizerTo(Node* node, YarlActionBizerTo* a) {
  engine::BezierConfig config;
  config.endPosition = draw(a->destPos, node);
  // The first control point is the node's position when the step is built, so the script supplies
  // just the second one and the end.
  config.controlPoint_1 = node->getPosition();
  config.controlPoint_2 = draw(a->pos1, node);
  return engine::BezierTo::create(draw(a->time, node), config);
}

FiniteTimeAction* bizerBy(Node* node, YarlActionBizerBy* a) {
  engine::BezierConfig config;
  config.endPosition = draw(a->destPos, node);
  // Everything here is relative to the start, so the zero vector plays the part that the node's
  // position has in bizerTo.
  config.controlPoint_1 = Vec2(0, 0);
  config.controlPoint_2 = draw(a->pos1, node);
  // A zero x is replaced by half the horizontal distance, while y stays as drawn: an end of (200,
  // 50) with a control point of (0, 80) uses (100, 80).
  if (config.controlPoint_2.x == 0) config.controlPoint_2.x = config.endPosition.x / 2;
  return engine::BezierBy::create(draw(a->time, node), config);
}

FiniteTimeAction* moveToBySpd(Node* node, YarlActionMoveToBySpd* a) {
  Vec2 pos = moveTarget(node, a);
  float speed = draw(a->moveSpd, node);
  // Time is distance over speed: 300 units at speed 150 take 2 seconds. A zero or negative speed
  // gives duration 0 instead of a division by zero or a negative time.
  float duration = speed > 0 ? node->getPosition().distance(pos) / speed : 0.0f;
  return engine::MoveTo::create(duration, pos);
}

const std::map<std::string, StepMaker>& stepMakers() {
  using W = WidgetManagerAction;
  // Built on the first call and kept for the rest of the run. A new kind needs an entry here whose
  // template type matches its record; "EmptyAction" has none because CreateAction handles it
  // before asking for a step.
  static const std::map<std::string, StepMaker> table = {
      {"WaiteTime", timed<YarlActionWaiteTime>([](Node* n, YarlActionWaiteTime* a) -> FiniteTimeAction* {
         return engine::DelayTime::create(draw(a->time, n));
       })},
      {"SetPos", instant(&W::CB_YarlActionSetPos)},
      {"RemoveSelf", instant(&W::CB_YarlActionRemoveSelf)},
      {"Visible", instant(&W::CB_YarlActionSetVisible)},
      {"StopAllAction", instant(&W::CB_YarlActionStopAllAction)},
      {"SplineTo", timed<YarlActionSplineTo>(splineTo)},
      {"BizerTo", timed<YarlActionBizerTo>(bizerTo)},
      {"BizerBy", timed<YarlActionBizerBy>(bizerBy)},
      {"MoveTo", timed<YarlActionMoveTo>([](Node* n, YarlActionMoveTo* a) -> FiniteTimeAction* {
         // Drawing the time in its own statement keeps it ahead of the position draw; C++ does not
         // fix the order in which function arguments are evaluated.
         float time = draw(a->time, n);
         return engine::MoveTo::create(time, moveTarget(n, a));
       })},
      {"MoveBy", timed<YarlActionMoveBy>([](Node* n, YarlActionMoveBy* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::MoveBy::create(time, draw(a->pos, n));
       })},
      {"MoveToBySpd", timed<YarlActionMoveToBySpd>(moveToBySpd)},
      {"Gravity", timed<YarlActionGravity>([](Node* n, YarlActionGravity* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return GravityAction::create(time, draw(a->gravity, n));
       })},
      {"SetScale", instant(&W::CB_YarlActionSetScale)},
      {"ScaleTo", timed<YarlActionScaleTo>([](Node* n, YarlActionScaleTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::ScaleTo::create(time, draw(a->value, n));
       })},
      {"ScaleXTo", timed<YarlActionScaleXTo>([](Node* n, YarlActionScaleXTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         // The y scale is aimed at its value when the step is built, so this action also drives
         // the y axis, towards that old value. ScaleYTo does the same with x.
         return engine::ScaleTo::create(time, draw(a->value, n), n->getScaleY());
       })},
      {"ScaleYTo", timed<YarlActionScaleYTo>([](Node* n, YarlActionScaleYTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::ScaleTo::create(time, n->getScaleX(), draw(a->value, n));
       })},
      {"SetProgress", instant(&W::CB_YarlActionSetProgress)},
      {"ProgressTo", timed<YarlActionProgressTo>([](Node* n, YarlActionProgressTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::ProgressTo::create(time, draw(a->value, n));
       })},
      {"SetSize", instant(&W::CB_YarlActionSetSize)},
      {"SizeTo", timed<YarlActionSizeTo>([](Node* n, YarlActionSizeTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         Vec2 size = draw(a->size, n);
         return SizeTo::create(time, engine::Size(size.x, size.y));
       })},
      {"SetAple", instant(&W::CB_YarlActionSetAple)},
      {"ApleTo", timed<YarlActionApleTo>([](Node* n, YarlActionApleTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         // The script value is a factor from 0 to 1, converted here to the byte range that SetAple
         // also uses.
         return engine::FadeTo::create(time, opacityOf(draw(a->value, n)));
       })},
      {"SetRota", instant(&W::CB_YarlActionSetRota)},
      {"RotaTo", timed<YarlActionRotaTo>([](Node* n, YarlActionRotaTo* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::RotateTo::create(time, draw(a->value, n));
       })},
      {"RotaBy", timed<YarlActionRotaBy>([](Node* n, YarlActionRotaBy* a) -> FiniteTimeAction* {
         float time = draw(a->time, n);
         return engine::RotateBy::create(time, draw(a->value, n));
       })},
      {"CreateWidget", instant(&W::CB_YarlActionCreateWidget)},
      {"RunAnim", instant(&W::CB_YarlActionRunAnim)},
      {"PlaySound", instant(&W::CB_YarlActionPlaySound)},
      {"SetTxt", instant(&W::CB_YarlActionSetTxt)},
      {"CallAction", instant(&W::CB_YarlActionCallAction)},
      {"CallButton", instant(&W::CB_YarlActionCallButton)},
      {"SetImage", instant(&W::CB_YarlActionSetImge)},
  };
  return table;
}

}  // namespace

FiniteTimeAction* WidgetManagerAction::OnCreateAction(Node* node, YarlActionInfo* action) {
  // A missing node or action gives null without a report, unlike an unknown kind below.
  if (!node || !action) return nullptr;
  auto it = stepMakers().find(action->type);
  if (!KIV_CHECK(it != stepMakers().end(), "no step for action kind " + action->type)) return nullptr;
  // The maker itself may still return null, as SplineTo does without points, so callers must test
  // the result.
  return it->second(node, action);
}

void WidgetManagerAction::CB_YarlActionSetPos(Node* node, YarlActionSetPos* action) {
  node->setPosition(draw(action->pos, node));
}

void WidgetManagerAction::CB_YarlActionSetSize(Node* node, YarlActionSetSize* action) {
  // Sizes share the position type in scripts: x is the width and y the height.
  Vec2 size = draw(action->size, node);
  node->setContentSize(engine::Size(size.x, size.y));
}

void WidgetManagerAction::CB_YarlActionRemoveSelf(Node* node, YarlActionRemoveSelf* action) {
  // Tag 0 means the node itself, so this action cannot be used to look for an ancestor whose tag
  // is 0.
  if (action->parentTag == 0) {
    node->removeFromParent();
    return;
  }
  // The search starts at the node, so if its own tag matches, it is removed rather than an
  // ancestor.
  Node* tagged = getNodeByTag(node, action->parentTag);
  if (!KIV_CHECK(tagged != nullptr, "RemoveSelf: no node with tag " + std::to_string(action->parentTag))) return;
  tagged->removeFromParent();
}

void WidgetManagerAction::CB_YarlActionSetScale(Node* node, YarlActionSetScale* action) {
  node->setScale(draw(action->value, node));
}

void WidgetManagerAction::CB_YarlActionSetAple(Node* node, YarlActionSetAple* action) {
  node->setOpacity(opacityOf(draw(action->value, node)));
}

void WidgetManagerAction::CB_YarlActionSetVisible(Node* node, YarlActionSetVisible* action) {
  node->setVisible(action->visible);
}

void WidgetManagerAction::CB_YarlActionStopAllAction(Node* node, YarlActionStopAllAction* action) {
  (void)action;
  // This reaches beyond the current chain: other sequences waiting on the node are dropped too,
  // along with followers they have not yet started.
  node->stopAllActions();
}

void WidgetManagerAction::CB_YarlActionSetProgress(Node* node, YarlActionSetProgress* action) {
  // The cast goes from the node to a separate percentage interface, so any node class that also
  // implements it is accepted.
  auto* progress = dynamic_cast<engine::PercentageTarget*>(node);
  if (!KIV_CHECK(progress != nullptr, "SetProgress on a node that is not a progress timer")) return;
  progress->setPercentage(draw(action->value, node));
}

void WidgetManagerAction::CB_YarlActionSetRota(Node* node, YarlActionSetRota* action) {
  node->setRotation(draw(action->value, node));
}

void WidgetManagerAction::CB_YarlActionCallButton(Node* node, YarlActionCallButton* action) {
  // Just the callbacks registered under the name are called, with no user info. The widget's
  // action bindings and click sound belong to ButtonAction and are not run.
  WidgetManager::callButtonCB(action->buttonName, node, nullptr);
}

void WidgetManagerAction::CB_YarlActionCreateWidget(Node* node, YarlActionCreateWidget* action) {
  WidgetManager* manager = WidgetManager::Instance();
  // Without rootNode the new widget becomes a child of this node, and offectPos is not used.
  if (!action->rootNode) {
    manager->createWidget(action->widgetName, node);
    return;
  }
  Node* parent = node->getParent();
  if (!KIV_CHECK(parent != nullptr, "CreateWidget: the node has no parent")) return;
  Node* widget = manager->createWidget(action->widgetName, parent);
  // With rootNode the widget is a sibling, so it shares the node's coordinate space and can start
  // from the node's position plus the offset. A failed creation leaves nothing to place.
  if (widget) widget->setPosition(node->getPosition() + utility::getOffectParentPos(node, action->offectPos));
}

void WidgetManagerAction::CB_YarlActionRunAnim(Node* node, YarlActionRunAnim* action) {
  WidgetFun::runAnim(node, action->animName);
}

void WidgetManagerAction::CB_YarlActionPlaySound(Node* node, YarlActionPlaySound* action) {
  (void)node;
  SoundFun::Instance()->playEffect(action->soundName, false);
}

void WidgetManagerAction::CB_YarlActionSetTxt(Node* node, YarlActionSetTxt* action) {
  WidgetFun::setText(node, action->txt);
}

void WidgetManagerAction::CB_YarlActionSetImge(Node* node, YarlActionSetImage* action) {
  // The file name is resolved against this node when the step runs, so it can differ from one run
  // to the next.
  WidgetFun::setImagic(node, utility::getUserString(action->imageFile, node), 1);
}
