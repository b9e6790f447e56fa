// Widget functions: visibility, enabled and check states, select boxes, progress,
// sliders, scale, size and position.
#include "GameLib/Game/Script/UtilityNode.h"
#include "GameLib/Game/Widget/WidgetFun.h"
#include "GameLib/Game/Widget/WidgetKindAdapters.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget.h"

#include "GameLib/Game/Widget/TimedVisibleAction.h"

using engine::Node;
namespace ui = engine::ui;

namespace {

// Marks the timer of setVisibleByTime. Other actions on the same node, such as those from
// CallFuncN, must use another tag or they will be stopped along with it.
const int kVisibleByTimeTag = 1000;

// Gives null after reporting the missing widget under the caller's name, so each caller still has
// to test the result.
Node* named(Node* node, const std::string& name, const char* what) {
  Node* widget = WidgetFun::getChildWidget(node, name);
  KIV_CHECK(widget != nullptr, std::string(what) + " " + name);
  return widget;
}

}  // namespace

void WidgetFun::setVisible(Node* node, bool visible) {
  if (!KIV_CHECK(node != nullptr, "setVisible null node")) return;
  node->setVisible(visible);
}

void WidgetFun::setVisible(Node* node, const std::string& name, bool visible) {
  Node* widget = getChildWidget(node, name);
  if (!widget) {
    // Writes the widget name to the debug log before the assertion, which the other named forms do
    // not do.
    engine::logDebug("WidgetFun", "setVisible %s", name.c_str());
    KIV_ASSERT_FAIL("setVisible " + name);
    return;
  }
  widget->setVisible(visible);
}

bool WidgetFun::isWidgetVisble(Node* node, const std::string& name) {
  Node* widget = named(node, name, "isWidgetVisble");
  // A missing widget counts as not visible, after the assertion in named.
  return widget && widget->isVisible();
}

void WidgetFun::setVisibleByTime(Node* node, float seconds, bool visible) {
  if (!KIV_CHECK(node != nullptr, "setVisibleByTime null node")) return;
  // Drops a timer still running, or the older one would also take effect. If a 3 second timer is
  // replaced after 1 second by one of 5 seconds, only the second remains and it has its full 5
  // seconds.
  node->stopActionByTag(kVisibleByTimeTag);
  engine::Action* action = TimedVisibleAction::create(seconds, visible);
  // Set before the action runs, so that the next call can find and stop it.
  action->setTag(kVisibleByTimeTag);
  node->runAction(action);
}

void WidgetFun::setEnable(Node* node, bool enabled) {
  // The cast also turns a null node into null, so both cases end in the same message.
  auto* widget = dynamic_cast<ui::Widget*>(node);
  if (!KIV_CHECK(widget != nullptr, "setEnable: not a UI widget")) return;
  // All three are set from the same flag so that look and touch response agree. Code that changes
  // just one of them elsewhere is overruled by the next call.
  widget->setBright(enabled);
  widget->setEnabled(enabled);
  widget->setTouchEnabled(enabled);
}

void WidgetFun::setEnable(Node* node, const std::string& name, bool enabled) {
  if (Node* widget = named(node, name, "setEnable")) setEnable(widget, enabled);
}

void WidgetFun::setButtonEnabled(Node* node, bool enabled) {
  auto* button = dynamic_cast<ui::Button*>(node);
  if (!KIV_CHECK(button != nullptr, "setButtonEnabled: not a button")) return;
  // The bright and touch states are not set here. Use setEnable to switch them as well.
  button->setEnabled(enabled);
}

void WidgetFun::setButtonEnabled(Node* node, const std::string& name, bool enabled) {
  if (Node* widget = named(node, name, "setButtonEnabled")) setButtonEnabled(widget, enabled);
}

void WidgetFun::setChecked(Node* node, bool checked) {
  auto* box = dynamic_cast<ui::CheckBox*>(node);
  if (!KIV_CHECK(box != nullptr, "setChecked: not a check box")) return;
  box->setSelected(checked);
}

void WidgetFun::setChecked(Node* node, const std::string& name, bool checked) {
  if (Node* widget = named(node, name, "setChecked")) setChecked(widget, checked);
}

bool WidgetFun::isChecked(Node* node) {
  auto* box = dynamic_cast<ui::CheckBox*>(node);
  // False here looks the same as an unchecked box; only the assertion tells them apart.
  if (!KIV_CHECK(box != nullptr, "isChecked: not a check box")) return false;
  return box->isSelected();
}

bool WidgetFun::isChecked(Node* node, const std::string& name) {
  Node* widget = named(node, name, "isChecked");
  // The second test can still fail for a widget that was found but is not a check box.
  return widget && isChecked(widget);
}

void WidgetFun::setSelectBoxTag(Node* node, const std::string& name, int tag) {
  Node* widget = getChildWidget(node, name);
  if (!KIV_CHECK(widget != nullptr, "not find btn")) return;
  // Replaces any tag the widget had, including one given by addSelectBoxCB. The widget's class is
  // not checked here.
  widget->setTag(tag);
}

