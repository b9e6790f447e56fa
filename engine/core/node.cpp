#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/core/action_manager.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/render_queue.h"
#include "engine/core/scheduler.h"
#include "engine/core/touch.h"

namespace engine {

namespace {
// scheduleUpdate and unscheduleUpdate meet only through this name, so a caller's own callback on
// the same node needs a different key.
const char* const kUpdateKey = "__update";
unsigned g_nextArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node* Node::create() { return createWith<Node>(); }

Node::Node() = default;

Node::~Node() {
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  if (userObject_) userObject_->release();
  // Actions retain their node, so none can be left here; callbacks and listeners can.
  scheduler()->unscheduleAllForTarget(this);
  Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() { return true; }

// ---- properties ----

void Node::getPosition(float* x, float* y) const {
  if (x) *x = position_.x;
  if (y) *y = position_.y;
}

void Node::setPosition(const Vec2& position) {
  if (position == position_) return;
  position_ = position;
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
  scaleX_ = scaleX;
  markTransformDirty();
}

void Node::setScaleY(float scaleY) {
  scaleY_ = scaleY;
  markTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
  const Size& size = getContentSize();
  return Vec2(anchor_.x * size.width, anchor_.y * size.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  contentSizePending_ = false;  // a size set outright wins over one still to be computed
  if (size == contentSize_) return;
  contentSize_ = size;
  markTransformDirty();
  onContentSizeChanged();
}

void Node::deferContentSize() {
  contentSizePending_ = true;
  markTransformDirty();
}

void Node::resolveContentSize() const {
  contentSizePending_ = false;
  Size size = computeContentSize();
  // The size is a cache of the node's own state: filling it in is not a change of the
  // node seen from outside, so a const read may do it.
  const_cast<Node*>(this)->setContentSize(size);
}

// Only this node's cache is marked, since world transforms are composed anew on each request. The
// flag is set before the hook, so a hook that reads the transform gets the new one.
void Node::markTransformDirty() {
  transformDirty_ = true;
  onTransformChanged();
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// ---- opacity and colour ----

uint8_t Node::parentDisplayedOpacity() const {
  // 255 is the neutral value: realOpacity_ * 255 / 255 leaves the node's own opacity as it is when
  // no parent cascades into it.
  return parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255;
}

Color3B Node::parentDisplayedColor() const {
  return parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white();
}

void Node::setOpacity(uint8_t opacity) {
  realOpacity_ = opacity;
  updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int, so it does not overflow a byte, and the division truncates:
  // 128 under a parent at 128 gives 16384 / 255 = 64.
  displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
  uint8_t down = cascadeOpacity_ ? displayedOpacity_ : 255;
  for (Node* child : children_) child->updateDisplayedOpacity(down);
}

void Node::setCascadeOpacityEnabled(bool on) {
  if (cascadeOpacity_ == on) return;
  cascadeOpacity_ = on;
  updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color) {
  realColor_ = color;
  updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255);
  displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255);
  displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255);
  Color3B down = cascadeColor_ ? displayedColor_ : Color3B::white();
  for (Node* child : children_) child->updateDisplayedColor(down);
}

void Node::setCascadeColorEnabled(bool on) {
  if (cascadeColor_ == on) return;
  cascadeColor_ = on;
  updateDisplayedColor(parentDisplayedColor());
}

void Node::setUserObject(Ref* object) {
  if (object == userObject_) return;
  // The new object is retained before the old one is released, because the old one may hold the
  // last other reference to it.
  if (object) object->retain();
  Ref* old = userObject_;
  userObject_ = object;
  if (old) old->release();
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!KIV_CHECK(child != nullptr, "addChild of a null node")) return;
  if (!KIV_CHECK(child->parent_ == nullptr, "addChild of a node that already has a parent")) return;
  if (!KIV_CHECK(child != this, "addChild of a node to itself")) return;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (child) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
  child->retain();
  children_.push_back(child);
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = g_nextArrival++;
  reorderDirty_ = true;
  // Displayed values are brought up to date before onEnter, so entry handlers already see the
  // parent's opacity and colour applied.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// The first match in children_ order wins. Sorting changes that order, so with duplicate tags the
// result can differ after a visit.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!KIV_CHECK(child && child->parent_ == this, "reorderChild of a node that is not a child"))
    return;
  child->localZOrder_ = localZOrder;
  // A new arrival number is taken even for an unchanged z. With A and B both at z 0 and numbered 1
  // and 2, reordering A to 0 gives it 3 and draws it after B.
  child->orderOfArrival_ = g_nextArrival++;
  reorderDirty_ = true;
}

void Node::sortAllChildren() {
  if (!reorderDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// The live vector is tested on each round, so children that exit handlers add meanwhile are
// removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// With cleanup false, the child's actions and callbacks stay registered. If it was running, onExit
// has paused them, and they resume when the node enters a scene again.
void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  child->retain();  // kept alive through its exit handlers
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The exit handlers may have changed the children; find the child again.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A handler may already have detached the child. The parent's reference was given back then and
  // must not be released a second time.
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
  }
  child->release();
}

// ---- lifecycle ----

// Handlers may add or remove children: walk a retained copy and skip the removed.
std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
  return std::vector<RefPtr<Node>>(children_.begin(), children_.end());
}