void WidgetFun::addSelectBoxCB(Node* node, const std::string& name, std::function<void(Node*, bool)> fun) {
  Node* widget = getChildWidgetByName(node, name);
  if (!KIV_CHECK(widget != nullptr, "addSelectBoxCB " + name)) return;
  // The callback is moved into the select box inside the check, so fun must not be used after this
  // line.
  KIV_CHECK(widget_kinds::addSelectBoxCallback(widget, std::move(fun)), "addSelectBoxCB: not a select box " + name);
}

void WidgetFun::addSelectBoxCB(Node* node, const std::string& name, std::function<void(Node*, bool)> fun, int tag) {
  Node* widget = getChildWidgetByName(node, name);
  if (!KIV_CHECK(widget != nullptr, "addSelectBoxCB " + name)) return;
  // The tag is set only once the callback has been accepted, so a widget of another kind keeps its
  // old tag. As the callback receives a node, one function can tell several boxes apart by their
  // tags.
  if (!KIV_CHECK(widget_kinds::addSelectBoxCallback(widget, std::move(fun)), "addSelectBoxCB: not a select box")) {
    return;
  }
  widget->setTag(tag);
}

void WidgetFun::setSelectStatus(Node* node, const std::string& name, bool selected) {
  Node* widget = getChildWidgetByName(node, name);
  if (!KIV_CHECK(widget != nullptr, "setSelectStatus " + name)) return;
  KIV_CHECK(widget_kinds::setSelectStatus(widget, selected), "setSelectStatus: not a select box " + name);
}

void WidgetFun::setProgress(Node* node, const std::string& name, float value, float maximum) {
  Node* widget = getChildWidget(node, name);
  // The && keeps a null widget away from the adapter. A missing widget and one of another kind
  // give the same message, which does not contain the name.
  KIV_CHECK(widget && widget_kinds::setProgressData(widget, value, maximum), "pProgress error");
}

void WidgetFun::setSliderMenuActValue(Node* node, const std::string& name, float value) {
  Node* widget = getChildWidget(node, name);
  // Joined in the same way as in setProgress: a missing widget is never handed to the adapter.
  KIV_CHECK(widget && widget_kinds::setSliderValue(widget, value), "pItem  error");
}

float WidgetFun::getWidgetScale(Node* node, const std::string& name) {
  Node* widget = named(node, name, "getWidgetScale");
  // The vertical scale is not read, so a widget stretched unevenly reports only its x value.
  return widget ? widget->getScaleX() : 0.0f;
}

void WidgetFun::setWidgetScale(Node* node, const std::string& name, float scale) {
  if (Node* widget = named(node, name, "setWidgetScale")) widget->setScale(scale);
}

engine::Size WidgetFun::getWidgetSize(Node* node, const std::string& name) {
  Node* widget = named(node, name, "getWidgetSize");
  // A missing widget gives a default Size, so test for that before dividing by the width or
  // height.
  return widget ? widget->getContentSize() : engine::Size();
}

engine::Vec2 WidgetFun::getWidgetPoint(Node* node) {
  if (!KIV_CHECK(node != nullptr, "getWidgetPoint null node")) return engine::Vec2();
  return node->getPosition();
}

engine::Vec2 WidgetFun::getPos(Node* node, const std::string& name) {
  // Takes one plain name, while the named setPos also accepts "outer:inner".
  Node* widget = getChildWidgetByName(node, name);
  if (!KIV_CHECK(widget != nullptr, "getPos " + name)) return engine::Vec2();
  return widget->getPosition();
}

void WidgetFun::setPos(Node* node, const engine::Vec2& point) {
  if (!KIV_CHECK(node != nullptr, "node error")) return;
  node->setPosition(point);
}

void WidgetFun::setPos(Node* node, const std::string& name, const engine::Vec2& point) {
  Node* widget = getChildWidget(node, name);
  if (!KIV_CHECK(widget != nullptr, "node error")) return;
  widget->setPosition(point);
}

void WidgetFun::setLabelKeepLeft(Node* node, const std::string& name) {
  Node* widget = named(node, name, "setLabelKeepLeft");
  if (!widget) return;
  // Adds half the unscaled width, so a label centred on its position ends up with its left edge
  // where its centre was. At x 100 with width 40 it moves to 120, and a second call would give
  // 140. Set the text first, since the width depends on it.
  widget->setPositionX(widget->getPositionX() + widget->getContentSize().width / 2);
}

void WidgetFun::setNodeKeepAfter(Node* node, Node* leftNode, const std::string& name) {
  // Checked before the search, so a null left node is reported even when the widget is missing
  // too.
  if (!KIV_CHECK(leftNode != nullptr, "left node error")) return;
  Node* widget = named(node, name, "setNodeKeepAfter");
  if (!widget) return;
  // With the left node at x 50 and width 30 the widget goes to 80, with no gap. The width is
  // unscaled, and the sum is the left node's right edge only if its position marks its left edge.
  // Call again when the left node moves or changes width.
  widget->setPositionX(leftNode->getPositionX() + leftNode->getContentSize().width);
}

bool WidgetFun::isSpriteTouched(Node* sprite, const engine::Vec2& worldPoint) {
  if (!KIV_CHECK(sprite != nullptr, "isSpriteTouched null node")) return false;
  // The helper takes the point first and the node second, the reverse of this function. The point
  // must be in world coordinates, not relative to the sprite's parent.
  return utility::IsSpriteInTouch(worldPoint, sprite);
}