void Node::onEnter() {
  // running_ is set before the walk, so a child added by a handler enters at once through
  // insertChild; the running_ test in the loop keeps a child from entering twice.
  running_ = true;
  resume();
  for (const RefPtr<Node>& child : childrenSnapshot())
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  for (const RefPtr<Node>& child : childrenSnapshot())
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (const RefPtr<Node>& child : childrenSnapshot())
    if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  // Children exit first, while this node still counts as running and is not yet paused, the
  // reverse of the order in onEnter.
  for (const RefPtr<Node>& child : childrenSnapshot())
    if (child->parent_ == this && child->running_) child->onExit();
  pause();
  running_ = false;
}

// Covers the whole subtree, running or not. Stopping the actions matters for lifetime: they retain
// their node, so a detached node would stay alive as long as one of them remained.
void Node::cleanup() {
  stopAllActions();
  scheduler()->unscheduleAllForTarget(this);
  Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
  for (const RefPtr<Node>& child : childrenSnapshot()) child->cleanup();
}

void Node::pause() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
}

// ---- transforms ----

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!transformDirty_) return transform_;
  float radians = rotation_ * static_cast<float>(M_PI) / 180.0f;
  float c = std::cos(radians), s = std::sin(radians);
  AffineTransform t;
  // Clockwise rotation in a y-up space, after scaling.
  t.a = c * scaleX_;
  // At 90 degrees c is 0 and s is 1, so with scale 1 the point (1, 0) goes to (0, -1): the x axis
  // turns to point down.
  t.b = -s * scaleX_;
  t.c = s * scaleY_;
  t.d = c * scaleY_;
  // The translation is chosen so that the anchor lands on origin. Size 100x50, anchor (0.5, 0.5)
  // and position (200, 100), unrotated and unscaled, give tx = 200 - 50 = 150 and ty = 100 - 25 =
  // 75. With ignoreAnchor_ they are 200 and 100.
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
  t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
  transform_ = t;
  transformDirty_ = false;
  return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor is applied after what is collected so far. With zero anchors, a child at (10, 0)
  // under a parent at (5, 0) scaled by 2 ends with tx = 2 * 10 + 5 = 25.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

// A scale of 0 on this node leaves no inverse and yields the identity, so convertToNodeSpace then
// returns the world point unchanged.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  const Size& size = getContentSize();
  Rect local(0, 0, size.width, size.height);
  return getNodeToParentTransform().applyToRect(local);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!KIV_CHECK(action != nullptr, "runAction without an action")) return nullptr;
  // The last argument makes the action start paused on a node that is not running; onEnter resumes
  // it.
  actionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
  return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdate() {
  // The lambda holds a plain this without retaining the node, so it must be unscheduled before the
  // node dies; the destructor and cleanup both do that.
  scheduler()->schedule([this](float dt) { update(dt); }, this, 0, !running_, kUpdateKey);
}

void Node::unscheduleUpdate() { scheduler()->unschedule(kUpdateKey, this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  scheduler()->schedule(std::move(callback), this, interval, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  scheduler()->schedule(std::move(callback), this, 0, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

// ---- drawing ----

void Node::visit(RenderQueue& queue, const AffineTransform& parentWorld) {
  if (!visible_) return;
  AffineTransform world = parentWorld.concat(getNodeToParentTransform());
  // Sorting comes before the snapshot because the two loops need ascending z. With children at -1,
  // 0 and 2, the first loop stops at index 1, the node draws itself, and then 0 and 2 draw over
  // it.
  sortAllChildren();
  // Children may change while drawing (a custom draw); walk a retained copy.
  std::vector<RefPtr<Node>> children = childrenSnapshot();
  size_t i = 0;
  for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
    children[i]->visit(queue, world);
  draw(queue, world);
  for (; i < children.size(); ++i) children[i]->visit(queue, world);
}

void Node::visit(RenderQueue& queue) {
  // When drawing starts in mid-tree, the ancestors contribute their transforms but not their
  // visibility: a hidden parent does not stop this call.
  visit(queue, parent_ ? parent_->getNodeToWorldTransform() : AffineTransform::identity());
}

void Node::draw(RenderQueue& queue, const AffineTransform& world) {
  (void)queue;
  (void)world;
}

}  // namespace engine
